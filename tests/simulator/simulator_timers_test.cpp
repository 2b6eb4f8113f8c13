/*
 * Drives the simulator's timed states on a clock that the tests advance by hand, so no test waits
 * in real time. A test sends a console message or calls the simulator, moves the clock to just
 * before and then onto a deadline, and compares what came out. Take and TakeSense also empty what
 * they return, so each call shows what happened since the one before. The all-mute and safety
 * flags are globals rather than simulator members, so a new simulator has to reset them.
 */
#include "tests/simulator/sim_switch_fixture.h"

#include "simulator/payload_reader.h"
#include "simulator/simulator_globals.h"
#include "simulator/simulator_timers.h"

#include "foundation/syserrx.h"

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;

namespace {

using simtest::Replies;
using Values = std::vector<int>;

using SimulatorTimers = simtest::SwitchFixture;

TEST_F(SimulatorTimers, AllMuteEndsByItselfAfterThirtySeconds) {
    Send(PCCOP_ALL_MUTE);
    EXPECT_EQ(Take(), (Replies{{COPPC_ALL_MUTE, ByteList({1})}}));
    EXPECT_EQ(g_simAllMuteOn, 1);
    EXPECT_EQ(Sim().GetChannel(0)->m_allMute, 1);
    EXPECT_EQ(Sim().GetChannel(127)->m_allMute, 1);
    EXPECT_EQ(Sim().m_timers.Interval(kAllMuteTimerId), kAllMuteTimeoutMs);

    // One millisecond before the deadline nothing may happen; the next one ends the all-mute.
    Clock().advance(kAllMuteTimeoutMs - 1);
    EXPECT_TRUE(Take().empty());
    Clock().advance(1);
    EXPECT_EQ(Take(), (Replies{{COPPC_ALL_MUTE, ByteList({0})}}));
    EXPECT_EQ(g_simAllMuteOn, 0);
    EXPECT_EQ(Sim().GetChannel(0)->m_allMute, 0);
    EXPECT_FALSE(Sim().IsTimerActive(kAllMuteTimerId));
    // Ten more periods without a message show that the timer runs once and does not repeat.
    Clock().advance(10 * kAllMuteTimeoutMs);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SimulatorTimers, SecondAllMuteEndsItAndStopsTheTimer) {
    Send(PCCOP_ALL_MUTE);
    Clock().advance(10000);
    // The same message turns all-mute off when it is on. The timer must stop with it, or a second
    // "off" would follow at 30 seconds.
    Send(PCCOP_ALL_MUTE);
    EXPECT_EQ(Take(), (Replies{{COPPC_ALL_MUTE, ByteList({1})}, {COPPC_ALL_MUTE, ByteList({0})}}));
    EXPECT_FALSE(Sim().IsTimerActive(kAllMuteTimerId));
    Clock().advance(kAllMuteTimeoutMs);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SimulatorTimers, AllMuteSilencesUnselectedChannelsUntilItEnds) {
    Channel& channel = *Sim().GetChannel(4);
    Send(PCCOP_ALL_MUTE);
    EXPECT_EQ(channel.m_receiveAudio.Volume(), kSilentVolume);
    Clock().advance(kAllMuteTimeoutMs);
    // The volume is restored from the channel's own level, which all-mute leaves untouched.
    EXPECT_EQ(channel.m_receiveAudio.Volume(), LevelToVolume(channel.m_volumeLevel));
}

TEST_F(SimulatorTimers, SafetyEndsAfterFiveSecondsAndIsReportedToPageButtons) {
    Send(PCCOP_SAFETY);
    EXPECT_EQ(Take(), (Replies{{COPPC_SAFETY, ByteList({1})}}));
    // The reply repeats the two bytes of the request and adds the safety state, here 1.
    Send(PCCOP_PAGE_BUTTON, ByteList({0, 9}));
    EXPECT_EQ(Take(), (Replies{{COPPC_IS_PAGE_SAFETY_ON, ByteList({0, 9, 1})}}));
    Clock().advance(kSafetyTimeoutMs - 1);
    EXPECT_TRUE(Take().empty());
    Clock().advance(1);
    EXPECT_EQ(Take(), (Replies{{COPPC_SAFETY, ByteList({0})}}));
    EXPECT_EQ(g_simSafetyOn, 0);
    EXPECT_FALSE(Sim().IsTimerActive(kSafetyTimerId));
}

TEST_F(SimulatorTimers, SecondSafetyEndsItAtOnce) {
    Send(PCCOP_SAFETY);
    Clock().advance(1000);
    Send(PCCOP_SAFETY);
    EXPECT_EQ(Take(), (Replies{{COPPC_SAFETY, ByteList({1})}, {COPPC_SAFETY, ByteList({0})}}));
    Clock().advance(kSafetyTimeoutMs);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SimulatorTimers, ANewSimulatorStartsWithAllMuteAndSafetyOff) {
    Send(PCCOP_ALL_MUTE);
    Send(PCCOP_SAFETY);
    harness.Rebuild();
    EXPECT_EQ(g_simAllMuteOn, 0);
    EXPECT_EQ(g_simSafetyOn, 0);
    // Throws away the replies sent before and during the rebuild, so that the next check sees just
    // what the clock causes.
    Take();
    Clock().advance(kAllMuteTimeoutMs);
    EXPECT_TRUE(Take().empty()) << "the old simulator's timers died with it";
}

TEST_F(SimulatorTimers, SenseFlickersWhileAnyActivityRuns) {
    Sim().BeginActivity();
    EXPECT_EQ(Sim().m_timers.Interval(kSenseStateTimerId), kSenseStateIntervalMs);
    Clock().advance(kSenseStateIntervalMs - 1);
    EXPECT_TRUE(TakeSense().empty());
    Clock().advance(1);
    EXPECT_EQ(TakeSense(), (Values{10}));

    // The count goes from 1 to 2 and back to 1, so the flicker continues.
    Sim().BeginActivity();
    Sim().EndActivity();
    Clock().advance(2 * kSenseStateIntervalMs);
    EXPECT_EQ(TakeSense(), (Values{10, 10})) << "one activity still runs";

    Sim().EndActivity();
    EXPECT_TRUE(Sim().IsTimerActive(kSenseStateTimerId)) << "the end of the last activity leaves the timer";
    // The timer stops itself: the first tick that finds no activity sends one more random value,
    // then 0, and ends the timer.
    Clock().advance(kSenseStateIntervalMs);
    EXPECT_EQ(TakeSense(), (Values{10, 0})) << "a last random value, then 0";
    EXPECT_FALSE(Sim().IsTimerActive(kSenseStateTimerId));
    Clock().advance(10 * kSenseStateIntervalMs);
    EXPECT_TRUE(TakeSense().empty());
}

TEST_F(SimulatorTimers, UnmatchedEndActivityKeepsTheCountAtZero) {
    // Without the floor at zero the count would be -1 here, and the next BeginActivity would bring
    // it to 0 instead of 1.
    Sim().EndActivity();
    EXPECT_EQ(Sim().ActivityCount(), 0);
    Sim().BeginActivity();
    EXPECT_EQ(Sim().ActivityCount(), 1);
    EXPECT_TRUE(Sim().IsTimerActive(kSenseStateTimerId));
}

TEST_F(SimulatorTimers, PublicAddressDrivesTheSenseRecord) {
    SetSenseRandom([] { return 7; });  // value 14
    Send(PCCOP_PUBLIC_ADDRESS, ByteList({0, 1}));
    Clock().advance(kSenseStateIntervalMs);
    // The first tick came while the address was on and gave 14. The tick after switching it off
    // gives the closing pair 14 and 0.
    Send(PCCOP_PUBLIC_ADDRESS, ByteList({0, 0}));
    Clock().advance(kSenseStateIntervalMs);
    EXPECT_EQ(TakeSense(), (Values{14, 14, 0}));
}

TEST_F(SimulatorTimers, HoldReminderBeepsEveryTwelveSeconds) {
    Sim().StartHoldReminder();
    Clock().advance(kRepeatToneIntervalMs - 1);
    EXPECT_TRUE(Playing().empty());
    Clock().advance(1);
    EXPECT_EQ(Playing(), std::vector<int>{389});
    // Stops the first beep by hand, so that the sound found after the next interval must be a new
    // one.
    Sim().m_promptPlayer.Stop();
    Clock().advance(kRepeatToneIntervalMs);
    EXPECT_EQ(Playing(), std::vector<int>{389});
    Sim().StopHoldReminder();
    EXPECT_FALSE(Sim().IsTimerActive(kRepeatToneTimerId));
}

TEST_F(SimulatorTimers, AFailingTimerProcedureIsLoggedAndTheOthersGoOn) {
    int runs = 0;
    Sim().SetGuardedTimer(kChannelReminderTimerId, 100, "test procedure", [&] {
        ++runs;
        // Reading byte 0 of an empty payload fails on every run, after the run was counted. The
        // timer keeps going: 5000 ms / 100 ms = 50 runs, each with one log record, and the safety
        // timer still ends on time.
        PayloadReader(QByteArray()).At(0);
    });
    Send(PCCOP_SAFETY);
    const std::uint32_t logged = syserr::RecordCount();
    Clock().advance(kSafetyTimeoutMs);
    EXPECT_EQ(runs, 50);
    EXPECT_EQ(syserr::RecordCount() - logged, 50u);
    EXPECT_EQ(Take(), (Replies{{COPPC_SAFETY, ByteList({1})}, {COPPC_SAFETY, ByteList({0})}}));
}

}  // namespace
