#pragma once
// The system colours of 3-D frames and edges, and pixel regions as Qt regions.

#include "pageobjects/focus_frame.h"
#include "pageobjects/span_region.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtGui/QRegion>

namespace pageobjects {

// Highlight, light, dark shadow and shadow in the palette's roles.
QColor FrameQColor(const QPalette& palette, FrameColour colour);

// The same pixels as a QRegion.
QRegion ToQRegion(const SpanRegion& region);

}  // namespace pageobjects
