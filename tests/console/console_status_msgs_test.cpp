// The console status messages: time and date, error counters, status texts,
// enable/disable, RAC, T1/T3 link status and the CAB's sense inputs.

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/status_text.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "tests/console/runtime_fakes.h"

#include <QtCore/QDateTime>

#include <string>
#include <vector>

using resdbtest::Bytes;
using resdbtest::ViewCall;
using runtimetest::kThisConsole;
using runtimetest::RuntimeMsgTest;
using ConsoleStatusMsgsCalls = std::vector<std::string>;

namespace {

// Adds two things to the runtime fixture: a recording clock in place of the system clock, so no
// test changes the time of the PC, and a copy of the global settings, so a changed setting does
// not reach the next test.
class ConsoleStatusMsgTest : public RuntimeMsgTest {
protected:
    void SetUp() override {
        RuntimeMsgTest::SetUp();
        // Taken after the base class has set up and put back before it tears down, so the two
        // steps mirror each other.
        m_savedSettings = g_consoleSettings;
    }
    void TearDown() override {
        g_consoleSettings = m_savedSettings;
        RuntimeMsgTest::TearDown();
    }
    // Must stay declared before clockLink, which holds its address: members are destroyed in
    // reverse order, so the link ends while the clock still exists.
    testsupport::RecordingClock clock;
    tavro::ScopedLink<foundation::SystemClock> clockLink{&clock};

private:
    ConsoleSettings m_savedSettings;
};

TEST_F(ConsoleStatusMsgTest, StringToDisplayFormatsTheStatusTextWithTheValuePlusOne) {
    // The blanks around the name check the trimming: the status text below starts with "Fire
    // North" directly.
    g_resourceDbase.FindRecord(RT_CHANNEL, 5)->SetName(QStringLiteral("  Fire North  "));
    Ready(RT_CHANNEL, 5);
    struct Case {
        std::vector<int> payload;
        std::string shown;  // empty: nothing shown
    };
    // The second byte picks the text and the last one is the value, shown plus one: 4 gives
    // "Channel 5", 1 gives "Retry #2". Text 43 takes the value as a channel number without adding
    // one, so 5 gives the name of channel 5. The two blanks before "uses" belong to the text, as
    // they remain when there is no name. A first byte of 1 or a message of three bytes shows
    // nothing.
    const Case cases[] = {
        {{0, 9, 0, 4}, "status 0 Channel 5 switch"},
        {{0, 37, 0, 1}, "status 0 Retry #2"},
        {{0, 35, 1, 0}, "status 0 Done paging"},
        {{0, 48, 0, 0}, "status 0 " + std::string(16, ' ')},
        {{0, 255, 0, 0}, "status 0 " + std::string(16, ' ')},
        {{0, 43, 0, 5}, "status 0 Fire North  uses same transmitter."},
        {{0, 43, 0, 6}, "status 0   uses same transmitter."},  // channel 6 is not present
        {{1, 9, 0, 4}, ""},
        {{0, 9, 0}, ""},
    };
    for (const Case& c : cases) {
        Clear();
        QByteArray payload;
        for (int b : c.payload)
            payload.append(static_cast<char>(b));
        Dispatch(COPPC_STRING_TO_DISPLAY, payload);
        EXPECT_EQ(frame.calls, c.shown.empty() ? ConsoleStatusMsgsCalls{} : ConsoleStatusMsgsCalls{c.shown})
            << c.shown;
    }
}

TEST(StatusTextTest, OnlyTheFirstFieldTakesTheArgument) {
    EXPECT_EQ(console::FillFirstField("Retry #%i", "2"), "Retry #2");
    // The argument goes in as it is, without the zeros that "%05d" would ask for. "%%" becomes one
    // percent sign, and the second field is left empty.
    EXPECT_EQ(console::FillFirstField("%05d%% and %s", "7"), "7% and ");
    // A percent sign at the very end starts no field and stays.
    EXPECT_EQ(console::FillFirstField("100%", "7"), "100%");
    // "%x" and "%n" do not count as fields: they stay in the text, and the argument goes to the
    // "%s" behind them.
    EXPECT_EQ(console::FillFirstField("%x %n %s", "ok"), "%x %n ok");
    EXPECT_EQ(console::StatusTextId(47), 995);
    EXPECT_EQ(console::StatusTextId(-1), 878);
}

TEST_F(ConsoleStatusMsgTest, TimeFormatChangeConvertsTheLogsEvenWithoutSettingTheClock) {
    g_consoleSettings.UpdateDateAndTimeBios = false;
    g_TimeFormat12Hour = 0;
    // The last byte is the 12-hour flag. It is handled apart from the date, so the logs are
    // converted here although the setting keeps the clock untouched.
    Dispatch(COPPC_TIME_DATE, {0, 17, 12, 0xEA, 0x07, 13, 45, 30, 1});
    EXPECT_EQ(g_TimeFormat12Hour, 1u);
    EXPECT_EQ(windows.calls, (ConsoleStatusMsgsCalls{"actlog 12h", "history 12h"}));
    EXPECT_TRUE(clock.set.empty());
    Clear();
    Dispatch(COPPC_TIME_DATE, {0, 17, 12, 0xEA, 0x07, 13, 45, 30, 1});
    // The same format a second time converts nothing, since the logs are already in it.
    EXPECT_TRUE(windows.calls.empty());
    Dispatch(COPPC_TIME_DATE, {0, 17, 12, 0xEA, 0x07, 13, 45, 30, 0});
    EXPECT_EQ(windows.calls, (ConsoleStatusMsgsCalls{"actlog 24h", "history 24h"}));
}

TEST_F(ConsoleStatusMsgTest, TimeDateSetsTheClockWhenTheSettingAsks) {
    g_consoleSettings.UpdateDateAndTimeBios = true;
    clock.accepts = false;  // a refusal is ignored
    // Day 17, month 12, then the year low byte first: 0xEA + 256 * 0x07 = 2026, followed by
    // 13:45:30 and the 24-hour flag.
    Dispatch(COPPC_TIME_DATE, {9, 17, 12, 0xEA, 0x07, 13, 45, 30, 0});
    ASSERT_EQ(clock.set.size(), 1u);
    EXPECT_EQ(clock.set[0].date(), QDate(2026, 12, 17));
    EXPECT_EQ(clock.set[0].time().hour(), 13);
    EXPECT_EQ(clock.set[0].time().minute(), 45);
    EXPECT_EQ(clock.set[0].time().second(), 30);
    // A date that does not exist leaves the clock alone; eight bytes are no time.
    Dispatch(COPPC_TIME_DATE, {0, 31, 4, 0xEA, 0x07, 13, 45, 30, 0});
    Dispatch(COPPC_TIME_DATE, {0, 17, 12, 0xEA, 0x07, 13, 45, 30});
    // The count is still the one from the first message: 31 April was not passed to the clock, nor
    // was the message without its last byte.
    EXPECT_EQ(clock.set.size(), 1u);
}

TEST_F(ConsoleStatusMsgTest, KeypadLedsAreTheErrorCounters) {
    int updates = 0;
    // Counts the calls through a pointer, because a local class cannot use the local variables of
    // the function around it. The pointer must be set before the message is dispatched.
    struct Counting : testsupport::RecordingLoginDialog {
        int* n;
        void UpdateErrorCounters() override { ++*n; }
    } counting;
    counting.n = &updates;
    tavro::ScopedLink<console::LoginDialogLink> countingOpen(&counting);
    // The first byte is the network count, the second the interface count. The login dialog and
    // the frame are both told.
    Dispatch(COPPC_KEYPAD_LEDS, {4, 9});
    EXPECT_EQ(g_NetworkErrorCount, 4);
    EXPECT_EQ(g_InterfaceErrorCount, 9);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(frame.calls, (ConsoleStatusMsgsCalls{"error counters"}));
}

TEST_F(ConsoleStatusMsgTest, SoftwareNumberFillsTheAboutBoxTexts) {
    Dispatch(COPPC_SOFTWARE_NUMBER, QByteArray("COP 4.12.7      R09"));
    // The first 16 bytes are the version, with its trailing blanks kept: 10 characters and 6
    // blanks here. What follows is the database revision.
    EXPECT_EQ(g_CopSoftwareVersion, QStringLiteral("COP 4.12.7      "));
    EXPECT_EQ(g_DatabaseRevision, QStringLiteral("R09"));
}

TEST_F(ConsoleStatusMsgTest, ChannelDisabledAtAllConsolesResetsItsControlAndLog) {
    auto* channel = static_cast<ChannelObjectDbase*>(Ready(RT_CHANNEL, 10));
    channel->SetEnabledAtConsole(1);
    Clear();
    // The bytes are: 0 for a channel, the console, the channel, the enable flag, and 1 for all
    // consoles. With that last byte set, this console loses channel 10 as well, although the
    // message names console 7.
    Dispatch(COPPC_ENABLE_DISABLE, {0, 7, 10, 0, 1});
    EXPECT_EQ(enableDisable->IsChannelEnabled(kThisConsole, 10), 0);
    EXPECT_EQ(enableDisable->IsChannelEnabled(7, 10), 0);
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{10, RT_CHANNEL, CHAN_UPD_RESET, -1}}));
    EXPECT_EQ(windows.calls, (ConsoleStatusMsgsCalls{"channel all 10", "remove entries 10"}));
    EXPECT_EQ(frame.calls, (ConsoleStatusMsgsCalls{"tabs"}));

    // Enabled again at this console only: its emergencies come back.
    Clear();
    Dispatch(COPPC_ENABLE_DISABLE, {0, kThisConsole, 10, 1, 0});
    EXPECT_EQ(enableDisable->IsChannelEnabled(kThisConsole, 10), 1);
    EXPECT_EQ(windows.calls, (ConsoleStatusMsgsCalls{"channel 3 10", "restore 10"}));

    // Another console: the table and the dialog only.
    Clear();
    Dispatch(COPPC_ENABLE_DISABLE, {0, 7, 10, 1, 0});
    EXPECT_EQ(windows.calls, (ConsoleStatusMsgsCalls{"channel 7 10"}));
    EXPECT_TRUE(views.calls.empty());

    // Not shown anywhere: reset without touching the activity log.
    channel->m_nViewCount = 0;
    Clear();
    Dispatch(COPPC_ENABLE_DISABLE, {0, kThisConsole, 10, 0, 0});
    EXPECT_EQ(windows.calls, (ConsoleStatusMsgsCalls{"channel 3 10"}));
    EXPECT_EQ(frame.calls, (ConsoleStatusMsgsCalls{"tabs"}));
}

TEST_F(ConsoleStatusMsgTest, ThisConsoleDisabledOrEnabledAtTheLoginIsLoggedOut) {
    struct Case {
        int console, enabled;
        bool loginOpen;
        bool loggedOut;
    };
    // A logout follows when this console is disabled, and also when it is enabled while the login
    // dialog is open. Another console changes the table and its dialog entry but logs nobody out.
    const Case cases[] = {
        {kThisConsole, 0, false, true},
        {kThisConsole, 1, true, true},
        {kThisConsole, 1, false, false},
        {kThisConsole + 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.console << " " << c.enabled << " " << c.loginOpen);
        testsupport::RecordingLoginDialog login;
        // A null link stands for a closed dialog. Both objects live for one pass, so no case sees
        // the dialog of the one before.
        tavro::ScopedLink<console::LoginDialogLink> open(c.loginOpen ? &login : nullptr);
        Clear();
        // With 1 as its first byte the message is about the console itself; the channel byte is
        // left at 0.
        Dispatch(COPPC_ENABLE_DISABLE, {1, c.console, 0, c.enabled, 0});
        EXPECT_EQ(enableDisable->IsConsoleEnabled(c.console), c.enabled);
        EXPECT_EQ(frame.calls, (c.loggedOut ? ConsoleStatusMsgsCalls{"close menus", "force logout 1 0"}
                                            : ConsoleStatusMsgsCalls{}));
        EXPECT_EQ(windows.calls, (ConsoleStatusMsgsCalls{"console " + std::to_string(c.console)}));
    }
}

TEST_F(ConsoleStatusMsgTest, CurrentRacReachesTheOpenDialog) {
    Dispatch(COPPC_CURRENT_RAC, {130, 0x34, 0x12});
    Dispatch(COPPC_CURRENT_RAC, {2, 0x34, 0x12});
    // Just the second message arrives: 0x34 + 256 * 0x12 = 4660 for number 2. The one for 130 is
    // dropped.
    EXPECT_EQ(windows.calls, (ConsoleStatusMsgsCalls{"rac 2 4660"}));
    Close<console::EnterRacDlgLink>();
    Dispatch(COPPC_CURRENT_RAC, {2, 0x34, 0x12});
    EXPECT_EQ(windows.calls.size(), 1u);
}

TEST_F(ConsoleStatusMsgTest, LinkStatusGoesToTheSystemSheet) {
    QByteArray t1 = Bytes({15, 7});
    for (int i = 0; i < 9; ++i)
        t1 += Bytes({i + 1, i == 8 ? 1 : 0});
    Dispatch(COPPC_T1_STATUS, t1);
    // Link 15 is passed on and link 16 is not, so the sheet gets one T1 call. For T3, link 1 is
    // passed on and link 2 is not.
    t1[0] = 16;
    Dispatch(COPPC_T1_STATUS, t1);
    QByteArray t3 = Bytes({1, 4});
    for (int i = 0; i < 10; ++i)
        t3 += Bytes({0, i});
    Dispatch(COPPC_T3_STATUS, t3);
    t3[0] = 2;
    Dispatch(COPPC_T3_STATUS, t3);
    Dispatch(COPPC_T3_STATUS, t3.left(21));
    EXPECT_EQ(windows.calls, (ConsoleStatusMsgsCalls{"t1 15 0 1 2 3 4 5 6 7 8 265",
                                                     "t3 1 4 0 256 512 768 1024 1280 1536 1792 2048 2304"}));
}

TEST_F(ConsoleStatusMsgTest, SenseStateSkipsUnchangedIndicators) {
    // Twenty bytes make a complete T1 message. Clear then removes the call it causes, so the
    // checks below see the sense inputs alone.
    Dispatch(COPPC_T1_STATUS, QByteArray(20, '\0'));  // sheet open
    Clear();
    Dispatch(CABPC_SENSE_STATE, {255, 255, 255, 255, 255, 255, 255, 255});
    EXPECT_TRUE(windows.calls.empty());
    // The position of a byte is the number of the indicator, and 255 means no change. Bytes 0, 2
    // and 7 therefore give three calls, and the 0 in the last one is a real state that must be
    // passed on.
    Dispatch(CABPC_SENSE_STATE, {1, 255, 2, 255, 255, 255, 255, 0});
    EXPECT_EQ(windows.calls, (ConsoleStatusMsgsCalls{"sense 0 1", "sense 2 2", "sense 7 0"}));
    Close<console::SystemPrefsLink>();
    Clear();
    Dispatch(CABPC_SENSE_STATE, {1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_TRUE(windows.calls.empty());
}

}  // namespace
