/*
 * Runs one alert at a time over the selected channels, from start through a delayed stop to idle.
 * The channels it activated are remembered, since the selection can change before they must be
 * deactivated. End is the single way back to idle, whether reached by the timer, a new alert or
 * the loss of the last selected channel.
 */
#include "simulator/alert_manager.h"

#include "simulator/channel.h"
#include "simulator/simulator_timers.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"

#include <algorithm>
#include <array>
#include <utility>

namespace TavroDemoCOPSimulator {

namespace {

constexpr std::array<int, AlertManager::kAlertCount> kAlertWaves{
    kWaveAlert0, kWaveAlert1, kWaveAlert2, kWaveAlert3, kWaveAlert4, kWaveAlert5, kWaveAlert6, kWaveAlert7};

}  // namespace

AlertManager::AlertManager(TavroDemoCOPSimulator& simulator) : m_simulator(simulator) {
    SetType(COPPC_ALERT);
}

int AlertManager::AlertWave(int alert) {
    return alert >= 0 && alert < kAlertCount ? kAlertWaves[static_cast<std::size_t>(alert)] : -1;
}

void AlertManager::Start(int alert) {
    if (m_simulator.IsPagingActive(255))
        return;
    // Ends a running alert first, which cancels its timer and empties m_channels before the new
    // channels are added.
    End();
    for (Channel* channel : m_simulator.m_selectionManager->Selected()) {
        m_channels.push_back(channel);
        channel->Activate(kReasonAlert);
    }
    m_state = kAlerting;
    // A number without a sound of its own plays the one loaded last.
    m_player.Stop();
    if (const int wave = AlertWave(alert); wave >= 0)
        m_player.LoadResource(wave);
    m_player.Play(0, true);
    Deliver(COPPC_ALERT, {alert, kAlerting});
}

void AlertManager::Stop(int alert) {
    m_state = kStopping;
    m_player.Stop();
    Deliver(COPPC_ALERT, {alert, kStopping});
    // Only the first stop raises the activity count and sets the timer; repeats neither count
    // again nor postpone the end.
    if (!m_stopPending) {
        m_simulator.BeginActivity();
        m_simulator.SetGuardedTimer(kAlertEndTimerId, kAlertEndMs, "AlertEndTimerProc", [this] { End(); });
    }
    m_stopPending = 1;
}

void AlertManager::End() {
    if (m_state == kIdle)
        return;
    m_state = kIdle;
    m_simulator.KillTimer(kAlertEndTimerId);
    // Only a stop raised the count; an alert ended while it still sounds (by a
    // new alert, a page or a group change) has nothing to lower.
    if (m_stopPending)
        m_simulator.EndActivity();
    m_stopPending = 0;
    // The running alert's number is not stored, so all eight are reported idle.
    for (int i = 0; i < kAlertCount; ++i)
        Deliver(COPPC_ALERT, {i, kIdle});
    // The list is emptied before the channels are deactivated, so the loop runs over a copy that
    // no callback can change.
    const std::vector<Channel*> channels = std::exchange(m_channels, {});
    for (Channel* channel : channels)
        channel->Deactivate(kReasonAlert);
}

void AlertManager::AddChannel(Channel& channel) {
    // A channel selected during the stopping delay still joins, because only idle is excluded.
    if (m_state == kIdle)
        return;
    m_channels.push_back(&channel);
    channel.Activate(kReasonAlert);
}

void AlertManager::RemoveChannel(Channel& channel) {
    if (m_state == kIdle)
        return;
    // With nothing selected any more the whole alert ends, and End deactivates this channel along
    // with the rest.
    if (m_simulator.m_selectionManager->Count() == 0) {
        End();
        return;
    }
    auto it = std::find_if(m_channels.begin(), m_channels.end(),
                           [&](const Channel* c) { return c->Number() == channel.Number(); });
    if (it == m_channels.end())
        return;
    Channel* found = *it;
    m_channels.erase(it);
    found->Deactivate(kReasonAlert);
}

}  // namespace TavroDemoCOPSimulator
