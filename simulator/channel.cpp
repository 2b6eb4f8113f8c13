#include "simulator/channel.h"

#include "simulator/patch_manager.h"
#include "simulator/payload_reader.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/channel_object_dbase.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"

#include <algorithm>

namespace TavroDemoCOPSimulator {

namespace {

constexpr int kLevelCount = 16;
constexpr int kLowestVolume = -1500;
constexpr int kVolumeStep = 100;

// 0 becomes 1 and 1 becomes 0; any other value stays.
void ToggleInt(int& value) {
    if (value == 0)
        value = 1;
    else if (value == 1)
        value = 0;
}

void ToggleByte(std::uint8_t& value) {
    value = value == 0 ? 1 : 0;
}

}  // namespace

int LevelToVolume(int level) {
    if (level < 0 || level >= kLevelCount)
        return kDefaultChannelVolume;
    return kLowestVolume + kVolumeStep * level;
}

int VolumeToLevel(int volume) {
    if (volume < kLowestVolume || volume > 0 || (volume - kLowestVolume) % kVolumeStep != 0)
        return 8;
    return (volume - kLowestVolume) / kVolumeStep;
}

Channel::Channel(TavroDemoCOPSimulator& simulator, std::uint8_t number)
    : PatchableObject(kPatchMemberChannel, number), m_simulator(simulator) {
    m_receiveAudio.SetVolume(kDefaultChannelVolume);
}

Channel::~Channel() = default;

ChannelObjectDbase* Channel::Record() const {
    return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, m_index));
}

void Channel::Reply(int subCode, std::initializer_list<int> bytes) {
    QByteArray payload = MakeBytes({subCode, m_index});
    payload.append(MakeBytes(bytes));
    SetType(COPPC_CHANNEL);
    Payload() = payload;
    DeliverToPc();
}

// ---- Status and audio

void Channel::SendStatus() {
    const ChannelObjectDbase* record = Record();
    if (!record)
        return;

    const int group = FirstMemberGroup();
    const bool inPatch = group >= 0;
    const int mute = inPatch ? m_simulator.m_patchManager->GetMute(group) : m_mute;
    Reply(2, {m_receiveState, m_selected, mute, m_transmitState, inPatch ? 1 : 0, inPatch ? group : 0,
              m_callState});

    // The reply may have changed the record's interfaces; look it up again.
    if (const ChannelObjectDbase* current = Record())
        SendFollowUps(*current);
    Reply(16, {m_volumeLevel});

    m_simulator.UpdateEmergencyTone();
}

void Channel::SendFollowUps(const ChannelObjectDbase& record) {
    if (record.GetInterfaceCount() > 1)
        Reply(4, {m_site == 0 ? 1 : 0});
    const ChannelInterfaceData* data = record.GetCurrentInterface();
    if (!data)
        return;
    if (data->m_nSignalingType != CHAN_SIG_MOBILE && data->m_nFrequency != m_frequency)
        Reply(3, {m_frequency});
    if (data->m_nPrivateLine != m_privateLine)
        Reply(5, {m_privateLine});
    if (data->m_nEncryption != m_clearCoded)
        Reply(6, {m_clearCoded, 0});
    if (data->m_nRepeatDisable != m_repeatDisable)
        Reply(7, {m_repeatDisable});
    if (data->m_nTakeover != m_takeover)
        Reply(8, {m_takeover});
    if (data->m_nWildcardCount > 0) {
        Reply(9, {1, m_wildcard1 ? 1 : 0});
        Reply(9, {2, m_wildcard2 ? 1 : 0});
    }
    if (record.m_nAuxIo1State != kFeatureNotConfigured)
        Reply(10, {0, m_auxIo1 ? 1 : 0, 0});
    if (record.m_nAuxIo2State != kFeatureNotConfigured)
        Reply(10, {1, m_auxIo2 ? 1 : 0, 0});
    if (data->m_nMuteR2 != m_muteR2)
        Reply(12, {m_muteR2});
    if (record.m_markerTone[0] != m_markerTone)
        Deliver(COPPC_CHANNEL, {29, 0, m_index, m_markerTone, 255});
    if (data->m_nSignalingType == CHAN_SIG_CONV_PAVO) {
        Reply(17, {m_encryptionMode});
        Reply(20, {m_key});
        Reply(18, {m_patchInhibit});
        Reply(19, {m_scan ? 1 : 0});
        Reply(21, {m_autoKey ? 1 : 0});
        Reply(23, {m_keyIndex ? 1 : 0});
    }
}

void Channel::UpdateAudio() {
    const bool allMuted = !IsSelected() && m_allMute != 0;
    const int group = FirstMemberGroup();
    const bool muted = group >= 0 ? m_simulator.m_patchManager->GetMute(group) != 0 : m_mute == 1;
    m_receiveAudio.SetVolume(muted || allMuted ? kSilentVolume : LevelToVolume(m_volumeLevel));
}

// ---- Patch operations

void Channel::PatchJoin(int group) {
    SendPatchReply(group, 1, 0);
    SetGroupState(group, kGroupMember);
    SendStatus();
}

void Channel::PatchJoinAlternate(int group) {
    SendPatchReply(group, 0, 1);
    SetGroupState(group, kGroupAlternate);
    SendStatus();
}

void Channel::PatchSetAlternate(int group) {
    if (group == 0) {
        SendPatchReply(0, 0, 0);
        SetGroupState(0, kNotInGroup);
    } else {
        SendPatchReply(group, 0, 1);
        SetGroupState(group, kGroupAlternate);
    }
}

void Channel::PatchRejoin(int group) {
    SendPatchReply(group, 1, 0);
    SetGroupState(group, kGroupMember);
    SendStatus();
}

void Channel::PatchLeave(int group) {
    SendPatchReply(group, 0, 0);
    SetGroupState(group, kNotInGroup);
}

// ---- Commands

void Channel::ProcessCommand(const QByteArray& payload) {
    const PayloadReader in(payload);
    switch (in.At(0)) {
        case 1:
            CommandMute();
            return;
        case 3:
            CommandVolume(payload);
            return;
        case 4: {
            const int kind = in.At(2);
            const int frequency = in.At(3);
            if (kind != 1 && kind != 2)
                return;
            const bool changed = m_frequency != frequency;
            m_frequency = frequency;
            if (changed)
                Reply(3, {m_frequency});
            return;
        }
        case 5: {
            const ChannelObjectDbase* record = Record();
            if (!record || record->GetInterfaceCount() <= 1)
                return;
            ToggleByte(m_site);
            Reply(4, {m_site == 0 ? 1 : 0});
            Reply(14, {});
            return;
        }
        case 6: {
            const int privateLine = in.At(2);
            const bool changed = m_privateLine != privateLine;
            m_privateLine = privateLine;
            if (changed)
                Reply(5, {m_privateLine});
            return;
        }
        case 7:
            ToggleInt(m_clearCoded);
            Reply(6, {m_clearCoded, 0});
            return;
        case 8:
            ToggleInt(m_repeatDisable);
            Reply(7, {m_repeatDisable});
            return;
        case 9:
            ToggleInt(m_takeover);
            Reply(8, {m_takeover});
            return;
        case 10: {
            const int n = in.At(2);
            int value = 0;
            if (n == 1) {
                ToggleByte(m_wildcard1);
                value = m_wildcard1;
            } else if (n == 2) {
                ToggleByte(m_wildcard2);
                value = m_wildcard2;
            }
            Reply(9, {n, value});
            return;
        }
        case 11: {
            const int n = in.At(2);
            const std::uint8_t pressed = in.At(3);
            int value = 0;
            if (n == 0) {
                m_auxIo1 = pressed;
                value = m_auxIo1;
            } else if (n == 1) {
                m_auxIo2 = pressed;
                value = m_auxIo2;
            }
            Reply(10, {n, value, 0});
            return;
        }
        case 13:
            ToggleInt(m_muteR2);
            Reply(12, {m_muteR2});
            return;
        case 14:
            m_encryptionMode = in.At(2);
            Reply(17, {m_encryptionMode});
            return;
        case 15:
            ToggleInt(m_patchInhibit);
            Reply(18, {m_patchInhibit});
            return;
        case 16:
            ToggleByte(m_scan);
            Reply(19, {m_scan});
            return;
        case 17:
            m_key = in.At(2);
            Reply(20, {m_key});
            return;
        case 18:
            ToggleByte(m_autoKey);
            Reply(21, {m_autoKey});
            return;
        case 19:
            ToggleByte(m_keyIndex);
            Reply(23, {m_keyIndex});
            return;
        case 21:
            ToggleByte(m_markerTone);
            Deliver(COPPC_CHANNEL, {29, 0, m_index, m_markerTone, 255});
            m_simulator.m_reminder->Toggle(m_index);
            return;
        case 0:
            m_simulator.HandleTransmit(*this, in.At(2));
            return;
        case 2:
            m_simulator.m_selectionManager->SelectChannel(m_index);
            return;
        case 12: {
            const int key = in.At(2);
            m_simulator.HandleRadioKey(*this, key, in.At(3));
            return;
        }
        default:
            // Reconnect (20) and unknown codes do nothing.
            return;
    }
}

void Channel::CommandMute() {
    const int group = m_simulator.m_patchManager->FindActiveGroupOf(*this);
    if (group >= 0) {
        m_simulator.m_patchManager->ToggleGroupMute(group);
        return;
    }
    ToggleInt(m_mute);
    SendStatus();
    UpdateAudio();
}

void Channel::CommandVolume(const QByteArray& payload) {
    const PayloadReader in(payload);
    if (in.At(2) == 1)
        return;  // a request for all channels
    const int level = in.At(4);
    m_volumeLevel = static_cast<std::uint8_t>(level);
    if (!IsSelected())
        m_unselectedVolume = LevelToVolume(level);
    UpdateAudio();
}

// ---- Enable / disable

void Channel::Enable() {
    m_enabled = 1;
    if (m_callState == kEmergencyPending && m_simulator.AnyEnabledEmergency())
        m_simulator.StartEmergencyTone();
}

void Channel::Disable() {
    const bool hadEmergency = m_callState == kEmergencyPending;
    m_enabled = 0;
    m_receiveAudio.Stop();
    m_toneAudio.Stop();
    // The emergency tone stops only when no other enabled channel still has one.
    if (hadEmergency && !m_simulator.AnyEnabledEmergency())
        m_simulator.StopEmergencyTone();
}

// ---- Unit calls

void Channel::RecomputeCallState() {
    const bool emergency = std::any_of(m_unitCalls.begin(), m_unitCalls.end(),
                                       [](const UnitCall& c) { return c.emergency && !c.acknowledged; });
    if (emergency)
        m_callState = kEmergencyPending;
    else
        m_callState = m_unitCalls.empty() ? kNoUnitCall : kUnitCallsAcked;
}

void Channel::AcknowledgeUnitCall(std::uint16_t number) {
    auto it = std::find_if(m_unitCalls.begin(), m_unitCalls.end(),
                           [number](const UnitCall& c) { return c.number == number; });
    if (it == m_unitCalls.end())
        return;
    it->acknowledged = true;
    RecomputeCallState();
    SendStatus();
}

void Channel::ClearUnitCall(std::uint16_t number) {
    auto it = std::find_if(m_unitCalls.begin(), m_unitCalls.end(),
                           [number](const UnitCall& c) { return c.number == number; });
    if (it == m_unitCalls.end())
        return;
    m_unitCalls.erase(it);
    RecomputeCallState();
    SendStatus();
}

}  // namespace TavroDemoCOPSimulator
