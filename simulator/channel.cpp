/*
 * Holds the state of one simulated channel, changes it on command payloads and answers with
 * COPPC_CHANNEL replies. ProcessCommand either updates fields here or passes the work to the
 * simulator's patch, selection, reminder, transmit and key handling. Replies are built in a shared
 * buffer, so each must be delivered before the next is started. Unit calls determine m_callState,
 * which the status reports and which Enable and Disable consult for the emergency tone.
 */
#include "simulator/channel.h"

#include "simulator/patch_manager.h"
#include "simulator/payload_reader.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/trevi_calls.h"

#include "console/actlog_event.h"
#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"

#include <algorithm>

namespace TavroDemoCOPSimulator {

namespace {

// Sixteen levels, 0 to 15, cover the volumes from -1500 to 0 in steps of 100.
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

// Unlike ToggleInt, this turns any non-zero value into 0.
void ToggleByte(std::uint8_t& value) {
    value = value == 0 ? 1 : 0;
}

}  // namespace

// Level 0 gives -1500, level 8 gives -700 and level 15 gives 0; a level outside the range gets the
// default volume.
int LevelToVolume(int level) {
    if (level < 0 || level >= kLevelCount)
        return kDefaultChannelVolume;
    return kLowestVolume + kVolumeStep * level;
}

// The inverse of LevelToVolume: -700 is 800 above the lowest volume, so level 8. A volume out of
// range or between two steps, such as -750, also gives 8.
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

// Null when there is no record at m_index or it is not a channel record, so callers must check. It
// is looked up afresh on each call rather than cached.
ChannelObjectDbase* Channel::Record() const {
    return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, m_index));
}

// Lays out the sub code, the channel index and room for count more bytes, and returns the address
// of that room. The caller must fill all of it and then call DeliverToPc before the buffer is used
// again.
char* Channel::StartReply(int subCode, qsizetype count) {
    // Built in the reply buffer in place: a channel's status goes out as many
    // replies at a time.
    QByteArray& payload = Payload();
    payload.resize(2 + count);
    char* out = payload.data();
    out[0] = static_cast<char>(subCode & 0xFF);
    out[1] = static_cast<char>(m_index & 0xFF);
    SetType(COPPC_CHANNEL);
    return out + 2;
}

void Channel::Reply(int subCode, std::initializer_list<int> bytes) {
    char* out = StartReply(subCode, static_cast<qsizetype>(bytes.size()));
    // Only the low byte of each value is sent, so 256 goes out as 0 and -1 as 255.
    for (int b : bytes)
        *out++ = static_cast<char>(b & 0xFF);
    DeliverToPc();
}

void Channel::Reply(int subCode, const QByteArray& bytes) {
    // The bytes must not come from the reply buffer itself, which StartReply resizes and
    // overwrites before the copy.
    std::copy(bytes.begin(), bytes.end(), StartReply(subCode, bytes.size()));
    DeliverToPc();
}

// ---- Status and audio

void Channel::SendStatus() {
    const ChannelObjectDbase* record = Record();
    // Without a record nothing is sent, and the emergency tone is not updated either.
    if (!record)
        return;

    const int group = FirstMemberGroup();
    const bool inPatch = group >= 0;
    // In a patch group the group's mute is reported in place of the channel's own, which is left
    // unchanged.
    const int mute = inPatch ? m_simulator.m_patchManager->GetMute(group) : m_mute;
    Reply(CHAN_STAT_ACTIVITY, {m_receiveState, m_selected, mute, m_transmitState, inPatch ? 1 : 0,
                               inPatch ? group : 0, m_callState});

    // The reply may have changed the record's interfaces; look it up again.
    if (const ChannelObjectDbase* current = Record())
        SendFollowUps(*current);
    Reply(CHAN_STAT_VOLUME, {m_volumeLevel});

    m_simulator.UpdateEmergencyTone();
}

// Sends most settings only where they differ from the record's current interface, so an unchanged
// channel causes few replies. It must therefore be given the record as it is after the activity
// reply.
void Channel::SendFollowUps(const ChannelObjectDbase& record) {
    // The site goes out inverted: a stored 0 is reported as 1 and anything else as 0.
    if (record.GetInterfaceCount() > 1)
        Reply(CHAN_STAT_SITE, {m_site == 0 ? 1 : 0});
    const ChannelInterfaceData* data = record.GetCurrentInterface();
    if (!data)
        return;
    // For a mobile interface a differing frequency is not reported.
    if (data->m_nSignalingType != CHAN_SIG_MOBILE && data->m_nFrequency != m_frequency)
        Reply(CHAN_STAT_FREQUENCY, {m_frequency});
    if (data->m_nPrivateLine != m_privateLine)
        Reply(CHAN_STAT_PRIVATE_LINE, {m_privateLine});
    if (data->m_nEncryption != m_clearCoded)
        Reply(CHAN_STAT_ENCRYPTION, {m_clearCoded, 0});
    if (data->m_nRepeatDisable != m_repeatDisable)
        Reply(CHAN_STAT_REPEAT_DISABLE, {m_repeatDisable});
    if (data->m_nTakeover != m_takeover)
        Reply(CHAN_STAT_TAKEOVER, {m_takeover});
    if (data->m_nWildcardCount > 0) {
        // Wildcards are numbered from 1, while the auxiliary inputs and outputs below are numbered
        // from 0.
        Reply(CHAN_STAT_WILDCARD, {1, m_wildcard1 ? 1 : 0});
        Reply(CHAN_STAT_WILDCARD, {2, m_wildcard2 ? 1 : 0});
    }
    if (record.m_nAuxIo1State != kFeatureNotConfigured)
        Reply(CHAN_STAT_AUX_IO, {0, m_auxIo1 ? 1 : 0, 0});
    if (record.m_nAuxIo2State != kFeatureNotConfigured)
        Reply(CHAN_STAT_AUX_IO, {1, m_auxIo2 ? 1 : 0, 0});
    if (data->m_nMuteR2 != m_muteR2)
        Reply(CHAN_STAT_MUTE_R2, {m_muteR2});
    // This reply has an extra 0 between sub code and index, so it cannot go through Reply, which
    // puts the index second.
    if (record.m_markerTone[0] != m_markerTone)
        Deliver(COPPC_CHANNEL, {CHAN_STAT_MARKER_TONE, 0, m_index, m_markerTone, 255});
    // For this signalling type the values are sent every time, without comparing them with the
    // record.
    if (data->m_nSignalingType == CHAN_SIG_CONV_PAVO) {
        Reply(CHAN_STAT_MODE, {m_encryptionMode});
        Reply(CHAN_STAT_KEY, {m_key});
        Reply(CHAN_STAT_PATCH_INHIBIT, {m_patchInhibit});
        Reply(CHAN_STAT_SCAN, {m_scan ? 1 : 0});
        Reply(CHAN_STAT_AUTO_KEY, {m_autoKey ? 1 : 0});
        Reply(CHAN_STAT_KEY_INDEX, {m_keyIndex ? 1 : 0});
    }
}

// Recomputes the audible volume from the mutes and the level. The level itself is not touched by
// muting, so lifting the mute brings the old volume back.
void Channel::UpdateAudio() {
    // The all-mute silences only channels that are not selected.
    const bool allMuted = !IsSelected() && m_allMute != 0;
    const int group = FirstMemberGroup();
    // Group membership replaces the channel's own mute here too, so a muted channel in an unmuted
    // group is heard.
    const bool muted = group >= 0 ? m_simulator.m_patchManager->GetMute(group) != 0 : m_mute == 1;
    m_receiveAudio.SetVolume(muted || allMuted ? kSilentVolume : LevelToVolume(m_volumeLevel));
}

// ---- Patch operations

void Channel::PatchJoin(int group) {
    // The last two values tell the role in the group: 1, 0 for a member, 0, 1 for an alternate and
    // 0, 0 for neither.
    SendPatchReply(group, 1, 0);
    SetGroupState(group, kGroupMember);
    // Sent last because the status reads the group state set just above.
    SendStatus();
}

void Channel::PatchJoinAlternate(int group) {
    SendPatchReply(group, 0, 1);
    SetGroupState(group, kGroupAlternate);
    SendStatus();
}

void Channel::PatchSetAlternate(int group) {
    // Group 0 is left altogether instead of being kept as an alternate. Neither branch sends a
    // status, unlike PatchJoinAlternate.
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

// Sends the patch reply but no channel status, unlike the call director's version.
void Channel::PatchLeave(int group) {
    SendPatchReply(group, 0, 0);
    SetGroupState(group, kNotInGroup);
}

// ---- Commands

void Channel::ProcessCommand(const QByteArray& payload) {
    // Byte 0 is the command and the arguments start at byte 2; byte 1 is not read here.
    const PayloadReader in(payload);
    switch (in.At(0)) {
        case CHAN_CMD_MUTE:
            CommandMute();
            return;
        case CHAN_CMD_VOLUME:
            CommandVolume(payload);
            return;
        case CHAN_CMD_FREQUENCY: {
            const int kind = in.At(2);
            const int frequency = in.At(3);
            // Any other kind is ignored without a reply.
            if (kind != 1 && kind != 2)
                return;
            // Compared before the assignment, so that setting the same frequency again sends
            // nothing.
            const bool changed = m_frequency != frequency;
            m_frequency = frequency;
            if (changed)
                Reply(CHAN_STAT_FREQUENCY, {m_frequency});
            return;
        }
        case CHAN_CMD_SITE: {
            const ChannelObjectDbase* record = Record();
            // Switching sites needs at least two interfaces.
            if (!record || record->GetInterfaceCount() <= 1)
                return;
            ToggleByte(m_site);
            Reply(CHAN_STAT_SITE, {m_site == 0 ? 1 : 0});
            // The reset reply carries no values and follows the new site.
            Reply(CHAN_STAT_RESET, {});
            return;
        }
        case CHAN_CMD_PRIVATE_LINE: {
            const int privateLine = in.At(2);
            const bool changed = m_privateLine != privateLine;
            m_privateLine = privateLine;
            if (changed)
                Reply(CHAN_STAT_PRIVATE_LINE, {m_privateLine});
            return;
        }
        case CHAN_CMD_CLEAR_CODED:
            ToggleInt(m_clearCoded);
            Reply(CHAN_STAT_ENCRYPTION, {m_clearCoded, 0});
            return;
        case CHAN_CMD_REPEAT_DISABLE:
            ToggleInt(m_repeatDisable);
            Reply(CHAN_STAT_REPEAT_DISABLE, {m_repeatDisable});
            return;
        case CHAN_CMD_TAKEOVER:
            ToggleInt(m_takeover);
            Reply(CHAN_STAT_TAKEOVER, {m_takeover});
            return;
        case CHAN_CMD_WILDCARD: {
            const int n = in.At(2);
            int value = 0;
            // Any other number toggles nothing but is still answered, with value 0.
            if (n == 1) {
                ToggleByte(m_wildcard1);
                value = m_wildcard1;
            } else if (n == 2) {
                ToggleByte(m_wildcard2);
                value = m_wildcard2;
            }
            Reply(CHAN_STAT_WILDCARD, {n, value});
            return;
        }
        case CHAN_CMD_AUX_IO: {
            const int n = in.At(2);
            // The value is taken from the command and not toggled, so press and release each set
            // it.
            const std::uint8_t pressed = in.At(3);
            int value = 0;
            if (n == 0) {
                m_auxIo1 = pressed;
                value = m_auxIo1;
            } else if (n == 1) {
                m_auxIo2 = pressed;
                value = m_auxIo2;
            }
            Reply(CHAN_STAT_AUX_IO, {n, value, 0});
            return;
        }
        case CHAN_CMD_MUTE_R2:
            ToggleInt(m_muteR2);
            Reply(CHAN_STAT_MUTE_R2, {m_muteR2});
            return;
        case CHAN_CMD_MODE:
            // Stored as received and reported even when it has not changed.
            m_encryptionMode = in.At(2);
            Reply(CHAN_STAT_MODE, {m_encryptionMode});
            return;
        case CHAN_CMD_PATCH_INHIBIT:
            ToggleInt(m_patchInhibit);
            Reply(CHAN_STAT_PATCH_INHIBIT, {m_patchInhibit});
            return;
        case CHAN_CMD_SCAN:
            ToggleByte(m_scan);
            Reply(CHAN_STAT_SCAN, {m_scan});
            return;
        case CHAN_CMD_CKR:
            m_key = in.At(2);
            Reply(CHAN_STAT_KEY, {m_key});
            return;
        case CHAN_CMD_AUTO_KEY:
            ToggleByte(m_autoKey);
            Reply(CHAN_STAT_AUTO_KEY, {m_autoKey});
            return;
        case CHAN_CMD_KEY_INDEX:
            ToggleByte(m_keyIndex);
            Reply(CHAN_STAT_KEY_INDEX, {m_keyIndex});
            return;
        case CHAN_CMD_MARKER_TONE:
            ToggleByte(m_markerTone);
            Deliver(COPPC_CHANNEL, {CHAN_STAT_MARKER_TONE, 0, m_index, m_markerTone, 255});
            // The reminder is switched along with the marker tone, so the two must be toggled
            // together.
            m_simulator.m_reminder->Toggle(m_index);
            return;
        case CHAN_CMD_TRANSMIT:
            m_simulator.HandleTransmit(*this, in.At(2));
            return;
        case CHAN_CMD_SELECT:
            m_simulator.m_selectionManager->SelectChannel(m_index);
            return;
        case CHAN_CMD_KEY: {
            const int key = in.At(2);
            m_simulator.HandleRadioKey(*this, key, in.At(3));
            return;
        }
        default:
            // Reconnect and unknown codes do nothing.
            return;
    }
}

void Channel::CommandMute() {
    // In an active patch group the command toggles the mute of the whole group, and the channel's
    // own mute stays as it was.
    const int group = m_simulator.m_patchManager->FindActiveGroupOf(*this);
    if (group >= 0) {
        m_simulator.m_patchManager->ToggleGroupMute(group);
        return;
    }
    ToggleInt(m_mute);
    SendStatus();
    // The status only reports the mute; this is what makes it audible.
    UpdateAudio();
}

void Channel::CommandVolume(const QByteArray& payload) {
    const PayloadReader in(payload);
    if (in.At(2) == 1)
        return;  // a request for all channels
    // The level is byte 4 of the command. It is stored unchecked, and one above 15 plays at the
    // default volume through LevelToVolume.
    const int level = in.At(4);
    m_volumeLevel = static_cast<std::uint8_t>(level);
    // Remembers the volume only while the channel is not selected, so changes made during
    // selection leave m_unselectedVolume alone.
    if (!IsSelected())
        m_unselectedVolume = LevelToVolume(level);
    UpdateAudio();
}

// ---- Enable / disable

void Channel::Enable() {
    // Set before the query below, so that this channel already counts as enabled.
    m_enabled = 1;
    if (m_callState == kEmergencyPending && m_simulator.AnyEnabledEmergency())
        m_simulator.StartEmergencyTone();
}

void Channel::Disable() {
    // The call state itself is not changed by disabling, so a pending emergency can raise the tone
    // again in Enable.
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
    // One pending call is enough to make the channel an emergency. With none pending, the
    // remaining calls are all acknowledged, and an empty list means no unit call.
    const bool pending = std::any_of(m_unitCalls.begin(), m_unitCalls.end(),
                                     [](const UnitCall& c) { return c.state == kUnitCallPending; });
    if (pending)
        m_callState = kEmergencyPending;
    else
        m_callState = m_unitCalls.empty() ? kNoUnitCall : kUnitCallsAcked;
}

void Channel::AddUnitCall(int number, const QByteArray& unit) {
    // Cuts or zero-pads the unit to exactly kUnitCallBytes, because ReportUnitCall reads bytes at
    // fixed positions.
    QByteArray bytes = unit.left(kUnitCallBytes);
    bytes.append(QByteArray(kUnitCallBytes - bytes.size(), '\0'));
    m_unitCalls.push_back({number, kUnitCallPending, bytes});
    m_callState = kEmergencyPending;
    // Taken before the emergency volume replaces the level below.
    m_savedVolume = LevelToVolume(m_volumeLevel);
    if (g_EmergChanVolume != kVolumeSettingUnused) {
        m_volumeLevel = static_cast<std::uint8_t>(g_EmergChanVolume);
        UpdateAudio();
    }
    SendStatus();
}

void Channel::AcknowledgeUnitCall(int number, bool report) {
    // An unknown number changes no call, but the status is still sent.
    auto it = std::find_if(m_unitCalls.begin(), m_unitCalls.end(),
                           [number](const UnitCall& c) { return c.number == number; });
    if (it != m_unitCalls.end()) {
        it->state = kUnitCallAcknowledged;
        if (report)
            ReportUnitCall(*it, ACT_LOG_ACKED_EMERG);
    }
    RecomputeCallState();
    SendStatus();
}

void Channel::ClearUnitCall(int number, bool report) {
    auto it = std::find_if(m_unitCalls.begin(), m_unitCalls.end(), [number](const UnitCall& c) {
        // A call that is still pending cannot be cleared; it has to be acknowledged first.
        return c.number == number && c.state == kUnitCallAcknowledged;
    });
    if (it != m_unitCalls.end()) {
        // Reported before the erase, which destroys the call that the iterator refers to.
        if (report)
            ReportUnitCall(*it, ACT_LOG_CLEAR_EMERG);
        m_unitCalls.erase(it);
    }
    // Runs after the erase, so removing the last call gives kNoUnitCall.
    RecomputeCallState();
    if (g_EmergChanVolume != kVolumeSettingUnused) {
        // The saved value is a volume, not a level: level 5 was saved as -1000 and comes back as
        // (-1000 + 1500) / 100 = 5.
        m_volumeLevel = static_cast<std::uint8_t>(VolumeToLevel(m_savedVolume));
        UpdateAudio();
    }
    SendStatus();
}

void Channel::ReportUnitCall(const UnitCall& call, int kind) {
    if (IsTrevi()) {
        TreviEventContext context = TreviCalls::ContextOf(*this);
        // The stored bytes hold the unit first, and the byte right after it goes into kind6.
        context.unit = call.unit.left(kTreviUnitBytes);
        context.kind6 = static_cast<std::uint8_t>(call.unit.at(kTreviUnitBytes));
        // The acknowledgement names no talkgroup.
        context.talkgroup = kNoTalkgroup;
        TreviCalls::SendEvent(*this, context, kind, kTreviOriginNetwork, call.number);
        return;
    }
    // The low byte comes first: 0x34 followed by 0x12 gives 0x1234. The casts keep bytes of 0x80
    // and above from turning negative where char is signed.
    const auto low = static_cast<std::uint8_t>(call.unit.at(0));
    const auto high = static_cast<std::uint8_t>(call.unit.at(1));
    TreviCalls::SendCallerId(*this, kind, high << 8 | low, call.number);
}

}  // namespace TavroDemoCOPSimulator
