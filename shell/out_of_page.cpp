/*
 * Checks each object's rectangle against the area its page shows and turns the misses into two
 * results: tabs that list them by name, and moves that bring them back. Both use OutOfView, but
 * the moves skip pages that are closed or not movable, so an object can be listed without getting
 * a move.
 */
#include "shell/out_of_page.h"

#include <algorithm>

namespace shell {
namespace {

// Edges given in swapped order, such as left 50 and right 10, count as 10 to 50.
WinRect Normalised(const WinRect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

bool OutOfView(const OutOfPagePage& page, const OutOfPageObject& object) {
    return !page.shown || !RectsIntersect(object.rect, page.area);
}

}  // namespace

bool RectsIntersect(const WinRect& a, const WinRect& b) {
    const WinRect na = Normalised(a);
    const WinRect nb = Normalised(b);
    const WinRect both{std::max(na.left, nb.left), std::max(na.top, nb.top), std::min(na.right, nb.right),
                       std::min(na.bottom, nb.bottom)};
    return !both.isEmpty();
}

std::vector<OutOfPageTab> BuildOutOfPageTabs(const std::vector<OutOfPagePage>& pages) {
    std::vector<OutOfPageTab> tabs;
    for (int p = 0; p < static_cast<int>(pages.size()); ++p) {
        const OutOfPagePage& page = pages[p];
        OutOfPageTab tab{page.shown ? page.name : page.name + QLatin1String(kHiddenTabSuffix), p, {}};
        for (const OutOfPageObject& object : page.objects) {
            if (OutOfView(page, object))
                tab.names << object.name;
        }
        if (!tab.names.isEmpty())
            tabs.push_back(std::move(tab));
    }
    return tabs;
}

std::vector<OutOfPageMove> PlanHiddenObjectMoves(const std::vector<OutOfPagePage>& pages) {
    std::vector<OutOfPageMove> moves;
    for (int p = 0; p < static_cast<int>(pages.size()); ++p) {
        const OutOfPagePage& page = pages[p];
        if (!page.shown || !page.movable)
            continue;
        int n = 0;
        for (int o = 0; o < static_cast<int>(page.objects.size()); ++o) {
            if (OutOfView(page, page.objects[o])) {
                moves.push_back({p, o, QPoint(n, n)});
                // Counts only the objects moved: if objects 0 and 2 are out of view, they go to
                // (0, 0) and (1, 1).
                ++n;
            }
        }
    }
    return moves;
}

}  // namespace shell
