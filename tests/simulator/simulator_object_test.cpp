// The simulator object: its life with the logins, its timers, its lookups and
// the messages it handles for channels besides the channel commands.

#include "tests/support/sim_harness.h"

#include "console/console_state.h"
#include "console/msg_types.h"
#include "simulator/channel.h"
#include "simulator/patchable_object.h"

#include <gtest/gtest.h>

using testsupport::ByteList;
using testsupport::DispatchedMsg;
using testsupport::SimulatorHarness;
using namespace TavroDemoCOPSimulator;

namespace {

// The new simulator publishes itself in g_demoSimulator. The fields are read directly to pin the
// values that a simulator starts with.
TEST(SimulatorObjectTest, ConstructionBindsChannelsAndPoints) {
    SimulatorHarness h;
    DemoCopSimulator& sim = h.sim();
    EXPECT_EQ(g_demoSimulator, &sim);
    // Channel numbers run from 0 to 127; the numbers just outside that range give null.
    EXPECT_EQ(sim.GetChannel(-1), nullptr);
    EXPECT_EQ(sim.GetChannel(128), nullptr);
    ASSERT_NE(sim.GetChannel(127), nullptr);
    EXPECT_EQ(sim.GetChannel(127)->Number(), 127);
    EXPECT_EQ(sim.GetChannel(10)->m_name, QStringLiteral("Fire Central"));
    EXPECT_EQ(sim.m_lineInUse, -1);
    EXPECT_EQ(g_AllowChannelDisable, 1);

    // Mobile radios get their key actions by mobile type.
    EXPECT_EQ(sim.GetChannel(2)->m_mobile, 0);
    EXPECT_EQ(sim.GetChannel(47)->m_mobile, 1);
    // The argument is a mobile type, not a channel number: channel 47 has the actions of type 0,
    // 48 of type 2 and 49 of type 3.
    EXPECT_EQ(sim.GetChannel(47)->m_keyActions, MobileKeyActions(0));
    EXPECT_EQ(sim.GetChannel(48)->m_keyActions, MobileKeyActions(2));
    EXPECT_EQ(sim.GetChannel(49)->m_keyActions, MobileKeyActions(3));

    // General I/O toggle states: 5, 6, 10, 11 and 14-21.
    for (int point = 0; point < 25; ++point) {
        const bool toggled =
            point == 5 || point == 6 || point == 10 || point == 11 || (point >= 14 && point <= 21);
        EXPECT_EQ(sim.GetGeneralIo(point)->m_toggleState, toggled ? 1 : 0) << point;
    }
    EXPECT_TRUE(h.spy.messages().empty());
}

TEST(SimulatorObjectTest, MobileKeyTable) {
    const std::array<int, kMobileKeyCount> type2 = MobileKeyActions(2);
    EXPECT_EQ(type2[0], 5);
    EXPECT_EQ(type2[3], 1);
    EXPECT_EQ(type2[6], 4);
    EXPECT_EQ(type2[7], 0);
    // Types 1 and 4 give an array of zeros rather than an error; the empty braces build the same
    // array.
    EXPECT_EQ(MobileKeyActions(1), (std::array<int, kMobileKeyCount>{}));
    EXPECT_EQ(MobileKeyActions(4), (std::array<int, kMobileKeyCount>{}));
}

TEST(SimulatorObjectTest, WithoutSimulatorMessagesAreDropped) {
    SimulatorHarness h;
    h.Remove();
    EXPECT_EQ(g_demoSimulator, nullptr);
    // Both sends are static and need no simulator, so the messages arrive while g_demoSimulator is
    // null and must end without a reply.
    SimulatorHarness::send(PCCOP_CURRENT_RAC_REQUEST, {5});
    SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, {7, 2});
    EXPECT_TRUE(h.spy.messages().empty());
}

TEST(SimulatorObjectTest, SecondLoginStartsOver) {
    SimulatorHarness h;
    SimulatorHarness::send(PCCOP_ENTER_RAC, {5, 7, 9});
    h.sim().GetChannel(3)->m_mute = 1;
    // The name sits in the console's channel record, outside the simulator, so a rebuild must
    // write that record again besides resetting the Channel fields.
    SimulatorHarness::channelRecord(3)->SetName(QStringLiteral("Renamed"));
    h.Rebuild();
    EXPECT_EQ(h.sim().GetChannel(5)->m_racLow, 1);
    EXPECT_EQ(h.sim().GetChannel(3)->m_mute, 0);
    EXPECT_EQ(SimulatorHarness::channelRecord(3)->GetName(), QStringLiteral("Courrier"));
}

TEST(SimulatorTimerTest, TimersOfAReplacedSimulatorNeverFire) {
    SimulatorHarness h;
    int firstFired = 0;
    // At the rebuild, timer 11 has fired once and is still running, timer 18 has not fired yet,
    // and the DTMF player has been started.
    h.sim().SetTimer(11, 100, [&] { ++firstFired; });
    h.sim().SetTimer(18, 500, [&] { ++firstFired; });
    // The string holds the codes 1 and 2 as characters, not the digits "1" and "2".
    h.sim().m_dtmfPlayer.Start(QString(QChar(1)) + QChar(2), 0);
    h.clock.advance(100);
    ASSERT_EQ(firstFired, 1);

    h.Rebuild();
    EXPECT_EQ(h.clock.activeCount(), 0);
    int secondFired = 0;
    // Using id 11 again shows that the new timer does not revive the old callback. It repeats
    // every 100 ms, so 3000 ms give 30 runs.
    h.sim().SetTimer(11, 100, [&] { ++secondFired; });
    h.clock.advance(3000);
    EXPECT_EQ(firstFired, 1);
    EXPECT_EQ(secondFired, 30);
    EXPECT_TRUE(h.spy.ofType(77).empty());  // no speed-dial result from the old player
}

TEST(SimulatorTimerTest, ProcedureMayKillItsOwnTimer) {
    SimulatorHarness h;
    int fired = 0;
    // The callback removes its own timer while it is running. If the kill had no effect, 500 ms
    // would give ten runs instead of one.
    h.sim().SetTimer(12, 50, [&] {
        ++fired;
        h.sim().KillTimer(12);
    });
    h.clock.advance(500);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(h.sim().IsTimerActive(12));
}

TEST(SimulatorTimerTest, DestroyedSimulatorLeavesNoTimer) {
    SimulatorHarness h;
    h.sim().SetTimer(13, 10, [] {});
    // The clock outlives the simulator, so a timer left on it could still call back after the
    // simulator is gone.
    h.Remove();
    EXPECT_EQ(h.clock.activeCount(), 0);
}

// ---- Enable / disable and the emergency tone

class EnableDisableTest : public ::testing::Test {
protected:
    // Gives channels 3 and 4 one pending unit call each. Pushing into m_unitCalls updates nothing
    // derived from it, so the call state is recomputed and then the tone. The spy is cleared last,
    // so that tests see just the messages they cause.
    void SetUp() override {
        for (int ch : {3, 4}) {
            Channel& c = h.channel(ch);
            c.m_unitCalls.push_back({1, kUnitCallPending, {}});
            c.RecomputeCallState();
        }
        h.sim().UpdateEmergencyTone();
        h.spy.clear();
    }
    // Looks for sound 402 among the playing buffers; a single, non-looping play of it does not
    // count.
    bool EmergencyToneLooping() const {
        for (const RecordedBuffer* b : h.sound.record().PlayingBuffers()) {
            if (b->SoundId() == 402 && b->looping)
                return true;
        }
        return false;
    }
    SimulatorHarness h;
};

// Byte 2 of the payload is the channel and byte 3 the new state. The tone stops when the second
// channel is disabled and returns when channel 4 is enabled, because disabling a channel leaves
// its pending unit call in place.
TEST_F(EnableDisableTest, DisablingKeepsToneWhileAnotherEmergencyIsEnabled) {
    ASSERT_TRUE(EmergencyToneLooping());
    SimulatorHarness::send(PCCOP_ENABLE_DISABLE, {0, 0, 3, 0, 0});
    EXPECT_EQ(h.channel(3).m_enabled, 0);
    EXPECT_TRUE(EmergencyToneLooping());
    SimulatorHarness::send(PCCOP_ENABLE_DISABLE, {0, 0, 4, 0, 0});
    EXPECT_FALSE(EmergencyToneLooping());
    SimulatorHarness::send(PCCOP_ENABLE_DISABLE, {0, 0, 4, 1, 0});
    EXPECT_EQ(h.channel(4).m_enabled, 1);
    EXPECT_TRUE(EmergencyToneLooping());
    EXPECT_EQ(h.spy.ofType(COPPC_ENABLE_DISABLE),
              (std::vector<DispatchedMsg>{{COPPC_ENABLE_DISABLE, ByteList({0, 0, 3, 0, 0})},
                                          {COPPC_ENABLE_DISABLE, ByteList({0, 0, 4, 0, 0})},
                                          {COPPC_ENABLE_DISABLE, ByteList({0, 0, 4, 1, 0})}}));
}

TEST_F(EnableDisableTest, OtherConsoleAndAllConsoles) {
    // Byte 1 names a console and byte 4 set to 1 addresses all consoles. A request for console 5
    // alone is answered but leaves channel 3 as it is. With byte 4 set, the request applies here,
    // the reply carries console 0, and a state of 7 is reported as 1.
    SimulatorHarness::send(PCCOP_ENABLE_DISABLE, {0, 5, 3, 0, 0});
    EXPECT_EQ(h.channel(3).m_enabled, 1);
    SimulatorHarness::send(PCCOP_ENABLE_DISABLE, {0, 5, 3, 7, 1});
    EXPECT_EQ(h.channel(3).m_enabled, 1);
    SimulatorHarness::send(PCCOP_ENABLE_DISABLE, {0, 5, 3, 0, 1});
    EXPECT_EQ(h.channel(3).m_enabled, 0);
    // Both requests ask to enable channel 3, so its staying disabled proves they were dropped.
    // They get no reply either.
    SimulatorHarness::send(PCCOP_ENABLE_DISABLE, {1, 0, 3, 1, 0});  // not a channel request
    SimulatorHarness::send(PCCOP_ENABLE_DISABLE, {0, 0, 3, 1});     // short
    EXPECT_EQ(h.channel(3).m_enabled, 0);
    EXPECT_EQ(h.spy.ofType(COPPC_ENABLE_DISABLE),
              (std::vector<DispatchedMsg>{{COPPC_ENABLE_DISABLE, ByteList({0, 5, 3, 0, 0})},
                                          {COPPC_ENABLE_DISABLE, ByteList({0, 0, 3, 1, 1})},
                                          {COPPC_ENABLE_DISABLE, ByteList({0, 0, 3, 0, 1})}}));
}

TEST_F(EnableDisableTest, DisabledChannelStopsItsPlayers) {
    Channel& c = h.channel(3);
    // The player must really be playing first, or the last check would pass without the disable
    // doing anything.
    ASSERT_TRUE(c.m_toneAudio.LoadResource(994));
    c.m_toneAudio.Play(0, false);
    ASSERT_TRUE(c.m_toneAudio.IsPlaying());
    SimulatorHarness::send(PCCOP_ENABLE_DISABLE, {0, 0, 3, 0, 0});
    EXPECT_FALSE(c.m_toneAudio.IsPlaying());
}

// ---- Building blocks

TEST(LevelVolumeTest, Conversions) {
    // The volume is -1500 + 100 * level, so level 8 gives -1500 + 800 = -700.
    const std::pair<int, int> table[] = {{0, -1500}, {1, -1400}, {8, -700}, {15, 0}};
    for (auto [level, volume] : table) {
        EXPECT_EQ(LevelToVolume(level), volume);
        EXPECT_EQ(VolumeToLevel(volume), level);
    }
    // A level outside 0 to 15 falls back to -700, the volume of level 8; volumes above 0 or below
    // -1500 likewise give level 8.
    EXPECT_EQ(LevelToVolume(16), -700);
    EXPECT_EQ(LevelToVolume(-1), -700);
    EXPECT_EQ(VolumeToLevel(-650), 8);
    EXPECT_EQ(VolumeToLevel(100), 8);
    EXPECT_EQ(VolumeToLevel(-1600), 8);
}

struct Note {
    std::vector<std::pair<int, int>>* log;
    int id;
};

void Record(void*, void* listener, int argument) {
    auto* note = static_cast<Note*>(listener);
    note->log->push_back({note->id, argument});
}

// The callbacks are plain functions and cannot capture, so the list and the late listener reach
// them through these globals, which must be set before Notify.
ListenerList* g_list = nullptr;
Note* g_late = nullptr;

// Changes the list while it is being notified. An entry is identified by listener and callback
// together, so Remove needs both.
void RemoveSelfAndAddLate(void* sender, void* listener, int argument) {
    Record(sender, listener, argument);
    g_list->Remove(listener, &RemoveSelfAndAddLate);
    g_list->Add(g_late, &Record);
}

TEST(ListenerListTest, NotifiesInOrderOverACopy) {
    std::vector<std::pair<int, int>> log;
    Note a{&log, 1}, b{&log, 2}, late{&log, 3};
    ListenerList list;
    g_list = &list;
    g_late = &late;
    list.Add(&a, &RemoveSelfAndAddLate);
    list.Add(&b, &Record);
    // An entry with a null listener or a null callback is not added, so the count stays at 2.
    list.Add(nullptr, &Record);
    list.Add(&b, nullptr);
    EXPECT_EQ(list.Count(), 2);

    // The first callback removes itself and adds a third listener, yet this round still reaches b
    // and not the newcomer. The next round shows the changed list: b, then late.
    list.Notify(nullptr, 7);
    EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{1, 7}, {2, 7}}));
    log.clear();
    list.Notify(nullptr, 8);
    EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{2, 8}, {3, 8}}));

    list.Remove(&b, &RemoveSelfAndAddLate);  // callback differs: stays
    EXPECT_EQ(list.Count(), 2);
    list.Remove(&b, &Record);
    EXPECT_EQ(list.Count(), 1);
}

TEST(PatchOperationsTest, ChannelRepliesAndGroupStates) {
    SimulatorHarness h;
    Channel& c = h.channel(7);
    // Builds an expected reply: 3, the group, a member flag and an alternate flag, followed by the
    // channel number 7 in two bytes, high byte first.
    auto patch = [](std::initializer_list<int> head) {
        QByteArray p = ByteList(head);
        p.append(ByteList({0, 7}));
        return DispatchedMsg{COPPC_PATCH, p};
    };

    c.PatchJoin(4);
    EXPECT_EQ(c.GroupState(4), kGroupMember);
    EXPECT_EQ(c.FirstMemberGroup(), 4);
    // Only the first message is compared, since joining sends more than the patch reply.
    EXPECT_EQ(h.spy.messages().front(), patch({3, 4, 1, 0}));
    EXPECT_EQ(SimulatorHarness::channelRecord(7)->m_nPatchState, 6);  // in patch 4

    h.spy.clear();
    c.PatchSetAlternate(4);
    EXPECT_EQ(h.spy.messages(), (std::vector<DispatchedMsg>{patch({3, 4, 0, 1})}));
    EXPECT_EQ(c.GroupState(4), kGroupAlternate);
    // An alternate does not count as a member, so no member group is left.
    EXPECT_EQ(c.FirstMemberGroup(), -1);

    h.spy.clear();
    // The channel was never in group 0, so there is nothing to turn into an alternate and the
    // reply has both flags at 0.
    c.PatchSetAlternate(0);
    EXPECT_EQ(h.spy.messages(), (std::vector<DispatchedMsg>{patch({3, 0, 0, 0})}));

    h.spy.clear();
    c.PatchRejoin(4);
    EXPECT_EQ(h.spy.messages().front(), patch({3, 4, 1, 0}));
    EXPECT_EQ(h.spy.messages()[1].payload.at(0), 2);  // then the status

    h.spy.clear();
    c.PatchJoinAlternate(2);
    EXPECT_EQ(h.spy.messages().front(), patch({3, 2, 0, 1}));
    EXPECT_EQ(c.GroupState(2), kGroupAlternate);

    h.spy.clear();
    // Channel 7 is still an alternate of group 2 after this, which again gives no member group.
    c.PatchLeave(4);
    EXPECT_EQ(h.spy.messages(), (std::vector<DispatchedMsg>{patch({3, 4, 0, 0})}));
    EXPECT_EQ(c.FirstMemberGroup(), -1);
}

}  // namespace

namespace {

TEST(SelectionTest, SelectNeedsAnAvailableEnabledChannel) {
    SimulatorHarness h;
    Channel& c = h.channel(8);
    c.Select();
    EXPECT_FALSE(c.IsSelected());  // not available
    c.m_available = 1;
    c.m_enabled = 0;
    c.Select();
    EXPECT_FALSE(c.IsSelected());
    c.m_enabled = 1;
    c.Select();
    EXPECT_TRUE(c.IsSelected());
    EXPECT_EQ(SimulatorHarness::channelRecord(8)->m_nSelected, 1);

    // Deselecting applies the unselected volume and derives the level from it: (-1000 + 1500) /
    // 100 = 5, in place of 15.
    c.m_volumeLevel = 15;
    c.m_unselectedVolume = -1000;
    h.spy.clear();
    c.Deselect();
    EXPECT_FALSE(c.IsSelected());
    EXPECT_EQ(c.m_volumeLevel, 5);
    EXPECT_EQ(c.m_receiveAudio.Volume(), -1000);
    EXPECT_EQ(SimulatorHarness::channelRecord(8)->m_nSelected, 0);
    h.spy.clear();
    // Deselecting a channel that is not selected must send nothing; the spy was cleared so the
    // first Deselect does not count.
    c.Deselect();
    EXPECT_TRUE(h.spy.messages().empty());
}

}  // namespace
