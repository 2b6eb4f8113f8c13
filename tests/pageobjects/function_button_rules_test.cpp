// The function buttons' pictures by state and their label and button rectangles.

#include "pageobjects/function_button_rules.h"

#include "console/resource_types.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace pageobjects;

namespace {

struct PictureCase {
    int type;
    int state;
    int object;
    std::optional<PageObjectPictureId> picture;  // nothing: the picture is kept
};

TEST(FunctionButtonRules, PictureByTypeStateAndObject) {
    // clang-format off
    const std::vector<PictureCase> cases = {
        {RT_ALARM, 0, 0, PIC_AlarmActive}, {RT_ALARM, 1, 0, PIC_Alarm}, {RT_ALARM, 2, 0, PIC_AlarmActive},
        {RT_ALARM, 3, 0, PIC_AlarmMute},   {RT_ALARM, 9, 0, PIC_Alarm},
        {RT_ALERT, 1, 0, PIC_alerttx}, {RT_ALERT, 3, 0, PIC_AlertVoice}, {RT_ALERT, 2, 0, PIC_alert},
        {RT_ALL_MUTE, 0, 0, PIC_allmuten}, {RT_ALL_MUTE, 1, 0, PIC_allmute},
        {RT_MONITOR, 0, 0, PIC_monitor}, {RT_MONITOR, 4, 0, PIC_monitorn},
        {RT_RING, 0, 0, PIC_chime}, {RT_RING, 1, 0, PIC_chimeno},
        {RT_COMMON_TRANSMIT, 7, 0, PIC_txcommon}, {RT_DIAL_LIST, 3, 0, PIC_spddial},
        {RT_PAGE_LIST, 2, 0, PIC_palitalk}, {RT_PAGE_LIST, 3, 0, std::nullopt},
        {RT_MANUAL_PAGE, 1, 0, PIC_pagetx}, {RT_MANUAL_PAGE, 5, 0, std::nullopt},
        {RT_SUPERVISORY, 2, 0, PIC_SupervisoryDis}, {RT_SUPERVISORY, 5, 0, std::nullopt},
        {RT_PHONE_ICOM, 2, 0, PIC_txerr_PhoneIcom}, {RT_PUBLIC_ADDRESS, 2, 0, PIC_tx_busy_PA},
        {RT_PATCH, 1, 0, PIC_patchW}, {RT_PATCH, 0, 0, PIC_patchWg}, {RT_PATCH, 0, 7, PIC_patch7g},
        {RT_PATCH, 1, 10, PIC_patch10}, {RT_PATCH, 0, 11, PIC_patchg}, {RT_PATCH, 1, 11, PIC_patch},
        {RT_PATCH, 2, 3, PIC_patchg},
        {RT_MSEL, 0, 0, PIC_msonoff}, {RT_MSEL, 1, 0, PIC_msoffoff}, {RT_FIRE_AMP_MSEL, 3, 0, PIC_msoffon},
        {RT_APB, 1, 0, PIC_tx}, {RT_PP_APB, 2, 0, PIC_txerr}, {RT_FIRE_AMP_APB, 0, 0, PIC_tx_but},
        {RT_PP_MSEL, 5, 0, PIC_HPmsonon}, {RT_PP_MSEL, 0, 0, PIC_msoffoff},
        {RT_HEADSET_SPLIT, 1, 0, PIC_HeasSetSplit_Active}, {RT_HEADSET_SPLIT, 3, 0, std::nullopt},
        {RT_FIRE_AMP_UNSEL, 4, 0, PIC_msoffoff},
        {RT_SPEED_DIAL_BUTTON, 2, 0, PIC_SpdButtonErr}, {RT_SPEED_DIAL_BUTTON, 3, 0, std::nullopt},
        {RT_CHANNEL, 0, 0, std::nullopt},
    };
    // clang-format on
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " state " << c.state << " object " << c.object);
        EXPECT_EQ(FunctionButtonPicture(c.type, c.state, c.object), c.picture);
    }
}

TEST(FunctionButtonRules, LabelTakesTheTopQuarterRoundedUpAndTheButtonTheRest) {
    // Inner area of a 60-pixel view: (3, 3, 57, 57), height 54: bottom 57 - 40 = 17.
    const GdiRect inner{3, 3, 57, 57};
    const GdiRect label = FunctionButtonLabelRect(inner);
    EXPECT_EQ(label, (GdiRect{3, 3, 57, 17}));
    EXPECT_EQ(FunctionButtonButtonRect(inner, label), (GdiRect{5, 17, 55, 55}));
    // Height 7: 3 * 7 / 4 = 5 (truncated), the label keeps 2.
    EXPECT_EQ(FunctionButtonLabelRect(GdiRect{0, 0, 10, 7}).bottom, 2);
}

TEST(FunctionButtonRules, ToolTips) {
    EXPECT_EQ(FunctionButtonToolTip(RT_ALARM, true, 0, false), "Alarm");
    EXPECT_EQ(FunctionButtonToolTip(RT_MSEL, true, 0, false), "Multi Select Without Memory");
    for (int object = 1; object <= 10; ++object)
        EXPECT_EQ(FunctionButtonToolTip(RT_MSEL, true, object, false), "Multi Select With Memory");
    EXPECT_EQ(FunctionButtonToolTip(RT_MSEL, false, 0, false), "");
    EXPECT_EQ(FunctionButtonToolTip(RT_FIRE_AMP_MSEL, true, 2, false), "FA MSEL 3");
    EXPECT_EQ(FunctionButtonToolTip(RT_FIRE_AMP_APB, false, 2, false), "");
    EXPECT_EQ(FunctionButtonToolTip(RT_PP_MSEL, true, 0, true), "High Priority PpMSEL");
    EXPECT_EQ(FunctionButtonToolTip(RT_PP_MSEL, true, 0, false), "PreProgrammed MSEL");
    EXPECT_EQ(FunctionButtonToolTip(RT_CHANNEL, true, 0, false), " ");
}

}  // namespace
