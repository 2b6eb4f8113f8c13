// The enable/disable and cross-busy tables, the link parameters, and the console
// state resets.

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/enable_disable_data.h"
#include "console/link_parameters.h"

#include <gtest/gtest.h>

// Consoles run from 0 to 35 and channels from 0 to 127. The getters answer 0 for an index outside
// those ranges, so a caller reads a place that does not exist as disabled. The setters ignore such
// an index.
TEST(EnableDisableData, FlagsStartEnabledAndIndexesAreCheckedAtBothEnds) {
    EnableDisableData table;
    EXPECT_EQ(table.IsConsoleEnabled(0), 1);
    EXPECT_EQ(table.IsConsoleEnabled(35), 1);
    EXPECT_EQ(table.IsChannelEnabled(35, 127), 1);
    // -1 and 36 are the nearest values outside the range on each side, so a limit that is off by
    // one shows here.
    for (int console : {-1, 36, 1000})
        EXPECT_EQ(table.IsConsoleEnabled(console), 0) << console;
    // Each pair breaks one limit and keeps the other index valid, so the console check and the
    // channel check are proved separately.
    for (auto [console, channel] : {std::pair{36, 0}, {0, 128}, {-1, 0}, {0, -1}})
        EXPECT_EQ(table.IsChannelEnabled(console, channel), 0) << console << "," << channel;

    // Setters outside the ranges change nothing.
    table.SetConsoleEnabled(-1, 0);
    // 36 is the console count, one past the last index.
    table.SetConsoleEnabled(36, 0);
    table.SetChannelEnabled(-1, 5, 0);
    table.SetChannelEnabled(0, 128, 0);
    table.SetChannelEnabledAtAllConsoles(128, 0);
    table.SetChannelEnabledAtAllConsoles(-1, 0);
    // The whole table is scanned because an unchecked write could land in a valid cell elsewhere:
    // in a table stored row by row, console 0 with channel 128 is the place of console 1, channel
    // 0.
    for (int console = 0; console < 36; ++console) {
        EXPECT_EQ(table.IsConsoleEnabled(console), 1);
        for (int channel = 0; channel < 128; ++channel)
            ASSERT_EQ(table.IsChannelEnabled(console, channel), 1);
    }

    table.SetConsoleEnabled(4, 0);
    EXPECT_EQ(table.IsConsoleEnabled(4), 0);
    // Clearing channel 9 at console 4 must leave the same channel at console 5 alone.
    table.SetChannelEnabled(4, 9, 0);
    EXPECT_EQ(table.IsChannelEnabled(4, 9), 0);
    EXPECT_EQ(table.IsChannelEnabled(5, 9), 1);
    table.SetChannelEnabledAtAllConsoles(9, 0);
    for (int console = 0; console < 36; ++console)
        EXPECT_EQ(table.IsChannelEnabled(console, 9), 0);
}

// An entry joins two number pairs, where the first number is 0 to 127 and the second 0 to 15.
// Setting or clearing it in one order must act on both orders, since a lookup may name either side
// first.
TEST(CrossBusyInfo, RelationIsSymmetricAndPairsAreValidated) {
    CrossBusyInfo table;
    table.SetCrossBusy(3, 1, 9, 2);
    EXPECT_TRUE(table.IsCrossBusy(3, 1, 9, 2));
    EXPECT_TRUE(table.IsCrossBusy(9, 2, 3, 1));
    // The second numbers belong to their own side: exchanging only them asks about 3/2 and 9/1,
    // which were never joined.
    EXPECT_FALSE(table.IsCrossBusy(3, 2, 9, 1));

    // Each of these calls has one number out of range, which is enough to drop the whole entry.
    table.SetCrossBusy(128, 0, 1, 0);
    table.SetCrossBusy(1, 16, 2, 0);
    table.SetCrossBusy(-1, 0, 1, 0);
    for (int a = 0; a < 128; ++a)
        for (int c = 0; c < 128; ++c)
            for (int b = 0; b < 16; ++b)
                for (int d = 0; d < 16; ++d)
                    if (table.IsCrossBusy(a, b, c, d)) {
                        // The loops visit 2048 x 2048 combinations, about 4.2 million, and assert
                        // only on those that are set. Anything but the two orders of the one valid
                        // entry would be a stray write.
                        ASSERT_TRUE((a == 3 && b == 1 && c == 9 && d == 2) ||
                                    (a == 9 && b == 2 && c == 3 && d == 1));
                    }
    EXPECT_FALSE(table.IsCrossBusy(128, 0, 1, 0));
    EXPECT_FALSE(table.IsCrossBusy(1, 16, 2, 0));

    // Cleared with its sides exchanged compared with the call that set it.
    table.ClearCrossBusy(9, 2, 3, 1);
    EXPECT_FALSE(table.IsCrossBusy(3, 1, 9, 2));
    EXPECT_FALSE(table.IsCrossBusy(9, 2, 3, 1));
}

// The list and the matrix are separate stores: AddPair and ClearList change the list, IsCrossBusy
// reads the matrix, and RebuildMatrix carries the list over. A change to the list therefore shows
// in lookups only after a rebuild.
TEST(CrossBusyInfo, ListHoldsAtMostTenThousandValidEntries) {
    CrossBusyInfo table;
    EXPECT_EQ(table.EntryCount(), 0);
    // A slot with no entry reads as 0xFF, which is outside both valid ranges and cannot be
    // mistaken for a real number.
    EXPECT_EQ(table.EntryAt(0).a, 0xFF);
    table.AddPair(128, 0, 1, 0);
    table.AddPair(1, 0, 1, 16);
    EXPECT_EQ(table.EntryCount(), 0);
    // 10001 attempts, of which the last is refused. Only 128 different pairs occur, because i % 16
    // follows from i % 128, so repeated pairs also take up room in the list.
    for (int i = 0; i < CrossBusyInfo::kMaxEntries + 1; ++i)
        table.AddPair(i % 128, i % 16, 5, 5);
    EXPECT_EQ(table.EntryCount(), 10000);
    // Adding does not touch the matrix until it is rebuilt.
    EXPECT_FALSE(table.IsCrossBusy(0, 0, 5, 5));
    table.RebuildMatrix();
    EXPECT_TRUE(table.IsCrossBusy(0, 0, 5, 5));

    table.ClearList();
    EXPECT_EQ(table.EntryCount(), 0);
    // 9999 is the last slot, filled a moment ago, so clearing must reach the end of the list.
    EXPECT_EQ(table.EntryAt(9999).d, 0xFF);
    EXPECT_TRUE(table.IsCrossBusy(0, 0, 5, 5));  // the matrix is kept
    // Rebuilding from an empty list has to remove old entries as well as add new ones. The pair
    // 127/15 was added at i = 127.
    table.RebuildMatrix();
    EXPECT_FALSE(table.IsCrossBusy(0, 0, 5, 5));
    EXPECT_FALSE(table.IsCrossBusy(127, 15, 5, 5));
}

// The usable length is the smaller of the COP and cab limits, so raising one side alone to 191
// still gives 48.
TEST(LinkParameters, RetriesAndMaximumLength) {
    LinkParameters link;
    EXPECT_EQ(link.GetMaxMessageLength(), 48);
    link.copMaxMessageLength = 191;
    EXPECT_EQ(link.GetMaxMessageLength(), 48);
    link.cabMaxMessageLength = 60;
    EXPECT_EQ(link.GetMaxMessageLength(), 60);
    // Dropping the COP's answer brings the result back to 48 although the cab limit is still 60.
    link.ForgetCop();
    EXPECT_EQ(link.GetMaxMessageLength(), 48);
    EXPECT_EQ(link.copCompatible, 0);

    // Three retries are counted and answered with false; after that the answer is true and the
    // counter stays at 3 however often it is called.
    EXPECT_FALSE(link.CountStartRetry());
    EXPECT_FALSE(link.CountStartRetry());
    EXPECT_FALSE(link.CountStartRetry());
    EXPECT_TRUE(link.CountStartRetry());
    EXPECT_TRUE(link.CountStartRetry());
    EXPECT_EQ(link.startRetryCount, 3);
    link.ResetStartRetries();
    EXPECT_FALSE(link.CountStartRetry());
}

class ConsoleState : public ::testing::Test {
protected:
    // The tests write to globals that outlive them, so the state is reset on both sides of each
    // test.
    void SetUp() override { ResetConsoleStateForTests(); }
    void TearDown() override { ResetConsoleStateForTests(); }
};

TEST_F(ConsoleState, StartValues) {
    EXPECT_EQ(g_LinkState, 0);
    EXPECT_EQ(g_ConfigState, 0);
    EXPECT_EQ(g_ConsoleNodeId, -1);
    EXPECT_EQ(g_ColorSettings[CHAN_NEW_EMERGENCY_COL], MakeColorRef(255, 0, 0));
}

TEST_F(ConsoleState, DefaultColorsAreColorRefValues) {
    // A value that is none of the defaults checked below, so a color that SetDefaultColors skipped
    // would be noticed.
    for (auto& color : g_ColorSettings)
        color = 0x123456;
    SetDefaultColors();
    // A COLORREF keeps red in the lowest byte, then green, then blue, which is why pure red is
    // 0x0000FF and not 0xFF0000.
    EXPECT_EQ(g_ColorSettings[CHAN_NEW_EMERGENCY_COL], 0x0000FFu);    // pure red
    EXPECT_EQ(g_ColorSettings[CHAN_ACKED_EMERGENCY_COL], 0x00FFFFu);  // yellow
    EXPECT_EQ(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL], 0xFF0000u);   // blue
    EXPECT_EQ(g_ColorSettings[BUTTON_TITLE_COL], 0x800000u);
    EXPECT_EQ(g_ColorSettings[GENIO_TITLE_COL], 0x008080u);
    EXPECT_EQ(g_ColorSettings[FIRE_AMP_BACKGROUND_COL], 0xC0C0C0u);
    EXPECT_STREQ(ColorSettingSectionName(0), "MULTIPLE_TAB_WINDOW_COL_0");
    EXPECT_STREQ(ColorSettingSectionName(CHAN_NEW_EMERGENCY_COL), "CHAN_NEW_EMERGENCY_COL_0");
    EXPECT_STREQ(ColorSettingSectionName(35), "FIRE_AMP_BACKGROUND_COL_0");
    EXPECT_STREQ(ColorSettingSectionName(36), "");
    EXPECT_EQ(ColorRefRed(0x0000FF), 255);
    EXPECT_EQ(ColorRefGreen(0x00FF00), 255);
    EXPECT_EQ(ColorRefBlue(0xFF0000), 255);
}

TEST_F(ConsoleState, StatusResetKeepsTheDownloadWhileTheLinkIsUp) {
    // Each pair is a link state and the configuration state expected after the reset. Starting
    // from 3, only link state 3 leads to 2; the others fall back to 0.
    for (auto [linkState, expected] : {std::pair{3, 2}, {1, 0}, {0, 0}, {2, 0}}) {
        g_LinkState = linkState;
        g_ConfigState = 3;
        g_ConsoleNodeId = 5;
        g_csUserName = QStringLiteral("OPERATOR");
        g_bAllowLayoutReconfig = 1;
        // The values set here differ from the reset values, so each check proves a write. Some
        // reset values are not zero: the menu size returns to 2 and the last PTT id to 4.
        g_MenuItemsSize = 1;
        g_LastPttId = 9;
        g_ColorSettings[LINE_TEXT_COL] = 1;
        g_EmergChanVolume = 3;
        ResetConsoleStatus();
        EXPECT_EQ(g_ConfigState, expected) << linkState;
        EXPECT_EQ(g_ConsoleNodeId, 5);  // kept by the status reset
        EXPECT_EQ(g_EmergChanVolume, 3u);
        EXPECT_TRUE(g_csUserName.isEmpty());
        EXPECT_EQ(g_bAllowLayoutReconfig, 0);
        EXPECT_EQ(g_MenuItemsSize, 2u);
        EXPECT_EQ(g_LastPttId, 4u);
        EXPECT_EQ(g_ColorSettings[LINE_TEXT_COL], MakeColorRef(255, 255, 255));
    }
}

TEST_F(ConsoleState, SettingsResetEndsWithNoConfigurationAndNoNode) {
    // Unlike the status reset, this one ends in configuration state 0 even with link state 3, and
    // it leaves the link state itself untouched.
    for (int linkState : {0, 1, 2, 3}) {
        g_LinkState = linkState;
        g_ConfigState = 1;
        g_ConsoleNodeId = 7;
        g_IsMasterConsole = 1;
        g_EmergChanVolume = 3;
        g_HeadsetMicSensitivity = 9;
        g_TimeFormat12Hour = 1;
        g_CopSoftwareVersion = QStringLiteral("V");
        g_CabHardwareNumber = 77;
        g_CabSoftwareVersion = QStringLiteral("S");
        g_CabHardwareVersion = QStringLiteral("H");
        ResetConsoleSettings();
        EXPECT_EQ(g_ConfigState, 0);
        EXPECT_EQ(g_ConsoleNodeId, -1);
        EXPECT_EQ(g_IsMasterConsole, 0);
        EXPECT_EQ(g_EmergChanVolume, 15u);
        EXPECT_EQ(g_HeadsetMicSensitivity, 4);
        EXPECT_EQ(g_TimeFormat12Hour, 0u);
        EXPECT_TRUE(g_CopSoftwareVersion.isEmpty());
        EXPECT_EQ(g_CabHardwareNumber, 0);
        EXPECT_TRUE(g_CabSoftwareVersion.isEmpty());
        EXPECT_EQ(g_CabHardwareVersion, QStringLiteral("H"));  // not a reset value
        EXPECT_EQ(g_LinkState, linkState);
    }
}

TEST_F(ConsoleState, SettingsResetKeepsTheCabNumbersWhileKeepAliveRuns) {
    // With this flag set, the two cab values that the previous test saw cleared must survive the
    // same call.
    g_bKeepAliveActive = true;
    g_CabHardwareNumber = 77;
    g_CabSoftwareVersion = QStringLiteral("S");
    ResetConsoleSettings();
    EXPECT_EQ(g_CabHardwareNumber, 77);
    EXPECT_EQ(g_CabSoftwareVersion, QStringLiteral("S"));
}
