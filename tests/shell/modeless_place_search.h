#pragma once
// The best place for a new window found the slow way, for tests of
// shell::LeastCoveringPlace and of the windows it places: every place inside
// the area one pixel apart; of those covering about the least area of the open
// frames, the least area of the controls covered, then the least area, then
// the centre nearest the preferred place's.

#include "shell/modeless_place.h"

#include <QtCore/QRect>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>

namespace testsupport {

struct BestModelessPlace {
    std::int64_t least = std::numeric_limits<std::int64_t>::max();     // the least area any place covers
    std::int64_t controls = std::numeric_limits<std::int64_t>::max();  // the area hidden by the best place
    std::int64_t covered = std::numeric_limits<std::int64_t>::max();
    std::int64_t distance = std::numeric_limits<std::int64_t>::max();  // squared, of the centres
};

// The squared distance between two points.
inline std::int64_t SquaredDistance(QPoint a, QPoint b) {
    const QPoint off = a - b;
    return std::int64_t{off.x()} * off.x() + std::int64_t{off.y()} * off.y();
}

inline BestModelessPlace SearchEveryModelessPlace(const QRect& area, std::span<const QRect> frames,
                                                  QSize size, QPoint preferredCentre,
                                                  std::span<const QRect> controls = {}) {
    BestModelessPlace best;
    const auto eachPlace = [&](auto&& visit) {
        for (int top = area.top(); top + size.height() <= area.bottom() + 1; ++top) {
            for (int left = area.left(); left + size.width() <= area.right() + 1; ++left)
                visit(QRect(QPoint(left, top), size));
        }
    };
    eachPlace(
        [&](const QRect& place) { best.least = std::min(best.least, shell::CoveredArea(place, frames)); });
    eachPlace([&](const QRect& place) {
        const std::int64_t covered = shell::CoveredArea(place, frames);
        if (!shell::CoversAboutTheLeast(covered, best.least))
            return;
        const std::int64_t hidden = controls.empty() ? 0 : shell::CoveredArea(place, controls);
        const std::int64_t distance = SquaredDistance(place.center(), preferredCentre);
        if (std::tie(hidden, covered, distance) < std::tie(best.controls, best.covered, best.distance)) {
            best.controls = hidden;
            best.covered = covered;
            best.distance = distance;
        }
    });
    return best;
}

}  // namespace testsupport
