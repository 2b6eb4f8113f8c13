#pragma once
// Which page objects the operator cannot see, and where to put them back.
//
// A page is given with the area it shows (screen coordinates) and its objects'
// window rectangles; an object whose rectangle does not overlap that area is
// out of view. A closed docking window's page shows nothing: all its objects
// are listed, under the page's name followed by " [Hidden]".

#include "shell/win_rect.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace shell {

struct OutOfPageObject {
    QString name;  // the resource name; empty when the object has no record
    WinRect rect;
};

struct OutOfPagePage {
    QString name;
    bool shown = true;    // false: a closed docking window
    bool movable = true;  // its objects may be moved back into view (while shown)
    WinRect area;         // what the page shows
    std::vector<OutOfPageObject> objects;
};

struct OutOfPageTab {
    QString text;
    int page = 0;  // index into the pages given
    QStringList names;
};

// Suffix of the tab of a closed docking window.
inline constexpr char kHiddenTabSuffix[] = " [Hidden]";

// True only when the normalised rectangles share at least one pixel: touching
// edges or an empty rectangle do not intersect.
bool RectsIntersect(const WinRect& a, const WinRect& b);

// One tab per page that has objects out of view, in page order.
std::vector<OutOfPageTab> BuildOutOfPageTabs(const std::vector<OutOfPagePage>& pages);

struct OutOfPageMove {
    int page = 0;
    int object = 0;
    QPoint mm;
    friend bool operator==(const OutOfPageMove&, const OutOfPageMove&) = default;
};

// For every shown, movable page: each object out of view goes to (n, n)
// millimetres, n counting 0, 1, 2 ... on each page.
std::vector<OutOfPageMove> PlanHiddenObjectMoves(const std::vector<OutOfPagePage>& pages);

}  // namespace shell
