#pragma once
// Where a modeless window opens beside the ones already open, without a
// window: the screen's available rectangle, the open windows' frames and the
// new window's frame size in, its frame rectangle out.
//
// The place lies inside the available rectangle (at its top left corner when
// the window is larger) and covers as little of the open windows as the
// screen allows: the least sum of the parts of each frame it covers. Beside
// them, where the screen has room, it covers none. Of the places that cover
// equally little, the one whose centre lies nearest the preferred centre
// (the owner's centre) wins, so a window with nothing open opens centred.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <cstdint>
#include <span>

namespace shell {

// The frame rectangle a window of size opens at.
QRect LeastCoveringPlace(const QRect& available, std::span<const QRect> openFrames, const QSize& size,
                         const QPoint& preferredCentre);

// The area of frame that a window at place covers, summed over the frames.
std::int64_t CoveredArea(const QRect& place, std::span<const QRect> openFrames);

}  // namespace shell
