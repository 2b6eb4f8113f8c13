// The fire-amplifier, page-button and call-director rules, without a window.

#include "console/io_records.h"
#include "console/paging_link.h"
#include "console/resource_types.h"
#include "pageobjects/call_director_rules.h"
#include "pageobjects/channel_view_rules.h"  // kNoPicture
#include "pageobjects/fire_amp_rules.h"
#include "pageobjects/page_button_rules.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pageobjects;

namespace {

constexpr PictureChange kPagingViewsRulesUnchanged = std::nullopt;

QByteArray PagingViewsRulesBytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// A fire amplifier (id 7) as the back-end's state message leaves it.
std::unique_ptr<FireAmpObjectDbase> Amp(int call, int second, int transmit, int selected, int available) {
    auto amp = std::make_unique<FireAmpObjectDbase>(7, QStringLiteral("Fire Amplifier   8"), RT_FIRE_AMP,
                                                    RC_FIRE_AMP);
    amp->m_nStates[0] = call;
    amp->m_nStates[1] = transmit;
    amp->m_nStates[2] = selected;
    amp->m_nStates[3] = second;
    amp->m_nFurtherValue = available;
    return amp;
}

TEST(FireAmpRules, LayoutOfA40By20MillimetreView) {
    // 160 x 80 pixels: the inner area is 3 pixels inside.
    const FireAmpLayoutRects r = FireAmpLayout({3, 3, 157, 77});
    EXPECT_EQ(r[kFireAmpRectInner], (GdiRect{3, 3, 157, 77}));
    EXPECT_EQ(r[kFireAmpRectTitle], (GdiRect{6, 6, 154, 34}));
    EXPECT_EQ(r[kFireAmpRectFirstIndicator], (GdiRect{6, 37, 55, 74}));
    EXPECT_EQ(r[kFireAmpRectSecondIndicator], (GdiRect{55, 37, 104, 74}));
    EXPECT_EQ(r[kFireAmpRectThirdIndicator], (GdiRect{104, 37, 154, 74})) << "the last keeps the right edge";
}

TEST(FireAmpRules, IndicatorsByState) {
    const struct {
        int call, second, transmit;
        PictureChange first, middle, third;
    } cases[] = {
        {0, 0, 0, kNoPicture, kNoPicture, kNoPicture},
        {1, 1, 1, PIC_call_ind, PIC_callbusy, PIC_tx},
        {2, 1, 2, PIC_callbusy, PIC_callbusy, PIC_tx_busy},
        {3, 2, 3, kPagingViewsRulesUnchanged, kPagingViewsRulesUnchanged, kPagingViewsRulesUnchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.call << " " << c.second << " " << c.transmit);
        const auto amp = Amp(c.call, c.second, c.transmit, 0, 1);
        EXPECT_EQ(FireAmpIndicator(*amp, 0), c.first);
        EXPECT_EQ(FireAmpIndicator(*amp, 1), c.middle);
        EXPECT_EQ(FireAmpIndicator(*amp, 2), c.third);
        // Not available: every indicator hidden.
        for (int available : {0, 2})
            for (int n = 0; n < 3; ++n)
                EXPECT_EQ(FireAmpIndicator(*Amp(c.call, c.second, c.transmit, 1, available), n), kNoPicture);
    }
}

TEST(FireAmpRules, SelectRequestAndColoursOnlyWhileAvailable) {
    EXPECT_EQ(FireAmpSelectPayload(*Amp(0, 0, 0, 1, 1)), PagingViewsRulesBytes({0, 7, 0}));
    EXPECT_EQ(FireAmpSelectPayload(*Amp(0, 0, 0, 0, 1)), PagingViewsRulesBytes({0, 7, 1}));
    EXPECT_EQ(FireAmpSelectPayload(*Amp(0, 0, 0, 3, 1)), PagingViewsRulesBytes({0, 7, 0}))
        << "any selected value but 0 unselects";
    EXPECT_EQ(FireAmpSelectPayload(*Amp(0, 0, 0, 0, 0)), std::nullopt);
    EXPECT_EQ(FireAmpSelectPayload(*Amp(0, 0, 0, 0, 2)), std::nullopt);
    EXPECT_TRUE(FireAmpSelected(*Amp(0, 0, 0, 1, 1)));
    EXPECT_FALSE(FireAmpSelected(*Amp(0, 0, 0, 1, 0)));
    EXPECT_FALSE(FireAmpSelected(*Amp(0, 0, 0, 2, 1)));
}

TEST(FireAmpRules, CrossOverTheInnerAreaWithItsShadow) {
    const FireAmpCross cross = FireAmpCrossLines({3, 3, 157, 77});
    EXPECT_EQ(cross.cross[0].from, QPoint(6, 6));
    EXPECT_EQ(cross.cross[0].to, QPoint(154, 74));
    EXPECT_EQ(cross.cross[1].from, QPoint(154, 6));
    EXPECT_EQ(cross.cross[1].to, QPoint(6, 74));
    EXPECT_EQ(cross.shadow[0].from, QPoint(8, 8));
    EXPECT_EQ(cross.shadow[1].to, QPoint(8, 76));
}

TEST(PageButtonRules, PictureAndEnablingByStateAndSlot) {
    using E = PageButtonLook::Enable;
    const struct {
        int state;
        bool valid;
        PageObjectPictureId picture;
        E enable;
        bool timer;
    } cases[] = {
        {0, true, PIC_pagebtn_idle, E::Enable, false},
        {0, false, PIC_pagebtn_idle_dis, E::Disable, false},
        {1, true, PIC_pagebtn_idlesafety_en, E::Enable, false},
        {1, false, PIC_pagebtn_idlesafety_dis, E::Disable, false},
        {2, false, PIC_pagebtn_tx, E::Keep, false},
        {3, true, PIC_pagebtn_talk, E::Keep, false},
        {4, true, PIC_pagebtn_error, E::Keep, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.valid);
        const std::optional<PageButtonLook> look = PageButtonLookFor(c.state, c.valid);
        ASSERT_TRUE(look);
        EXPECT_EQ(look->picture, c.picture);
        EXPECT_EQ(look->enable, c.enable);
        EXPECT_EQ(look->startErrorTimer, c.timer);
    }
    EXPECT_FALSE(PageButtonLookFor(5, true));
    EXPECT_FALSE(PageButtonLookFor(-1, true));
}

TEST(PageButtonRules, ClickByPagingState) {
    constexpr int kNone = console::kNoPageButton;
    const struct {
        int active, list, manual;
        bool safety;
        PageButtonClick action;
    } cases[] = {
        {kNone, 0, 0, false, PageButtonClick::Page}, {kNone, 0, 0, true, PageButtonClick::VerifySafety},
        {300, 1, 0, false, PageButtonClick::Abort},  // its own page, whatever else runs
        {12, 0, 0, false, PageButtonClick::Busy},    {kNone, 1, 0, true, PageButtonClick::Busy},
        {kNone, 0, 2, false, PageButtonClick::Busy},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageButtonClickAction(300, c.active, c.list, c.manual, c.safety), c.action)
            << c.active << " " << c.list << " " << c.manual << " " << c.safety;
    EXPECT_EQ(PageButtonSafetyPayload(300), PagingViewsRulesBytes({1, 44}));
    EXPECT_EQ(PageButtonSafetyPayload(511), PagingViewsRulesBytes({1, 255}));
    EXPECT_EQ(PageButtonSafetyPayload(0), PagingViewsRulesBytes({0, 0}));
}

TEST(CallDirRules, LayoutOfA24MillimetreView) {
    // 96 x 96 pixels: the inner area is 3 pixels inside, 90 x 90.
    const CallDirLayoutRects r = CallDirLayout({3, 3, 93, 93});
    EXPECT_EQ(r[kCallDirRectInner], (GdiRect{3, 3, 93, 93}));
    EXPECT_EQ(r[kCallDirRectButton], (GdiRect{37, 40, 91, 91}));
    EXPECT_EQ(r[kCallDirRectLabel], (GdiRect{3, 3, 93, 22})) << "its bottom is a height";
    EXPECT_EQ(r[kCallDirRectSecondBand], (GdiRect{3, 22, 93, 35}));
    EXPECT_EQ(r[kCallDirRectTitle], (GdiRect{3, 3, 93, 22}));
    EXPECT_EQ(r[kCallDirRectOffHookIndicator], (GdiRect{5, 40, 33, 66}));
    EXPECT_EQ(r[kCallDirRectPatchIndicator], (GdiRect{5, 65, 33, 91}));
}

TEST(CallDirRules, PicturesByState) {
    EXPECT_EQ(CallDirButtonPicture(0), PIC_txdirect);
    EXPECT_EQ(CallDirButtonPicture(1), PIC_txdirtx);
    EXPECT_EQ(CallDirButtonPicture(2), PIC_txdirerr);
    EXPECT_EQ(CallDirButtonPicture(3), kPagingViewsRulesUnchanged);
    const struct {
        int membership;
        PageObjectPictureId picture;
    } patches[] = {{0, kNoPicture}, {1, kNoPicture}, {2, PIC_patchW},   {3, PIC_patch1},
                   {6, PIC_patch4}, {7, PIC_patch5}, {12, PIC_patch10}, {13, kNoPicture}};
    for (const auto& p : patches)
        EXPECT_EQ(CallDirPatchIndicator(p.membership), p.picture) << p.membership;
    EXPECT_EQ(CallDirOffHookIndicator(1), PIC_offhook);
    EXPECT_EQ(CallDirOffHookIndicator(0), kNoPicture);
}

}  // namespace
