/*
 * Keeps toolbar objects in a list whose order follows their positions along one axis, and derives
 * the bar's sizes from the largest object. m_horizontal selects that axis for nearly every
 * operation through Axis and SetAxis, so it has to be right before positions are read or moved.
 * Inserting an object pushes overlapped neighbours along the axis and then restores the list order
 * through ReorderObject. The largest sizes recorded by AddDroppedObject and RecalcSize feed the
 * bar sizes that CalcDynamicLayout commits and returns.
 */
#include "shell/dock_toolbar_layout.h"

#include "foundation/syserrx.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <climits>

// The scaler is kept as a plain pointer and not owned; it must stay valid while extents or window
// rectangles are computed.
DockToolbarLayout::DockToolbarLayout(const PageCoordinateScaler* scaler, int zoom)
    : m_scaler(scaler), m_zoom(zoom) {
    m_sizes.horzDock = QSize(300, 35);
    m_sizes.vertDock = QSize(35, 300);
    m_sizes.floating = QSize(300, 35);
    m_sizes.mruWidth = 300;
}

// The index holds only until the list changes, so the methods here pass ids around and look them
// up again.
qsizetype DockToolbarLayout::IndexOf(int id) const {
    for (qsizetype i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].id == id)
            return i;
    }
    return -1;
}

void DockToolbarLayout::AddObject(int id, QPoint position, QSize pixelSize) {
    // Ids must be unique, since IndexOf stops at the first match. The position is stored
    // unchecked; RecalcExtent can line up loaded objects afterwards.
    if (!TAVRO_VERIFY(IndexOf(id) < 0))
        return;
    m_objects.append(Object{id, position, pixelSize});
}

bool DockToolbarLayout::RemoveObject(int id) {
    const qsizetype i = IndexOf(id);
    if (i < 0)
        return false;
    m_objects.removeAt(i);
    return true;
}

void DockToolbarLayout::SetObjectPixelSize(int id, QSize pixelSize) {
    const qsizetype i = IndexOf(id);
    // An unknown id is ignored. Neighbours do not move and the largest sizes stay as they are
    // until RecalcSize runs.
    if (i >= 0)
        m_objects[i].pixelSize = pixelSize;
}

void DockToolbarLayout::SetObjectPosition(int id, QPoint position) {
    const qsizetype i = IndexOf(id);
    if (i >= 0)
        m_objects[i].position = position;
}

QList<int> DockToolbarLayout::Order() const {
    QList<int> ids;
    for (const Object& o : m_objects)
        ids.append(o.id);
    return ids;
}

std::optional<QPoint> DockToolbarLayout::Position(int id) const {
    const qsizetype i = IndexOf(id);
    if (i < 0)
        return std::nullopt;
    return m_objects[i].position;
}

QSize DockToolbarLayout::ExtentMm(const Object& object) const {
    QSize size = object.pixelSize;
    // Without a scaler the pixel size is returned unconverted.
    if (TAVRO_VERIFY(m_scaler))
        m_scaler->PixelsToMm(size, m_zoom);
    return size;
}

QRect DockToolbarLayout::WindowRect(const Object& object) const {
    QPoint topLeft = object.position;
    if (TAVRO_VERIFY(m_scaler))
        m_scaler->MmToPixels(topLeft, m_zoom);
    return QRect(topLeft, object.pixelSize);
}

int DockToolbarLayout::AxisExtent(const Object& object) const {
    const QSize extent = ExtentMm(object);
    return m_horizontal ? extent.width() : extent.height();
}

void DockToolbarLayout::SetAxis(QPoint& p, int value) const {
    if (m_horizontal)
        p.setX(value);
    else
        p.setY(value);
}

void DockToolbarLayout::MoveAlongAxis(Object& object, int distance) const {
    SetAxis(object.position, Axis(object.position) + distance);
}

// Expects m_horizontal to hold the new orientation while the positions still follow the old one.
// Run on objects already in a row it would read y = 0 as a place in a column and spoil their
// spacing.
void DockToolbarLayout::ArrangeObjects() {
    int a = 0;  // running position along the new axis
    int b = 0;  // expected position along the old axis
    for (Object& o : m_objects) {
        const int px = o.position.x();
        const int py = o.position.y();
        const QSize extent = ExtentMm(o);
        if (m_horizontal) {
            // py - b is the gap before this object in the old column. Two objects 30 wide and 20
            // high at y = 0 and 25 have a gap of 5: after the first a = 30 and b = 20, so the
            // second lands at x = 25 - 20 + 30 = 35.
            o.position = QPoint(py - b + a, 0);
            // Must precede the update of b, because the gap is still measured from the old b.
            a = a + extent.width() + (py - b);
            b = py + extent.height();
        } else {
            // Here a and b swap roles: a is the expected place in the old row and b runs down the
            // new column. For the same reason b is updated before a.
            o.position = QPoint(0, px - a + b);
            b = b + extent.height() + (px - a);
            a = px + extent.width();
        }
    }
}

void DockToolbarLayout::RecalcExtent() {
    // One object off the axis is enough to treat the whole list as still laid out the other way.
    // If all lie on the axis, their positions and gaps stay untouched.
    const bool offAxis = std::any_of(m_objects.cbegin(), m_objects.cend(), [this](const Object& o) {
        return m_horizontal ? o.position.y() != 0 : o.position.x() != 0;
    });
    if (offAxis)
        ArrangeObjects();
}

void DockToolbarLayout::RepackObjects() {
    int running = 0;
    for (Object& o : m_objects) {
        o.position = QPoint(0, 0);
        SetAxis(o.position, running);
        // Gaps vanish: extents 30, 40 and 20 give positions 0, 30 and 70.
        running += AxisExtent(o);
    }
}

bool DockToolbarLayout::RemoveObjectAndCloseGap(int id) {
    const qsizetype i = IndexOf(id);
    if (i < 0)
        return false;
    // Measured before the object leaves the list. Only its extent is taken out, so gaps around it
    // remain: with objects at 0, 30 and 70, removing the middle one, 40 long, moves the last to
    // 30.
    const int extent = AxisExtent(m_objects[i]);
    for (qsizetype j = i + 1; j < m_objects.size(); ++j)
        MoveAlongAxis(m_objects[j], -extent);
    m_objects.removeAt(i);
    return true;
}

void DockToolbarLayout::ReorderObject(int id, std::optional<int> before, std::optional<int> after) {
    const qsizetype i = IndexOf(id);
    if (i < 0 || m_objects.size() < 2)
        return;
    // Taken out first, so the indexes found below refer to the list without it and can be used for
    // the insertion directly. Only the order changes here, not the position.
    const Object object = m_objects.takeAt(i);
    if (before && *before != id) {
        const qsizetype at = IndexOf(*before);
        if (at >= 0) {
            m_objects.insert(at + 1, object);
            return;
        }
    }
    if (after && *after != id) {
        const qsizetype at = IndexOf(*after);
        if (at >= 0) {
            m_objects.insert(at, object);
            return;
        }
    }
    // Reached when neither neighbour is usable. With others at 0, 30 and 70 and its own coordinate
    // 50, the predecessor has index 1 and the object goes to index 2; with nothing below it, -1 +
    // 1 puts it at the front.
    const int own = Axis(object.position);
    qsizetype predecessor = -1;
    int largest = INT_MIN;
    for (qsizetype j = 0; j < m_objects.size(); ++j) {
        const int c = Axis(m_objects[j].position);
        if (c < own && (predecessor < 0 || c > largest)) {
            largest = c;
            predecessor = j;
        }
    }
    m_objects.insert(predecessor + 1, object);
}

void DockToolbarLayout::InsertObjectAt(int id, int x, int y) {
    const qsizetype index = IndexOf(id);
    if (!TAVRO_VERIFY(index >= 0))
        return;
    QPoint target(std::max(x, 0), std::max(y, 0));
    if (m_horizontal)
        target.setY(0);
    else
        target.setX(0);
    const int requested = Axis(target);

    // Stored before measuring, since WindowRect reads the position from the object.
    m_objects[index].position = target;
    const QRect r = WindowRect(m_objects[index]);
    const int ownExtent = AxisExtent(m_objects[index]);

    std::optional<int> before;
    std::optional<int> after;
    bool overlap = false;
    int firstCoveredStart = INT_MAX;
    for (const Object& o : m_objects) {
        if (o.id == id)
            continue;
        const QRect w = WindowRect(o);
        if (!w.intersects(r))
            continue;
        overlap = true;
        firstCoveredStart = std::min(firstCoveredStart, Axis(o.position));
        // An object starting at or before the new one becomes "before", one reaching past its end
        // becomes "after"; a large one can be both. Later matches replace earlier ones in list
        // order.
        if (RectStart(w) <= RectStart(r))
            before = o.id;
        if (RectEnd(w) > RectEnd(r))
            after = o.id;
    }

    if (overlap) {
        int d = 0;
        if (before) {
            // The new object may not cover its predecessor, so it gives up the requested place and
            // starts where that one ends.
            const Object& b = m_objects[IndexOf(*before)];
            const int bEnd = Axis(b.position) + AxisExtent(b);
            SetAxis(target, bEnd);
            d = after ? AxisExtent(b) : bEnd - requested;
        } else if (after) {
            // The requested place is kept and the follower makes way: 20 long at 40, with the
            // follower at 50, gives 40 + 20 - 50 = 10.
            d = requested + ownExtent - Axis(m_objects[IndexOf(*after)].position);
        } else {
            // The object only covers others completely: shift them behind its end.
            d = requested + ownExtent - firstCoveredStart;
        }
        // Objects of different widths: make sure the ones that move clear
        // the object's end, so no two objects overlap.
        const int start = Axis(target);
        // With A at 0 to 50 and B at 50 to 100, an object 60 long dropped at 40 goes to 50. The
        // distance so far is 50 - 40 = 10, which would leave B underneath it; 50 + 60 - 50 = 60
        // moves B to 110, just behind its end.
        int nearest = INT_MAX;
        for (const Object& o : m_objects) {
            if (o.id != id && Axis(o.position) >= start)
                nearest = std::min(nearest, Axis(o.position));
        }
        if (nearest != INT_MAX)
            d = std::max(d, start + ownExtent - nearest);
        // Everything from the start onward moves by the same distance, which preserves the gaps
        // between those objects.
        for (Object& o : m_objects) {
            if (o.id == id || Axis(o.position) < start)
                continue;
            qDebug().noquote() << (m_horizontal ? "TOOL BAR: Moving page object to the right"
                                                : "TOOL BAR: Moving page object down");
            MoveAlongAxis(o, d);
        }
    }
    // The target may have changed since the first store. It must be written before ReorderObject,
    // which falls back on this coordinate when no neighbour was found.
    m_objects[IndexOf(id)].position = target;
    ReorderObject(id, before, after);
}

void DockToolbarLayout::AddDroppedObject(int id, QSize pixelSize, int x, int y, Borders borders) {
    AddObject(id, QPoint(x, y), pixelSize);
    if (!Contains(id))
        return;
    InsertObjectAt(id, x, y);
    // The sizes only grow here; RecalcSize is what lets them shrink again. A width of 50 with a
    // horizontal border of 4 makes the vertical dock 54 wide.
    if (pixelSize.width() > m_largestWidth) {
        m_largestWidth = pixelSize.width();
        m_sizes.vertDock.setWidth(m_largestWidth + borders.horizontal);
    }
    if (pixelSize.height() > m_largestHeight) {
        m_largestHeight = pixelSize.height();
        m_sizes.horzDock.setHeight(m_largestHeight + borders.vertical);
        m_sizes.floating.setHeight(m_largestHeight + 1);
    }
}

void DockToolbarLayout::RecalcSize(Borders borders) {
    int width = 0;
    int height = 0;
    if (m_objects.isEmpty()) {
        QSize size(0, 0);
        // An empty bar takes the default object's size as it is, without the minimum of 5 that
        // applies to real objects.
        if (TAVRO_VERIFY(m_scaler))
            size = m_scaler->GetDefaultObjectPixels(m_zoom);
        width = size.width();
        height = size.height();
    } else {
        for (const Object& o : m_objects) {
            width = std::max({width, o.pixelSize.width(), 5});
            height = std::max({height, o.pixelSize.height(), 5});
        }
    }
    m_sizes.vertDock.setWidth(width + borders.horizontal);
    m_sizes.horzDock.setHeight(height + borders.vertical);
    m_sizes.floating.setHeight(height + 1);
    m_largestWidth = width;
    m_largestHeight = height;
}

DockToolbarLayout::LayoutResult DockToolbarLayout::CalcDynamicLayout(int length, unsigned mode,
                                                                     Borders borders) {
    using namespace CslCmn;
    LayoutResult result;
    length = StretchedLength(length, mode, m_sizes.stretchFactor);
    const bool lengthIsHeight = mode & LM_LENGTHY;
    // Bar sizes and orientation change only with LM_COMMIT; otherwise the stored size is just
    // reported. The given length is used along the bar, while the size across it follows from the
    // largest object.
    if (mode & LM_COMMIT) {
        if (mode & LM_HORZDOCK) {
            if (lengthIsHeight)
                m_sizes.horzDock.setHeight(m_largestHeight + borders.vertical);
            else
                m_sizes.horzDock.setWidth(length);
        } else if (mode & LM_VERTDOCK) {
            if (lengthIsHeight)
                m_sizes.vertDock.setHeight(length);
            else
                m_sizes.vertDock.setWidth(m_largestWidth + borders.horizontal);
        } else if (lengthIsHeight) {
            m_sizes.floating.setHeight(m_largestHeight + 1);
        } else {
            QRect first;
            QRect last;
            if (!m_objects.isEmpty()) {
                first = WindowRect(m_objects.first());
                last = WindowRect(m_objects.last());
            }
            // Fits the floating width to the objects, relying on list order matching axis order:
            // first at x = 0 and last at 200, 100 wide, gives 302. With no objects both rectangles
            // are empty and the requested length is used.
            if (!first.isEmpty() && !last.isEmpty())
                m_sizes.floating.setWidth(last.x() + last.width() - first.x() + 2);
            else
                m_sizes.floating.setWidth(length);
            m_sizes.mruWidth = m_sizes.floating.width();
        }
        result.postResized = true;
    }
    if (mode & LM_HORZDOCK)
        result.size = m_sizes.horzDock;
    else if (mode & LM_VERTDOCK)
        result.size = m_sizes.vertDock;
    else
        result.size = m_sizes.floating;
    if (mode & LM_COMMIT) {
        // Docked on a top or bottom edge, or floating wide: a row.
        const bool horizontal = (mode & LM_HORZDOCK) || (!(mode & LM_VERTDOCK) && (mode & LM_HORZ));
        // Rearranging only on a real change matters, because ArrangeObjects would misread
        // positions that already fit the orientation. The flag is switched first since it tells
        // ArrangeObjects which way to turn.
        if (horizontal != m_horizontal) {
            m_horizontal = horizontal;
            ArrangeObjects();
            result.arranged = true;
        }
    }
    return result;
}
