/*
 * Checks how a docklet window negotiates its size. CalcDynamicLayout picks the horizontal,
 * vertical or floating size by the mode flags and returns it. With LM_COMMIT it first stores the
 * requested length there, raised to the minimum for that window kind, and asks for the resized
 * notification to be posted. Without it the stored sizes stay as they were.
 */
#include "shell/docklet_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace CslCmn;

// The three sizes differ from each other, so a length stored in the wrong one is noticed.
DockletSizes StartSizes() {
    DockletSizes s;
    s.horzDock = QSize(300, 100);
    s.vertDock = QSize(100, 300);
    s.floating = QSize(200, 150);
    s.mruWidth = 200;
    return s;
}

TEST(DockletLayout, MinimumSizesPerWindow) {
    EXPECT_EQ(MinimumSizesFor(DockletKind::Toolbar), (DockletMinimumSizes{70, 70, 70, 70}));
    EXPECT_EQ(MinimumSizesFor(DockletKind::MiscellaneousWindow), (DockletMinimumSizes{70, 70, 70, 70}));
    EXPECT_EQ(MinimumSizesFor(DockletKind::ActivityLogWindow), (DockletMinimumSizes{150, 175, 150, 150}));
    EXPECT_EQ(MinimumSizesFor(DockletKind::PageHistory), (DockletMinimumSizes{120, 90, 120, 90}));
}

// Just the dimension being set is raised: docked horizontally with LM_LENGTHY, 20 becomes a height
// of 175, yet setting the width to 500 leaves the height of 100 alone. The remembered width
// follows the floating width and is untouched by docking.
TEST(DockletLayout, CommitStoresTheLengthRaisedToTheMinimum) {
    const DockletMinimumSizes log = MinimumSizesFor(DockletKind::ActivityLogWindow);
    const struct {
        int length;
        unsigned mode;
        QSize result;
        QSize horz, vert, floating;
        int mru;
    } cases[] = {
        // floating width 40 with the default minimum of 70 (checked below with the default table)
        {40, LM_COMMIT, {150, 150}, {300, 100}, {100, 300}, {150, 150}, 150},
        {400, LM_COMMIT, {400, 150}, {300, 100}, {100, 300}, {400, 150}, 400},
        {100, LM_COMMIT | LM_LENGTHY, {200, 150}, {300, 100}, {100, 300}, {200, 150}, 200},
        {500, LM_COMMIT | LM_HORZDOCK, {500, 100}, {500, 100}, {100, 300}, {200, 150}, 200},
        {20, LM_COMMIT | LM_HORZDOCK | LM_LENGTHY, {300, 175}, {300, 175}, {100, 300}, {200, 150}, 200},
        {20, LM_COMMIT | LM_VERTDOCK, {150, 300}, {300, 100}, {150, 300}, {200, 150}, 200},
        {600, LM_COMMIT | LM_VERTDOCK | LM_LENGTHY, {100, 600}, {300, 100}, {100, 600}, {200, 150}, 200},
    };
    for (const auto& c : cases) {
        // Each commit writes into the sizes, so every case starts from fresh ones.
        DockletSizes sizes = StartSizes();
        const DynamicLayoutResult r = CalcDynamicLayout(sizes, log, c.length, c.mode);
        EXPECT_EQ(r.size, c.result) << c.length << " mode " << c.mode;
        EXPECT_TRUE(r.postResized);
        EXPECT_EQ(sizes.horzDock, c.horz);
        EXPECT_EQ(sizes.vertDock, c.vert);
        EXPECT_EQ(sizes.floating, c.floating);
        EXPECT_EQ(sizes.mruWidth, c.mru);
    }
}

// The remembered width takes the raised value 70, not the requested 40.
TEST(DockletLayout, FloatingWidthBelowTheDefaultMinimum) {
    DockletSizes sizes = StartSizes();
    const DynamicLayoutResult r = CalcDynamicLayout(sizes, DockletMinimumSizes{}, 40, LM_COMMIT);
    EXPECT_EQ(r.size, QSize(70, 150));
    EXPECT_EQ(sizes.mruWidth, 70);
}

TEST(DockletLayout, QueryWithoutCommitChangesAndPostsNothing) {
    for (unsigned mode :
         {0u, unsigned(LM_HORZDOCK), unsigned(LM_VERTDOCK | LM_LENGTHY), unsigned(LM_STRETCH)}) {
        DockletSizes sizes = StartSizes();
        const DynamicLayoutResult r = CalcDynamicLayout(sizes, DockletMinimumSizes{}, 999, mode);
        EXPECT_FALSE(r.postResized);
        EXPECT_EQ(sizes.horzDock, StartSizes().horzDock);
        EXPECT_EQ(sizes.vertDock, StartSizes().vertDock);
        EXPECT_EQ(sizes.floating, StartSizes().floating);
        // A query ignores the 999 and returns the stored size; with neither dock flag, LM_STRETCH
        // alone included, that is the floating one.
        EXPECT_EQ(r.size, (mode & LM_HORZDOCK)   ? sizes.horzDock
                          : (mode & LM_VERTDOCK) ? sizes.vertDock
                                                 : sizes.floating);
    }
}

// 101 * 1.5 = 151.5 is cut to 151. Without LM_STRETCH in the mode the factor is ignored and 101
// comes back.
TEST(DockletLayout, StretchMultipliesAndTruncates) {
    DockletSizes sizes = StartSizes();
    sizes.stretchFactor = 1.5;
    CalcDynamicLayout(sizes, DockletMinimumSizes{}, 101, LM_STRETCH | LM_COMMIT | LM_HORZDOCK);
    EXPECT_EQ(sizes.horzDock.width(), 151);
    EXPECT_EQ(StretchedLength(101, 0, 1.5), 101);
}

}  // namespace
