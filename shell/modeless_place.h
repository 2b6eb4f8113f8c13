#pragma once
// Where a modeless window opens beside the ones already open, without a
// window: the screen's available rectangle, the open windows' frames and
// controls and the new window's frame size in, its frame rectangle out.
//
// The place lies inside the available rectangle (at its top left corner when
// the window is larger) and covers as little of the open windows as the
// screen allows: the least sum of the parts of each frame it covers. Beside
// them, where the screen has room, it covers none. Where it has none, every
// place covering at most half as much again as the least counts as covering
// the least (the corners of a window centred on the main window's frame
// differ by its title bar), and of those the one that hides the least of the
// open windows' controls wins (the sum of the parts of each control it
// covers: a button, a tab, a field, a list...), so that they stay in sight;
// then the one covering less. Of the places that
// cover equally little, the one whose centre lies nearest the preferred
// centre (the owner's centre) wins, so a window with nothing open opens
// centred. The places tried lie flush with the edges of the screen, of the
// frames and of the controls, or at the preferred centre.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <cstdint>
#include <span>

namespace shell {

// The frame rectangle a window of size opens at. controls: the open windows'
// controls, in the same coordinates as their frames.
QRect LeastCoveringPlace(const QRect& available, std::span<const QRect> openFrames, const QSize& size,
                         const QPoint& preferredCentre, std::span<const QRect> controls = {});

// The area of frame that a window at place covers, summed over the frames
// (or over the controls).
std::int64_t CoveredArea(const QRect& place, std::span<const QRect> openFrames);

// Whether a place covering covered counts as covering the least, least being
// the least any place covers.
constexpr bool CoversAboutTheLeast(std::int64_t covered, std::int64_t least) {
    return covered <= least + least / 2;
}

}  // namespace shell
