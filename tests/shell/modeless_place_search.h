#pragma once
// The best place for a new window found the slow way, for tests of
// shell::LeastCoveringPlace and of the windows it places: every place inside
// the area one pixel apart, the least area of the open frames covered, then
// the centre nearest the preferred place's.

#include "shell/modeless_place.h"

#include <QtCore/QRect>

#include <cstdint>
#include <limits>
#include <span>

namespace testsupport {

struct BestModelessPlace {
    std::int64_t covered = std::numeric_limits<std::int64_t>::max();
    std::int64_t distance = std::numeric_limits<std::int64_t>::max();  // squared, of the centres
};

// The squared distance between two points.
inline std::int64_t SquaredDistance(QPoint a, QPoint b) {
    const QPoint off = a - b;
    return std::int64_t{off.x()} * off.x() + std::int64_t{off.y()} * off.y();
}

inline BestModelessPlace SearchEveryModelessPlace(const QRect& area, std::span<const QRect> frames,
                                                  QSize size, QPoint preferredCentre) {
    BestModelessPlace best;
    for (int top = area.top(); top + size.height() <= area.bottom() + 1; ++top) {
        for (int left = area.left(); left + size.width() <= area.right() + 1; ++left) {
            const QRect place(QPoint(left, top), size);
            const std::int64_t covered = shell::CoveredArea(place, frames);
            const std::int64_t distance = SquaredDistance(place.center(), preferredCentre);
            if (covered < best.covered || (covered == best.covered && distance < best.distance))
                best = {covered, distance};
        }
    }
    return best;
}

}  // namespace testsupport
