/*
 * Keeps the feedback rectangle and the snapped drop position during a drag. Enter sets the size
 * and grab offset that Over relies on, so it has to come first. Over snaps in millimetres and
 * converts the result back to pixels, which makes the rectangle jump from grid step to grid step.
 */
#include "shell/page_drop_geometry.h"

namespace pagedrop {

QSize FeedbackSize(const PageCoordinateScaler& scaler, QSize objectPixels, std::optional<int> sourcePageZoom,
                   int targetZoom) {
    QSize size = objectPixels;
    scaler.PixelsToMmForObject(sourcePageZoom, size);
    scaler.MmToPixels(size, targetZoom);
    return size;
}

QRect EnterFeedbackRect(const QRect& startRect, QPoint point) {
    QRect rect = startRect;
    if (!rect.contains(point))
        rect.moveTopLeft(point - QPoint(10, 10));
    rect.translate(1, 1);
    return rect;
}

QPoint SnappedDropPosition(const PageCoordinateScaler& scaler, QPoint cornerPixels, int zoom) {
    QPoint position = cornerPixels;
    scaler.PixelsToMm(position, zoom);
    scaler.SnapToGrid(position);
    return position;
}

void DropTracker::Enter(const PageCoordinateScaler& scaler, const QRect& startRect, QPoint point, int zoom) {
    m_startSize = startRect.size();
    m_rect = EnterFeedbackRect(startRect, point);
    m_shown = true;
    m_dropPosition = SnappedDropPosition(scaler, m_rect.topLeft(), zoom);
    // Taken after the rectangle has moved: a point outside startRect gets the offset (9, 9), from
    // 10 back and 1 forward.
    m_grabOffset = point - m_rect.topLeft();
}

bool DropTracker::Over(const PageCoordinateScaler& scaler, QPoint point, int zoom) {
    if (m_lastPoint && *m_lastPoint == point)
        return false;
    m_lastPoint = point;
    m_dropPosition = SnappedDropPosition(scaler, point - m_grabOffset, zoom);
    QPoint corner = m_dropPosition;
    scaler.MmToPixels(corner, zoom);
    m_rect = QRect(corner, m_startSize);
    m_shown = true;
    return true;
}

bool DropTracker::Drop() {
    if (!m_shown)
        return false;
    // The position stays readable, but a second Drop returns false until Enter or Over shows the
    // rectangle again.
    m_shown = false;
    return true;
}

}  // namespace pagedrop
