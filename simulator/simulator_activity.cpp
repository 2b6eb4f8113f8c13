// The simulator's activity count and link-sense flicker, all-mute, safety and
// the hold reminder, with the timer procedures that end them.
#include "simulator/alert_manager.h"
#include "simulator/guarded_call.h"
#include "simulator/marker_tone_reminder.h"
#include "simulator/sense_state.h"
#include "simulator/simulator_globals.h"
#include "simulator/simulator_timers.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg.h"

#include <utility>

namespace TavroDemoCOPSimulator {

AllMuteObject::AllMuteObject(TavroDemoCOPSimulator& simulator) : m_simulator(simulator) {
    SetType(COPPC_ALL_MUTE);
    g_simAllMuteOn = 0;
}

void AllMuteObject::ApplyToChannels(int allMute) {
    for (int i = 0; i < m_simulator.m_channelCount; ++i) {
        if (Channel* channel = m_simulator.GetChannel(i)) {
            channel->m_allMute = allMute;
            channel->UpdateAudio();
        }
    }
}

void TavroDemoCOPSimulator::SetGuardedTimer(unsigned id, unsigned intervalMs, const char* name,
                                            std::function<void()> procedure) {
    SetTimer(id, intervalMs,
             [name, procedure = std::move(procedure)] { RunGuarded(QLatin1String(name), procedure); });
}

void TavroDemoCOPSimulator::BeginActivity() {
    if (m_activityCounter.state++ == 0)
        SetGuardedTimer(kSenseStateTimerId, kSenseStateIntervalMs, "SenseStateTimerProc",
                        [this] { SenseStateTimerProc(); });
}

void TavroDemoCOPSimulator::EndActivity() {
    if (--m_activityCounter.state < 0)
        m_activityCounter.state = 0;
}

void TavroDemoCOPSimulator::EndSessionActivity() {
    // What keys channels for the operator ends first, so that nothing beeps, alerts
    // or transmits at the login window; the statuses of the channels it unkeys come
    // before the logout, which then stops the emergency tone that they restart.
    m_reminder->EndSession();
    m_alertManager->End();
    HandleLogout();
    m_manualPage->EndSession();
    m_activityCounter.state = 0;
    KillTimer(kSenseStateTimerId);
}

void TavroDemoCOPSimulator::SenseStateTimerProc() {
    PostRandomSenseState();
    if (m_activityCounter.state == 0) {
        PostSimulatedSenseState(0);
        KillTimer(kSenseStateTimerId);
    }
}

void TavroDemoCOPSimulator::AllMuteOn() {
    g_simAllMuteOn = 1;
    SetGuardedTimer(kAllMuteTimerId, kAllMuteTimeoutMs, "AllMuteTimeoutProc",
                    [this] { AllMuteTimeoutProc(); });
    m_allMute.ApplyToChannels(1);
    m_allMute.Deliver(COPPC_ALL_MUTE, {1});
}

void TavroDemoCOPSimulator::AllMuteOff() {
    g_simAllMuteOn = 0;
    KillTimer(kAllMuteTimerId);
    m_allMute.ApplyToChannels(0);
    m_allMute.Deliver(COPPC_ALL_MUTE, {0});
}

void TavroDemoCOPSimulator::AllMuteTimeoutProc() {
    // As if the operator pressed all-mute again: the message comes back into
    // the simulator's own entry, which switches all-mute off and answers.
    Msg(PCCOP_ALL_MUTE, QByteArray(1, '\0')).Send();
    m_allMute.ApplyToChannels(0);
    KillTimer(kAllMuteTimerId);
}

void TavroDemoCOPSimulator::SafetyOn() {
    g_simSafetyOn = 1;
    MessageSimulator::Send(COPPC_SAFETY, {1});
    SetGuardedTimer(kSafetyTimerId, kSafetyTimeoutMs, "SafetyTimeoutProc", [this] { SafetyTimeoutProc(); });
}

void TavroDemoCOPSimulator::SafetyOff() {
    g_simSafetyOn = 0;
    MessageSimulator::Send(COPPC_SAFETY, {0});
    KillTimer(kSafetyTimerId);
}

void TavroDemoCOPSimulator::SafetyTimeoutProc() {
    Msg(PCCOP_SAFETY).Send();
    KillTimer(kSafetyTimerId);
}

void TavroDemoCOPSimulator::StartHoldReminder() {
    SetGuardedTimer(kRepeatToneTimerId, kRepeatToneIntervalMs, "RepeatToneTimerProc",
                    [this] { RepeatToneTimerProc(); });
}

void TavroDemoCOPSimulator::StopHoldReminder() {
    KillTimer(kRepeatToneTimerId);
}

void TavroDemoCOPSimulator::RepeatToneTimerProc() {
    m_promptPlayer.PlayResource(kWaveHoldReminder, false);
}

}  // namespace TavroDemoCOPSimulator
