// The line views' picture, tool-tip and layout rules, without a window.

#include "pageobjects/line_view_rules.h"

#include "pageobjects/channel_view_rules.h"  // kNoPicture

#include <gtest/gtest.h>

using namespace pageobjects;

namespace {

constexpr PictureChange kUnchanged = std::nullopt;

TEST(LineViewRules, ButtonPicturesByState) {
    const struct {
        int state;
        PictureChange intercom, telephone;
    } cases[] = {
        {0, PIC_icom, PIC_phone},        {1, PIC_ringing, PIC_ringing},   {2, PIC_telinuse, PIC_telinuse},
        {3, PIC_telinuse, PIC_telinuse}, {4, PIC_telinuse, PIC_telinuse}, {5, PIC_icom, PIC_phone},
        {6, PIC_telinuse, kUnchanged},   {7, PIC_icom, kUnchanged},       {8, kUnchanged, PIC_phone},
        {9, kUnchanged, kUnchanged},     {-1, kUnchanged, kUnchanged},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntercomButtonPicture(c.state), c.intercom) << c.state;
        EXPECT_EQ(TelephoneButtonPicture(true, false, c.state), c.telephone) << c.state;
    }
    // A line the back-end does not have, or one that failed, shows the failure in every state.
    for (int state : {0, 3, 6, 9}) {
        EXPECT_EQ(TelephoneButtonPicture(false, false, state), PIC_genIOFail);
        EXPECT_EQ(TelephoneButtonPicture(true, true, state), PIC_genIOFail);
    }
}

TEST(LineViewRules, StatusIndicatorByStateAndOtherConsoles) {
    EXPECT_EQ(IntercomStatusIndicator(6), PIC_holdcsl2);
    EXPECT_EQ(IntercomStatusIndicator(3), kNoPicture);
    EXPECT_EQ(IntercomStatusIndicator(0), kNoPicture);
    EXPECT_EQ(IntercomStatusIndicator(4), PIC_selfbusy);
    EXPECT_EQ(IntercomStatusIndicator(5), PIC_hold);
    EXPECT_EQ(IntercomStatusIndicator(7), PIC_hold);
    EXPECT_EQ(IntercomStatusIndicator(1), kUnchanged);
    EXPECT_EQ(IntercomStatusIndicator(8), kUnchanged);

    const struct {
        int state;
        bool held, active;
        PictureChange expected;
    } cases[] = {
        {0, false, false, kNoPicture},
        {0, true, false, PIC_holdcsl2},
        {3, true, true, PIC_LineActiveOtherClse},  // active wins over held
        {3, true, false, PIC_holdcsl2},
        {3, false, false, kNoPicture},
        {4, true, true, PIC_selfbusy},
        {5, false, false, PIC_hold},
        {8, true, false, PIC_holdcsl2},
        {8, false, true, PIC_selfbusy},
        {1, true, true, kUnchanged},
        {6, false, false, kUnchanged},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TelephoneStatusIndicator(c.state, c.held, c.active), c.expected)
            << c.state << " " << c.held << c.active;
}

TEST(LineViewRules, PatchIndicatorByMembership) {
    EXPECT_EQ(PatchIndicator(1), PIC_patchbsy);
    EXPECT_EQ(PatchIndicator(2), PIC_patchW);
    EXPECT_EQ(PatchIndicator(3), PIC_patch1);
    EXPECT_EQ(PatchIndicator(6), PIC_patch4);
    EXPECT_EQ(PatchIndicator(7), PIC_patch5);
    EXPECT_EQ(PatchIndicator(12), PIC_patch10);
    for (int other : {0, 13, -1, 255})
        EXPECT_EQ(PatchIndicator(other), kNoPicture) << other;
}

TEST(LineViewRules, TelephoneButtonToolTipByState) {
    const std::pair<int, int> cases[] = {{0, 656}, {1, 657}, {2, 394}, {3, 658}, {4, 660},
                                         {5, 659}, {6, 394}, {8, 661}, {9, 394}};
    for (auto [state, id] : cases)
        EXPECT_EQ(TelephoneButtonToolTip(state), id) << state;
}

TEST(LineViewRules, LayoutOfTheNarrowAndTheWideView) {
    // 24 x 24 mm at 4 pixels a millimetre: 96 x 96, inner (3, 3)-(93, 93).
    const GdiRect inner{3, 3, 93, 93};
    const LineLayoutRects narrow = LineLayout(inner, false);
    EXPECT_EQ(narrow[kLineRectInner], inner);
    EXPECT_EQ(narrow[kLineRectButton], (GdiRect{3 + 30 + 4, 3 + 37, 91, 91}));
    EXPECT_EQ(narrow[kLineRectLabel], (GdiRect{3, 3, 93, 22}));  // bottom H/4 as a value
    EXPECT_EQ(narrow[kLineRectInfo], (GdiRect{3, 22, 93, 35}));  // 19 high, less a third
    EXPECT_EQ(narrow[kLineRectTitle], (GdiRect{3, 3, 93, 35}));
    EXPECT_EQ(narrow[kLineRectFirstIndicator], (GdiRect{5, 40, 33, 66}));
    EXPECT_EQ(narrow[kLineRectSecondIndicator], (GdiRect{5, 65, 33, 91}));
    EXPECT_TRUE(narrow[kLineRectSpare].isEmpty());

    // 32 mm wide: 128 x 96, inner (3, 3)-(125, 93).
    const LineLayoutRects wide = LineLayout(GdiRect{3, 3, 125, 93}, true);
    EXPECT_EQ(wide[kLineRectButton].left, 3 + 61 + 4);
    EXPECT_EQ(wide[kLineRectFirstIndicator].right, 125 - 91);
    EXPECT_EQ(LineViewWidthMm(true, true), 32);
    EXPECT_EQ(LineViewWidthMm(true, false), 24);
    EXPECT_EQ(LineViewWidthMm(false, true), 24);
}

}  // namespace
