/*
 * Pure arithmetic on sizes passed in, with no state kept between calls. Row minimums add up to the
 * dock bar's minimum total, which OnSizeParent uses as a floor; its rowDelta is a change that
 * DistributeRowDelta can share among rows.
 */
#include "shell/dock_bar_rows.h"

#include <algorithm>

namespace shell {
namespace {

bool StartsAtLayoutStart(DockSide side) {
    return side == DockSide::Top || side == DockSide::Left;
}

int ExtentAlongRow(const DockRowBar& bar) {
    if (!bar.docklet)
        return CustomDockBar::kOtherBarExtent;
    return bar.visible ? bar.minExtent : 0;
}

}  // namespace

int CustomDockBar::GetRowMinimum(const DockRow& row) {
    int minimum = 0;
    for (const DockRowBar& bar : row) {
        if (bar.visible)
            minimum = std::max(minimum, bar.resizable ? bar.minThickness : bar.windowThickness);
    }
    return minimum;
}

int CustomDockBar::MinimumTotal(const std::vector<DockRow>& rows) {
    int total = 0;
    for (const DockRow& row : rows) {
        // A row with no visible bar adds nothing, not even its splitter.
        if (std::any_of(row.begin(), row.end(), [](const DockRowBar& bar) { return bar.visible; }))
            total += GetRowMinimum(row) + kRowSplitter;
    }
    return total;
}

DockBarSizing CustomDockBar::OnSizeParent(DockSide side, int natural, int offered, int opposite,
                                          int minimumTotal, bool repositionPending) {
    DockBarSizing sizing;
    const int available = offered - kViewReserve;
    int limit = available;
    if (side == DockSide::Top || side == DockSide::Left)
        limit -= opposite;
    // The minimum wins over the limit. Top, natural 300, offered 400, opposite 100, minimum 80:
    // the limit is 250, so thickness is 250 and rowDelta -50.
    sizing.thickness = std::max(std::min(natural, limit), minimumTotal);
    sizing.rowDelta = sizing.thickness - natural;
    const bool fits = minimumTotal <= available;
    // Posted once: while the marker is set no second message goes out, and a layout that fits
    // clears it.
    sizing.postReposition = !fits && !repositionPending;
    sizing.repositionPending = !fits && (repositionPending || sizing.postReposition);
    return sizing;
}

std::vector<int> CustomDockBar::DistributeRowDelta(const std::vector<int>& thickness,
                                                   const std::vector<int>& minimum, int delta) {
    std::vector<int> result = thickness;
    if (result.empty() || delta == 0)
        return result;
    if (delta > 0) {
        result.back() += delta;
        return result;
    }
    int shrink = -delta;
    // Thicknesses 40, 30, 50 with minimums 20, 20, 30 and delta -35 become 35, 20, 30. Any shrink
    // left once all rows are at their minimum is dropped.
    for (std::size_t i = result.size(); i-- > 0 && shrink > 0;) {
        const int floor = i < minimum.size() ? minimum[i] : 0;
        const int take = std::min(shrink, std::max(0, result[i] - floor));
        result[i] -= take;
        shrink -= take;
    }
    return result;
}

TrackingRange CustomDockBar::RowSplitterLimits(const DockRow& row, int splitter, int rowStart, int rowEnd) {
    int before = 0;
    int after = 0;
    // The bar at index splitter counts as before it. Extents 60, 40 and 6 in a row from 0 to 500
    // give splitter 0 the range 60 to 454.
    for (int i = 0; i < static_cast<int>(row.size()); ++i)
        (i <= splitter ? before : after) += ExtentAlongRow(row[static_cast<std::size_t>(i)]);
    return {rowStart + before, rowEnd - after};
}

TrackingRange CustomDockBar::RowsSplitterLimits(DockSide side, int rowThickness, int position, int viewExtent,
                                                int rowMinimum, int kitMaximum) {
    const int room = std::max(0, viewExtent - kViewReserve);
    // Here the sized row lies before the splitter, otherwise after it, so the row's minimum bounds
    // the low end here and the high end below. kitMaximum can only raise the upper limit.
    if (StartsAtLayoutStart(side))
        return {std::max(0, position - rowThickness) + rowMinimum, std::max(position + room, kitMaximum)};
    return {position - room, position + rowThickness - rowMinimum};
}

}  // namespace shell
