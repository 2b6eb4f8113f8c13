#pragma once
// The geometry of dropping a dragged page object on a page: the feedback
// rectangle that follows the mouse and the snapped position in page
// millimetres where the object will stand. Drag-over and drop use the same
// snapped position, so the rectangle shows exactly where the object lands.
//
// Points and rectangles are in the target page's client pixels; the zoom is
// the target page's.

#include "shell/page_coordinate_scaler.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <optional>

namespace pagedrop {

// The dragged object's window size as it will appear on the target page:
// converted to millimetres at the zoom of the page that holds it (100 when
// its parent is no page) and back to pixels at the target page's zoom.
QSize FeedbackSize(const PageCoordinateScaler& scaler, QSize objectPixels, std::optional<int> sourcePageZoom,
                   int targetZoom);

// The feedback rectangle at drag entry: startRect is the object's rectangle
// (its top-left corner with the feedback size) in the target's client
// pixels. When the point is not inside it, its top-left corner goes to
// point - (10, 10); then it moves by (1, 1).
QRect EnterFeedbackRect(const QRect& startRect, QPoint point);

// A top-left corner in pixels as page millimetres at zoom, snapped to the grid.
QPoint SnappedDropPosition(const PageCoordinateScaler& scaler, QPoint cornerPixels, int zoom);

// The drop target's geometry state during one drag over a page.
class DropTracker {
public:
    // Drag entry: the feedback rectangle (EnterFeedbackRect) is shown, the
    // drop position is its corner snapped, the grab offset is point minus
    // its corner.
    void Enter(const PageCoordinateScaler& scaler, const QRect& startRect, QPoint point, int zoom);

    // Drag over a point. False when the point equals the last point (nothing
    // to redraw). Otherwise the point is remembered, the drop position is
    // (point - grab offset) in millimetres snapped to the grid, and the
    // rectangle, of the start size, moves to that position in pixels: the
    // caller erases the previous rectangle and draws FeedbackRect().
    bool Over(const PageCoordinateScaler& scaler, QPoint point, int zoom);

    // Drag leaves the page: the rectangle is no longer shown.
    void Leave() { m_shown = false; }

    // Drop: false when no rectangle is shown; otherwise the rectangle is no
    // longer shown and the object goes to DropPosition().
    bool Drop();

    bool IsShown() const { return m_shown; }
    QRect FeedbackRect() const { return m_rect; }
    QPoint DropPosition() const { return m_dropPosition; }
    QPoint GrabOffset() const { return m_grabOffset; }
    QSize StartSize() const { return m_startSize; }
    std::optional<QPoint> LastPoint() const { return m_lastPoint; }

private:
    std::optional<QPoint> m_lastPoint;
    QPoint m_grabOffset;
    QRect m_rect;
    QPoint m_dropPosition;
    QSize m_startSize;
    bool m_shown = false;
};

}  // namespace pagedrop
