/*
 * Translates frame colours into palette roles and span regions into Qt regions covering the same
 * pixels.
 */
#include "pageobjects/ui/frame_colours.h"

#include <vector>

namespace pageobjects {

QColor FrameQColor(const QPalette& palette, FrameColour colour) {
    switch (colour) {
        case FrameColour::Highlight:
            return palette.color(QPalette::Light);
        case FrameColour::Light:
            return palette.color(QPalette::Midlight);
        case FrameColour::DarkShadow:
            return palette.color(QPalette::Shadow);
        case FrameColour::Shadow:
            break;
    }
    return palette.color(QPalette::Dark);
}

QRegion ToQRegion(const SpanRegion& region) {
    std::vector<QRect> rects;
    for (const GdiRect& r : region.Rects())
        rects.push_back(r.toQRect());
    QRegion out;
    // QRegion::setRects takes the list as it stands, so the rectangles must come without overlap,
    // in bands sorted by y and then x.
    if (!rects.empty())
        out.setRects(rects.data(), static_cast<int>(rects.size()));
    return out;
}

}  // namespace pageobjects
