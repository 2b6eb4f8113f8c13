#include "shell/modeless_place.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace shell {
namespace {

// The left (or top) edges worth trying along one axis, inside [low, high]: the
// area's ends, the preferred edge, and each edge at which the window starts
// or stops covering a frame (its far edge on the frame's near edge, its near
// edge on the frame's far edge, both edges flush). The covered area is, along
// each axis, linear between two such edges, so its least value lies at one of
// them; the preferred edge gives the places nearest the centre on the way.
std::vector<int> PlaceEdges(int low, int high, int length, int preferred, std::span<const QRect> frames,
                            bool horizontal) {
    std::vector<int> edges = {low, high, preferred};
    for (const QRect& frame : frames) {
        const int near = horizontal ? frame.left() : frame.top();
        const int far = (horizontal ? frame.right() : frame.bottom()) + 1;
        edges.insert(edges.end(), {near - length, near, far - length, far});
    }
    for (int& edge : edges)
        edge = std::clamp(edge, low, high);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

}  // namespace

std::int64_t CoveredArea(const QRect& place, std::span<const QRect> openFrames) {
    std::int64_t covered = 0;
    for (const QRect& frame : openFrames) {
        const QRect both = place.intersected(frame);
        if (!both.isEmpty())
            covered += std::int64_t{both.width()} * both.height();
    }
    return covered;
}

QRect LeastCoveringPlace(const QRect& available, std::span<const QRect> openFrames, const QSize& size,
                         const QPoint& preferredCentre) {
    QRect preferred(QPoint(), size);
    preferred.moveCenter(preferredCentre);
    const int right = std::max(available.left(), available.right() + 1 - size.width());
    const int bottom = std::max(available.top(), available.bottom() + 1 - size.height());
    const std::vector<int> lefts =
        PlaceEdges(available.left(), right, size.width(), preferred.left(), openFrames, true);
    const std::vector<int> tops =
        PlaceEdges(available.top(), bottom, size.height(), preferred.top(), openFrames, false);

    QRect best;
    std::int64_t bestCovered = std::numeric_limits<std::int64_t>::max();
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (const int top : tops) {
        for (const int left : lefts) {
            const QRect place(QPoint(left, top), size);
            const std::int64_t covered = CoveredArea(place, openFrames);
            const QPoint off = place.center() - preferred.center();
            const std::int64_t distance = std::int64_t{off.x()} * off.x() + std::int64_t{off.y()} * off.y();
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                best = place;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace shell
