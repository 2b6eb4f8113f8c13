// The simulated speed dial and the marker-tone reminder, driven through the
// console's messages on the fake clock.

#include "tests/simulator/sim_switch_fixture.h"

#include "console/channel_object_dbase.h"
#include "simulator/marker_tone_reminder.h"
#include "simulator/simulator_timers.h"
#include "simulator/sound_table.h"

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;
using simtest::Replies;
using testsupport::DispatchedMsg;
using testsupport::SimulatorHarness;

namespace {

// The expected message is the line number, the whole text dialled so far and a closing zero byte.
// Digits(0, "12") gives 0, '1', '2', 0. Appending a C string leaves out its terminator, so that
// byte is added separately.
DispatchedMsg Digits(int line, const char* text) {
    QByteArray payload = ByteList({line});
    payload.append(text);
    payload.append('\0');
    return {COPPC_PHONE_DIALED_DIGITS, payload};
}
// The result code is the second byte. The tests below expect 0 for a finished dial, 1 for a line
// not shown, 2 for no connected line, 3 for a pool with no free line, and 4 for a short request or
// a dial cut off.
DispatchedMsg Result(int result) {
    return {COPPC_SPEED_DIAL, ByteList({0, result})};
}

struct SpeedDial : simtest::SwitchFixture {
    void SetUp() override { ShowOnConsole({}, {0, 1, 2}); }
    // The replies to connecting are taken and dropped, so a test sees only what follows.
    void Connect(int line) {
        Send(PCCOP_TELEPHONE, ByteList({0, 0, line, 0}));
        Take();
    }
    // The demo dialog's Hangup on the line.
    void FarEndHangsUp(int line) { Sim().SimulatePhoneCall(line, 0, 0); }
    // Keeps the order in which the two message types arrived. The other messages in the batch are
    // taken too and are gone afterwards, so a test that needs them must call Take() itself.
    Replies DigitsAndResults() {
        Replies out;
        for (const DispatchedMsg& m : Take()) {
            if (m.type == COPPC_PHONE_DIALED_DIGITS || m.type == COPPC_SPEED_DIAL)
                out.push_back(m);
        }
        return out;
    }
};

TEST_F(SpeedDial, DigitsAreDialledOneAfterAnotherOnTheConnectedLine) {
    Connect(0);
    // The payload is the mode, a line or pool, the digit count and then the digits, two to a byte
    // with the high half first: 0x12 dials 1, then 2.
    Send(PCCOP_SPEED_DIAL, ByteList({0, 0, 2, 0x12}));
    EXPECT_EQ(DigitsAndResults(), (Replies{Digits(0, "1")}));
    EXPECT_EQ(Playing(), std::vector<int>{DtmfWaveId(1)});
    // Each digit takes 200 ms, tone and gap together. The second starts at 200 ms, and the result
    // comes only at 400 ms, after the last gap.
    Clock().advance(200);
    EXPECT_EQ(DigitsAndResults(), (Replies{Digits(0, "12")}));
    Clock().advance(200);
    EXPECT_EQ(DigitsAndResults(), (Replies{Result(0)}));
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SpeedDial, ReleasingTheLineMidDialStopsIt) {
    Connect(0);
    Send(PCCOP_SPEED_DIAL, ByteList({0, 0, 4, 0x12, 0x34}));
    // At 200 ms the second of the four digits has begun, so two are still waiting when the line is
    // released.
    Clock().advance(200);
    Take();
    Send(PCCOP_RELEASE);
    // The failure result comes first, then the empty text that clears the line's digits.
    EXPECT_EQ(DigitsAndResults(), (Replies{Result(4), Digits(0, "")}));
    Clock().advance(2000);
    EXPECT_TRUE(DigitsAndResults().empty());
}

TEST_F(SpeedDial, ALineThatGoesWhileTheLastDigitSoundsStillGetsItsAnswer) {
    // The console waits for the answer before it dials again: the last digit's
    // tone and gap belong to the dialling as much as the digits still to come.
    const struct {
        const char* what;
        int afterMs;  // the last digit starts at 200 ms; its gap ends at 400 ms
        // The lambdas capture nothing, so they convert to plain function pointers, and the fixture
        // is handed in as an argument.
        void (*release)(SpeedDial&);
    } cases[] = {
        {"the operator releases during the tone", 250, [](SpeedDial&) { Send(PCCOP_RELEASE); }},
        {"the far end hangs up during the gap", 380, [](SpeedDial& t) { t.FarEndHangsUp(0); }},
        {"a flash during the tone", 300, [](SpeedDial&) { Send(PCCOP_FLASH); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(0);
        Send(PCCOP_SPEED_DIAL, ByteList({0, 0, 2, 0x12}));
        Clock().advance(c.afterMs);
        Take();
        c.release(*this);
        const Replies replies = DigitsAndResults();
        // The answer is counted, not the whole list compared, because the three endings need not
        // send the same digit messages. What matters is exactly one failure result.
        EXPECT_EQ(std::count(replies.begin(), replies.end(), Result(4)), 1);
        EXPECT_TRUE(Sim().m_dtmfPlayer.IsIdle());
        Clock().advance(2000);
        EXPECT_TRUE(DigitsAndResults().empty()) << "no second answer";
        Send(PCCOP_RELEASE);
        Take();
    }
}

TEST_F(SpeedDial, RequestsThatCannotDialAnswerWhy) {
    // An empty reply list is an expectation too: the last two requests must be dropped without any
    // answer.
    const struct {
        const char* what;
        QByteArray payload;
        Replies replies;
    } cases[] = {
        {"three bytes", ByteList({0, 0, 1}), {Result(4)}},
        {"mode 0 without a connected line", ByteList({0, 0, 1, 0x10}), {Result(2)}},
        {"mode 1 on a line not shown here", ByteList({1, 9, 1, 0x10}), {Result(1)}},
        {"mode 2 on a pool without a free line", ByteList({2, 15, 1, 0x10}), {Result(3)}},
        {"mode 2 above pool 15 without a line", ByteList({2, 16, 1, 0x10}), {}},
        {"mode 3 without a line", ByteList({3, 1, 0x10, 0}), {}},
    };
    // Every line of pool 15 is busy or hidden: lines 0-2 are connected or held.
    Connect(0);
    Connect(1);
    Connect(2);
    // The hold leaves no line in use. The cases for modes 0 and 3 depend on that.
    Send(PCCOP_HOLD);
    Take();
    for (const auto& c : cases) {
        Send(PCCOP_SPEED_DIAL, c.payload);
        EXPECT_EQ(DigitsAndResults(), c.replies) << c.what;
    }
}

TEST_F(SpeedDial, ModesOneAndTwoTakeAFreeLine) {
    // Mode 1 names the line itself, here 2. With a count of 1 only the high half of 0x70 is
    // dialled, the digit 7.
    Send(PCCOP_SPEED_DIAL, ByteList({1, 2, 1, 0x70}));
    Replies replies = Take();
    EXPECT_NE(std::find(replies.begin(), replies.end(),
                        DispatchedMsg{COPPC_TELEPHONE_STATUS, ByteList({2, 3, 0, 0, 0})}),
              replies.end())
        << "line 2 is answered first";
    EXPECT_EQ(Sim().m_lineInUse, 2);
    Clock().advance(400);
    EXPECT_EQ(DigitsAndResults(), (Replies{Result(0)}));

    Send(PCCOP_RELEASE);
    Take();
    Send(PCCOP_SPEED_DIAL, ByteList({2, 0, 1, 0x90}));
    EXPECT_EQ(Sim().m_lineInUse, 0) << "the first free line of pool 0";
    EXPECT_EQ(DigitsAndResults().front(), Digits(0, "9"));

    // Mode 3 dials on the line in use, the count in byte 1.
    Clock().advance(400);
    Take();
    Send(PCCOP_SPEED_DIAL, ByteList({3, 2, 0xAB, 0}));
    Clock().advance(400);
    EXPECT_EQ(DigitsAndResults(), (Replies{Digits(0, "9*"), Digits(0, "9*#"), Result(0)}));
}

// ---- Marker-tone reminder

struct Reminder : simtest::SwitchFixture {
    void SetUp() override { ShowOnConsole({2, 5, 53}); }
    // The same command sets the flag and takes it away, so calling this twice for a channel leaves
    // it unflagged.
    void ToggleMarker(int channel) {
        Send(PCCOP_CHANNEL_COMMAND, ByteList({21, channel}));
        Take();
    }
    // A running total of plays, not the beep sounding now. Tests that begin after earlier beeps
    // compare it with a value read beforehand.
    int Beeps() const { return TimesPlayed(kWaveReminderBeep); }
    Channel& Ch(int n) { return *Sim().GetChannel(n); }
};

TEST_F(Reminder, BeepsEveryTenSecondsForHalfASecond) {
    ToggleMarker(5);
    EXPECT_EQ(Sim().m_reminder->Count(), 1);
    // Stopping one millisecond short and then adding it pins the moment of the first beep exactly.
    // The pause below is measured in the same way.
    Clock().advance(kChannelReminderFirstMs - 1);
    EXPECT_EQ(Beeps(), 0);
    Clock().advance(1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Ch(5).m_transmitState, kTransmitting);
    Clock().advance(kChannelReminderBeepMs);
    EXPECT_EQ(Ch(5).m_transmitState, kNotTransmitting);
    Clock().advance(kChannelReminderPauseMs - 1);
    EXPECT_EQ(Beeps(), 1);
    Clock().advance(1);
    EXPECT_EQ(Beeps(), 2);

    // Taking the flag during a beep ends it at once; the last flag stops the reminder.
    ToggleMarker(5);
    EXPECT_EQ(Ch(5).m_transmitState, kNotTransmitting);
    EXPECT_FALSE(Sim().IsTimerActive(kChannelReminderTimerId));
    Clock().advance(60000);
    EXPECT_EQ(Beeps(), 2);
}

TEST_F(Reminder, AChannelFlaggedDuringTransmissionBeepsAfterItEnds) {
    Send(PCCOP_CHANNEL_COMMAND, ByteList({0, 2, 1}));
    ToggleMarker(5);
    Clock().advance(kChannelReminderFirstMs);
    EXPECT_EQ(Beeps(), 0);
    Clock().advance(2000);
    Send(PCCOP_CHANNEL_COMMAND, ByteList({0, 2, 0}));
    // The delay that ran out during the transmission gave no beep, and the next one runs from that
    // moment, not from the end of the transmission. The 2000 ms already gone are therefore
    // subtracted.
    Clock().advance(kChannelReminderFirstMs - 2000 - 1);
    EXPECT_EQ(Beeps(), 0);
    Clock().advance(1);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(Reminder, ATreviChannelBeepsInGroupCallMode) {
    ChannelInterfaceData& data = *SimulatorHarness::channelRecord(53)->GetCurrentInterface();
    // Channel 53 is configured without talkgroups and so starts in mode 2. Any other start would
    // make the switch to mode 1 below prove nothing.
    ASSERT_EQ(data.m_nCallMode, 2);
    ToggleMarker(53);
    Clock().advance(kChannelReminderFirstMs);
    EXPECT_EQ(data.m_nCallMode, 1);
    // The beep exchanges the current and the saved mode, and its end exchanges them back: 2 and 1
    // become 1 and 2, then 2 and 1 again.
    EXPECT_EQ(Ch(53).m_savedCallMode, 2);
    Clock().advance(kChannelReminderBeepMs);
    EXPECT_EQ(data.m_nCallMode, 2);
    EXPECT_EQ(Ch(53).m_savedCallMode, 1);
}

// A new login replaces the simulator: its reminder starts with no flag, no count
// and no beep, whatever the old one was doing.
TEST_F(Reminder, TheEndOfTheSessionEndsTheBeepThatIsOnAndEveryFlag) {
    ToggleMarker(5);
    ToggleMarker(2);
    Clock().advance(kChannelReminderFirstMs);
    // The session must end in the middle of a beep, or the checks that the channels are unkeyed
    // would pass without testing anything.
    ASSERT_TRUE(Sim().m_reminder->BeepOn());
    ASSERT_EQ(Ch(5).m_transmitState, kTransmitting);

    Sim().EndSessionActivity();
    EXPECT_EQ(Ch(5).m_transmitState, kNotTransmitting);
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
    EXPECT_EQ(Sim().m_reminder->Count(), 0);
    EXPECT_FALSE(Sim().IsTimerActive(kChannelReminderTimerId));
    const int before = Beeps();
    Clock().advance(60000);
    EXPECT_EQ(Beeps(), before);
    // No transmit request may stay counted after the beep is cut off, besides the state being back
    // to not transmitting.
    EXPECT_EQ(Ch(5).m_transmitRequests, 0);
}

TEST_F(Reminder, WhatTheSessionsEndUnkeysStartsNoEmergencyToneAtTheLoginWindow) {
    // An emergency waits on channel 2; the reminder's beep keys channel 5, or an
    // alert that was let go keys both until its 5 s are over.
    const struct {
        const char* what;
        bool alert;
    } cases[] = {{"a reminder beep on", false}, {"an alert stopping", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh simulator, since the previous one ended its session. The
        // channels have to be shown again after the rebuild.
        harness.Rebuild();
        ShowOnConsole({2, 5, 53});
        Sim().SimulateChannelCall(2, 1, 1, QStringLiteral("0001"));
        ASSERT_NE(PlayingSound(kWaveEmergency), nullptr);
        if (c.alert) {
            Send(PCCOP_CHANNEL_COMMAND, ByteList({2, 5}));
            Send(PCCOP_ALERT, ByteList({0, 1}));
            // The clock does not move after the alert is let go, so channel 5 is still keyed when
            // the session ends.
            Send(PCCOP_ALERT, ByteList({0, 0}));
        } else {
            ToggleMarker(5);
            Clock().advance(kChannelReminderFirstMs);
        }
        ASSERT_EQ(Ch(5).m_transmitState, kTransmitting);

        // Unkeying the channels must not let the waiting emergency on channel 2 sound again,
        // either at once or within the following minute.
        Sim().EndSessionActivity();
        EXPECT_EQ(PlayingSound(kWaveEmergency), nullptr);
        EXPECT_EQ(Ch(5).m_transmitState, kNotTransmitting);
        Clock().advance(60000);
        EXPECT_EQ(PlayingSound(kWaveEmergency), nullptr);
        EXPECT_TRUE(Playing().empty());
        EXPECT_EQ(Ch(5).m_transmitRequests, 0);
    }
}

TEST_F(Reminder, ALoginMidReminderStartsClean) {
    ToggleMarker(5);
    ToggleMarker(2);
    Clock().advance(kChannelReminderFirstMs);
    ASSERT_TRUE(Sim().m_reminder->BeepOn());

    // Here the session ends through the console's logout and a new simulator, not by a direct call
    // to EndSessionActivity().
    Send(PCCOP_LOGOUT);
    harness.Rebuild();
    ShowOnConsole({2, 5});
    EXPECT_EQ(Sim().m_reminder->Count(), 0);
    EXPECT_FALSE(Sim().m_reminder->BeepOn());
    // The total still includes the beep from before the logout, so later checks are relative to
    // this value and not to zero.
    const int before = Beeps();
    Clock().advance(60000);
    EXPECT_EQ(Beeps(), before) << "nothing flagged, nothing beeps";

    ToggleMarker(5);
    EXPECT_EQ(Sim().m_reminder->Count(), 1);
    Clock().advance(kChannelReminderFirstMs);
    EXPECT_EQ(Beeps(), before + 1);
    EXPECT_EQ(Ch(5).m_transmitState, kTransmitting);
    // Channel 2 was flagged only in the old session. If its flag had survived, this beep would key
    // it along with channel 5.
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
}

}  // namespace
