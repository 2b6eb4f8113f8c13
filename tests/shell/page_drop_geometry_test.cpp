/*
 * Checks where the outline of a dragged object is drawn and where the object lands. Sizes and
 * positions pass through whole millimetres, so a result can differ by a pixel from plain scaling.
 * DropTracker keeps the state between calls: Enter fixes the grab offset, Over moves the outline
 * with it, and Drop or Leave ends the drag.
 */
#include "shell/page_drop_geometry.h"

#include <gtest/gtest.h>

namespace {

using namespace pagedrop;

// At zoom 100 this gives 4 px per mm across and about 4.27 px per mm down.
const PageCoordinateScaler kScreen(QSize(1280, 1024), QSize(320, 240));

TEST(PageDropGeometry, SizeIsConvertedFromTheSourceZoomToTheTargetZoom) {
    const struct {
        QSize object;
        std::optional<int> sourceZoom;
        int targetZoom;
        QSize shown;
    } cases[] = {
        {{48, 43}, 50, 100, {96, 85}},  // zoom 50 to 100: about twice the size
        {{48, 43}, 100, 100, {48, 43}},
        {{96, 85}, 200, 100, {48, 43}},
        {{48, 43}, std::nullopt, 200, {96, 85}},  // not on a page: as at 100
    };
    // 43 px at zoom 50 is about 20.2 mm, taken as 20, which gives 85 px at zoom 100 and not 86.
    for (const auto& c : cases)
        EXPECT_EQ(FeedbackSize(kScreen, c.object, c.sourceZoom, c.targetZoom), c.shown);
}

TEST(PageDropGeometry, EntryCornerIsPointMinus10ThenPlus1WhenThePointIsOutside) {
    const QRect start(QPoint(200, 200), QSize(96, 85));
    // Outside the start rectangle the corner follows the point: 50 - 10 + 1 = 41. Inside it, the
    // start corner is kept and moved by 1, from 200 to 201.
    EXPECT_EQ(EnterFeedbackRect(start, QPoint(50, 60)), QRect(QPoint(41, 51), QSize(96, 85)));
    EXPECT_EQ(EnterFeedbackRect(start, QPoint(210, 230)), QRect(QPoint(201, 201), QSize(96, 85)));
    // The right and bottom edges are outside the rectangle.
    EXPECT_EQ(EnterFeedbackRect(start, QPoint(296, 230)), QRect(QPoint(287, 221), QSize(96, 85)));
    EXPECT_EQ(EnterFeedbackRect(start, QPoint(295, 284)), QRect(QPoint(201, 201), QSize(96, 85)));
}

TEST(PageDropGeometry, SnappedDropPositionInMillimetres) {
    EXPECT_EQ(SnappedDropPosition(kScreen, QPoint(41, 51), 100), QPoint(10, 12));
    EXPECT_EQ(SnappedDropPosition(kScreen, QPoint(57, 51), 100), QPoint(14, 12));
    // 57 px at zoom 200 is about 7.1 mm, taken as 7 and then lowered to 6 on the 2 mm grid.
    EXPECT_EQ(SnappedDropPosition(kScreen, QPoint(57, 51), 200), QPoint(6, 6));
}

TEST(PageDropGeometry, TrackerFollowsTheMouseOnTheGrid) {
    DropTracker t;
    t.Enter(kScreen, QRect(QPoint(200, 200), QSize(96, 85)), QPoint(50, 60), 100);
    EXPECT_TRUE(t.IsShown());
    EXPECT_EQ(t.FeedbackRect(), QRect(QPoint(41, 51), QSize(96, 85)));
    EXPECT_EQ(t.DropPosition(), QPoint(10, 12));
    EXPECT_EQ(t.GrabOffset(), QPoint(9, 9));

    ASSERT_TRUE(t.Over(kScreen, QPoint(60, 60), 100));
    EXPECT_EQ(t.DropPosition(), QPoint(12, 12));
    EXPECT_EQ(t.FeedbackRect(), QRect(QPoint(48, 51), QSize(96, 85)));  // drawn at the snapped place

    EXPECT_FALSE(t.Over(kScreen, QPoint(60, 60), 100));  // same point: no redraw

    // The mouse moved, so Over returns true although the snapped place stays: 61 - 9 = 52 px is 13
    // mm, lowered to 12.
    ASSERT_TRUE(t.Over(kScreen, QPoint(61, 60), 100));  // less than a grid step
    EXPECT_EQ(t.DropPosition(), QPoint(12, 12));
    EXPECT_EQ(t.FeedbackRect(), QRect(QPoint(48, 51), QSize(96, 85)));

    ASSERT_TRUE(t.Over(kScreen, QPoint(66, 60), 100));
    EXPECT_EQ(t.DropPosition(), QPoint(14, 12));

    // Drop hides the outline but keeps the position for the caller to read.
    EXPECT_TRUE(t.Drop());
    EXPECT_FALSE(t.IsShown());
    EXPECT_EQ(t.DropPosition(), QPoint(14, 12));
}

TEST(PageDropGeometry, NoDropOnceTheDragLeft) {
    DropTracker t;
    EXPECT_FALSE(t.Drop());
    t.Enter(kScreen, QRect(QPoint(0, 0), QSize(48, 43)), QPoint(10, 10), 100);
    t.Leave();
    EXPECT_FALSE(t.Drop());
}

}  // namespace
