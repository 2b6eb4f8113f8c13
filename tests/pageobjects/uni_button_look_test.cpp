// The shaped buttons without windows: pixel regions, state colours and
// pictures, edge bands and where the channel control's buttons play pictures.

#include "pageobjects/uni_button_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace pageobjects;

namespace {

// Every pixel of the rectangles is in region, and they cover it exactly.
void ExpectRectsCover(const SpanRegion& region) {
    SpanRegion rebuilt;
    long long area = 0;
    for (const GdiRect& r : region.Rects()) {
        EXPECT_TRUE(rebuilt.Intersected(SpanRegion::FromRect(r)).IsEmpty()) << "rectangles overlap";
        rebuilt = rebuilt.United(SpanRegion::FromRect(r));
        area += static_cast<long long>(r.width()) * r.height();
    }
    EXPECT_EQ(rebuilt, region);
    EXPECT_EQ(area, region.Area());
}

}  // namespace

TEST(SpanRegion, EllipseIsSymmetricAndInscribed) {
    for (const GdiRect box : {GdiRect{0, 0, 10, 10}, GdiRect{5, 7, 66, 40}, GdiRect{-3, 2, 18, 9}}) {
        const SpanRegion e = SpanRegion::FromEllipse(box);
        EXPECT_EQ(e.BoundingRect().left, box.left);
        EXPECT_EQ(e.BoundingRect().right, box.right);
        EXPECT_GE(e.BoundingRect().top, box.top);
        EXPECT_LE(e.BoundingRect().bottom, box.bottom);
        const double expected = std::numbers::pi * box.width() * box.height() / 4.0;
        EXPECT_NEAR(static_cast<double>(e.Area()), expected, expected * 0.1 + 2) << box.width();
        // Mirror images left to right and top to bottom.
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                ASSERT_EQ(e.Contains(x, y),
                          e.Contains(box.left + box.right - 1 - x, box.top + box.bottom - 1 - y))
                    << x << "," << y;
        EXPECT_FALSE(e.Contains(box.left, box.top));
        ExpectRectsCover(e);
    }
    EXPECT_TRUE(SpanRegion::FromEllipse({4, 4, 4, 9}).IsEmpty());
}

TEST(SpanRegion, PolygonFillsByTheAlternateRule) {
    // Two diagonals crossing: only the upper and lower triangles are filled.
    const SpanRegion hourglass =
        SpanRegion::FromPolygon({QPoint(0, 0), QPoint(20, 20), QPoint(0, 20), QPoint(20, 0)});
    EXPECT_TRUE(hourglass.Contains(10, 1));   // upper triangle
    EXPECT_TRUE(hourglass.Contains(10, 18));  // lower triangle
    EXPECT_FALSE(hourglass.Contains(1, 10));  // left of the crossing
    EXPECT_FALSE(hourglass.Contains(18, 10));
    // A pixel whose centre lies on the right edge is left out.
    EXPECT_EQ(hourglass.BoundingRect(), (GdiRect{0, 0, 19, 20}));
    EXPECT_NEAR(static_cast<double>(hourglass.Area()), 200.0, 20.0);
    // A square drawn twice around is filled once by even-odd: its crossings cancel.
    const SpanRegion square =
        SpanRegion::FromPolygon({QPoint(0, 0), QPoint(8, 0), QPoint(8, 8), QPoint(0, 8)});
    EXPECT_EQ(square, SpanRegion::FromRect({0, 0, 8, 8}));
    ExpectRectsCover(hourglass);
}

TEST(SpanRegion, SetOperationsAndMoves) {
    const SpanRegion a = SpanRegion::FromRect({0, 0, 10, 10});
    const SpanRegion b = SpanRegion::FromRect({5, 5, 15, 15});
    EXPECT_EQ(a.Intersected(b), SpanRegion::FromRect({5, 5, 10, 10}));
    EXPECT_EQ(a.United(b).Area(), 175);
    EXPECT_EQ(a.Subtracted(b).Area(), 75);
    EXPECT_FALSE(a.Subtracted(b).Contains(7, 7));
    EXPECT_EQ(a.Xored(b), a.United(b).Subtracted(a.Intersected(b)));
    EXPECT_EQ(a.Translated(5, 5), b);
    EXPECT_EQ(a.Subtracted(a), SpanRegion());
    EXPECT_TRUE(SpanRegion().BoundingRect().isEmpty());
    // Runs that touch join into one.
    const SpanRegion joined = SpanRegion::FromRect({0, 0, 4, 1}).United(SpanRegion::FromRect({4, 0, 9, 1}));
    EXPECT_EQ(joined.Row(0), (std::vector<SpanRegion::Span>{{0, 9}}));
    ExpectRectsCover(a.Xored(b));
}

TEST(UniButtonColours, ComponentsSaturateInsteadOfCarrying) {
    const struct {
        ColorRef colour;
        int amount;
        ColorRef expected;
    } cases[] = {
        {MakeColorRef(212, 208, 200), -0x0F, MakeColorRef(197, 193, 185)},
        {MakeColorRef(240, 240, 240), 0x0F, MakeColorRef(255, 255, 255)},
        {MakeColorRef(250, 10, 128), 0x0F, MakeColorRef(255, 25, 143)},  // red stays out of green
        {MakeColorRef(10, 200, 5), -0x0F, MakeColorRef(0, 185, 0)},      // no borrow from green or blue
        {MakeColorRef(0, 0, 0), -0x0F, MakeColorRef(0, 0, 0)},
        {MakeColorRef(255, 255, 255), 0x0F, MakeColorRef(255, 255, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddToEachComponent(c.colour, c.amount), c.expected) << std::hex << c.colour;

    const UniButtonColours set = MakeUniButtonColours(MakeColorRef(5, 100, 200), 1, 2, 3);
    EXPECT_EQ(set.focus, MakeColorRef(0, 85, 185));
    EXPECT_EQ(set.Of(UniButtonState::Normal), MakeColorRef(5, 100, 200));
    EXPECT_EQ(set.Of(UniButtonState::Pressed), 1u);
    EXPECT_EQ(set.Of(UniButtonState::Hover), 2u);
    EXPECT_EQ(set.Of(UniButtonState::Disabled), 3u);
    EXPECT_EQ(set.Of(UniButtonState::Focus), set.focus);
}

TEST(UniButtonState, DisabledBeforePressedBeforeHoverBeforeFocus) {
    for (int bits = 0; bits < 16; ++bits) {
        const bool disabled = bits & 8, pressed = bits & 4, hover = bits & 2, focus = bits & 1;
        const UniButtonState expected = disabled  ? UniButtonState::Disabled
                                        : pressed ? UniButtonState::Pressed
                                        : hover   ? UniButtonState::Hover
                                        : focus   ? UniButtonState::Focus
                                                  : UniButtonState::Normal;
        EXPECT_EQ(ChooseUniButtonState(disabled, pressed, hover, focus), expected) << bits;
    }
    EXPECT_FALSE(RenderingOf(UniButtonState::Disabled).enabled);
    EXPECT_TRUE(RenderingOf(UniButtonState::Pressed).pressed);
    EXPECT_FALSE(RenderingOf(UniButtonState::Hover).pressed);
}

TEST(EdgeBands, ColoursAndOffsetsByKindAndState) {
    using C = FrameColour;
    using Bands = std::vector<EdgeBand>;
    EXPECT_EQ(
        UniButtonBands(2, false),
        (Bands{
            {{2, 2}, C::Highlight}, {{-2, -2}, C::Shadow}, {{1, 1}, C::Light}, {{-1, -1}, C::DarkShadow}}));
    EXPECT_EQ(
        UniButtonBands(2, true),
        (Bands{
            {{2, 2}, C::DarkShadow}, {{-2, -2}, C::Light}, {{1, 1}, C::Shadow}, {{-1, -1}, C::Highlight}}));
    EXPECT_EQ(UniButtonBands(1, false), (Bands{{{1, 1}, C::Highlight}, {{-1, -1}, C::DarkShadow}}));
    EXPECT_EQ(UniButtonBands(3, true), (Bands{{{1, 1}, C::DarkShadow}, {{-1, -1}, C::Highlight}}));
    EXPECT_EQ(ChannelButtonBands(true, false), (Bands{{{2, 2}, C::Highlight},
                                                      {{-2, -2}, C::Shadow},
                                                      {{1, 1}, C::Light},
                                                      {{0, -1}, C::DarkShadow},
                                                      {{-1, -1}, C::DarkShadow}}));
    EXPECT_EQ(
        ChannelButtonBands(false, true),
        (Bands{{{1, 2}, C::DarkShadow}, {{-1, -2}, C::Light}, {{1, 1}, C::Shadow}, {{0, -1}, C::Highlight}}));
}

TEST(EdgeBands, FollowTheOutlineOfTheShape) {
    // On a rectangle, band (2, 2) is the top two rows and the left two columns.
    const SpanRegion square = SpanRegion::FromRect({0, 0, 10, 10});
    const auto rectBands = EdgeBandRegions(square, UniButtonBands(2, false));
    ASSERT_EQ(rectBands.size(), 4u);
    EXPECT_EQ(rectBands[0].region, square.Subtracted(SpanRegion::FromRect({2, 2, 12, 12})));
    EXPECT_EQ(rectBands[1].region, square.Subtracted(SpanRegion::FromRect({-2, -2, 8, 8})));
    EXPECT_EQ(rectBands[0].colour, FrameColour::Highlight);

    // On the left half of an ellipse the bands run along the curve and the cut.
    const SpanRegion half =
        SpanRegion::FromEllipse({0, 0, 80, 50}).Subtracted(SpanRegion::FromRect({40, 0, 80, 50}));
    const auto bands = EdgeBandRegions(half, ChannelButtonBands(true, false));
    const SpanRegion& bottomRight = bands[4].region;  // band (-1, -1)
    EXPECT_FALSE(bottomRight.IsEmpty());
    for (const GdiRect& r : bottomRight.Rects())
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                ASSERT_TRUE(half.Contains(x, y));
                ASSERT_FALSE(half.Contains(x + 1, y + 1)) << x << "," << y;  // on the lower right border
            }
    EXPECT_TRUE(bottomRight.Contains(39, 25));       // along the cut
    EXPECT_TRUE(bands[0].region.Contains(0, 25));    // the leftmost point of the curve, raised band
    EXPECT_FALSE(bands[0].region.Contains(20, 25));  // nothing inside the face
}

TEST(ChannelButtonContentRect, ByControlIdAndButtonCount) {
    const GdiRect r{10, 20, 130, 80};  // W = 120, H = 60
    const struct {
        int id;
        bool two;
        GdiRect expected;
    } cases[] = {
        {kChannelTransmitButton, true, {10 + 12, 20 + 12, 130 - 20, 80 - 20}},
        {kChannelTransmitButton, false, {10 + 24, 20 + 20, 130 - 24, 80 - 15}},
        {kChannelMuteButton, true, {10 + 15, 20 + 8, 130, 80 - 8}},
        {kChannelMuteButton, false, {10, 20 + 10, 130 - 30, 80 - 10}},
        {kChannelUpButton, true, {10 + 40, 20, 130 - 40 - 3, 80 - 15}},
        {kChannelUpButton, false, {10 + 40, 20, 130 - 40 - 3, 80 - 15}},
        {kChannelDownButton, true, {10 + 40, 20 + 15, 130 - 40 - 3, 80}},
        {kChannelDownButton, false, {10 + 40, 20 + 15, 130 - 40 - 3, 80}},
        {7, true, r},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChannelButtonContentRect(c.id, c.two, r), c.expected) << c.id << (c.two ? " two" : " four");
}
