// Channel commands sent by the console through Msg::Send, answered by the
// simulator through Msg::Dispatch, and the channel record they change.

#include "tests/support/sim_harness.h"

#include "console/channel_object_dbase.h"
#include "console/msg_types.h"
#include "simulator/channel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using testsupport::ByteList;
using testsupport::DispatchedMsg;
using testsupport::SimulatorHarness;
using namespace TavroDemoCOPSimulator;

namespace {

// Wraps a channel reply whose first byte is its sub-code. Sub-codes are numbered apart from the
// commands: command 4 is answered by 3, but command 14 by 17.
DispatchedMsg Chan(std::initializer_list<int> bytes) {
    return {COPPC_CHANNEL, ByteList(bytes)};
}

constexpr int kChannelCommandsTone = 2;  // profile A: tone, two interfaces
constexpr int kDigital = 33;             // profile C: conventional digital
constexpr int kMobile = 47;              // profile D: one interface

// One row of the command table. The second command byte must be the channel, because the test
// looks up the record by it. The check may be null when the replies say enough.
struct CommandCase {
    const char* name;
    std::vector<int> command;
    std::vector<DispatchedMsg> replies;
    std::function<void(const ChannelObjectDbase&)> check;
};

// The test library finds this overload by the argument's type and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives write access to the current interface's data even through a const record. The pointer is
// used without a check, so the record must have a current interface.
ChannelInterfaceData& Data(const ChannelObjectDbase& rec) {
    return *rec.GetCurrentInterface();
}

// Turns a vector that is only known at run time into a payload. Each value is narrowed to one
// byte, so the table has to stay within 0 to 255.
QByteArray FromVector(const std::vector<int>& bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

class ChannelCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ChannelCommandTest, RepliesAndRecord) {
    // Each case gets a harness of its own. The toggling commands depend on it: they carry no
    // value, and their expected reply is the opposite of the starting state.
    SimulatorHarness h;
    const CommandCase& c = GetParam();
    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, FromVector(c.command));
    // The whole message list is compared, so an extra reply fails the case just as a missing one
    // does.
    EXPECT_EQ(h.spy.messages(), c.replies);
    // The record is read after the replies have been dispatched, since it is those replies that
    // change it.
    if (c.check)
        c.check(*SimulatorHarness::channelRecord(c.command[1]));
}

// Each row gives the command, the exact replies and a look at the record. Command 4 carries a kind
// and a frequency: kinds 1 and 2 are taken, kind 3 is ignored, and the starting frequency 1 sent
// again brings no reply. A payload without its last byte changes nothing either. Selectors without
// a state behind them, such as wildcard 3 or auxiliary 4, are still answered, with 0 as the state.
// A toggle carries no value: the reply tells the new one.
const CommandCase kCases[] = {
    {"FrequencyChanges",
     {4, kChannelCommandsTone, 2, 5},
     {Chan({3, kChannelCommandsTone, 5})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nFrequency, 5); }},
    {"FrequencyKindOneAlsoCounts",
     {4, kChannelCommandsTone, 1, 6},
     {Chan({3, kChannelCommandsTone, 6})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nFrequency, 6); }},
    {"FrequencyRepeatedSendsNothing", {4, kChannelCommandsTone, 2, 1}, {}, nullptr},
    {"FrequencyOtherKindIgnored",
     {4, kChannelCommandsTone, 3, 5},
     {},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nFrequency, 1); }},
    {"SiteToggles",
     {5, kChannelCommandsTone, 0},
     {Chan({4, kChannelCommandsTone, 1}), Chan({14, kChannelCommandsTone})},
     nullptr},
    {"SiteOnSingleInterfaceIgnored", {5, kMobile, 0}, {}, nullptr},
    {"PrivateLineChanges",
     {6, kChannelCommandsTone, 4},
     {Chan({5, kChannelCommandsTone, 4})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nPrivateLine, 4); }},
    {"PrivateLineRepeatedSendsNothing", {6, kChannelCommandsTone, 1}, {}, nullptr},
    {"ClearCoded",
     {7, kChannelCommandsTone},
     {Chan({6, kChannelCommandsTone, 1, 0})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nEncryption, 1); }},
    {"RepeatDisable",
     {8, kChannelCommandsTone},
     {Chan({7, kChannelCommandsTone, 0})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nRepeatDisable, 0); }},
    {"Takeover",
     {9, kChannelCommandsTone},
     {Chan({8, kChannelCommandsTone, 0})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nTakeover, 0); }},
    {"WildcardOne",
     {10, kChannelCommandsTone, 1},
     {Chan({9, kChannelCommandsTone, 1, 1})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(r.GetInterfaceWildcard(0, 1), 1); }},
    {"WildcardTwo",
     {10, kChannelCommandsTone, 2},
     {Chan({9, kChannelCommandsTone, 2, 1})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(r.GetInterfaceWildcard(0, 2), 1); }},
    {"WildcardThreeRepliesZero",
     {10, kChannelCommandsTone, 3},
     {Chan({9, kChannelCommandsTone, 3, 0})},
     nullptr},
    {"AuxIoOne",
     {11, kChannelCommandsTone, 0, 1},
     {Chan({10, kChannelCommandsTone, 0, 1, 0})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(r.m_nAuxIo1State, 1); }},
    {"AuxIoTwoReleased",
     {11, kChannelCommandsTone, 1, 0},
     {Chan({10, kChannelCommandsTone, 1, 0, 0})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(r.m_nAuxIo2State, 0); }},
    {"AuxIoOtherRepliesZero",
     {11, kChannelCommandsTone, 4, 1},
     {Chan({10, kChannelCommandsTone, 4, 0, 0})},
     nullptr},
    {"MuteR2",
     {13, kChannelCommandsTone},
     {Chan({12, kChannelCommandsTone, 1})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nMuteR2, 1); }},
    {"Mode",
     {14, kDigital, 2},
     {Chan({17, kDigital, 2})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nMode, 2); }},
    {"PatchInhibit",
     {15, kDigital},
     {Chan({18, kDigital, 1})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nPhonePatchInhibit, 1); }},
    {"Scan",
     {16, kDigital},
     {Chan({19, kDigital, 1})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nScanControl, 1); }},
    {"Ckr",
     {17, kDigital, 5},
     {Chan({20, kDigital, 5})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nSelectedKey, 5); }},
    {"AutoKey",
     {18, kDigital},
     {Chan({21, kDigital, 1})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nAutoKey, 1); }},
    {"KeyIndex",
     {19, kDigital},
     {Chan({23, kDigital, 1})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nKeyIndex, 1); }},
    {"MarkerTone",
     {21, kChannelCommandsTone},
     {Chan({29, 0, kChannelCommandsTone, 1, 255})},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(r.m_markerTone[0], 1); }},
    {"VolumeSendsNothing",
     {3, kChannelCommandsTone, 0, kChannelCommandsTone, 12},
     {},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(r.GetVolume(), 8); }},
    {"ReconnectDoesNothing", {20, kChannelCommandsTone, 0}, {}, nullptr},
    {"UnknownDoesNothing", {22, kChannelCommandsTone}, {}, nullptr},
    {"ShortPayloadChangesNothing",
     {4, kChannelCommandsTone, 2},
     {},
     [](const ChannelObjectDbase& r) { EXPECT_EQ(Data(r).m_nFrequency, 1); }},
};

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Commands, ChannelCommandTest, ::testing::ValuesIn(kCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(ChannelStatusTest, MuteSendsStatusThenFollowUpsThenVolume) {
    SimulatorHarness h;
    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, {1, kChannelCommandsTone});
    // The status comes first, with the mute in its fifth byte, and the volume comes last. Some
    // follow-ups are sent only where the record differs from the simulator, which is why this
    // first round is longer than the second.
    const std::vector<DispatchedMsg> expected = {
        Chan({2, kChannelCommandsTone, 0, 0, 1, 0, 0, 0, 0}),
        Chan({4, kChannelCommandsTone, 0}),
        Chan({8, kChannelCommandsTone, 1}),  // takeover: the simulator starts at 1, the profile at 0
        Chan({9, kChannelCommandsTone, 1, 0}),
        Chan({9, kChannelCommandsTone, 2, 0}),
        Chan({10, kChannelCommandsTone, 0, 0, 0}),
        Chan({10, kChannelCommandsTone, 1, 0, 0}),
        Chan({12, kChannelCommandsTone, 0}),
        Chan({29, 0, kChannelCommandsTone, 0, 255}),
        Chan({16, kChannelCommandsTone, 8}),
    };
    EXPECT_EQ(h.spy.messages(), expected);
    const ChannelObjectDbase& rec = *SimulatorHarness::channelRecord(kChannelCommandsTone);
    EXPECT_EQ(rec.m_nMuteState, 1);
    // The follow-up with sub-code 8 has brought the record from the profile's 0 to the simulator's
    // 1. The difference is gone, so the second round does not send it again.
    EXPECT_EQ(rec.GetCurrentInterface()->m_nTakeover, 1);
    EXPECT_EQ(h.channel(kChannelCommandsTone).m_receiveAudio.Volume(), kSilentVolume);

    // Once the record shows the simulated values, only the unconditional follow-ups remain.
    h.spy.clear();
    // The same command toggles the mute back. Sub-codes 8, 12 and 29 are missing from the list
    // this time, as the first round has already put their values in the record.
    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, {1, kChannelCommandsTone});
    const std::vector<DispatchedMsg> second = {
        Chan({2, kChannelCommandsTone, 0, 0, 0, 0, 0, 0, 0}),
        Chan({4, kChannelCommandsTone, 0}),
        Chan({9, kChannelCommandsTone, 1, 0}),
        Chan({9, kChannelCommandsTone, 2, 0}),
        Chan({10, kChannelCommandsTone, 0, 0, 0}),
        Chan({10, kChannelCommandsTone, 1, 0, 0}),
        Chan({16, kChannelCommandsTone, 8}),
    };
    EXPECT_EQ(h.spy.messages(), second);
    EXPECT_EQ(rec.m_nMuteState, 0);
    // With the mute gone the audio returns to the level that belongs to volume 8.
    EXPECT_EQ(h.channel(kChannelCommandsTone).m_receiveAudio.Volume(), -700);
}

TEST(ChannelStatusTest, DigitalChannelReportsItsDigitalFeaturesInOrder) {
    SimulatorHarness h;
    // The status is asked for directly, so no command changes the channel first and the list shows
    // its starting values.
    h.channel(kDigital).SendStatus();
    std::vector<int> subCodes;
    for (const DispatchedMsg& m : h.spy.ofType(COPPC_CHANNEL))
        subCodes.push_back(static_cast<std::uint8_t>(m.payload.at(0)));
    // Compared with the tone channel, 4 and 9 are missing and the digital features 17 to 23 come
    // in between, in an order that is not numeric. The volume, 16, is last on both.
    EXPECT_EQ(subCodes, (std::vector<int>{2, 5, 6, 7, 8, 10, 10, 12, 29, 17, 20, 18, 19, 21, 23, 16}));
}

TEST(ChannelStatusTest, NoRecordNoReply) {
    SimulatorHarness h;
    // With the record marked as not present there is nothing to report on, so the command changes
    // the simulated channel without any answer.
    SimulatorHarness::channelRecord(9)->SetPresent(0);
    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, {1, 9});
    EXPECT_TRUE(h.spy.messages().empty());
    EXPECT_EQ(h.channel(9).m_mute, 1);  // the state still changes
}

TEST(ChannelStatusTest, MuteInActivePatchMutesTheWholeGroup) {
    SimulatorHarness h;
    PatchManager& patches = *h.sim().m_patchManager;
    for (int ch : {4, 5}) {
        // The channel is told its group number, and the group gets a pointer to the channel. The
        // test sets up both ends of the membership by hand.
        h.channel(ch).PatchJoin(3);
        patches.GetGroup(3)->members.push_back(&h.channel(ch));
    }
    patches.GetGroup(3)->active = 1;
    // Drops whatever the setup may have sent, so the list below belongs to the mute command alone.
    h.spy.clear();

    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, {1, 4});
    std::vector<DispatchedMsg> statuses;
    for (const DispatchedMsg& m : h.spy.ofType(COPPC_CHANNEL)) {
        // Only sub-code 2 is kept, because the follow-ups of both channels would otherwise stand
        // between the two statuses.
        if (m.payload.at(0) == 2)
            statuses.push_back(m);
    }
    // One command for channel 4 brings a status for each member. Both show mute 1 in the fifth
    // byte, and the 1 and 3 near the end say that patch group 3 is active.
    EXPECT_EQ(statuses, (std::vector<DispatchedMsg>{Chan({2, 4, 0, 0, 1, 0, 1, 3, 0}),
                                                    Chan({2, 5, 0, 0, 1, 0, 1, 3, 0})}));
    EXPECT_EQ(h.channel(4).m_mute, 0);  // the group's mute, not the channel's
    for (int ch : {4, 5}) {
        // Channel 5 was never addressed, yet its record and its audio have to follow the group as
        // well.
        EXPECT_EQ(SimulatorHarness::channelRecord(ch)->m_nMuteState, 1);
        EXPECT_EQ(SimulatorHarness::channelRecord(ch)->m_nPatchState, 5);
        EXPECT_EQ(h.channel(ch).m_receiveAudio.Volume(), kSilentVolume);
    }
}

TEST(ChannelAudioTest, AllMuteSilencesUnlessSelected) {
    SimulatorHarness h;
    Channel& c = h.channel(kChannelCommandsTone);
    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, {1, kChannelCommandsTone});  // mute
    c.m_allMute = 1;
    // The all-mute flag is set directly on the channel, so the audio has to be worked out again by
    // hand before it takes effect.
    c.UpdateAudio();
    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, {1, kChannelCommandsTone});  // unmute
    // The channel's own mute is off again here, so the silence comes from the all-mute flag alone.
    EXPECT_EQ(c.m_receiveAudio.Volume(), kSilentVolume);
    // A selected channel stays audible under all mute: the level is back at -700 with both flags
    // set.
    c.m_selected = 1;
    c.UpdateAudio();
    EXPECT_EQ(c.m_receiveAudio.Volume(), -700);
    c.m_selected = 0;
    c.m_allMute = 0;
    c.UpdateAudio();
    EXPECT_EQ(c.m_receiveAudio.Volume(), -700);
}

TEST(ChannelAudioTest, VolumeCommandSetsLevelAndAudio) {
    SimulatorHarness h;
    Channel& c = h.channel(kChannelCommandsTone);
    // The third byte is 1 here and 0 in the command below. With 1 the level of 12 is not taken and
    // the volume stays at 8.
    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND,
                           {3, kChannelCommandsTone, 1, kChannelCommandsTone, 12});  // all channels: ignored
    EXPECT_EQ(c.m_volumeLevel, 8);
    // The two extra bytes after the level do no harm. Volume 8 gave -700 and volume 12 gives -300,
    // so four steps raise the level by 400.
    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND,
                           {3, kChannelCommandsTone, 0, kChannelCommandsTone, 12, 7, 3});
    EXPECT_EQ(c.m_volumeLevel, 12);
    EXPECT_EQ(c.m_unselectedVolume, -300);
    EXPECT_EQ(c.m_receiveAudio.Volume(), -300);
    // The volume command is carried out silently: neither the ignored nor the accepted one sends a
    // reply.
    EXPECT_TRUE(h.spy.messages().empty());
}

TEST(ChannelMessagesTest, UnknownChannelIgnored) {
    SimulatorHarness h;
    // Both numbers are above 127, so they would turn negative if the byte were read as a signed
    // char. Neither may reach a channel or bring an answer.
    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, {7, 200});
    SimulatorHarness::send(PCCOP_CURRENT_RAC_REQUEST, {128});
    EXPECT_TRUE(h.spy.messages().empty());
}

TEST(ChannelMessagesTest, RacRequestAndEntry) {
    SimulatorHarness h;
    SimulatorHarness::send(PCCOP_CURRENT_RAC_REQUEST, {5});
    SimulatorHarness::send(PCCOP_ENTER_RAC, {5, 7, 9});
    // The entry needs two bytes after the channel. Had this short one been stored in part, the
    // second request would not return 7 and 9.
    SimulatorHarness::send(PCCOP_ENTER_RAC, {5, 1});  // short: nothing stored
    SimulatorHarness::send(PCCOP_CURRENT_RAC_REQUEST, {5});
    // The first answer shows the starting values 1 and 0, and the second the values entered in
    // between. Entering them sends no reply of its own.
    EXPECT_EQ(h.spy.messages(), (std::vector<DispatchedMsg>{{COPPC_CURRENT_RAC, ByteList({5, 1, 0})},
                                                            {COPPC_CURRENT_RAC, ByteList({5, 7, 9})}}));
}

TEST(ChannelMessagesTest, EmergencyAcknowledgeAndClear) {
    SimulatorHarness h;
    Channel& c = h.channel(6);
    // The call is put in the list by hand, so the state has to be recomputed before it shows the
    // emergency. Its number 0x0102 has two different bytes, which would expose a swap of high and
    // low.
    c.m_unitCalls.push_back({0x0102, kUnitCallPending, QByteArray(16, 0)});
    c.RecomputeCallState();
    ASSERT_EQ(c.m_callState, kEmergencyPending);

    // Bytes 1 and 2 are the high and low half of call number 0x0102, and the last byte 0
    // acknowledges.
    SimulatorHarness::send(PCCOP_EMERGENCY_ACO, {6, 1, 2, 0});
    EXPECT_EQ(c.m_callState, kUnitCallsAcked);
    // An acknowledged call still counts as an emergency in the record. It goes back to 0 only once
    // the call is cleared.
    EXPECT_EQ(SimulatorHarness::channelRecord(6)->m_nEmergencyState, 1);

    // Only actions 0 and 1 have a meaning. The call is already acknowledged here, so an action
    // wrongly taken as a clear would remove it.
    SimulatorHarness::send(PCCOP_EMERGENCY_ACO, {6, 1, 2, 2});  // unknown action
    EXPECT_EQ(c.m_unitCalls.size(), 1u);
    SimulatorHarness::send(PCCOP_EMERGENCY_ACO, {6, 1, 2, 1});
    EXPECT_TRUE(c.m_unitCalls.empty());
    EXPECT_EQ(SimulatorHarness::channelRecord(6)->m_nEmergencyState, 0);
}

}  // namespace
