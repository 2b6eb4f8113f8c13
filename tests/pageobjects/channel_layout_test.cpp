// The channel control's geometry: its size, the 27 layout rectangles, the button
// regions cut from one ellipse, the indicator statics and the tool-tip texts.

#include "pageobjects/channel_layout.h"

#include <gtest/gtest.h>

#include <bitset>

using namespace pageobjects;

// The width is 40 throughout. The height is 40 plus 8 for each display size step, plus 4 with the
// flag. Display sizes out of range are held to the nearest end, so 7 measures like 2 and -1 like
// 0.
TEST(ChannelLayout, SizeAndTitleHeightInMillimetres) {
    const struct {
        int displaySize;
        bool flag;
        QSize size;
        int title;
    } cases[] = {{0, false, {40, 40}, 14}, {1, false, {40, 48}, 14}, {2, false, {40, 56}, 14},
                 {0, true, {40, 44}, 20},  {1, true, {40, 52}, 20},  {2, true, {40, 60}, 20},
                 {7, false, {40, 56}, 14}, {-1, true, {40, 44}, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChannelControlSizeMm(c.displaySize, c.flag), c.size) << c.displaySize << c.flag;
        EXPECT_EQ(ChannelTitleHeightMm(c.flag), c.title);
    }
}

// A control of 151 x 212 pixels with a 53-pixel title, display size 2, two title rows.
TEST(ChannelLayout, TheTwentySevenRectanglesOfOneControl) {
    // The content is 139 pixels wide, which five columns cannot share evenly. The widths come out
    // as 28, 27, 28, 27 and 29, so the last column ends exactly at 145. Each title row is 53 / 2 =
    // 26 high, and its two halves of 14 overlap by 2 pixels.
    ChannelLayoutRects rects = ComputeChannelLayout(QSize(151, 212), 53, 2, false);
    const ChannelLayoutRects expected{{
        {6, 60, 61, 88},       // 0 row 1 left, two cells
        {89, 60, 145, 88},     // 1 row 1 right, two cells up to the edge
        {61, 60, 89, 88},      // 2 row 1 middle
        {6, 89, 34, 117},      // 3-7 row 2
        {34, 89, 61, 117},     //
        {61, 89, 89, 117},     //
        {89, 89, 116, 117},    //
        {116, 89, 145, 117},   //
        {6, 118, 34, 146},     // 8-12 row 3
        {34, 118, 61, 146},    //
        {61, 118, 89, 146},    //
        {89, 118, 116, 146},   //
        {116, 118, 145, 146},  //
        {6, 147, 145, 206},    // 13 button area
        {},                    // 14 until the regions are cut
        {6, 6, 145, 59},       // 15 title
        {6, 6, 145, 206},      // 16 content
        {6, 6, 145, 32},       // 17 title row 1 and its halves
        {6, 6, 145, 20},       //
        {6, 18, 145, 32},      //
        {6, 32, 145, 58},      // 20 title row 2 and its halves
        {6, 32, 145, 46},      //
        {6, 44, 145, 58},      //
        {},                    // 23-25 only with three title rows
        {},                    //
        {},                    //
        {3, 3, 148, 209},      // 26 inside the focus frame
    }};
    for (int i = 0; i < kChannelLayoutRectCount; ++i)
        EXPECT_EQ(rects[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)])
            << "rectangle " << i;

    // Until this call the button rectangle spans the whole area and the right one is empty. The
    // cut changes the rectangles in place.
    CutButtonRegions(rects, false);
    // The odd width of 139 is split into 70 pixels on the left and 69 on the right.
    EXPECT_EQ(rects[kRectButtons], (GdiRect{6, 147, 76, 206}));
    EXPECT_EQ(rects[kRectButtonsRight], (GdiRect{76, 147, 145, 206}));
}

TEST(ChannelLayout, ThreeTitleRowsWithTheIndicatorLayoutFlag) {
    // The title runs from 6 to 6 + 76 = 82. Two rows of 25 end at 56, so the third is 26 high and
    // takes up the pixel left by the division.
    const ChannelLayoutRects rects = ComputeChannelLayout(QSize(151, 227), 76, 1, true);
    EXPECT_EQ(rects[kRectTitle], (GdiRect{6, 6, 145, 82}));
    EXPECT_EQ(rects[kRectTitleRow1], (GdiRect{6, 6, 145, 31}));  // 76 / 3 = 25 high
    EXPECT_EQ(rects[kRectTitleRow2], (GdiRect{6, 31, 145, 56}));
    EXPECT_EQ(rects[kRectTitleRow3], (GdiRect{6, 56, 145, 82}));  // keeps the title's bottom
    EXPECT_EQ(rects[UpperHalf(kRectTitleRow3)], (GdiRect{6, 56, 145, 70}));
    EXPECT_EQ(rects[LowerHalf(kRectTitleRow3)], (GdiRect{6, 68, 145, 82}));
    // The first indicator row starts one pixel below the title, at 82 + 1.
    EXPECT_EQ(rects[CHAN_POS_ROW1_LEFT].top, 83);
    // Display size 1 shows only two indicator rows, so the cells of the third stay empty and the
    // button area follows the second.
    EXPECT_TRUE(rects[CHAN_POS_ROW3_1].isEmpty());
    EXPECT_EQ(rects[kRectButtons].top, rects[CHAN_POS_ROW2_1].bottom + 1);
}

// At every width the five columns fill the content area exactly, cells are
// square, rows are one pixel apart and the button area starts one pixel below
// the last row.
TEST(ChannelLayout, ColumnsFillTheContentAtEveryWidth) {
    for (int displaySize = 0; displaySize <= 2; ++displaySize) {
        for (bool flag : {false, true}) {
            // The step of 3 mixes odd and even widths and different remainders of a division by
            // five, where rounding in the columns would leave gaps or overlaps.
            for (int width = 40; width <= 420; width += 3) {
                const QSize client(width, width * 3 / 2);
                const ChannelLayoutRects r = ComputeChannelLayout(client, width / 3, displaySize, flag);
                const GdiRect& content = r[kRectContent];
                // The assertions stop at the first failure, so this text has to identify the width
                // and display size by itself.
                const std::string where = std::to_string(width) + " size " + std::to_string(displaySize);
                ASSERT_EQ(r[CHAN_POS_ROW1_LEFT].left, content.left) << where;
                ASSERT_EQ(r[CHAN_POS_ROW1_LEFT].right, r[CHAN_POS_ROW1_MIDDLE].left) << where;
                ASSERT_EQ(r[CHAN_POS_ROW1_MIDDLE].right, r[CHAN_POS_ROW1_RIGHT].left) << where;
                ASSERT_EQ(r[CHAN_POS_ROW1_RIGHT].right, content.right) << where;
                ASSERT_EQ(r[CHAN_POS_ROW1_LEFT].top, r[kRectTitle].bottom + 1) << where;
                // The height of the first row is the reference that the cells of the other rows
                // are held to.
                const int cw = r[CHAN_POS_ROW1_LEFT].height();
                // This follows the lowest row seen so far. At display size 0 the loop below does
                // not run, and the button area is then measured from row 1.
                int lastRow = CHAN_POS_ROW1_LEFT;
                for (int row = 0; row < displaySize; ++row) {
                    // Row 1 takes positions 0 to 2 and each further row five, so the first cells
                    // are 3 and 8.
                    const int first = CHAN_POS_ROW2_1 + 5 * row;
                    ASSERT_EQ(r[static_cast<std::size_t>(first)].left, content.left) << where;
                    for (int c = 0; c < 5; ++c) {
                        const GdiRect& cell = r[static_cast<std::size_t>(first + c)];
                        ASSERT_EQ(cell.height(), cw) << where;
                        ASSERT_EQ(cell.top, r[static_cast<std::size_t>(lastRow)].bottom + 1) << where;
                        ASSERT_GT(cell.width(), 0) << where;
                        // Each cell ends where its neighbour begins, and the fifth ends at the
                        // content's edge, so rounding errors cannot pile up unnoticed.
                        if (c < 4)
                            ASSERT_EQ(cell.right, r[static_cast<std::size_t>(first + c + 1)].left) << where;
                        else
                            ASSERT_EQ(cell.right, content.right) << where;
                    }
                    lastRow = first;
                }
                // Display size 1 shows 3 + 5 = 8 positions, so 8 to 12 must be empty. At size 2
                // the loop has nothing left to check.
                for (int p = 3 + 5 * displaySize; p < CHAN_POS_COUNT; ++p)
                    ASSERT_TRUE(r[static_cast<std::size_t>(p)].isEmpty()) << where << " position " << p;
                ASSERT_EQ(r[kRectButtons].top, r[static_cast<std::size_t>(lastRow)].bottom + 1) << where;
                ASSERT_EQ(r[kRectButtons].bottom, content.bottom) << where;
                // The third title row exists exactly when the flag is set.
                ASSERT_EQ(r[kRectTitleRow3].isEmpty(), !flag) << where;
            }
        }
    }
}

TEST(ChannelLayout, TwoButtonsAreTheHalvesOfTheEllipse) {
    for (int width : {80, 151, 152, 300}) {
        ChannelLayoutRects rects = ComputeChannelLayout(QSize(width, width * 3 / 2), width / 3, 1, false);
        // The full area is kept before the cut, because CutButtonRegions narrows the button
        // rectangle to its left half.
        const GdiRect area{rects[kRectContent].left, rects[kRectButtons].top, rects[kRectContent].right,
                           rects[kRectButtons].bottom};
        const ChannelButtonRegions regions = CutButtonRegions(rects, false);
        const SpanRegion ellipse = SpanRegion::FromEllipse(area);
        // An equal union together with the empty intersection below shows that each pixel of the
        // ellipse belongs to exactly one of the two buttons.
        EXPECT_EQ(regions.mute.United(regions.transmit), ellipse) << width;
        EXPECT_TRUE(regions.mute.Intersected(regions.transmit).IsEmpty()) << width;
        // Right edges are exclusive, so mute's right and transmit's left can be the same number
        // without the regions sharing a column.
        EXPECT_EQ(regions.mute.BoundingRect().right, rects[kRectButtonsRight].left) << width;
        EXPECT_EQ(regions.transmit.BoundingRect().left, rects[kRectButtonsRight].left) << width;
        EXPECT_EQ(rects[kRectButtons].right, rects[kRectButtonsRight].left) << width;
        EXPECT_EQ(rects[kRectButtonsRight].right, area.right) << width;
        // With two buttons the up and down regions stay empty, so a hit test on them finds
        // nothing.
        EXPECT_TRUE(regions.up.IsEmpty() && regions.down.IsEmpty());
        // The corners of the button area belong to no button.
        EXPECT_FALSE(regions.mute.Contains(area.left, area.top));
        // Right and bottom are exclusive, so the last pixel inside the area is one less in both
        // directions.
        EXPECT_FALSE(regions.transmit.Contains(area.right - 1, area.bottom - 1));
    }
}

TEST(ChannelLayout, FourButtonsShareTheEllipseAroundAnHourglass) {
    for (int width : {100, 151, 240}) {
        ChannelLayoutRects rects = ComputeChannelLayout(QSize(width, width * 3 / 2), width / 3, 2, false);
        const GdiRect& content = rects[kRectContent];
        const int T = rects[kRectButtons].top, B = rects[kRectButtons].bottom, H = B - T;
        const SpanRegion ellipse = SpanRegion::FromEllipse({content.left, T, content.right, B});
        const ChannelButtonRegions g = CutButtonRegions(rects, true);
        const std::string where = std::to_string(width);

        // The four regions are held by pointer so that one loop can test each pair once for
        // overlap and gather their union.
        const std::vector<const SpanRegion*> all{&g.mute, &g.transmit, &g.up, &g.down};
        SpanRegion together;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_FALSE(all[i]->IsEmpty()) << where << " button " << i;
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_TRUE(all[i]->Intersected(*all[j]).IsEmpty()) << where << " " << i << " and " << j;
            together = together.United(*all[i]);
        }
        // Together with the pairwise checks this shows that the four buttons cover the ellipse
        // with no gap and no pixel claimed twice.
        EXPECT_EQ(together, ellipse) << where;

        // Up is the upper triangle, down the lower, split at H / 2 from the top.
        EXPECT_EQ(g.up.BoundingRect().top, ellipse.BoundingRect().top) << where;
        // H - H / 2 rounds the half up for an odd height: 59 gives 30, so up may reach one row
        // further than a plain H / 2 would allow.
        EXPECT_LE(g.up.BoundingRect().bottom, T + H - H / 2) << where;
        EXPECT_GE(g.down.BoundingRect().top, T + H - H / 2) << where;
        EXPECT_EQ(g.down.BoundingRect().bottom, ellipse.BoundingRect().bottom) << where;
        // The triangles reach from the content's left edge to 75 % of its width,
        // moved right by an eighth of it (the left edge is not added to their
        // right end), and meet where their diagonals cross.
        const int W = content.width(), L = content.left, X = W * 75 / 100, shift = W * 125 / 1000;
        // The order of the points makes the outline cross itself: down one diagonal, back along
        // the bottom, up the other diagonal and back along the top. That yields two triangles
        // touching at the crossing, where a different order could give a plain rectangle.
        const SpanRegion hourglass =
            SpanRegion::FromPolygon({QPoint(L, T), QPoint(X, B), QPoint(L, B), QPoint(X, T)})
                .Translated(shift, 0);
        // The buttons are the hourglass clipped by the ellipse, so the outer corners of the
        // triangles are cut off.
        EXPECT_EQ(g.up.United(g.down), hourglass.Intersected(ellipse)) << where;
        // One pixel of tolerance allows for how the polygon's edge is rounded to whole pixels.
        EXPECT_NEAR(hourglass.BoundingRect().right, X + shift, 1) << where;
        // This point lies at half height on the shifted left edge, in the notch between the
        // triangles, which must not belong to up.
        EXPECT_FALSE(g.up.Contains(L + shift, T + H / 2)) << where;
        // Mute and transmit meet 3 pixels left of the right half.
        const int cut = rects[kRectButtonsRight].left - 3;
        // The bounds are inequalities because the triangles take pixels out of both regions, so
        // neither has to reach the cut itself.
        EXPECT_LE(g.mute.BoundingRect().right, cut) << where;
        EXPECT_GE(g.transmit.BoundingRect().left, cut) << where;
    }
}

TEST(ChannelLayout, StaticsOnlyWherePlacedAndShown) {
    // The index is the element and the value is the position where it is placed. Elements that are
    // not placed hold CHAN_POS_NONE and must not be counted.
    std::array<ChanElementsPosAndSizesEnum, 58> everyPosition;
    everyPosition.fill(CHAN_POS_NONE);
    for (int p = 0; p < CHAN_POS_COUNT; ++p)
        everyPosition[static_cast<std::size_t>(p)] = static_cast<ChanElementsPosAndSizesEnum>(p);
    // Every position is occupied here, so the counts are those of the positions shown: 3, then 3 +
    // 5 = 8, then 3 + 10 = 13.
    EXPECT_EQ(IndicatorStaticPositions(everyPosition, 0).count(), 3u);
    EXPECT_EQ(IndicatorStaticPositions(everyPosition, 1).count(), 8u);
    EXPECT_EQ(IndicatorStaticPositions(everyPosition, 2).count(), 13u);

    std::array<ChanElementsPosAndSizesEnum, 58> layout;
    layout.fill(CHAN_POS_NONE);
    layout[0] = CHAN_POS_ROW1_LEFT;
    layout[1] = CHAN_POS_ROW1_RIGHT;
    layout[16] = 5;  // the volume in row 2
    layout[2] = 5;   // and the frequency at the same place: one static
    layout[15] = CHAN_POS_ROW3_5;
    // A bitset string has bit 0 at its right end, so this reads as positions 0 and 1.
    EXPECT_EQ(IndicatorStaticPositions(layout, 0), std::bitset<13>("0000000000011"));  // nothing at 5
    // Bit 5 joins once row 2 is shown. It is set once, although two elements share the place.
    EXPECT_EQ(IndicatorStaticPositions(layout, 1), std::bitset<13>("0000000100011"));
    // The last cell of row 3 is position 12, the leftmost digit.
    EXPECT_EQ(IndicatorStaticPositions(layout, 2), std::bitset<13>("1000000100011"));
    // Positions run from 0 to 12, so the values just outside both ends must be turned down even at
    // the largest display size.
    EXPECT_FALSE(IsPositionShown(-1, 2));
    EXPECT_FALSE(IsPositionShown(13, 2));
}

// Functions without tips must give an empty optional, and that includes 10, a value past the last
// one that has tips. The distance between the two ids varies, 5 for volume but 1 for the mobile
// scroll, so one cannot be worked out from the other.
TEST(ChannelLayout, UpDownToolTipsByFunction) {
    const struct {
        int function;
        std::optional<UpDownToolTipIds> ids;
    } cases[] = {
        {UPDOWN_NONE, std::nullopt},
        {UPDOWN_VOLUME, UpDownToolTipIds{411, 416}},
        {2, std::nullopt},
        {3, std::nullopt},
        {UPDOWN_FREQUENCY, UpDownToolTipIds{409, 414}},
        {UPDOWN_PRIVATE_LINE, UpDownToolTipIds{410, 415}},
        {UPDOWN_MOBILE_SCROLL, UpDownToolTipIds{229, 230}},
        {UPDOWN_CKR, UpDownToolTipIds{463, 464}},
        {UPDOWN_MODE, UpDownToolTipIds{465, 466}},
        {UPDOWN_TALKGROUP, UpDownToolTipIds{494, 495}},
        {10, std::nullopt},
    };
    // Comparing optionals covers both outcomes at once: two empty ones are equal, and an empty one
    // never equals a pair of ids.
    for (const auto& c : cases)
        EXPECT_EQ(UpDownToolTips(c.function), c.ids) << c.function;
}
