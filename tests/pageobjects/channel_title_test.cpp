// The channel control's title texts, where they are drawn, its colours by
// selection and emergency, and the cross over a channel that cannot be operated.

#include "pageobjects/channel_title.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace pageobjects;

namespace {

// Each text field holds a different string, so an expected row shows at once which field it was
// filled from. Frequency 2 is expected to show "F-Two", which makes frequency values count from 1.
// Fields left unset here, such as the layout flag, masks and key values, keep the struct's
// defaults until a case changes them.
ChannelTitleState Operational(int signalingType) {
    ChannelTitleState s;
    s.operational = true;
    s.enabledAtConsole = true;
    s.signalingType = signalingType;
    s.name = "North";
    s.displayText = "Display";
    s.mobileDisplayText = "Mobile";
    s.displayLine2 = "Line 2";
    s.displayLine3 = "Line 3";
    s.displayLine4 = "Line 4";
    s.frequency = 2;
    s.frequencyAliases = {"F-One", "F-Two"};
    s.keyAliases = {"Key A", "Key B", "Key C"};
    return s;
}

// A conventional digital channel with three title rows, coded, its key in use set.
ChannelTitleState CodedDigital() {
    // Starts from the operational state, so the texts and aliases are the same as in the analog
    // cases and only the digital fields differ.
    ChannelTitleState s = Operational(CHAN_SIG_CONV_PAVO);
    s.indicatorLayout = true;
    s.mode = 2;
    // Key values count from 0, unlike frequencies: 1 selects "Key B", the second alias.
    s.transmitKey = 1;
    s.keyMask = 0x7;
    s.autoKey = 0;
    s.displayLine2.clear();
    return s;
}

// The colour table is a global, so a test that changes it must put the defaults back or later
// tests in the same program would run with these values. Tests that depend on the colours use this
// fixture; the others use plain TEST.
class ColourSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Seven distinct values are paired by position with the seven settings listed below.
        // Adding or reordering a setting means changing both lists, because the index simply
        // advances with the loop.
        const ColorRef colours[] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70};
        int i = 0;
        for (ColorSetting c :
             {CHAN_TITLE_UNSEL_COL, CHAN_TITLE_SEL_COL, CHAN_TEXT_UNSEL_COL, CHAN_TEXT_SEL_COL,
              CHAN_ACKED_EMERGENCY_COL, CHAN_NEW_EMERGENCY_COL, CHAN_BACKGROUND_COL})
            g_ColorSettings[c] = colours[i++];
    }
    void TearDown() override { SetDefaultColors(); }
};

}  // namespace

// Each case compares all six texts at once. In order they are the name, the piece beside it, the
// row 2 text, the second piece of row 2, and the two pieces of row 3. An empty string means
// nothing is shown for that piece, so a text landing in the wrong place fails the case as surely
// as a wrong text.
TEST(ChannelTitle, TextsBySignalingType) {
    using T = ChannelTitleTexts;
    // The state comes in by value, so the change is made on a copy and no case can affect another.
    auto with = [](ChannelTitleState s, auto change) {
        change(s);
        return s;
    };
    const struct {
        const char* what;
        ChannelTitleState state;
        T texts;
    } cases[] = {
        {"not operational: the name only",
         with(Operational(CHAN_SIG_TREVI), [](auto& s) { s.operational = false; }),
         T{"North", "", "", "", "", ""}},
        {"tone", Operational(CHAN_SIG_TONE), T{"North", "", "Display", "Line 2", "", ""}},
        {"tone, frequency in its menu, display text present: alias beside the name",
         with(Operational(CHAN_SIG_TONE), [](auto& s) { s.featureMenuMask = 0x3; }),
         T{"North", "F-Two", "Display", "Line 2", "", ""}},
        {"tone, frequency on the up/down buttons, no display text: alias in row 2",
         with(Operational(CHAN_SIG_TONE),
              [](auto& s) {
                  // No menu bit is set here; the frequency counts because the up/down buttons step
                  // it. With the display text gone, the alias takes row 2 instead of standing
                  // beside the name.
                  s.upDownFunction = UPDOWN_FREQUENCY;
                  s.displayText.clear();
                  s.displayLine2.clear();
              }),
         T{"North", "", "F-Two", "", "", ""}},
        {"frequency without a value: empty alias",
         with(Operational(CHAN_SIG_DC),
              [](auto& s) {
                  s.featureMenuMask = 0x2;
                  // The base state's frequency 2 would give "F-Two", so it has to be replaced to
                  // reach the branch without a value.
                  s.frequency = kFeatureNoValue;
              }),
         T{"North", "", "Display", "Line 2", "", ""}},
        {"frequency past the aliases: empty alias",
         with(Operational(CHAN_SIG_DC),
              [](auto& s) {
                  s.featureMenuMask = 0x2;
                  // Two aliases cover the values 1 and 2, so 3 is the first value beyond the list.
                  // It must give an empty text, not an access outside the list.
                  s.frequency = 3;
              }),
         T{"North", "", "Display", "Line 2", "", ""}},
        {"mobile, two rows: the mobile display replaces the name", Operational(CHAN_SIG_MOBILE),
         T{"Mobile", "", "Display", "", "", ""}},
        {"mobile, three rows", with(Operational(CHAN_SIG_MOBILE), [](auto& s) { s.indicatorLayout = true; }),
         T{"North", "", "Mobile", "", "Display", ""}},
        {"trevi", Operational(CHAN_SIG_TREVI), T{"North", "", "Display", "Line 2", "Line 3", "Line 4"}},
        {"tone with three rows has no In/Out",
         with(Operational(CHAN_SIG_TONE), [](auto& s) { s.indicatorLayout = true; }),
         T{"North", "", "Display", "Line 2", "", ""}},
        {"digital, coded, key in use", CodedDigital(),
         T{"North", "", "Display", "", "In: Line 3", "Out: Key B"}},
        {"digital, auto key, no line 3",
         with(CodedDigital(),
              [](auto& s) {
                  s.autoKey = 1;
                  s.displayLine3.clear();
              }),
         T{"North", "", "Display", "", "NONE", "AUTO KEY"}},
        {"digital, coded only by its mask, key without value: the first alias",
         with(CodedDigital(),
              [](auto& s) {
                  // Mode 1 alone counts as clear, as the "digital, clear" case shows. Here the
                  // mask value 4 makes the channel coded all the same, and a key without a value
                  // falls back to "Key A".
                  s.mode = 1;
                  s.modeMask = 4;
                  s.transmitKey = kFeatureNoValue;
              }),
         T{"North", "", "Display", "", "In: Line 3", "Out: Key A"}},
        {"digital, clear", with(CodedDigital(), [](auto& s) { s.mode = 1; }),
         T{"North", "", "Display", "", "In: Line 3", "NONE"}},
        {"digital, coded, no keys at all",
         with(CodedDigital(),
              [](auto& s) {
                  // The mode is still 2, so the channel is coded, but with no key configured and
                  // an empty mask there is no key to name and the Out text is "NONE".
                  s.transmitKey = kFeatureNotConfigured;
                  s.keyMask = 0;
              }),
         T{"North", "", "Display", "", "In: Line 3", "NONE"}},
        {"digital, key past the alias list: empty alias",
         with(CodedDigital(), [](auto& s) { s.transmitKey = 9; }),
         T{"North", "", "Display", "", "In: Line 3", "Out: "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildChannelTitleTexts(c.state), c.texts) << c.what;
}

// Each piece is a position number, its text and a strike-out flag. Row 1 uses 17 when whole and 18
// and 19 when split; row 2 uses 20, or 21 and 22. Row 3 works the other way round here: 24 and 25
// for two texts, and a single empty piece at 23 when both are empty.
TEST(ChannelTitle, PiecesGoToWholeRowsOrHalves) {
    using P = std::vector<TitlePiece>;
    ChannelTitleState trevi = Operational(CHAN_SIG_TREVI);
    trevi.indicatorLayout = true;
    // The flag stays set for both calls below. Only the whole row 2 piece at 20 reports true.
    trevi.strike = 1;
    EXPECT_EQ(
        PlaceTitleTexts({"North", "", "Talkgroup", "", "Line 3", "Line 4"}, trevi),
        (P{{17, "North", false}, {20, "Talkgroup", true}, {24, "Line 3", false}, {25, "Line 4", false}}));
    // With a second piece row 2 is split and never struck out.
    EXPECT_EQ(PlaceTitleTexts({"North", "F1", "Talkgroup", "Call", "", ""}, trevi),
              (P{{18, "North", false},
                 {19, "F1", false},
                 {21, "Talkgroup", false},
                 {22, "Call", false},
                 {23, "", false}}));
    // Only a Trevi display text is struck out; row 3 only with three rows.
    ChannelTitleState tone = Operational(CHAN_SIG_TONE);
    // Same flag as above, but on a tone channel the piece at 20 stays unstruck. The layout flag is
    // left at its default, so "x" and "y" produce no pieces.
    tone.strike = 1;
    EXPECT_EQ(PlaceTitleTexts({"North", "", "Display", "", "x", "y"}, tone),
              (P{{17, "North", false}, {20, "Display", false}}));
}

// Selection changes the title and text colours, while an emergency changes the band and the text.
// When both apply, the emergency wins the text: a selected Trevi channel with emergency 2 gets
// band 0x60, title 0x20 and text 0x60. On a mobile channel the text keeps the selection colour
// 0x40.
TEST_F(ColourSettings, ColoursBySelectionAndEmergencyWhileOperational) {
    const struct {
        const char* what;
        bool operational;
        int selected, emergency, type;
        ChannelColours expected;  // band, title, text
    } cases[] = {
        {"idle", true, 0, 0, CHAN_SIG_TONE, {0x70, 0x10, 0x30}},
        {"selected", true, 1, 0, CHAN_SIG_TONE, {0x70, 0x20, 0x40}},
        {"acknowledged emergency", true, 0, 1, CHAN_SIG_TONE, {0x50, 0x10, 0x50}},
        {"selected, new emergency", true, 1, 2, CHAN_SIG_TREVI, {0x60, 0x20, 0x60}},
        {"mobile keeps its text colour", true, 1, 2, CHAN_SIG_MOBILE, {0x60, 0x20, 0x40}},
        {"emergency 3 is none", true, 0, 3, CHAN_SIG_TONE, {0x70, 0x10, 0x30}},
        {"not operational: neither counts", false, 1, 2, CHAN_SIG_TONE, {0x70, 0x10, 0x30}},
    };
    for (const auto& c : cases) {
        ChannelTitleState s = Operational(c.type);
        // Overrides the true set by the helper, so the last case can show that selection and
        // emergency are ignored on a channel that is not operational.
        s.operational = c.operational;
        s.selected = c.selected;
        s.emergency = c.emergency;
        EXPECT_EQ(GetChannelColours(s), c.expected) << c.what;
    }
}

// The cross is the given rectangle pulled in by 3 on each side: 6 + 3 = 9, 145 - 3 = 142 and 59 -
// 3 = 56. The shadow is the same rectangle moved by 2 right and down, giving 11, 11, 144, 58.
TEST(ChannelTitle, CrossOverTheTitleWithItsShadow) {
    const TitleCross enabled = MakeTitleCross({6, 6, 145, 59}, true);
    EXPECT_EQ(enabled.cross, (GdiRect{9, 9, 142, 56}));
    EXPECT_EQ(enabled.shadow, (GdiRect{11, 11, 144, 58}));
    // The second argument picks the colour: red for true, yellow for false. The shadow colour is
    // one constant for both.
    EXPECT_EQ(enabled.colour, MakeColorRef(255, 0, 0));
    EXPECT_EQ(MakeTitleCross({6, 6, 145, 59}, false).colour, MakeColorRef(255, 255, 0));
    EXPECT_EQ(kTitleCrossShadow, MakeColorRef(192, 192, 192));
}

// The neighbouring source fields get different values, so two fields swapped in the mapping would
// show up as a wrong value.
TEST(ChannelTitle, StateReadFromTheRecord) {
    ChannelObjectDbase record(3, "Dispatch", 100, 0);
    // This is a reference into the record, so the assignments below change what
    // ReadChannelTitleState later sees.
    ChannelInterfaceData& data = *record.GetCurrentInterface();
    data.m_nSignalingType = CHAN_SIG_CONV_PAVO;
    data.m_nIndicatorLayout = 1;
    data.m_nDigitalModeKind = 4;
    data.m_nKeyInUse = 2;
    data.m_nSelectedKey = 5;
    data.m_nCkrMask = 0x24;
    data.m_nAutoKey = 1;
    data.m_ckrNames = QStringList{"a", "b", "c"};
    // The second argument is the strike flag, which comes back separately from the text as
    // s.strike.
    record.SetSecondLineText("Display", 1);
    record.m_csCallTypeText = "Group";
    record.m_csStatusText = "Key 3";
    record.m_csStatusText2 = "Status";
    record.m_csRadioDisplayText[0] = "Radio";
    record.m_nSelected = 1;
    record.m_nEmergencyState = 2;

    // The name is passed in by the caller, and the rest is taken from the record and its current
    // interface, so the call has to come after all the assignments above.
    const ChannelTitleState s = ReadChannelTitleState(record, "Dispatch");
    EXPECT_FALSE(s.operational);  // not present
    EXPECT_EQ(s.name, "Dispatch");
    EXPECT_EQ(s.signalingType, CHAN_SIG_CONV_PAVO);
    EXPECT_TRUE(s.indicatorLayout);
    EXPECT_EQ(s.modeMask, 4);
    EXPECT_EQ(s.transmitKey, 2);  // the key in use, not the selected one
    EXPECT_EQ(s.keyMask, 0x24);
    EXPECT_EQ(s.autoKey, 1);
    EXPECT_EQ(s.keyAliases, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(s.displayText, "Display");
    EXPECT_EQ(s.strike, 1);
    EXPECT_EQ(s.displayLine2, "Group");
    EXPECT_EQ(s.displayLine3, "Key 3");
    EXPECT_EQ(s.displayLine4, "Status");
    EXPECT_EQ(s.mobileDisplayText, "Radio");
    EXPECT_EQ(s.selected, 1);
    EXPECT_EQ(s.emergency, 2);
}
