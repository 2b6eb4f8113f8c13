/*
 * Beeps at intervals for the flagged channels, with one timer for all of them. Toggle starts it
 * with the first flag and stops it with the last, and TimerProc switches m_phase between beep and
 * pause, arming the timer for the next step. m_count must equal the number of set flags, since it
 * decides when the timer starts and stops. Beep keys or unkeys a channel and changes the call mode
 * of a Trevi channel for the length of the beep.
 */
#include "simulator/marker_tone_reminder.h"

#include "simulator/channel.h"
#include "simulator/simulator_timers.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/channel_object_dbase.h"

namespace TavroDemoCOPSimulator {

namespace {

// Trevi call modes.
constexpr int kGroupCall = 1;
constexpr int kPrivateCall = 2;
constexpr int kCallAlert = 3;

}  // namespace

bool MarkerToneReminder::IsFlagged(int channel) const {
    return channel >= 0 && channel < kChannelCount && m_flags[static_cast<std::size_t>(channel)] != 0;
}

void MarkerToneReminder::Toggle(int channel) {
    if (channel < 0 || channel >= kChannelCount)
        return;
    std::uint8_t& flag = m_flags[static_cast<std::size_t>(channel)];
    if (!flag) {
        flag = 1;
        // A channel flagged later joins the running cycle and does not restart the first delay.
        if (m_count++ == 0)
            m_simulator.SetGuardedTimer(kChannelReminderTimerId, kChannelReminderFirstMs,
                                        "ChannelReminderTimerProc", [this] { TimerProc(); });
        return;
    }
    // The beep must end while the flag is still set, because Beep ignores channels without one.
    if (m_phase)
        Beep(channel, false);
    flag = 0;
    if (--m_count == 0) {
        m_phase = 0;
        m_simulator.KillTimer(kChannelReminderTimerId);
    }
}

void MarkerToneReminder::EndSession() {
    // BeepAll goes by the flags, so it must run before they are cleared.
    if (m_phase)
        BeepAll(false);
    m_flags.fill(0);
    m_count = 0;
    m_phase = 0;
    m_simulator.KillTimer(kChannelReminderTimerId);
}

void MarkerToneReminder::BeepAll(bool on) {
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (m_flags[static_cast<std::size_t>(channel)])
            Beep(channel, on);
    }
}

void MarkerToneReminder::TimerProc() {
    if (m_count == 0)
        return;
    if (m_simulator.m_transmitFlag == 1) {
        // No beep while the operator transmits; one that is on ends.
        if (m_phase) {
            BeepAll(false);
            m_phase = 0;
            m_simulator.SetGuardedTimer(kChannelReminderTimerId, kChannelReminderPauseMs,
                                        "ChannelReminderTimerProc", [this] { TimerProc(); });
        }
        return;
    }
    if (!m_phase) {
        m_simulator.m_promptPlayer.PlayResource(kWaveReminderBeep, false);
        BeepAll(true);
        m_phase = 1;
        m_simulator.SetGuardedTimer(kChannelReminderTimerId, kChannelReminderBeepMs,
                                    "ChannelReminderTimerProc", [this] { TimerProc(); });
    } else {
        BeepAll(false);
        m_phase = 0;
        m_simulator.SetGuardedTimer(kChannelReminderTimerId, kChannelReminderPauseMs,
                                    "ChannelReminderTimerProc", [this] { TimerProc(); });
    }
}

void MarkerToneReminder::Beep(int number, bool on) {
    Channel* channel = m_simulator.GetChannel(number);
    if (!IsFlagged(number) || !channel)
        return;
    ChannelObjectDbase* record = channel->Record();
    if (!record)
        return;
    ChannelInterfaceData* data = record->GetCurrentInterface();
    const bool trevi = data && data->m_nSignalingType == CHAN_SIG_TREVI;
    if (on) {
        if (trevi && (data->m_nCallMode == kPrivateCall || data->m_nCallMode == kCallAlert)) {
            // The mode is saved for the end of the beep; a channel already in group call saves
            // nothing.
            channel->m_savedCallMode = static_cast<std::uint8_t>(data->m_nCallMode);
            data->m_nCallMode = kGroupCall;
        }
        channel->Activate(kReasonMarkerBeep);
    } else {
        // The saved mode, not the current one, tells whether the beep changed anything; setting it
        // back to group call keeps it from being restored twice.
        if (trevi && (channel->m_savedCallMode == kPrivateCall || channel->m_savedCallMode == kCallAlert)) {
            data->m_nCallMode = channel->m_savedCallMode;
            channel->m_savedCallMode = kGroupCall;
        }
        channel->Deactivate(kReasonMarkerBeep);
    }
}

}  // namespace TavroDemoCOPSimulator
