/*
 * Lets the user resize a view by dragging handles on its right edge, bottom edge and corner. The
 * handles are children of the view and resize it directly while dragged; each resize comes back
 * through the grip's event filter, which moves the handles to the new edges. On release EndDrag
 * reports the final size through the m_resized callback.
 */
#include "pageobjects/ui/view_resize_grip.h"

#include "foundation/link.h"
#include "shell/console_doc_link.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace pageobjects {
namespace {

class GripHandle : public QWidget {
public:
    GripHandle(QWidget* view, ViewResizeGrip* grip, ViewResizeGrip::Handle kind)
        : QWidget(view), m_pGrip(grip), m_kind(kind) {
        setCursor(kind == ViewResizeGrip::kRightEdge    ? Qt::SizeHorCursor
                  : kind == ViewResizeGrip::kBottomEdge ? Qt::SizeVerCursor
                                                        : Qt::SizeFDiagCursor);
        setFocusPolicy(Qt::NoFocus);
        // An explicit hide keeps Qt from showing the handle along with the view; it appears only
        // through SetEnabled.
        hide();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        // A press on the sizing border counts as a change of the layout.
        tavro::Link<shell::ConsoleDocLink>().SetConfigModified(true);
        m_bDragging = true;
        // Global coordinates, because the handle travels with the edge it drags and local
        // positions would shift under the mouse.
        m_start = event->globalPosition().toPoint();
        m_startSize = parentWidget()->size();
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_bDragging)
            return;
        const QPoint delta = event->globalPosition().toPoint() - m_start;
        // Each move starts from the size at the press, not from the last one, so the edge stays
        // with the mouse after the minimum was hit: from 200 with a minimum of 120, a delta of
        // -100 gives 120, and going back to -50 gives 150.
        QSize size = m_startSize;
        if (m_kind != ViewResizeGrip::kBottomEdge)
            size.setWidth(size.width() + delta.x());
        if (m_kind != ViewResizeGrip::kRightEdge)
            size.setHeight(size.height() + delta.y());
        size = size.expandedTo(m_pGrip->MinimumSize());
        if (size != parentWidget()->size())
            parentWidget()->resize(size);
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!m_bDragging || event->button() != Qt::LeftButton)
            return;
        m_bDragging = false;
        m_pGrip->EndDrag(m_startSize);
        event->accept();
    }

    void paintEvent(QPaintEvent*) override {
        // The edges show a short bar in their middle, the corner three diagonal strokes.
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Dark), 1));
        const QRect r = rect();
        if (m_kind == ViewResizeGrip::kCorner) {
            for (int n = 1; n <= 3; ++n) {
                // In a handle 16 wide the strokes start 4, 8 and 12 pixels from the corner.
                const int d = n * r.width() / 4;
                painter.drawLine(r.right() - d, r.bottom(), r.right(), r.bottom() - d);
            }
        } else if (m_kind == ViewResizeGrip::kRightEdge) {
            const int mid = r.center().y();
            painter.drawLine(r.center().x(), mid - 6, r.center().x(), mid + 6);
        } else {
            const int mid = r.center().x();
            painter.drawLine(mid - 6, r.center().y(), mid + 6, r.center().y());
        }
    }

private:
    ViewResizeGrip* m_pGrip;
    ViewResizeGrip::Handle m_kind;
    bool m_bDragging = false;
    QPoint m_start;
    QSize m_startSize;
};

}  // namespace

// The view owns both the grip and the handles. The handles must exist before PlaceHandles runs,
// and the index in m_handles is the Handle value.
ViewResizeGrip::ViewResizeGrip(QWidget* view) : QObject(view), m_pView(view) {
    for (int n = 0; n < kHandleCount; ++n)
        m_handles[static_cast<std::size_t>(n)] = new GripHandle(view, this, static_cast<Handle>(n));
    view->installEventFilter(this);
    PlaceHandles();
}

bool ViewResizeGrip::SetEnabled(bool enabled) {
    if (enabled == m_bEnabled)
        return false;
    m_bEnabled = enabled;
    // Placed before they are shown, so they do not appear at an old position.
    PlaceHandles();
    for (QWidget* handle : m_handles)
        handle->setVisible(enabled);
    Raise();
    return true;
}

void ViewResizeGrip::Raise() {
    for (QWidget* handle : m_handles)
        handle->raise();
}

QSize ViewResizeGrip::MinimumSize() const {
    // Without a callback QSize() is (-1, -1), which the next line lifts to 1 x 1, so a drag cannot
    // shrink the view to nothing.
    const QSize minimum = m_minimum ? m_minimum() : QSize();
    return minimum.expandedTo(QSize(1, 1));
}

void ViewResizeGrip::EndDrag(QSize startSize) {
    // A drag that ends at its starting size is not reported.
    if (m_pView->size() != startSize && m_resized)
        m_resized(m_pView->size());
}

bool ViewResizeGrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pView) {
        if (event->type() == QEvent::Resize)
            PlaceHandles();
        else if (event->type() == QEvent::ChildAdded && m_bEnabled)
            Raise();
    }
    return QObject::eventFilter(watched, event);
}

void ViewResizeGrip::PlaceHandles() {
    const int w = m_pView->width();
    const int h = m_pView->height();
    // The corner shrinks with a small view and the edges stop where it begins. With a corner size
    // of 16, a view of 200 x 100 has a right handle 84 high; a view 10 wide has a corner of 10 and
    // a bottom handle of width 0.
    const int corner = std::min({kCornerSize, w, h});
    m_handles[kRightEdge]->setGeometry(w - kEdgeThickness, 0, kEdgeThickness, std::max(0, h - corner));
    m_handles[kBottomEdge]->setGeometry(0, h - kEdgeThickness, std::max(0, w - corner), kEdgeThickness);
    m_handles[kCorner]->setGeometry(w - corner, h - corner, corner, corner);
}

}  // namespace pageobjects
