#pragma once
// The arrangement of the Toolbar's page objects, without the windows.
//
// The Toolbar holds its objects in one row when it is horizontal and in one
// column when it is vertical. Invariant kept by the operations: in a
// horizontal bar every object has page y = 0 and the objects follow each
// other in list order along x; in a vertical bar every object has page x = 0
// and they follow each other along y.
//
// The model knows each object by an id, with its page position (millimetres
// at zoom 100) and its window size in pixels. Extents along the axes are the
// window sizes converted to millimetres at the page's zoom; window rectangles
// are the positions converted to pixels with the window size. The toolbar
// window drives the model and moves its object windows to the positions it
// reports.

#include "shell/docklet_layout.h"
#include "shell/page_coordinate_scaler.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <optional>

// The framework's "horizontal" layout flag (a floating bar that is wide).
inline constexpr unsigned LM_HORZ = 2;

class DockToolbarLayout {
public:
    struct Object {
        int id = 0;
        QPoint position;  // page millimetres
        QSize pixelSize;  // window size in pixels
    };

    // The bar's border: window width minus inside width, window height minus inside height.
    struct Borders {
        int horizontal = 0;
        int vertical = 0;
    };

    struct LayoutResult {
        QSize size;
        bool postResized = false;  // post WM_DOCKLETRESIZED (0, 0) to the main window
        bool arranged = false;     // the orientation changed and the objects were rearranged
    };

    // Sizes at construction: horizontal dock 300 x 35, vertical dock 35 x 300,
    // floating 300 x 35; largest object 35 x 35; horizontal.
    explicit DockToolbarLayout(const PageCoordinateScaler* scaler, int zoom = 100);

    void SetScaler(const PageCoordinateScaler* scaler) { m_scaler = scaler; }
    void SetZoom(int zoom) { m_zoom = zoom; }
    int Zoom() const { return m_zoom; }

    bool IsHorizontal() const { return m_horizontal; }
    // Stores the orientation without moving anything (ArrangeObjects does).
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }

    // The page's list: appends an object as it stands (a loaded object).
    void AddObject(int id, QPoint position, QSize pixelSize);
    // Plain removal from the list; false when the id is not on it.
    bool RemoveObject(int id);
    bool Contains(int id) const { return IndexOf(id) >= 0; }
    // After the object's window was resized (its layout recalculated).
    void SetObjectPixelSize(int id, QSize pixelSize);
    void SetObjectPosition(int id, QPoint position);

    const QList<Object>& Objects() const { return m_objects; }
    QList<int> Order() const;
    std::optional<QPoint> Position(int id) const;

    // The object's extent in millimetres and its window rectangle in page pixels.
    QSize ExtentMm(const Object& object) const;
    QRect WindowRect(const Object& object) const;

    // Turns a column into a row (horizontal) or a row into a column (vertical),
    // keeping the gaps between the objects.
    void ArrangeObjects();
    // After loading: ArrangeObjects when any object lies off the bar's axis.
    void RecalcExtent();
    // Places the objects one after the other from 0, in list order.
    void RepackObjects();
    // Moves every object after this one back by its extent, then removes it.
    bool RemoveObjectAndCloseGap(int id);
    // Puts the object back into the list after "before", else before "after",
    // else after the object with the largest axis coordinate below its own.
    void ReorderObject(int id, std::optional<int> before, std::optional<int> after);
    // Places the object at (x, y) on the bar's axis, making room for it.
    void InsertObjectAt(int id, int x, int y);
    // An object dropped from elsewhere: appended, inserted at (x, y), and the
    // largest sizes and the bar sizes grown to fit it. The caller then
    // re-lays out the frame holding the bar.
    void AddDroppedObject(int id, QSize pixelSize, int x, int y, Borders borders);

    // The largest object size (each at least 5 pixels; the default object
    // size at the page zoom when there are no objects) and the bar sizes that
    // follow from it. The caller then re-lays out the frame holding the bar.
    void RecalcSize(Borders borders);

    // The Toolbar's size negotiation (no minimum sizes apply).
    LayoutResult CalcDynamicLayout(int length, unsigned mode, Borders borders);

    CslCmn::DockletSizes& Sizes() { return m_sizes; }
    const CslCmn::DockletSizes& Sizes() const { return m_sizes; }
    int LargestWidth() const { return m_largestWidth; }
    int LargestHeight() const { return m_largestHeight; }

private:
    qsizetype IndexOf(int id) const;
    int Axis(QPoint p) const { return m_horizontal ? p.x() : p.y(); }
    int AxisExtent(const Object& object) const;
    int RectStart(const QRect& r) const { return m_horizontal ? r.x() : r.y(); }
    int RectEnd(const QRect& r) const { return m_horizontal ? r.x() + r.width() : r.y() + r.height(); }
    void MoveAlongAxis(Object& object, int distance) const;
    void SetAxis(QPoint& p, int value) const;

    const PageCoordinateScaler* m_scaler = nullptr;
    int m_zoom = 100;
    bool m_horizontal = true;
    int m_largestWidth = 35;
    int m_largestHeight = 35;
    CslCmn::DockletSizes m_sizes;
    QList<Object> m_objects;
};
