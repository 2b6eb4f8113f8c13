#include "shell/modeless_place.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace shell {
namespace {

// The left (or top) edges worth trying along one axis, inside [low, high]: the
// area's ends, the preferred edge, and each edge at which the window starts
// or stops covering a frame or a control (its far edge on the rectangle's near
// edge, its near edge on the rectangle's far edge, both edges flush). The
// covered areas of the frames and of the controls are, along each axis, linear
// between two such edges, so the best place lies at one of them; the
// preferred edge gives the places nearest the centre on the way.
std::vector<int> PlaceEdges(int low, int high, int length, int preferred, std::span<const QRect> frames,
                            std::span<const QRect> controls, bool horizontal) {
    std::vector<int> edges = {low, high, preferred};
    for (const std::span<const QRect> rects : {frames, controls}) {
        for (const QRect& rect : rects) {
            const int near = horizontal ? rect.left() : rect.top();
            const int far = (horizontal ? rect.right() : rect.bottom()) + 1;
            edges.insert(edges.end(), {near - length, near, far - length, far});
        }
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
                         const QPoint& preferredCentre, std::span<const QRect> controls) {
    QRect preferred(QPoint(), size);
    preferred.moveCenter(preferredCentre);
    const int right = std::max(available.left(), available.right() + 1 - size.width());
    const int bottom = std::max(available.top(), available.bottom() + 1 - size.height());
    const std::vector<int> lefts =
        PlaceEdges(available.left(), right, size.width(), preferred.left(), openFrames, controls, true);
    const std::vector<int> tops =
        PlaceEdges(available.top(), bottom, size.height(), preferred.top(), openFrames, controls, false);

    struct Candidate {
        QRect place;
        std::int64_t covered;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(lefts.size() * tops.size());
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    for (const int top : tops) {
        for (const int left : lefts) {
            const QRect place(QPoint(left, top), size);
            candidates.push_back({place, CoveredArea(place, openFrames)});
            least = std::min(least, candidates.back().covered);
        }
    }

    // Of the places covering about the least: the least of the controls hidden,
    // the least covered, the nearest centre.
    QRect best;
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    auto bestRank = std::make_tuple(kNone, kNone, kNone);
    for (const Candidate& candidate : candidates) {
        if (!CoversAboutTheLeast(candidate.covered, least))
            continue;
        const QPoint off = candidate.place.center() - preferred.center();
        const auto rank = std::make_tuple(CoveredArea(candidate.place, controls), candidate.covered,
                                          std::int64_t{off.x()} * off.x() + std::int64_t{off.y()} * off.y());
        if (rank < bestRank) {
            best = candidate.place;
            bestRank = rank;
        }
    }
    return best;
}

}  // namespace shell
