// Incoming radio calls made by the demo dialog's simulator operation, checked
// through the messages the console receives: received audio, channel status,
// caller-ID (type 67), activity-log (type 66 and 90) and Trevi (type 89) reports,
// and the unit calls acknowledged and cleared by the dispatcher (type 58).

#include "tests/simulator/sim_switch_fixture.h"

#include "simulator/channel_calls.h"
#include "simulator/sound_table.h"
#include "simulator/trevi_calls.h"

#include "console/actlog_event.h"
#include "console/bitset_msgs.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg_types.h"

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;
using simtest::Replies;
using testsupport::DispatchedMsg;
using testsupport::SimulatorHarness;

namespace {

constexpr int kTone = 2;                // conventional tone channel
constexpr int kTreviNoTalkgroup = 54;   // Trevi, decimal unit IDs, no talkgroup
constexpr int kTreviOneTalkgroup = 55;  // Trevi, decimal unit IDs, one talkgroup
constexpr int kHidden = 9;              // never shown on this console

// Offsets into the nine-byte status payload, indices 0 to 8: the call state is the last byte, the
// receive flag the third.
constexpr int kStatusCallState = 8;
constexpr int kStatusReceive = 2;

// The length test tells a full status from the shorter channel reports. It also comes before the
// read of the first byte, so an empty payload is never indexed.
bool IsStatus(const DispatchedMsg& m) {
    return m.type == COPPC_CHANNEL && m.payload.size() == 9 && m.payload.at(0) == CHAN_STAT_ACTIVITY;
}

// The call reports and the status replies, in order, without the follow-ups.
Replies CallReports(const Replies& replies) {
    Replies out;
    for (const DispatchedMsg& m : replies) {
        // Channel messages that are no status, such as the volume, are dropped here. What passes
        // keeps its order of arrival, so the tests can compare by index.
        if (m.type == COPPC_ACT_LOG_CALL_DETECT || m.type == COPPC_ACT_LOG_CALLER_ID_DETECT ||
            m.type == COPPC_ACTIVITY_LOG || m.type == COPPC_TREVI || IsStatus(m))
            out.push_back(m);
    }
    return out;
}

// Builds the 17 bytes of a type 67 report. Unit and call number are two bytes each, high byte
// first: unit 0x12AB gives 0x12, 0xAB at offsets 6 and 7, and call number 1 gives 0, 1 at offsets
// 9 and 10.
QByteArray CallerId(int channel, int kind, int unit, int number) {
    return ByteList({channel, kind, 0, 0x30, 0, 0, unit >> 8, unit & 0xFF, 1, number >> 8, number & 0xFF, 0,
                     0, 0, 0, 0, 0});
}

// Builds a type 90 entry: 11 leading bytes, the 12-byte unit and 3 closing bytes make 26. A number
// of 0 or more sets the first byte to 1 and adds two bytes, which makes 28; the default of -1
// leaves both out. The event stands at offset 3 and the origin at offset 23, where other tests
// read them.
QByteArray TreviEntry(int channel, int event, const QByteArray& unit, int origin, int kind6, int talkgroup,
                      int number = -1) {
    QByteArray out = ByteList({number >= 0 ? 1 : 0, 0, channel, event, 255, 255, 255, 255, 255, 255, 0});
    out.append(unit);
    out.append(ByteList({origin, kind6, talkgroup}));
    if (number >= 0)
        out.append(ByteList({number >> 8, number & 0xFF}));
    return out;
}

// The unit field is 12 bytes, zero but for the value at index 4. Only one byte is written, so the
// helper fits values up to 255.
QByteArray DecimalUnit(int value) {
    QByteArray unit(12, '\0');
    unit[4] = static_cast<char>(value);
    return unit;
}

// Every test starts with the three channels on the console, because the simulator ignores calls on
// a channel that is not shown. kHidden is left out here for the test of that rule.
struct ChannelCalls : simtest::SwitchFixture {
    void SetUp() override { ShowOnConsole({kTone, kTreviNoTalkgroup, kTreviOneTalkgroup}); }
    // A start of 1 begins the call and 0 releases it. The simulator takes that flag before the
    // call type, so the arguments change places here.
    void Call(int channel, int type, const QString& unit, int start = 1) {
        Sim().SimulateChannelCall(channel, start, type, unit);
    }
    // A sound that is not found counts as not looping, so the tests can check for a stopped tone
    // without a null check of their own.
    bool Looping(int id) const {
        const RecordedBuffer* b = PlayingSound(id);
        return b && b->looping;
    }
};

TEST_F(ChannelCalls, AnEmergencyIsPendingUntilAcknowledgedAndThenCleared) {
    // The unit on a tone channel is read as four hexadecimal digits in either case, so "12aB" has
    // to come out as 0x12AB.
    Call(kTone, kChannelCallEmergency, QStringLiteral("12aB"));
    const Replies emergency = CallReports(Take());
    ASSERT_EQ(emergency.size(), 2u);
    EXPECT_TRUE(IsStatus(emergency[0]));
    EXPECT_EQ(emergency[0].payload.at(kStatusCallState), kEmergencyPending);
    // Kind 5 reports the new emergency. The first one on the channel is given number 1, and the
    // dispatcher's messages below refer to it by that number.
    EXPECT_EQ(emergency[1], (DispatchedMsg{COPPC_ACT_LOG_CALLER_ID_DETECT, CallerId(kTone, 5, 0x12AB, 1)}));
    EXPECT_TRUE(Looping(kWaveEmergency));
    EXPECT_FALSE(Looping(kWaveCallReceived));  // no received audio

    // A pending call cannot be cleared.
    Send(PCCOP_EMERGENCY_ACO, ByteList({kTone, 0, 1, 1}));
    // The payload is channel, call number in two bytes, then the action: 0 acknowledges and 1
    // clears. The refused clear still brings one report, so the unchanged state is what proves the
    // refusal.
    EXPECT_TRUE(CallReports(Take()).size() == 1u);
    EXPECT_EQ(Sim().GetChannel(kTone)->m_callState, kEmergencyPending);

    Send(PCCOP_EMERGENCY_ACO, ByteList({kTone, 0, 1, 0}));
    Replies acked = CallReports(Take());
    ASSERT_EQ(acked.size(), 2u);
    // Here the caller-ID entry (kind 4) comes before the status, while a new emergency sends its
    // status first. A change to that order breaks the indices in this test.
    EXPECT_EQ(acked[0], (DispatchedMsg{COPPC_ACT_LOG_CALLER_ID_DETECT, CallerId(kTone, 4, 0x12AB, 1)}));
    EXPECT_EQ(acked[1].payload.at(kStatusCallState), kUnitCallsAcked);
    // The emergency tone ends with the acknowledgement and does not wait for the clear.
    EXPECT_FALSE(Looping(kWaveEmergency));

    Send(PCCOP_EMERGENCY_ACO, ByteList({kTone, 0, 1, 1}));
    Replies cleared = CallReports(Take());
    ASSERT_EQ(cleared.size(), 2u);
    // Kind 14 reports the clear, with the same unit and number as the emergency it ends. The
    // status after it shows no unit call left.
    EXPECT_EQ(cleared[0], (DispatchedMsg{COPPC_ACT_LOG_CALLER_ID_DETECT, CallerId(kTone, 14, 0x12AB, 1)}));
    EXPECT_EQ(cleared[1].payload.at(kStatusCallState), kNoUnitCall);

    // The next emergency gets the next number.
    Call(kTone, kChannelCallEmergency, QStringLiteral("0001"));
    // The channel has no calls left at this point, yet the number is 2: clearing a call does not
    // free its number for the next one.
    EXPECT_EQ(CallReports(Take()).back().payload, CallerId(kTone, 5, 1, 2));
}

TEST_F(ChannelCalls, APttIdOpensTheAudioAndReportsTheUnit) {
    Call(kTone, kChannelCallPttId, QStringLiteral("00ff"));
    const Replies replies = CallReports(Take());
    ASSERT_EQ(replies.size(), 3u);
    // The order is status, audio detect, then caller ID. The call number in the caller-ID report
    // is 0, as a PTT ID takes no number the way an emergency does.
    EXPECT_EQ(replies[0].payload.at(kStatusReceive), 1);
    EXPECT_EQ(replies[1], (DispatchedMsg{COPPC_ACT_LOG_CALL_DETECT, ByteList({kTone, 1})}));
    EXPECT_EQ(replies[2], (DispatchedMsg{COPPC_ACT_LOG_CALLER_ID_DETECT, CallerId(kTone, 2, 0xFF, 0)}));
    EXPECT_TRUE(Looping(kWaveCallReceived));

    // The release sends the receive flag and the detect report with 0 but no second caller-ID
    // entry, even though the unit is passed again.
    Call(kTone, kChannelCallPttId, QStringLiteral("00ff"), 0);
    const Replies released = CallReports(Take());
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[0].payload.at(kStatusReceive), 0);
    EXPECT_EQ(released[1], (DispatchedMsg{COPPC_ACT_LOG_CALL_DETECT, ByteList({kTone, 0})}));
    EXPECT_FALSE(Looping(kWaveCallReceived));
}

TEST_F(ChannelCalls, TheOtherCallTypesReportTheirKindWithoutAudio) {
    struct Case {
        int type;
        int kind;
        const char* unit;
        int unitValue;
    };
    // The unit must be exactly four digits. "12345" has five, so it is reported as unit 0, and the
    // call itself still goes through.
    const Case cases[] = {
        {kChannelCallAlert, ACT_LOG_CALL_ALERT, "abcd", 0xABCD},
        {kChannelCallMessage, ACT_LOG_MESSAGE, "0010", 0x10},
        {kChannelCallStatus, ACT_LOG_STATUS, "12345", 0},  // not four digits: unit 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Sim().SimulateChannelCall(kTone, 1, c.type, QString::fromLatin1(c.unit));
        Replies replies = CallReports(Take());
        // A single report means neither a status nor a type 66 message came with it, which is how
        // the test shows that no audio was opened.
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].payload, CallerId(kTone, c.kind, c.unitValue, 0));
    }
    // The count covers the whole loop: three calls together play the start sound once.
    EXPECT_EQ(TimesPlayed(kWaveCallStart), 1);
}

TEST_F(ChannelCalls, ChannelsNotShownIgnoreTheCall) {
    Call(kHidden, kChannelCallEmergency, QStringLiteral("0001"));
    // The reply list is taken unfiltered, so not even a follow-up may be sent for a hidden
    // channel. The state is checked as well, since a call could be recorded without any message.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Sim().GetChannel(kHidden)->m_callState, kNoUnitCall);
}

TEST_F(ChannelCalls, ATreviRegularCallWithoutTalkgroupsIsAPrivateCall) {
    Call(kTreviNoTalkgroup, kChannelCallRegular, QStringLiteral("7"));
    const Replies replies = CallReports(Take());
    // The unit "7" is decimal on this channel and lands as the value 7 in the 12-byte field, not
    // as four hexadecimal digits.
    const QByteArray unit = DecimalUnit(7);
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0].payload.at(kStatusReceive), 1);  // no type 66 on Trevi channels
    // The private call opens with event 31, then the type 89 report makes it the active call (last
    // byte 2), then event 32 reports the talking unit. A talkgroup byte of 255 stands for none.
    EXPECT_EQ(replies[1],
              (DispatchedMsg{COPPC_ACTIVITY_LOG, TreviEntry(kTreviNoTalkgroup, 31, unit, 1, 0, 255)}));
    EXPECT_EQ(replies[2], (DispatchedMsg{COPPC_TREVI, ByteList({0, 3, kTreviNoTalkgroup, 0, 0, 2})}));
    EXPECT_EQ(replies[3],
              (DispatchedMsg{COPPC_ACTIVITY_LOG, TreviEntry(kTreviNoTalkgroup, 32, unit, 1, 0, 255)}));
    // The record takes the active call from the type 89 report above, so both have to show 2.
    EXPECT_EQ(SimulatorHarness::channelRecord(kTreviNoTalkgroup)->GetCurrentInterfaceValue(), 2);

    // A second call continues the private call; the release ends it.
    Call(kTreviNoTalkgroup, kChannelCallPttId, QStringLiteral("7"));
    const Replies again = CallReports(Take());
    // Only the status and event 32 come this time. Event 31 and the type 89 report are left out
    // because the private call is already active.
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].payload.at(3), 32);
    Call(kTreviNoTalkgroup, kChannelCallPttId, QString(), 0);
    const Replies released = CallReports(Take());
    ASSERT_EQ(released.size(), 4u);
    // The release does bring a type 66 report, in second place, although the start of the call
    // brought none.
    EXPECT_EQ(released[1].type, COPPC_ACT_LOG_CALL_DETECT);
    // The end names the interface's private ID "1".
    EXPECT_EQ(released[2], (DispatchedMsg{COPPC_ACTIVITY_LOG,
                                          TreviEntry(kTreviNoTalkgroup, 33, DecimalUnit(1), 0, 0, 85)}));
    // The final 0 takes the active call away again, which mirrors the 2 sent when the call began.
    EXPECT_EQ(released[3], (DispatchedMsg{COPPC_TREVI, ByteList({0, 3, kTreviNoTalkgroup, 0, 0, 0})}));
}

TEST_F(ChannelCalls, ATreviEmergencyStartsAnEmergencyGroupCall) {
    Call(kTreviOneTalkgroup, kChannelCallEmergency, QStringLiteral("42"));
    Replies replies = CallReports(Take());
    // Status messages are left out, so the indices below count only the log entries and the type
    // 89 report between them.
    Replies entries;
    for (const auto& m : replies)
        if (m.type == COPPC_ACTIVITY_LOG || m.type == COPPC_TREVI)
            entries.push_back(m);
    const QByteArray unit = DecimalUnit(42);
    // The talkgroup is read from the record instead of being written as a number here, so the
    // expected entries follow whatever the profile selects.
    const int tg = SimulatorHarness::channelRecord(kTreviOneTalkgroup)->GetTreviTalkgroup();
    ASSERT_EQ(entries.size(), 5u);
    // The order matters: group call start (28), emergency with its number (38), active call set to
    // 1 by type 89, then 39 with the number and 41 without. Only the last entry has origin 1.
    EXPECT_EQ(entries[0].payload, TreviEntry(kTreviOneTalkgroup, 28, unit, 0, 0, tg));
    EXPECT_EQ(entries[1].payload, TreviEntry(kTreviOneTalkgroup, 38, unit, 0, 0, tg, 1));
    EXPECT_EQ(entries[2].payload, ByteList({0, 3, kTreviOneTalkgroup, 0, 0, 1}));
    EXPECT_EQ(entries[3].payload, TreviEntry(kTreviOneTalkgroup, 39, unit, 0, 0, tg, 1));
    EXPECT_EQ(entries[4].payload, TreviEntry(kTreviOneTalkgroup, 41, unit, 1, 0, tg));
    EXPECT_EQ(Sim().GetChannel(kTreviOneTalkgroup)->m_callState, kEmergencyPending);

    // The dispatcher's acknowledgement and clear: form-1 entries without a talkgroup.
    Send(PCCOP_EMERGENCY_ACO, ByteList({kTreviOneTalkgroup, 0, 1, 0}));
    Send(PCCOP_EMERGENCY_ACO, ByteList({kTreviOneTalkgroup, 0, 1, 1}));
    // Both commands are sent before the replies are taken, so one list holds the two log entries
    // in the order of the commands.
    const Replies acks = Take();
    std::vector<QByteArray> logs;
    for (const auto& m : acks)
        if (m.type == COPPC_ACTIVITY_LOG)
            logs.push_back(m.payload);
    ASSERT_EQ(logs.size(), 2u);
    // Events 4 and 14 are the values that a tone channel reports as kinds for acknowledge and
    // clear. Each entry carries call number 1.
    EXPECT_EQ(logs[0], TreviEntry(kTreviOneTalkgroup, 4, unit, 0, 0, 255, 1));
    EXPECT_EQ(logs[1], TreviEntry(kTreviOneTalkgroup, 14, unit, 0, 0, 255, 1));
}

TEST_F(ChannelCalls, ReportsHaveTheirFixedLengths) {
    // Each call type is started, released, acknowledged and cleared on each of the three channels.
    // The dispatcher's messages also go out after calls that are no emergency, so these paths are
    // run too.
    for (int type = 0; type <= 5; ++type) {
        for (int channel : {kTone, kTreviNoTalkgroup, kTreviOneTalkgroup}) {
            Call(channel, type, channel == kTone ? QStringLiteral("0002") : QStringLiteral("3"));
            Call(channel, type, QString(), 0);
            Send(PCCOP_EMERGENCY_ACO, ByteList({channel, 0, 1, 0}));
            Send(PCCOP_EMERGENCY_ACO, ByteList({channel, 0, 1, 1}));
        }
    }
    for (const DispatchedMsg& m : Take()) {
        if (m.type == COPPC_ACT_LOG_CALLER_ID_DETECT) {
            EXPECT_EQ(m.payload.size(), 17);
        }
        if (m.type == COPPC_ACTIVITY_LOG) {
            // A first byte of 1 says that a call number follows, and its two bytes are the
            // difference between 26 and 28.
            EXPECT_EQ(m.payload.size(), m.payload.at(0) == 1 ? 28 : 26);
        }
    }
}

TEST_F(ChannelCalls, AnEmergencyHoldsTheEmergencyVolumeUntilCleared) {
    // The emergency volume is a global that outlives the fixture, so its value is kept here and
    // put back at the end for the tests that follow.
    const std::uint32_t saved = g_EmergChanVolume;
    g_EmergChanVolume = 12;
    // Gives the last volume reported in the list, or -1 when there was none. A missing report can
    // therefore not pass for a correct level.
    auto volume = [](const Replies& replies) {
        int level = -1;
        for (const auto& m : replies)
            if (m.type == COPPC_CHANNEL && m.payload.at(0) == CHAN_STAT_VOLUME)
                level = m.payload.at(2);
        return level;
    };
    const int before = Sim().GetChannel(kTone)->m_volumeLevel;
    // With a normal volume of 12 the change to the emergency volume and back would be invisible,
    // and the checks below would prove nothing.
    ASSERT_NE(before, 12);
    Call(kTone, kChannelCallEmergency, QStringLiteral("0001"));
    EXPECT_EQ(volume(Take()), 12);
    Send(PCCOP_EMERGENCY_ACO, ByteList({kTone, 0, 1, 0}));
    Send(PCCOP_EMERGENCY_ACO, ByteList({kTone, 0, 1, 1}));
    // The replies to acknowledge and clear are taken together and the last volume counts, so this
    // shows the level after the clear only.
    EXPECT_EQ(volume(Take()), before);
    g_EmergChanVolume = saved;
}

// This console's own transmissions on a Trevi channel, by the selected call mode.
TEST_F(ChannelCalls, TheConsolesTransmissionsOnATreviChannelAreReported) {
    struct Case {
        int mode;
        std::vector<int> startEvents;  // event, origin
        int activeCall;
        std::vector<int> endEvents;
    };
    // The start events are pairs of event and origin: mode 1 gives 28 with origin 0, then 29 with
    // origin 2. Mode 3, the call alert, writes no entry at its end, so its list is empty.
    const Case cases[] = {
        {1, {28, 0, 29, 2}, 1, {30, 0}},
        {2, {31, 1, 32, 2}, 2, {33, 0}},
        {3, {34, 2, 35, 1}, 3, {}},
    };
    // Offset 23 is the origin: 11 leading bytes and the 12-byte unit come before it.
    auto events = [](const Replies& replies) {
        std::vector<int> out;
        for (const auto& m : replies)
            if (m.type == COPPC_ACTIVITY_LOG)
                out.insert(out.end(), {m.payload.at(3), m.payload.at(23)});
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Selects the call mode in the fifth byte. The replies to this are thrown away so that the
        // next list holds only those of the transmission.
        Send(PCCOP_CHANNEL_FEATURE, ByteList({0, 2, kTreviOneTalkgroup, 0, c.mode, 0}));
        Take();
        Send(PCCOP_CHANNEL_COMMAND, ByteList({0, kTreviOneTalkgroup, 1}));
        const Replies start = Take();
        EXPECT_EQ(events(start), c.startEvents);
        EXPECT_EQ(SimulatorHarness::channelRecord(kTreviOneTalkgroup)->GetCurrentInterfaceValue(),
                  c.activeCall);
        Send(PCCOP_CHANNEL_COMMAND, ByteList({0, kTreviOneTalkgroup, 0}));
        const Replies end = Take();
        EXPECT_EQ(events(end), c.endEvents);
        // The active call is set back to 0 as the very last message, also in mode 3, which has no
        // end entry.
        EXPECT_EQ(end.back(), (DispatchedMsg{COPPC_TREVI, ByteList({0, 3, kTreviOneTalkgroup, 0, 0, 0})}));
        if (c.mode == 3) {
            // The call alert is answered as successful and the call mode goes back.
            EXPECT_NE(std::find(start.begin(), start.end(),
                                DispatchedMsg{COPPC_TREVI, ByteList({0, 7, kTreviOneTalkgroup, 0, 0, 76})}),
                      start.end());
            EXPECT_EQ(SimulatorHarness::channelRecord(kTreviOneTalkgroup)->GetTreviCallMode(), 1);
        }
    }
}

TEST_F(ChannelCalls, AChannelTakenOffTheConsoleLosesItsLatestUnitCallToo) {
    // Two emergencies are needed: with only one, code that removes a single call from the list
    // would pass as well.
    Call(kTone, kChannelCallEmergency, QStringLiteral("0001"));
    Call(kTone, kChannelCallEmergency, QStringLiteral("0002"));
    ASSERT_TRUE(Looping(kWaveEmergency));
    // Taking the view count to 0 changes only the record. The bitset message sent next tells the
    // simulator, which then drops the calls without an acknowledgement.
    SimulatorHarness::channelRecord(kTone)->m_nViewCount = 0;
    PcCopChannelBitsetMsg().Send();
    EXPECT_TRUE(Sim().GetChannel(kTone)->m_unitCalls.empty());
    EXPECT_EQ(Sim().GetChannel(kTone)->m_callState, kNoUnitCall);
    EXPECT_FALSE(Looping(kWaveEmergency));
}

}  // namespace
