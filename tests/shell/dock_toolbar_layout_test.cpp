/*
 * Checks the layout of objects on a dockable toolbar, which holds them in a list along one axis, a
 * row or a column. Positions are in millimetres and object sizes in pixels, with the scaler
 * converting between them, so expected positions advance by 12 across and 10 down for the standard
 * object. The editing tests check list order and positions together, because inserting, removing
 * and repacking must keep both in step. The size tests then follow the largest object into the
 * bar's docked and floating sizes, and CalcDynamicLayout ties both halves together by switching
 * the axis when the bar is docked vertically.
 */
#include "shell/dock_toolbar_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace CslCmn;

// 320 x 240 mm at 1280 x 1024 pixels: a 12 x 10 mm object is 48 x 43 pixels.
const PageCoordinateScaler kScreen(QSize(1280, 1024), QSize(320, 240));
const QSize kObject(48, 43);
// The expected sizes add 6 to the width of the vertical bar and 8 to the height of the horizontal
// one.
const DockToolbarLayout::Borders kBorders{6, 8};

enum : int { A = 1, B, C, D };

// Ids follow the order of the coordinates, beginning with A, so the list order starts out equal to
// the order along the row.
DockToolbarLayout Row(std::initializer_list<int> xs, QSize size = kObject) {
    DockToolbarLayout bar(&kScreen);
    int id = A;
    for (int x : xs)
        bar.AddObject(id++, QPoint(x, 0), size);
    return bar;
}

// Positions come in list order, not sorted by coordinate, so a wrong order shows up here as well.
QList<QPoint> Positions(const DockToolbarLayout& bar) {
    QList<QPoint> out;
    for (const auto& o : bar.Objects())
        out.append(o.position);
    return out;
}

TEST(DockToolbarLayout, StartsHorizontalWithTheBarsInitialSizes) {
    const DockToolbarLayout bar(&kScreen);
    EXPECT_TRUE(bar.IsHorizontal());
    EXPECT_EQ(bar.Sizes().horzDock, QSize(300, 35));
    EXPECT_EQ(bar.Sizes().vertDock, QSize(35, 300));
    EXPECT_EQ(bar.Sizes().floating, QSize(300, 35));
    EXPECT_EQ(bar.LargestWidth(), 35);
    EXPECT_EQ(bar.LargestHeight(), 35);
}

// Gaps are measured from the end of one object to the start of the next. With {0, 12, 29} the
// second ends at 24, leaving 5; in the column it ends at 20, so the third stands at 25. The offset
// of the first object is carried over too, as the case starting at 3 shows.
TEST(DockToolbarLayout, ArrangeTurnsARowIntoAColumnKeepingGaps) {
    const struct {
        std::initializer_list<int> xs;
        QList<QPoint> column;
    } cases[] = {
        {{0, 12, 24}, {{0, 0}, {0, 10}, {0, 20}}},
        {{0, 12, 29}, {{0, 0}, {0, 10}, {0, 25}}},  // a 5 mm gap stays 5 mm
        {{3, 15}, {{0, 3}, {0, 13}}},
    };
    for (const auto& c : cases) {
        DockToolbarLayout bar = Row(c.xs);
        const QList<QPoint> row = Positions(bar);
        bar.SetHorizontal(false);
        bar.ArrangeObjects();
        EXPECT_EQ(Positions(bar), c.column);
        bar.SetHorizontal(true);
        bar.ArrangeObjects();
        EXPECT_EQ(Positions(bar), row);  // and back
    }
}

TEST(DockToolbarLayout, RecalcExtentArrangesOnlyObjectsOffTheAxis) {
    DockToolbarLayout onAxis = Row({0, 12});
    onAxis.RecalcExtent();
    EXPECT_EQ(Positions(onAxis), (QList<QPoint>{{0, 0}, {12, 0}}));

    // The bar is still horizontal while B stands at y 10, so B is off the axis and the objects are
    // arranged into a row.
    DockToolbarLayout loadedAsColumn(&kScreen);
    loadedAsColumn.AddObject(A, QPoint(0, 0), kObject);
    loadedAsColumn.AddObject(B, QPoint(0, 10), kObject);
    loadedAsColumn.RecalcExtent();
    EXPECT_EQ(Positions(loadedAsColumn), (QList<QPoint>{{0, 0}, {12, 0}}));
}

// Unlike arranging, repacking drops the gaps and the leading offset: 4, 30 and 90 become 0, 12 and
// 24.
TEST(DockToolbarLayout, RepackPlacesObjectsEdgeToEdge) {
    DockToolbarLayout bar = Row({4, 30, 90});
    bar.RepackObjects();
    EXPECT_EQ(Positions(bar), (QList<QPoint>{{0, 0}, {12, 0}, {24, 0}}));
    bar.SetHorizontal(false);
    bar.RepackObjects();
    EXPECT_EQ(Positions(bar), (QList<QPoint>{{0, 0}, {0, 10}, {0, 20}}));
}

// The objects behind move up by the 12 mm B occupied, so C goes from 24 to 12 and D from 40 to 28.
// The 4 mm gap between C and D survives.
TEST(DockToolbarLayout, RemovingAnObjectClosesItsGap) {
    DockToolbarLayout bar = Row({0, 12, 24, 40});
    EXPECT_TRUE(bar.RemoveObjectAndCloseGap(B));
    EXPECT_EQ(bar.Order(), (QList<int>{A, C, D}));
    EXPECT_EQ(Positions(bar), (QList<QPoint>{{0, 0}, {12, 0}, {28, 0}}));
    // An id that is already gone and one that was never added both report false.
    EXPECT_FALSE(bar.RemoveObjectAndCloseGap(B));
    EXPECT_FALSE(bar.RemoveObjectAndCloseGap(99));
}

// The "before" argument names the neighbour that ends up in front of the object, and "after" the
// one that ends up behind it. With neither, the object goes behind the last one having a smaller
// coordinate.
TEST(DockToolbarLayout, ReorderPutsTheObjectBackByNeighbourOrCoordinate) {
    const struct {
        int object;
        std::optional<int> before, after;
        QList<int> order;
    } cases[] = {
        {D, A, std::nullopt, {A, D, B, C}},
        {D, std::nullopt, B, {A, D, B, C}},
        {D, B, C, {A, B, D, C}},                        // "before" wins
        {D, std::nullopt, std::nullopt, {A, B, D, C}},  // D at x 20: after B (12)
        {A, std::nullopt, std::nullopt, {A, B, C, D}},  // nothing smaller: at the head
    };
    for (const auto& c : cases) {
        DockToolbarLayout bar = Row({0, 12, 24});
        // D is appended, so it starts at the end of the list although its x of 20 lies between B
        // and C.
        bar.AddObject(D, QPoint(20, 0), kObject);
        bar.ReorderObject(c.object, c.before, c.after);
        EXPECT_EQ(bar.Order(), c.order) << c.object;
    }
    DockToolbarLayout single = Row({5});
    single.ReorderObject(A, std::nullopt, std::nullopt);
    EXPECT_EQ(single.Order(), QList<int>{A});
}

struct InsertCase {
    const char* what;
    int x, y;
    QSize size;
    QList<int> order;
    QList<QPoint> positions;  // in the resulting list order
};

// The coordinate across the row is forced to 0 and a negative one along it counts as 0. A drop
// onto an object lands behind it: 14 falls on B (12 to 24), so D goes to 24 and C moves to 36. The
// 80 pixel object is 20 mm wide, so from 12 it ends at 32, where B now starts.
TEST(DockToolbarLayout, DroppedObjectsMakeRoomOnTheRow) {
    const InsertCase cases[] = {
        {"negative x lands after the first object",
         -5,
         3,
         kObject,
         {A, D, B, C},
         {{0, 0}, {12, 0}, {24, 0}, {36, 0}}},
        {"empty space after the last object moves nothing",
         40,
         7,
         kObject,
         {A, B, C, D},
         {{0, 0}, {12, 0}, {24, 0}, {40, 0}}},
        {"onto the middle object", 14, 0, kObject, {A, B, D, C}, {{0, 0}, {12, 0}, {24, 0}, {36, 0}}},
        {"onto the first object's start", 0, 0, kObject, {A, D, B, C}, {{0, 0}, {12, 0}, {24, 0}, {36, 0}}},
        {"a wider object pushes the others clear of its end",
         0,
         0,
         QSize(80, 43),
         {A, D, B, C},
         {{0, 0}, {12, 0}, {32, 0}, {44, 0}}},
    };
    for (const auto& c : cases) {
        DockToolbarLayout bar = Row({0, 12, 24});
        bar.AddDroppedObject(D, c.size, c.x, c.y, kBorders);
        EXPECT_EQ(bar.Order(), c.order) << c.what;
        EXPECT_EQ(Positions(bar), c.positions) << c.what;
    }
}

// A ends at 12, so the drop point 15 is free and D stays there, ending at 45. B moves to that end
// and C follows at 50, right behind B's 5 mm.
TEST(DockToolbarLayout, ObjectCoveringOthersCompletelyShiftsThemBehindItsEnd) {
    DockToolbarLayout bar(&kScreen);
    bar.AddObject(A, QPoint(0, 0), kObject);
    bar.AddObject(B, QPoint(20, 0), QSize(20, 43));  // 5 mm
    bar.AddObject(C, QPoint(25, 0), kObject);
    bar.AddDroppedObject(D, QSize(120, 43), 15, 0, kBorders);  // 30 mm from 15 covers B and C
    EXPECT_EQ(bar.Order(), (QList<int>{A, D, B, C}));
    EXPECT_EQ(Positions(bar), (QList<QPoint>{{0, 0}, {15, 0}, {45, 0}, {50, 0}}));
}

TEST(DockToolbarLayout, MoveWithinTheBarThenRepack) {
    // The document moves C to the front: insert at 0, then repack.
    DockToolbarLayout bar = Row({0, 12, 24});
    // C is already in the list, so this moves it without adding a second entry. Dropped on A's
    // start it lands behind A, not in front.
    bar.InsertObjectAt(C, 0, 0);
    bar.RepackObjects();
    EXPECT_EQ(bar.Order(), (QList<int>{A, C, B}));
    EXPECT_EQ(Positions(bar), (QList<QPoint>{{0, 0}, {12, 0}, {24, 0}}));
}

TEST(DockToolbarLayout, DroppedObjectsMakeRoomInTheColumn) {
    DockToolbarLayout bar(&kScreen);
    bar.SetHorizontal(false);
    bar.AddObject(A, QPoint(0, 0), kObject);
    bar.AddObject(B, QPoint(0, 10), kObject);
    bar.AddDroppedObject(D, kObject, 17, 12, kBorders);  // x forced to 0, lands after B's start
    EXPECT_EQ(bar.Order(), (QList<int>{A, B, D}));
    EXPECT_EQ(Positions(bar), (QList<QPoint>{{0, 0}, {0, 10}, {0, 20}}));
    // The negative y counts as 0, which hits A, so C goes to 10 and pushes B and D down by 10
    // each.
    bar.AddDroppedObject(C, kObject, 0, -3, kBorders);
    EXPECT_EQ(bar.Order(), (QList<int>{A, C, B, D}));
    EXPECT_EQ(Positions(bar), (QList<QPoint>{{0, 0}, {0, 10}, {0, 20}, {0, 30}}));
}

// Only the dimension across the bar grows; the lengths of 300 stay. The floating height is the
// largest object plus 1, here 50 + 1 = 51.
TEST(DockToolbarLayout, DroppedObjectGrowsTheBar) {
    DockToolbarLayout bar(&kScreen);
    bar.AddDroppedObject(A, QSize(30, 30), 0, 0, kBorders);  // smaller than 35 x 35: nothing grows
    EXPECT_EQ(bar.Sizes().vertDock, QSize(35, 300));
    bar.AddDroppedObject(B, QSize(64, 50), 0, 0, kBorders);
    EXPECT_EQ(bar.LargestWidth(), 64);
    EXPECT_EQ(bar.LargestHeight(), 50);
    EXPECT_EQ(bar.Sizes().vertDock, QSize(64 + 6, 300));
    EXPECT_EQ(bar.Sizes().horzDock, QSize(300, 50 + 8));
    EXPECT_EQ(bar.Sizes().floating, QSize(300, 51));
}

// Without objects the default object of 48 x 43 pixels is measured: 48 + 6 = 54, 43 + 8 = 51 and
// 43 + 1 = 44.
TEST(DockToolbarLayout, RecalcSizeFromTheObjectsOrTheDefaultObject) {
    DockToolbarLayout empty(&kScreen);
    empty.RecalcSize(kBorders);
    EXPECT_EQ(empty.LargestWidth(), 48);
    EXPECT_EQ(empty.LargestHeight(), 43);
    EXPECT_EQ(empty.Sizes().vertDock.width(), 54);
    EXPECT_EQ(empty.Sizes().horzDock.height(), 51);
    EXPECT_EQ(empty.Sizes().floating.height(), 44);

    // Both dimensions have a floor of 5 pixels, so a 3 x 2 object still counts as 5 x 5.
    DockToolbarLayout tiny(&kScreen);
    tiny.AddObject(A, QPoint(0, 0), QSize(3, 2));
    tiny.RecalcSize(kBorders);
    EXPECT_EQ(tiny.LargestWidth(), 5);
    EXPECT_EQ(tiny.LargestHeight(), 5);
}

// With LM_LENGTHY the length is a height, otherwise a width. A height of 10 cannot push the
// horizontal bar below its 51, or 44 when floating. Floating without LM_LENGTHY ignores the 10 and
// fits the objects: the last ends at 36 mm, or 144 pixels, plus 2 makes 146.
TEST(DockToolbarLayout, SizeNegotiation) {
    DockToolbarLayout bar = Row({0, 12, 24});
    bar.RecalcSize(kBorders);  // largest 48 x 43
    const struct {
        int length;
        unsigned mode;
        QSize result;
        bool horizontalAfter;
    } cases[] = {
        {500, LM_COMMIT | LM_HORZ | LM_HORZDOCK, {500, 51}, true},
        {10, LM_COMMIT | LM_HORZ | LM_HORZDOCK | LM_LENGTHY, {300, 51}, true},
        {10, LM_COMMIT | LM_HORZ, {146, 44}, true},  // floating: last right - first left + 2
        {10, LM_COMMIT | LM_LENGTHY | LM_HORZ, {300, 44}, true},
        {400, LM_COMMIT | LM_VERTDOCK | LM_LENGTHY, {54, 400}, false},
        {400, LM_VERTDOCK | LM_LENGTHY, {54, 300}, true},  // a query changes nothing
    };
    for (const auto& c : cases) {
        // A committed layout changes the bar, so each case gets its own copy.
        DockToolbarLayout copy = bar;
        const DockToolbarLayout::LayoutResult r = copy.CalcDynamicLayout(c.length, c.mode, kBorders);
        EXPECT_EQ(r.size, c.result) << c.length << " mode " << c.mode;
        EXPECT_EQ(r.postResized, bool(c.mode & LM_COMMIT));
        EXPECT_EQ(copy.IsHorizontal(), c.horizontalAfter);
        EXPECT_EQ(r.arranged, !c.horizontalAfter);
    }
}

// The one call both switches the axis and arranges the objects, keeping the 5 mm gap.
TEST(DockToolbarLayout, DockingVerticallyTurnsTheRowIntoAColumn) {
    DockToolbarLayout bar = Row({0, 12, 29});
    const auto r = bar.CalcDynamicLayout(300, LM_COMMIT | LM_VERTDOCK, kBorders);
    EXPECT_TRUE(r.arranged);
    EXPECT_FALSE(bar.IsHorizontal());
    EXPECT_EQ(Positions(bar), (QList<QPoint>{{0, 0}, {0, 10}, {0, 25}}));
}

// There is no object edge to fit the width to, so the request is kept and remembered. The height
// is still the initial 35 because RecalcSize has not run.
TEST(DockToolbarLayout, FloatingWithoutObjectsKeepsTheRequestedWidth) {
    DockToolbarLayout bar(&kScreen);
    const auto r = bar.CalcDynamicLayout(222, LM_COMMIT | LM_HORZ, kBorders);
    EXPECT_EQ(r.size, QSize(222, 35));
    EXPECT_EQ(bar.Sizes().mruWidth, 222);
}

}  // namespace
