// The channel control's picture rules and up/down steps, without a window.

#include "pageobjects/channel_view_rules.h"

#include "console/channel_object_dbase.h"
#include "console/resource_types.h"
#include "pageobjects/uni_button_look.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pageobjects;

namespace {

// The step functions take the button's own constant as the direction.
constexpr int kUp = kChannelUpButton;
constexpr int kDown = kChannelDownButton;

// An operational tone channel with every feature at a known value.
class IndicatorRules : public ::testing::Test {
protected:
    // The defaults come first because the lines after them build the operational state on top.
    // SpecialIndicatorRules also calls this by hand to get a clean channel for each case.
    void SetUp() override {
        ch.ResetToDefaults();
        ch.SetPresent(1);
        ch.SetEnabledAtConsole(1);
        ChannelInterfaceData& d = data();
        d.m_nSignalingType = CHAN_SIG_TONE;
        d.m_bLinkUp = 1;
        d.m_bReady = 1;
        // A channel that is not operational hides its pictures, so the expectations would mean
        // nothing if this condition did not hold.
        ASSERT_TRUE(ch.IsOperational());
    }
    // Looks up the current interface on each call, so no pointer is kept across the resets.
    ChannelInterfaceData& data() { return *ch.GetCurrentInterface(); }
    // Two results must be kept apart: kNoPicture means the indicator exists and is blank now,
    // while an empty optional means the code has no table-driven indicator at all.
    std::optional<PageObjectPictureId> pic(int code) { return ChannelIndicatorPicture(ch, code); }

    ChannelObjectDbase ch{3, "North", RT_CHANNEL, 0};
};

}  // namespace

// Either of the two time-out flags is enough for the error picture, but only in the states that
// are not transmitting, here 0 and 3.
TEST_F(IndicatorRules, TransmitErrorOnlyWithATimeOutFlag) {
    for (int state : {0, 3}) {
        ch.m_nTransmitState = state;
        ch.m_nTxTimeout = ch.m_nTxTimeoutWarning = 0;
        EXPECT_EQ(pic(CHAN_UPD_TX_INDICATOR), kNoPicture) << state;
        ch.m_nTxTimeoutWarning = 1;
        EXPECT_EQ(pic(CHAN_UPD_TX_INDICATOR), PIC_txerr) << state;
        ch.m_nTxTimeoutWarning = 0;
        ch.m_nTxTimeout = 1;
        EXPECT_EQ(pic(CHAN_UPD_TX_INDICATOR), PIC_txerr) << state;
    }
    // m_nTxTimeout is still 1 from the last pass of the loop, so this also shows that state 1 wins
    // over the time-out flag.
    ch.m_nTransmitState = 1;
    EXPECT_EQ(pic(CHAN_UPD_TX_INDICATOR), PIC_tx);
    ch.m_nTransmitState = 12;  // past the table
    EXPECT_EQ(pic(CHAN_UPD_TX_INDICATOR), kNoPicture);
    // State 0 with the flag still set would show the error picture again; only the lost link below
    // makes it blank.
    ch.m_nTransmitState = 0;
    data().m_bLinkUp = 0;  // not operational: hidden despite the flag
    EXPECT_EQ(pic(CHAN_UPD_TX_INDICATOR), kNoPicture);
}

// Covers the indicators whose picture depends on more than one field or on an offset. An auxiliary
// output that is off, for instance, shows its off picture only when its second field is set, and
// encryption picks one of four pictures from two fields.
TEST_F(IndicatorRules, SpecialIndicatorRules) {
    struct Case {
        const char* what;
        // The setter receives the channel and its interface data because the fields are spread
        // over both. Each case changes just the fields its rule reads.
        std::function<void(ChannelObjectDbase&, ChannelInterfaceData&)> set;
        int code;
        PageObjectPictureId expected;
    };
    // The values do not share one base. Patch state 12 shows patch 10, frequency 16 shows picture
    // 16, and key 15 shows key 16 because keys count from 0. Text indicators are stored at their
    // update code minus 17. The values 0xFFFE and 0xFFFF stand for states without a picture.
    const Case cases[] = {
        {"aux 1 off, no indication", [](auto& c, auto&) { c.m_nAuxIo1State = 0, c.m_nAuxIo1Second = 0; },
         CHAN_UPD_AUX_IO_1, kNoPicture},
        {"aux 1 off, indication", [](auto& c, auto&) { c.m_nAuxIo1State = 0, c.m_nAuxIo1Second = 1; },
         CHAN_UPD_AUX_IO_1, PIC_auxio1off},
        {"aux 1 on", [](auto& c, auto&) { c.m_nAuxIo1State = 1, c.m_nAuxIo1Second = 0; }, CHAN_UPD_AUX_IO_1,
         PIC_auxio1on},
        {"aux 1 no value", [](auto& c, auto&) { c.m_nAuxIo1State = 0xFFFE, c.m_nAuxIo1Second = 1; },
         CHAN_UPD_AUX_IO_1, kNoPicture},
        {"aux 2 off, indication", [](auto& c, auto&) { c.m_nAuxIo2State = 0, c.m_nAuxIo2Second = 1; },
         CHAN_UPD_AUX_IO_2, PIC_auxio2off},
        {"clear", [](auto&, auto& d) { d.m_nEncryption = 0, d.m_nEncryptionDetail = 0; }, CHAN_UPD_ENCRYPTION,
         PIC_encryptionoff},
        {"coded", [](auto&, auto& d) { d.m_nEncryption = 1, d.m_nEncryptionDetail = 0; }, CHAN_UPD_ENCRYPTION,
         PIC_encryptionon},
        {"clear, cross", [](auto&, auto& d) { d.m_nEncryption = 0, d.m_nEncryptionDetail = 1; },
         CHAN_UPD_ENCRYPTION, PIC_CROSS_MODE_CLEAR_CODED_OFF},
        {"coded, cross", [](auto&, auto& d) { d.m_nEncryption = 1, d.m_nEncryptionDetail = 1; },
         CHAN_UPD_ENCRYPTION, PIC_CROSS_MODE_CLEAR_CODED_ON},
        {"active private call", [](auto&, auto& d) { d.m_nActiveCallType = 2, d.m_nCallMode = 1; },
         CHAN_UPD_CALL_MODE, PIC_active_private_call},
        {"call mode without an active call",
         [](auto&, auto& d) { d.m_nActiveCallType = 0, d.m_nCallMode = 3; }, CHAN_UPD_CALL_MODE,
         PIC_call_alert},
        {"negative state", [](auto& c, auto&) { c.m_nActivityState = -1; }, CHAN_UPD_CALL_INDICATOR,
         kNoPicture},
        {"last call state", [](auto& c, auto&) { c.m_nActivityState = 10; }, CHAN_UPD_CALL_INDICATOR,
         PIC_CALLBUSY_NOCRYPT},
        {"patch 10", [](auto& c, auto&) { c.m_nPatchState = 12; }, CHAN_UPD_PATCH, PIC_patch10},
        {"frequency 16", [](auto&, auto& d) { d.m_nFrequency = 16; }, CHAN_UPD_FREQUENCY, PIC_freq16},
        {"frequency none", [](auto&, auto& d) { d.m_nFrequency = 0xFFFF; }, CHAN_UPD_FREQUENCY, kNoPicture},
        {"key 16", [](auto&, auto& d) { d.m_nSelectedKey = 15; }, CHAN_UPD_KEY_SELECT, PIC_Key16},
        {"marker tone busy",
         [](auto& c, auto&) {
             c.m_markerTone = {2, 255};
         },
         CHAN_UPD_MARKER_TONE, PIC_Mkrtonebusy},
        {"secure state 3", [](auto&, auto& d) { d.m_textIndicators[CHAN_UPD_SECURE - 17] = 3; },
         CHAN_UPD_SECURE, PIC_encryptionoff},
        {"scan priority 2", [](auto&, auto& d) { d.m_textIndicators[CHAN_UPD_SCAN - 17] = 3; }, CHAN_UPD_SCAN,
         PIC_Dig_Scan_Pri2},
    };
    for (const Case& c : cases) {
        // The cases share one channel, so each must start from a reset; otherwise a field set by
        // an earlier case could decide a later picture.
        SetUp();
        c.set(ch, data());
        EXPECT_EQ(pic(c.code), c.expected) << c.what;
    }
    // Codes that show no table-driven indicator.
    for (int code : {3, 4, 21, 25, 33, 34, 42, 54, 57, 58, 62, 255})
        EXPECT_FALSE(pic(code).has_value()) << code;
}

// A false first argument gives the disabled picture whatever else is passed here. With it true, a
// second argument of 1 gives the muted picture, and 0 gives the all-mute picture only when the
// third is false and the fourth true. A value such as 2 gives no picture.
TEST(ChannelButtonRules, MuteAndUpDownPictures) {
    EXPECT_EQ(MuteButtonPicture(false, 1, false, true), PIC_mute_un_dis);
    EXPECT_EQ(MuteButtonPicture(true, 1, false, true), PIC_mutebut);
    EXPECT_EQ(MuteButtonPicture(true, 0, false, true), PIC_ALL_MUTE_CHANNEL);
    EXPECT_EQ(MuteButtonPicture(true, 0, true, true), PIC_mute_un);
    EXPECT_EQ(MuteButtonPicture(true, 0, false, false), PIC_mute_un);
    EXPECT_FALSE(MuteButtonPicture(true, 2, false, false).has_value());

    using Pair = std::pair<PageObjectPictureId, PageObjectPictureId>;
    // The up picture is first in the pair and the down picture second; the flag chooses between
    // the normal and the disabled set.
    EXPECT_EQ(UpDownButtonPictures(UPDOWN_VOLUME, true),
              (Pair{PIC_VOLUME_SCROLL_UP, PIC_Volume_Scroll_Down}));
    EXPECT_EQ(UpDownButtonPictures(UPDOWN_FREQUENCY, false),
              (Pair{PIC_FREQUENCY_SCROLL_UP_DIS, PIC_Frequency_Scroll_Down_Dis}));
    EXPECT_EQ(UpDownButtonPictures(UPDOWN_TALKGROUP, true),
              (Pair{PIC_scroll_up_talkgroup, PIC_scroll_down_talkgroup}));
    // Functions without up/down pictures return no pair at all, so a caller must test the result
    // before using it.
    for (int function : {0, 2, 3, 10})
        EXPECT_FALSE(UpDownButtonPictures(function, true).has_value()) << function;
}

// Volume stops at its ends, 0 and 15, while frequency and talkgroup wrap around: 16 up gives 1,
// and 1 down gives 16.
TEST(ChannelSteps, VolumeFrequencyAndTalkgroup) {
    EXPECT_EQ(VolumeStep(15, kUp), 15);
    EXPECT_EQ(VolumeStep(0, kDown), 0);
    EXPECT_EQ(VolumeStep(7, kUp), 8);
    EXPECT_EQ(VolumeStep(7, kDown), 6);

    EXPECT_EQ(StepFrequencyValue(16, 16, kUp), 1);
    EXPECT_EQ(StepFrequencyValue(1, 16, kDown), 16);
    // With no value yet, both directions start at 1, so down does not wrap to the last frequency.
    EXPECT_EQ(StepFrequencyValue(0xFFFE, 16, kUp), 1);
    EXPECT_EQ(StepFrequencyValue(0xFFFE, 16, kDown), 1);
    // A value above the count comes back to the count itself: 20 down with 16 frequencies gives
    // 16, not 19.
    EXPECT_EQ(StepFrequencyValue(20, 16, kDown), 16);  // beyond the count
    EXPECT_EQ(StepFrequencyValue(5, 16, kUp), 6);
    // 0xFFFF gives no result, unlike 0xFFFE, so there is nothing to step.
    EXPECT_FALSE(StepFrequencyValue(0xFFFF, 16, kUp).has_value());

    EXPECT_EQ(StepTalkgroupValue(1, 5, 5, kDown), 5);
    EXPECT_EQ(StepTalkgroupValue(5, 5, 5, kUp), 1);
    EXPECT_EQ(StepTalkgroupValue(3, 5, 5, kUp), 4);
    EXPECT_EQ(StepTalkgroupValue(0xFFFE, 5, 5, kDown), 1);
    EXPECT_EQ(StepTalkgroupValue(0, 5, 5, kUp), 1);
    // A zero in the second argument leaves nothing to step through, even though the third is still
    // 5.
    EXPECT_FALSE(StepTalkgroupValue(2, 0, 5, kUp).has_value());
    EXPECT_FALSE(StepTalkgroupValue(0xFFFF, 5, 5, kUp).has_value());
}

// Bit n of the mask allows mode n, and the step looks for the next allowed mode, wrapping at the
// ends. With 0b101, up from 0 skips 1 and lands on 2. With a single allowed mode the step can
// return the current one, as 2 does with 0b100.
TEST(ChannelSteps, EncryptionModeOverTheAllowedModes) {
    struct Case {
        int mode, mask, dir;
        // An empty optional means no step is made, which is different from a step that ends on
        // mode 0.
        std::optional<int> expected;
    };
    const Case cases[] = {
        {0, 0b101, kUp, 2},
        {0, 0b101, kDown, 2},
        {0, 0b111, kUp, 1},
        {0, 0b111, kDown, 2},
        {1, 0b111, kUp, 2},
        {1, 0b111, kDown, 0},
        {2, 0b111, kUp, 0},
        {2, 0b111, kDown, 1},
        {2, 0b100, kUp, 2},
        {1, 0b001, kUp, 0},
        {0xFFFE, 0b110, kUp, 1},
        {0xFFFE, 0b100, kDown, 2},
        {7, 0b111, kUp, 0},
        {0xFFFF, 0b111, kUp, std::nullopt},
        // From "no value yet" with no allowed mode there is nothing to send.
        {0xFFFE, 0, kUp, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepModeValue(c.mode, c.mask, c.dir), c.expected)
            << c.mode << " " << c.mask << " " << c.dir;
}

TEST(ChannelSteps, CryptoKeysOverTheKeyMask) {
    // Bits 2, 5 and 9 are set, giving 0x224. The gaps force each search to skip keys that are not
    // available.
    const int mask = (1 << 2) | (1 << 5) | (1 << 9);
    // Up from 5 finds the next set bit, 9; up from 9 finds none above it and wraps to 2. Down
    // works the same way in reverse.
    EXPECT_EQ(StepCkrValue(5, mask, kUp), 9);
    EXPECT_EQ(StepCkrValue(5, mask, kDown), 2);
    EXPECT_EQ(StepCkrValue(9, mask, kUp), 2);
    EXPECT_EQ(StepCkrValue(2, mask, kDown), 9);
    // Without a current key the lowest available one is taken, even when stepping down.
    EXPECT_EQ(StepCkrValue(0xFFFE, mask, kDown), 2);
    // With no value and an empty mask the result is still a number, 0, whereas StepModeValue
    // returns nothing in the same situation.
    EXPECT_EQ(StepCkrValue(0xFFFE, 0, kUp), 0);
    EXPECT_EQ(StepCkrValue(3, 0, kUp), 15);  // no key at all: clamped
    EXPECT_EQ(StepCkrValue(3, 0, kDown), 0);
    EXPECT_FALSE(StepCkrValue(0xFFFF, mask, kUp).has_value());

    // The two searches report failure just outside the key range: 16 when going up and -1 when
    // going down. A start outside 0-15 is replaced by the end where that search begins, so -4
    // going up behaves like 0.
    EXPECT_EQ(FindNextKeyBit(0, mask), 2);
    EXPECT_EQ(FindNextKeyBit(10, mask), 16);
    EXPECT_EQ(FindNextKeyBit(-4, mask), 2);
    EXPECT_EQ(FindNextKeyBit(16, 1 << 15), 15);  // outside 0-15: from 0
    EXPECT_EQ(FindPreviousKeyBit(15, mask), 9);
    EXPECT_EQ(FindPreviousKeyBit(1, mask), -1);
    EXPECT_EQ(FindPreviousKeyBit(-1, mask), 9);  // outside 0-15: from 15
}
