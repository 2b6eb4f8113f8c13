/*
 * Checks the arithmetic for rows of docked bars, using plain DockRowBar values and no windows. A
 * row's minimum comes from its visible bars, the sum over the rows gives the minimum total, and
 * OnSizeParent uses that total as the floor for the whole bar's thickness. The resulting change in
 * thickness is what DistributeRowDelta shares among the rows. The splitter tests check how far a
 * user may drag within a row and between rows. The functions keep no state: the pending marker is
 * handed in and returned.
 */
#include "shell/dock_bar_rows.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Leaves the resizable and docklet flags at their defaults. The minimum extent matters only to the
// splitter test within a row.
DockRowBar Resizable(int minThickness, int minExtent = 0, bool visible = true) {
    DockRowBar bar;
    bar.visible = visible;
    bar.minThickness = minThickness;
    bar.windowThickness = 999;  // must not count for a resizable bar
    bar.minExtent = minExtent;
    return bar;
}

// Clearing docklet as well makes this a toolbar, which takes 6 pixels along the row in the
// splitter test.
DockRowBar Fixed(int windowThickness, bool visible = true) {
    DockRowBar bar;
    bar.visible = visible;
    bar.resizable = false;
    bar.docklet = false;
    bar.minThickness = 999;  // must not count for a fixed bar
    bar.windowThickness = windowThickness;
    return bar;
}

TEST(DockBarRowsTest, RowMinimumTakesTheLargestVisibleBar) {
    struct Case {
        const char* what;
        DockRow row;
        int minimum;
    };
    const Case cases[] = {
        {"empty row", {}, 0},
        {"one resizable bar: its minimum thickness", {Resizable(40)}, 40},
        {"fixed bar: its window thickness", {Fixed(28)}, 28},
        {"largest of both kinds", {Resizable(40), Fixed(55), Resizable(30)}, 55},
        {"hidden bars count nothing", {Resizable(80, 0, false), Fixed(90, false), Resizable(20)}, 20},
        {"all hidden", {Resizable(80, 0, false)}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomDockBar::GetRowMinimum(c.row), c.minimum) << c.what;
}

// The 6 pixels are the splitter's share. For two rows with minimums 40 and 28 the total is (40 +
// 6) + (28 + 6) = 80.
TEST(DockBarRowsTest, MinimumTotalAddsSixPixelsPerRowWithAVisibleBar) {
    EXPECT_EQ(CustomDockBar::MinimumTotal({}), 0);
    EXPECT_EQ(CustomDockBar::MinimumTotal({{Resizable(40)}}), 46);
    EXPECT_EQ(CustomDockBar::MinimumTotal({{Resizable(40)}, {Fixed(28), Resizable(10)}}), 46 + 34);
    // A row whose bars are all hidden adds neither its minimum nor the splitter.
    EXPECT_EQ(CustomDockBar::MinimumTotal({{Resizable(40)}, {Resizable(70, 0, false)}, {}}), 46);
}

// The natural thickness is first capped at the offered size less 50, and for top and left also
// less the opposite bar: 600 - 50 - 120 = 430. The minimum total is applied last and wins, so 300
// - 50 - 200 = 50 is raised to 92.
TEST(DockBarRowsTest, SizeParentCapsTheThickness) {
    struct Case {
        const char* what;
        DockSide side;
        int natural, offered, opposite, minimumTotal;
        int thickness;
    };
    const Case cases[] = {
        {"natural fits", DockSide::Top, 100, 600, 0, 46, 100},
        {"capped at offered less 50", DockSide::Bottom, 700, 600, 0, 46, 550},
        {"top also leaves the bottom bar's height", DockSide::Top, 700, 600, 120, 46, 430},
        {"left also leaves the right bar's width", DockSide::Left, 700, 600, 100, 46, 450},
        {"bottom ignores the opposite bar", DockSide::Bottom, 700, 600, 120, 46, 550},
        {"right ignores the opposite bar", DockSide::Right, 700, 600, 100, 46, 550},
        {"never below the rows' minimum total", DockSide::Top, 700, 300, 200, 92, 92},
        {"minimum total above the natural thickness", DockSide::Left, 20, 600, 0, 46, 46},
    };
    for (const Case& c : cases) {
        const DockBarSizing s =
            CustomDockBar::OnSizeParent(c.side, c.natural, c.offered, c.opposite, c.minimumTotal, false);
        EXPECT_EQ(s.thickness, c.thickness) << c.what;
        // The delta is signed: a natural 700 capped at 550 gives -150 for the rows to absorb,
        // while 20 raised to 46 gives +26.
        EXPECT_EQ(s.rowDelta, c.thickness - c.natural) << c.what;
    }
}

TEST(DockBarRowsTest, RepositionIsPostedOnceUntilTheRowsFitAgain) {
    // Rows of 200 do not fit into 220 - 50.
    DockBarSizing s = CustomDockBar::OnSizeParent(DockSide::Top, 300, 220, 0, 200, false);
    EXPECT_TRUE(s.postReposition);
    EXPECT_TRUE(s.repositionPending);
    // The caller must pass the returned marker back in. It is what keeps a second layout with the
    // same misfit from posting again.
    s = CustomDockBar::OnSizeParent(DockSide::Top, 300, 220, 0, 200, s.repositionPending);
    EXPECT_FALSE(s.postReposition);
    EXPECT_TRUE(s.repositionPending);
    // Exactly fitting (offered - 50 == minimum total) clears the marker.
    s = CustomDockBar::OnSizeParent(DockSide::Top, 300, 250, 0, 200, s.repositionPending);
    EXPECT_FALSE(s.postReposition);
    EXPECT_FALSE(s.repositionPending);
    // Once the marker has been cleared, a new misfit posts again.
    s = CustomDockBar::OnSizeParent(DockSide::Top, 300, 220, 0, 200, s.repositionPending);
    EXPECT_TRUE(s.postReposition);
    // The opposite bar does not count for the fit test.
    EXPECT_FALSE(CustomDockBar::OnSizeParent(DockSide::Top, 300, 600, 500, 200, false).postReposition);
}

// The last element is the innermost row. A delta of -60 on {100, 80} takes 40 from the inner row,
// down to its minimum, and the remaining 20 from the outer one, giving {80, 40}. What no row can
// absorb is dropped, as with -500.
TEST(DockBarRowsTest, RowDeltaIsSharedFromTheInnermostRow) {
    struct Case {
        const char* what;
        std::vector<int> thickness, minimum;
        int delta;
        std::vector<int> result;
    };
    const Case cases[] = {
        {"no change", {100, 80}, {40, 40}, 0, {100, 80}},
        {"growth to the innermost row", {100, 80}, {40, 40}, 30, {100, 110}},
        {"shrink within the innermost row", {100, 80}, {40, 40}, -30, {100, 50}},
        {"shrink spills to the outer row", {100, 80}, {40, 40}, -60, {80, 40}},
        {"never below the minimums", {100, 80}, {40, 40}, -500, {40, 40}},
        {"no rows", {}, {}, -10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomDockBar::DistributeRowDelta(c.thickness, c.minimum, c.delta), c.result) << c.what;
}

// The range runs from the row's start plus the extents up to and including the given bar, to the
// row's end less the extents behind it.
TEST(DockBarRowsTest, SplitterWithinARowKeepsEachSideAtItsMinimum) {
    // Row from 10 to 610: docklets of 100 and 150, a hidden docklet, a toolbar (6 px).
    DockRowBar hidden = Resizable(0, 300, false);
    DockRowBar toolbar = Fixed(30);
    const DockRow row = {Resizable(0, 100), Resizable(0, 150), hidden, toolbar};
    // Lower end 10 + 100 = 110; upper end 610 - 150 - 6 = 454. The hidden bar's 300 is left out.
    EXPECT_EQ(CustomDockBar::RowSplitterLimits(row, 0, 10, 610), (TrackingRange{110, 610 - 156}));
    EXPECT_EQ(CustomDockBar::RowSplitterLimits(row, 1, 10, 610), (TrackingRange{260, 610 - 6}));
    // Index 2 is the hidden bar itself, which adds nothing, so the range equals that of index 1.
    EXPECT_EQ(CustomDockBar::RowSplitterLimits(row, 2, 10, 610), (TrackingRange{260, 604}));
}

// The first case gives 200 - 120 + 40 = 120 as the lower end and 200 + (300 - 50) = 450 as the
// upper. In the third, 200 - 250 is negative and counts as 0, leaving 40. For bottom and right the
// range is mirrored: 500 - 250 = 250 up to 500 + 120 - 40 = 580.
TEST(DockBarRowsTest, SplitterBetweenRows) {
    struct Case {
        const char* what;
        DockSide side;
        int R, P, V, M, kitMax;
        TrackingRange range;
    };
    const Case cases[] = {
        {"top: row minimum to view less 50", DockSide::Top, 120, 200, 300, 40, 0, {80 + 40, 200 + 250}},
        {"left: the kit's maximum when larger", DockSide::Left, 120, 200, 300, 40, 900, {120, 900}},
        {"top: a row thicker than its position", DockSide::Top, 250, 200, 300, 40, 0, {40, 450}},
        {"top: a view below 50 gives no room", DockSide::Top, 120, 200, 30, 40, 0, {120, 200}},
        {"bottom", DockSide::Bottom, 120, 500, 300, 40, 0, {250, 580}},
        {"right: a view below 50 gives no room", DockSide::Right, 120, 500, 10, 40, 0, {500, 580}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomDockBar::RowsSplitterLimits(c.side, c.R, c.P, c.V, c.M, c.kitMax), c.range) << c.what;
}

}  // namespace
