#pragma once
// The geometry of the page-object views' 3-D focus frame and of the area inside it.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <vector>

namespace pageobjects {

// The system colours the frame is drawn with.
enum class FrameColour { Highlight, Light, DarkShadow, Shadow };

// One straight run of pixels, both ends included.
struct FrameSegment {
    FrameColour colour;
    QPoint from;
    QPoint to;
    friend bool operator==(const FrameSegment&, const FrameSegment&) = default;
};

// The client area without the frame: 3 pixels off the left and right when it is
// wider than 6 pixels, 3 off the top and bottom when it is taller than 6.
QRect InnerClientRect(QSize client);

// The frame's pixel runs in drawing order (later runs paint over earlier ones):
// a raised 3-D frame, or a 3-pixel dark frame when focused. None for a client
// area narrower or lower than 7 pixels.
std::vector<FrameSegment> FocusFrameSegments(QSize client, bool focused);

}  // namespace pageobjects
