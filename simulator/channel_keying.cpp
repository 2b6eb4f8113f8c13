// Keying a simulated channel for transmission (with the reason and the request
// count that let several functions key it at once), selecting it, its patch
// receive, its availability and the end of a received call.
#include "simulator/channel.h"

#include "simulator/alert_manager.h"
#include "simulator/patch_manager.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/trevi_calls.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg_types.h"

namespace TavroDemoCOPSimulator {

namespace {

// Grant tone setting: 2 full level, 1 reduced by 10 dB, anything else none.
constexpr std::uint32_t kGrantToneFull = 2;
constexpr std::uint32_t kGrantToneReduced = 1;
// Volumes are in hundredths of a decibel, so -1000 is the 10 dB reduction.
constexpr int kReducedToneVolume = -1000;

// The reasons that come from the operator (or a patch he keys).
bool IsOperatorReason(int reason) {
    // The range test depends on the enum order: it covers reasons 0 to 4, and 7 is added by name.
    // Marker beep (5), paging (6) and patch receive (8) stay out, so a new reason inserted among
    // the first five would count as the operator's.
    return (reason >= kReasonCommonTransmit && reason <= kReasonOperatorTransmit) ||
           reason == kReasonPatchTransmit;
}

}  // namespace

// Looked up on each call rather than stored, so a change of the record's interface takes effect at
// once. A missing record or interface counts as not Trevi.
bool Channel::IsTrevi() const {
    const ChannelObjectDbase* record = Record();
    const ChannelInterfaceData* data = record ? record->GetCurrentInterface() : nullptr;
    return data && data->m_nSignalingType == CHAN_SIG_TREVI;
}

// Checks whether the channel may be keyed, counts the request, and does the keying work only when
// the transmit state really changes. False does not always mean that nothing was counted: see the
// receiving case.
bool Channel::Activate(int reason) {
    ChannelObjectDbase* record = Record();
    if (!m_enabled || !IsAvailable() || !record)
        return false;
    // While another channel is paging, only the paging reason gets through; a channel that is
    // itself paging can also be keyed for other reasons.
    if (reason != kReasonPaging && m_simulator.IsPagingActive(255) && !m_simulator.IsPagingActive(m_index))
        return false;

    bool callDirectorMayFollow = true;
    // The console's record still shows no transmission: a Trevi call starts.
    const bool recordIdle = record->m_nTransmitState == 0;
    if (IsTrevi()) {
        const bool callAlert = record->GetTreviCallMode() == kTreviCallAlert;
        // This refusal leaves the request count alone, so it needs no matching Deactivate.
        if (callAlert && reason != kReasonBaseIntercom && reason != kReasonOperatorTransmit) {
            SendDisplayMessage(kDisplayCallAlertActive);
            m_toneAudio.PlayResource(kWaveRefusal, false);
            return false;
        }
        if (record->m_nActivityState != 0) {
            // Receiving: the request counts, the channel stays unkeyed.
            ++m_transmitRequests;
            return false;
        }
        // The operator's call alert keys the channel without the call director.
        if (callAlert && reason == kReasonOperatorTransmit)
            callDirectorMayFollow = false;
    }

    // Set ahead of the early return below, so an operator who joins a channel already keyed for
    // another reason is still recorded.
    if (IsOperatorReason(reason))
        m_operatorTransmit = 1;
    ++m_transmitRequests;
    const int target = m_mobile ? kTransmittingMobile : kTransmitting;
    // A second request raises the count from 1 to 2 and ends here: no new status, grant tone or
    // BeginActivity.
    if (m_transmitState == target)
        return true;

    m_transmitState = target;
    SendStatus();
    PlayGrantTone();
    m_simulator.BeginActivity();
    // recordIdle was read before the status went out, so it tells the state before this keying.
    // Deactivate leaves out the base intercom in the same way, which keeps TransmitStart and
    // TransmitEnd matched for that reason.
    if (reason != kReasonBaseIntercom && recordIdle && IsTrevi())
        TreviCalls::TransmitStart(*this);

    if (m_operatorTransmit == 1 && callDirectorMayFollow)
        CallDirectorFollows();
    return true;
}

int Channel::Deactivate(int reason) {
    if (IsOperatorReason(reason)) {
        m_operatorTransmit = 0;
        // During paging an operator's release clears the operator flag but takes no request off
        // the count.
        if (m_simulator.IsPagingActive(255))
            return m_transmitRequests;
    }
    // A release without a matching request must not drive the count below zero, or the next
    // activation would be miscounted.
    if (m_transmitRequests == 0)
        return 0;
    // With two requests the first release leaves 1 and the channel stays keyed; the second reaches
    // 0 and unkeys it. Requests counted during a Trevi receive never keyed the channel, so the
    // state test skips EndActivity, which would have no BeginActivity to match.
    if (--m_transmitRequests == 0 && m_transmitState != kNotTransmitting) {
        m_transmitState = kNotTransmitting;
        SendStatus();
        m_toneAudio.Stop();
        if (reason != kReasonBaseIntercom && IsTrevi())
            TreviCalls::TransmitEnd(*this);
        m_simulator.EndActivity();
        if (m_operatorTransmit == 0)
            CallDirectorFollows();
    }
    return m_transmitRequests;
}

void Channel::PlayGrantTone() {
    // Returns before Stop, so with the grant tone off a tone already playing on this player is
    // left alone.
    if (g_GrantToneVolume != kGrantToneFull && g_GrantToneVolume != kGrantToneReduced)
        return;
    m_toneAudio.Stop();
    if (!m_toneAudio.LoadResource(kWaveGrantTone))
        return;
    m_toneAudio.SetVolume(g_GrantToneVolume == kGrantToneFull ? 0 : kReducedToneVolume);
    m_toneAudio.Play(0, false);
}

void Channel::CallDirectorFollows() {
    // The group number is passed on unchecked, including the negative value for a channel in no
    // active group.
    if (m_simulator.m_callDirector)
        m_simulator.m_callDirector->FollowGroup(m_simulator.m_patchManager->FindActiveGroupOf(*this));
}

// The receive flags are set even when Activate returns false, so the channel shows the patch audio
// whether or not it could be keyed.
void Channel::StartPatchReceive() {
    Activate(kReasonPatchReceive);
    m_callReceived = 1;
    m_receiveState = 1;
    SendStatus();
}

// Undoes StartPatchReceive in reverse order: the receive flags go first, then the request, which
// sends a further status if it was the last one.
void Channel::EndPatchReceive() {
    m_callReceived = 0;
    m_receiveState = 0;
    SendStatus();
    Deactivate(kReasonPatchReceive);
}

void Channel::StartReceive(bool log) {
    m_callReceived = 1;
    m_receiveState = 1;
    SendStatus();
    // A call arriving during another restarts the loop from its beginning.
    m_receiveAudio.Stop();
    m_receiveAudio.PlayResource(kWaveCallReceived, true);
    if (log)
        Deliver(COPPC_ACT_LOG_CALL_DETECT, {m_index, 1});
}

void Channel::EndReceive() {
    m_callReceived = 0;
    m_receiveState = 0;
    SendStatus();
    m_receiveAudio.Stop();
    if (Record())
        Deliver(COPPC_ACT_LOG_CALL_DETECT, {m_index, 0});
    if (IsTrevi())
        TreviCalls::ReceiveEnd(*this);
}

void Channel::SetAvailable(std::uint8_t available) {
    if (available == m_available)
        return;
    // Stored before the listeners are told, so one that asks IsAvailable from its callback gets
    // the new value.
    m_available = available;
    m_listeners.Notify(this, available);
}

// ---- Selection

void Channel::Select() {
    // The IsSelected test also keeps a repeated Select from adding the channel to the alert
    // manager twice.
    if (!IsAvailable() || IsSelected() || !m_enabled)
        return;
    m_selected = 1;
    m_simulator.m_alertManager->AddChannel(*this);
    // If the select volume is itself unused (255), LevelToVolume falls back to -700 and that
    // becomes the saved volume.
    if (g_EmergChanVolume != kVolumeSettingUnused && HasPendingUnitCall()) {
        // The emergency volume stays; the selected volume applies once the call ends.
        m_savedVolume = LevelToVolume(static_cast<int>(g_SelectChanVolume));
    } else if (g_SelectChanVolume != kVolumeSettingUnused) {
        m_volumeLevel = static_cast<std::uint8_t>(g_SelectChanVolume);
        UpdateAudio();
    }
    SendStatus();
}

void Channel::Deselect() {
    if (!IsSelected())
        return;
    m_selected = 0;
    m_simulator.m_alertManager->RemoveChannel(*this);
    // A pending emergency keeps its volume here too; only the volume to return to is changed.
    if (g_EmergChanVolume != kVolumeSettingUnused && HasPendingUnitCall()) {
        m_savedVolume = m_unselectedVolume;
    } else {
        // The unselected volume is kept as an attenuation and has to be turned back into a level:
        // -700 gives level 8, and so does a value that matches no level.
        m_volumeLevel = static_cast<std::uint8_t>(VolumeToLevel(m_unselectedVolume));
        UpdateAudio();
    }
    SendStatus();
}

}  // namespace TavroDemoCOPSimulator
