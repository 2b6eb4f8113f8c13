#include "logs/actlog_column_fit.h"

#include <algorithm>
#include <vector>

namespace actlog {

ShownColumnWidths FitShownColumns(unsigned settingsWord, const ShownColumnWidths& asked,
                                  const ShownColumnWidths& textNeeds, int room, std::optional<int> pinned) {
    ShownColumnWidths widths{};
    for (int c = 0; c < kShownColumnCount; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (IsColumnVisible(settingsWord, c))
            widths[at] = pinned == c ? asked[at] : std::max(asked[at], textNeeds[at]);
    }
    if (!IsColumnVisible(settingsWord, kColTimeOn))
        return widths;

    // The columns before Time On at their asked widths, and the room they leave.
    int spare = room - widths[kColTimeOn];
    std::vector<int> growing;
    for (int c = 0; c < kColTimeOn; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (!IsColumnVisible(settingsWord, c))
            continue;
        widths[at] = asked[at];
        spare -= asked[at];
        if (pinned != c && textNeeds[at] > asked[at])
            growing.push_back(c);
    }
    // The room shared out: the column that needs least first, as much as it
    // needs, so that as many columns as the room allows show their texts whole.
    const auto want = [&](int c) {
        const auto at = static_cast<std::size_t>(c);
        return textNeeds[at] - asked[at];
    };
    std::stable_sort(growing.begin(), growing.end(), [&](int a, int b) { return want(a) < want(b); });
    for (const int c : growing) {
        if (spare <= 0)
            break;
        const int given = std::min(want(c), spare);
        widths[static_cast<std::size_t>(c)] += given;
        spare -= given;
    }
    return widths;
}

}  // namespace actlog
