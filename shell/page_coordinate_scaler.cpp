/*
 * Converts between page millimetres and screen pixels, one axis at a time, in integer arithmetic.
 * The constructor keeps each screen measure at 1 or more and each conversion passes its zoom
 * through ClampZoom, so no divisor can be zero. The object forms only choose a zoom and hand over
 * to the plain ones. Snapping works on millimetres, so pixels have to be converted first.
 */
#include "shell/page_coordinate_scaler.h"

#include "foundation/syserrx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

PageCoordinateScaler* g_pPageScaler = nullptr;

void ResetPageScalerGlobal() {
    g_pPageScaler = nullptr;
}

namespace {

// A physical screen size is not always known (virtual and headless screens
// report 0 mm): take the size the pixels would have at 96 pixels per inch.
int FallbackMm(int pixels) {
    // 1920 pixels give 508 mm. A single pixel would round to 0 mm, which ToPixels would then
    // divide by, hence the floor of 1.
    return std::max(1, static_cast<int>(std::lround(pixels * 25.4 / 96.0)));
}

int CheckedResolution(int pixels, const char* what) {
    if (pixels >= 1)
        return pixels;
    TAVRO_LOG(QStringLiteral("Page scaler: screen %1 of %2 pixels replaced by 1").arg(what).arg(pixels));
    return 1;
}

int CheckedSize(int mm, int pixels, const char* what) {
    if (mm >= 1)
        return mm;
    const int fallback = FallbackMm(pixels);
    TAVRO_LOG(
        QStringLiteral("Page scaler: screen %1 of %2 mm replaced by %3 mm").arg(what).arg(mm).arg(fallback));
    return fallback;
}

}  // namespace

PageCoordinateScaler::PageCoordinateScaler(QSize screenPixels, QSize screenMm) {
    m_horzRes = CheckedResolution(screenPixels.width(), "width");
    m_vertRes = CheckedResolution(screenPixels.height(), "height");
    // The sizes come after the resolutions because their fallback is worked out from the checked
    // pixel counts.
    m_horzSize = CheckedSize(screenMm.width(), m_horzRes, "width");
    m_vertSize = CheckedSize(screenMm.height(), m_vertRes, "height");
}

int PageCoordinateScaler::ClampZoom(int zoom) {
    if (zoom >= kMinZoom && zoom <= kMaxZoom)
        return zoom;
    const int clamped = std::clamp(zoom, kMinZoom, kMaxZoom);
    TAVRO_LOG(QStringLiteral("Page zoom %1 out of range, %2 used").arg(zoom).arg(clamped));
    return clamped;
}

int PageCoordinateScaler::ToPixels(int value, int res, int size, int zoom) const {
    const std::int64_t z = ClampZoom(zoom);
    // Half the divisor is added so that the division rounds. With 1920 pixels on 508 mm, 10 mm at
    // zoom 100 is (1920000 + 25400) / 50800 = 38; plain truncation would give 37.
    return static_cast<int>((std::int64_t{res} * value * z + std::int64_t{size} * 50) /
                            (std::int64_t{size} * 100));
}

int PageCoordinateScaler::ToMm(int value, int res, int size, int zoom) const {
    const std::int64_t z = ClampZoom(zoom);
    const std::int64_t divisor = z * res;
    // The reverse of ToPixels, rounded the same way: on that screen 38 pixels at zoom 100 are
    // (1930400 + 96000) / 192000 = 10 mm.
    return static_cast<int>((std::int64_t{size} * value * 100 + divisor / 2) / divisor);
}

void PageCoordinateScaler::MmToPixels(QPoint& point, int zoom) const {
    point = QPoint(ToPixels(point.x(), m_horzRes, m_horzSize, zoom),
                   ToPixels(point.y(), m_vertRes, m_vertSize, zoom));
}

void PageCoordinateScaler::MmToPixels(QSize& size, int zoom) const {
    size = QSize(ToPixels(size.width(), m_horzRes, m_horzSize, zoom),
                 ToPixels(size.height(), m_vertRes, m_vertSize, zoom));
}

void PageCoordinateScaler::PixelsToMm(QPoint& point, int zoom) const {
    point =
        QPoint(ToMm(point.x(), m_horzRes, m_horzSize, zoom), ToMm(point.y(), m_vertRes, m_vertSize, zoom));
}

void PageCoordinateScaler::PixelsToMm(QSize& size, int zoom) const {
    size = QSize(ToMm(size.width(), m_horzRes, m_horzSize, zoom),
                 ToMm(size.height(), m_vertRes, m_vertSize, zoom));
}

void PageCoordinateScaler::RectPixelsToMm(QRect& rect, int zoom) const {
    const int left = ToMm(rect.left(), m_horzRes, m_horzSize, zoom);
    // Uses left plus width, since QRect::right() is one pixel less. The new width is the
    // difference of the converted edges, not the converted width: on 1920 pixels and 508 mm at
    // zoom 100, pixels 2 to 4 both become 1 mm, so the width is 0, though 2 pixels alone convert
    // to 1 mm.
    const int right = ToMm(rect.left() + rect.width(), m_horzRes, m_horzSize, zoom);
    const int top = ToMm(rect.top(), m_vertRes, m_vertSize, zoom);
    const int bottom = ToMm(rect.top() + rect.height(), m_vertRes, m_vertSize, zoom);
    rect = QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

void PageCoordinateScaler::MmToPixelsForObject(std::optional<int> pageZoom, QPoint& point) const {
    MmToPixels(point, ObjectZoom(pageZoom));
}

void PageCoordinateScaler::MmToPixelsForObject(std::optional<int> pageZoom, QSize& size) const {
    MmToPixels(size, ObjectZoom(pageZoom));
}

void PageCoordinateScaler::PixelsToMmForObject(std::optional<int> pageZoom, QPoint& point) const {
    PixelsToMm(point, ObjectZoom(pageZoom));
}

void PageCoordinateScaler::PixelsToMmForObject(std::optional<int> pageZoom, QSize& size) const {
    PixelsToMm(size, ObjectZoom(pageZoom));
}

void PageCoordinateScaler::RectPixelsToMmForObject(std::optional<int> pageZoom, QRect& rect) const {
    RectPixelsToMm(rect, ObjectZoom(pageZoom));
}

QSize PageCoordinateScaler::GetDefaultObjectPixels(int zoom) const {
    QSize size = GetDefaultObjectSize();
    MmToPixels(size, zoom);
    return size;
}

void PageCoordinateScaler::SnapToGrid(QPoint& point) const {
    // The lower multiple is kept whichever multiple is nearer.
    const int g = m_gridSize;
    // With a grid of 2, 7 goes to 6 and -3 to -2. SetGridSize keeps the divisor at 1 or more.
    point = QPoint((point.x() / g) * g, (point.y() / g) * g);
}

void PageCoordinateScaler::SetGridSize(int mm) {
    if (mm < kMinGridSize || mm > kMaxGridSize) {
        const int clamped = std::clamp(mm, kMinGridSize, kMaxGridSize);
        TAVRO_LOG(QStringLiteral("Grid size %1 mm out of range, %2 mm used").arg(mm).arg(clamped));
        mm = clamped;
    }
    m_gridSize = mm;
}
