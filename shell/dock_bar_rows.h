#pragma once
// The frame's own arithmetic for the rows of its four dock bars: the minimum
// thickness of a row and of a whole dock bar, the capping of a dock bar's
// thickness to what the frame offers it, and the range a splitter may be
// dragged in (between two bars of a row, or between two rows).
//
// A dock bar holds rows; a row holds bars side by side along the bar's axis.
// "Thickness" runs across the rows (height for the top and bottom dock bars,
// width for the left and right ones); "extent" runs along a row.

#include <vector>

namespace shell {

enum class DockSide { Top, Bottom, Left, Right };

// One bar in a row.
struct DockRowBar {
    bool visible = true;
    // Any bar except a page-object toolbar that the dock bar keeps at a fixed size.
    bool resizable = true;
    // A docklet or dock page (its minimum extent counts); any other bar counts 6 pixels.
    bool docklet = true;
    int minThickness = 0;     // the bar's minimum thickness (resizable bars)
    int windowThickness = 0;  // the bar window's current thickness (other bars)
    int minExtent = 0;        // the bar's minimum extent along the row (docklets)
};

using DockRow = std::vector<DockRowBar>;

// What a dock bar's layout decided for one WM_SIZEPARENT.
struct DockBarSizing {
    int thickness = 0;               // the thickness the dock bar takes
    int rowDelta = 0;                // thickness - natural: what the rows are resized by
    bool postReposition = false;     // post WM_REPOSITIONBARS to the frame now
    bool repositionPending = false;  // the marker after this layout
};

// An inclusive range of splitter positions.
struct TrackingRange {
    int low = 0;
    int high = 0;
    bool operator==(const TrackingRange&) const = default;
};

class CustomDockBar {
public:
    // Pixels each row adds to the minimum total (its splitter).
    static constexpr int kRowSplitter = 6;
    // The page view always keeps this much of the offered extent.
    static constexpr int kViewReserve = 50;
    // What a bar that is not a docklet counts along a row.
    static constexpr int kOtherBarExtent = 6;

    // The largest minimum of the row's visible bars: the minimum thickness of a
    // resizable bar, the window thickness of any other; 0 with none visible.
    static int GetRowMinimum(const DockRow& row);
    // The rows' minimums plus 6 pixels for each row that has a visible bar.
    static int MinimumTotal(const std::vector<DockRow>& rows);

    // The layout of a visible dock bar with an alignment. natural is the
    // thickness its fixed layout asks for; offered the height (top, bottom) or
    // width (left, right) of the layout rectangle the frame offers; opposite
    // the bottom dock bar's height for the top one, the right dock bar's width
    // for the left one (ignored for the others).
    static DockBarSizing OnSizeParent(DockSide side, int natural, int offered, int opposite, int minimumTotal,
                                      bool repositionPending);

    // Shares a change of thickness among rows (negative: shrink). A shrink is
    // taken from the innermost row first (the last one), each row kept at its
    // minimum; a growth goes to the innermost row. Returns the new thicknesses.
    static std::vector<int> DistributeRowDelta(const std::vector<int>& thickness,
                                               const std::vector<int>& minimum, int delta);

    // The range of the splitter after bar `splitter` of a row that runs from
    // rowStart to rowEnd along the dock bar's axis. horizontal: the row runs
    // left to right (top and bottom dock bars); a docklet then counts its
    // minimum width, else its minimum height (the model's minExtent).
    static TrackingRange RowSplitterLimits(const DockRow& row, int splitter, int rowStart, int rowEnd);

    // The range of the splitter between rows: R the thickness of the row being
    // sized, P the splitter's position, V the extent the frame would leave to
    // the page view, M the row's minimum (GetRowMinimum), kitMaximum the
    // docking kit's own upper limit.
    static TrackingRange RowsSplitterLimits(DockSide side, int rowThickness, int position, int viewExtent,
                                            int rowMinimum, int kitMaximum);
};

}  // namespace shell
