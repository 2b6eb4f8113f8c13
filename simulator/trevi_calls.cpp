/*
 * Turns simulated radio calls into the messages that report them to the console: activity-log
 * entries, caller-ID reports and Trevi answers. A call sequence reads the active call from the
 * channel's record, reports what the new traffic ends, starts and continues, in that order, and
 * sends an active-call answer when that call changes. The record is the state the sequences share,
 * so the call it holds decides which branch the next one takes. Emergency group calls also add a
 * unit call to the channel; its number travels in the emergency events, and ending the group call
 * clears it.
 */
#include "simulator/trevi_calls.h"

#include "simulator/channel.h"
#include "simulator/message_simulator.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/actlog_event.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg_types.h"
#include "foundation/unit_id.h"

namespace TavroDemoCOPSimulator {

namespace TreviCalls {

namespace {

constexpr int kNoTime = 255;
constexpr int kTimeBytes = 6;
constexpr int kCallerIdBytes = 17;
constexpr int kFormatMobileConsolette = 10;
constexpr int kFormatUnitId = 3;
// Talkgroup bytes of the events that end or replace a call.
constexpr std::uint8_t kTalkgroupPrivateEndsForGroup = 58;
constexpr std::uint8_t kTalkgroupGroupEndsForPrivate = 89;
// TransmitEnd sends this and the next value as well as ReceiveEnd: they mark a call that simply
// ends, while 58 and 89 mark one call giving way to another.
constexpr std::uint8_t kTalkgroupReceiveEndsGroup = 55;
constexpr std::uint8_t kTalkgroupReceiveEndsPrivate = 85;

// Reads the record afresh at each use; a channel without a record counts as having no call.
int ActiveCall(const Channel& channel) {
    const ChannelObjectDbase* record = channel.Record();
    return record ? record->GetCurrentInterfaceValue() : kTreviNoCall;
}

// Appends the flag to a copy, so a 12-byte unit gives a 13-byte entry while context.unit keeps the
// width the events need.
QByteArray UnitEntry(const TreviEventContext& context) {
    QByteArray unit = context.unit;
    unit.append(static_cast<char>(context.kind6));
    return unit;
}

// Values 0 to 254 pass unchanged; a negative value or one from 255 up becomes 255, so 300 reports
// no talkgroup instead of being cut to 44.
std::uint8_t CurrentTalkgroup(const ChannelObjectDbase& record) {
    const int talkgroup = record.GetTreviTalkgroup();
    return talkgroup >= 0 && talkgroup < kNoTalkgroup ? static_cast<std::uint8_t>(talkgroup) : kNoTalkgroup;
}

}  // namespace

TreviEventContext ContextOf(const Channel& channel) {
    TreviEventContext context;
    // Without a record the defaults stand: flag 0 and talkgroup 255.
    if (const ChannelObjectDbase* record = channel.Record()) {
        const ChannelInterfaceData* data = record->GetCurrentInterface();
        context.kind6 = data && data->m_nUnitIdFormat == UNIT_ID_KIND_THREE_PART ? 1 : 0;
        context.talkgroup = CurrentTalkgroup(*record);
    }
    return context;
}

QByteArray UnitBytes(const ChannelObjectDbase& record, const QString& text) {
    const ChannelInterfaceData* data = record.GetCurrentInterface();
    QByteArray bytes;
    // A failed conversion may leave part of its output behind, so the bytes are cleared and the
    // result is twelve zeros.
    if (!data || !UnitIdTextToBytes(data->m_nUnitIdFormat, text, &bytes))
        bytes.clear();
    // Cutting before padding keeps the pad count from going negative: 5 bytes gain 7 zeros, 15 are
    // cut to 12 and gain none.
    bytes = bytes.left(kTreviUnitBytes);
    bytes.append(QByteArray(kTreviUnitBytes - bytes.size(), '\0'));
    return bytes;
}

QByteArray PrivateIdUnit(const ChannelObjectDbase& record) {
    return UnitBytes(record, record.GetTreviPrivateId());
}

QByteArray ConsoleUnit() {
    QByteArray unit(kTreviUnitBytes, '\0');
    // Only the low byte of the node number fits here, so node 300 appears as 44, the same as node
    // 44.
    unit[0] = static_cast<char>(g_ConsoleNodeId & 0xFF);
    return unit;
}

// The layout is positional: 4 leading bytes, 6 of time, a zero, 12 of unit and 3 of origin, flag
// and talkgroup make 26. The first byte says whether a call number follows, and 0 counts as a
// number; only a negative value leaves it out.
void SendEvent(const Channel& channel, const TreviEventContext& context, int event, int origin,
               int callNumber) {
    QByteArray payload = MakeBytes({callNumber >= 0 ? 1 : 0, 0, channel.Number(), event});
    payload.append(QByteArray(kTimeBytes, static_cast<char>(kNoTime)));
    payload.append('\0');
    payload.append(context.unit.left(kTreviUnitBytes));
    // A shorter unit is filled with zeros so that the origin stays at its fixed position.
    payload.append(
        QByteArray(kTreviUnitBytes - static_cast<int>(context.unit.left(kTreviUnitBytes).size()), '\0'));
    payload.append(MakeBytes({origin, context.kind6, context.talkgroup}));
    // The number goes high byte first: 300 is sent as 1, 44.
    if (callNumber >= 0)
        payload.append(MakeBytes({callNumber >> 8, callNumber}));
    MessageSimulator::Send(COPPC_ACTIVITY_LOG, payload);
}

void SendCallerId(const Channel& channel, int kind, int unit, int callNumber) {
    int format = kFormatUnitId;
    if (const ChannelObjectDbase* record = channel.Record()) {
        const ChannelInterfaceData* first = record->GetInterface(0);
        const ChannelInterfaceData* current = record->GetCurrentInterface();
        // The signaling type is taken from the first interface but the mobile type from the
        // current one; both must match to replace the unit-ID format.
        if (first && current && first->m_nSignalingType == CHAN_SIG_MOBILE && current->m_nMobileType == 0)
            format = kFormatMobileConsolette;
    }
    // The format sits in the upper half of its byte, so 3 is sent as 48 and 10 as 160. These
    // eleven bytes are then padded with six zeros to reach 17.
    QByteArray payload = MakeBytes(
        {channel.Number(), kind, 0, format << 4, 0, 0, unit >> 8, unit, 1, callNumber >> 8, callNumber});
    payload.append(QByteArray(kCallerIdBytes - payload.size(), '\0'));
    MessageSimulator::Send(COPPC_ACT_LOG_CALLER_ID_DETECT, payload);
}

void SendAnswer(const Channel& channel, int kind, const QByteArray& values) {
    const ChannelObjectDbase* record = channel.Record();
    if (!record)
        return;
    // The answer kind takes the place of a feature code in the header, which is why the two share
    // one numbering.
    QByteArray payload = record->BuildFeatureHeader(static_cast<ChanFeatureCode>(kind));
    payload.append('\0');
    payload.append(values);
    MessageSimulator::Send(COPPC_TREVI, payload);
}

void SendActiveCall(const Channel& channel, int activeCall) {
    SendAnswer(channel, kTreviAnswerActiveCall, MakeBytes({activeCall}));
}

void SendCallModeReset(const Channel& channel) {
    const ChannelObjectDbase* record = channel.Record();
    // The test for a missing record only guards the reads after it; SendAnswer sends nothing in
    // that case.
    const bool talkgroups =
        !record || !record->GetCurrentInterface() || record->GetCurrentTalkgroupCount() != 0;
    SendAnswer(channel, kTreviAnswerCallMode, MakeBytes({talkgroups ? kTreviGroupCall : kTreviPrivateCall}));
}

// From no call this reports started, active call, continued, caller ID; during a group call only
// the last two. A private call is replaced by a single active-call answer, without passing through
// "no call".
void GroupCall(Channel& channel, TreviEventContext context) {
    if (ActiveCall(channel) == kTreviPrivateCall) {
        // The ending talkgroup goes into a copy, because the group events below still need the
        // caller's own talkgroup.
        TreviEventContext ending = context;
        ending.talkgroup = kTalkgroupPrivateEndsForGroup;
        SendEvent(channel, ending, ACT_LOG_PC_STOPPED, kTreviOriginNetwork);
    }
    if (ActiveCall(channel) != kTreviGroupCall) {
        SendEvent(channel, context, ACT_LOG_GC_STARTED, kTreviOriginNetwork);
        SendActiveCall(channel, kTreviGroupCall);
    }
    SendEvent(channel, context, ACT_LOG_GC_CONTINUED, kTreviOriginNetwork);
    SendEvent(channel, context, ACT_LOG_CALLER_ID, kTreviOriginUnit);
}

void EmergencyGroupCall(Channel& channel, TreviEventContext context) {
    if (ActiveCall(channel) == kTreviPrivateCall) {
        TreviEventContext ending = context;
        ending.talkgroup = kTalkgroupPrivateEndsForGroup;
        SendEvent(channel, ending, ACT_LOG_PC_STOPPED, kTreviOriginNetwork);
    }
    int number = channel.FirstUnitCallNumber();
    // A group call that is already active but has no unit call is started again as an emergency.
    // Otherwise the first unit call's number is reused, so repeated traffic adds no further unit
    // calls.
    if (ActiveCall(channel) != kTreviGroupCall || channel.m_unitCalls.empty()) {
        SendEvent(channel, context, ACT_LOG_GC_STARTED, kTreviOriginNetwork);
        number = channel.Simulator().NewUnitCall(channel, UnitEntry(context));
        SendEvent(channel, context, ACT_LOG_GC_IN_EMERGENCY, kTreviOriginNetwork, number);
        SendActiveCall(channel, kTreviGroupCall);
    }
    SendEvent(channel, context, ACT_LOG_GC_EMERG_CONTINUED, kTreviOriginNetwork, number);
    SendEvent(channel, context, ACT_LOG_CALLER_ID, kTreviOriginUnit);
}

void PrivateCall(Channel& channel, TreviEventContext context) {
    if (ActiveCall(channel) == kTreviGroupCall) {
        // Changes this function's own copy of the context, so the private-call events below carry
        // 89 too.
        context.talkgroup = kTalkgroupGroupEndsForPrivate;
        EndGroupCall(channel, context);
    }
    if (ActiveCall(channel) != kTreviPrivateCall) {
        SendEvent(channel, context, ACT_LOG_PC_STARTED, kTreviOriginUnit);
        SendActiveCall(channel, kTreviPrivateCall);
    }
    SendEvent(channel, context, ACT_LOG_PC_CONTINUED, kTreviOriginUnit);
}

// Leaves the active call as it is; the caller must send the answer that follows, either the new
// call or none.
void EndGroupCall(Channel& channel, const TreviEventContext& context) {
    if (!channel.m_unitCalls.empty()) {
        const int number = channel.FirstUnitCallNumber();
        if (number > 0) {
            // The unit call is acknowledged before it is cleared, while its number still refers to
            // it.
            channel.AcknowledgeUnitCall(number, false);
            channel.ClearUnitCall(number, true);
        }
    }
    SendEvent(channel, context, ACT_LOG_GC_STOPPED, kTreviOriginNetwork);
}

void TransmitStart(Channel& channel) {
    ChannelObjectDbase* record = channel.Record();
    if (!record)
        return;
    TreviEventContext context = ContextOf(channel);
    context.unit = ConsoleUnit();
    // Either the operator's modifier or a unit call still on the channel makes the group call an
    // emergency.
    const bool emergencyGroup = record->GetTreviGroupCallModifier() == 1 || !channel.m_unitCalls.empty();
    // Transmitting into an active group or private call only continues it, so no active-call
    // answer is sent. An active call alert falls through and starts again from the selected mode.
    switch (record->GetCurrentInterfaceValue()) {
        case kTreviGroupCall:
            if (emergencyGroup)
                SendEvent(channel, context, ACT_LOG_GC_EMERG_CONTINUED, kTreviOriginConsole,
                          channel.FirstUnitCallNumber());
            else
                SendEvent(channel, context, ACT_LOG_GC_CONTINUED, kTreviOriginConsole);
            return;
        case kTreviPrivateCall:
            SendEvent(channel, context, ACT_LOG_PC_CONTINUED, kTreviOriginConsole);
            return;
        default:
            break;
    }
    const int mode = record->GetTreviCallMode();
    switch (mode) {
        case kTreviGroupCall:
            SendEvent(channel, context, ACT_LOG_GC_STARTED, kTreviOriginNetwork);
            if (emergencyGroup) {
                // The unit call must exist before the two emergency events, since both carry its
                // number.
                const int number = channel.Simulator().NewUnitCall(channel, UnitEntry(context));
                SendEvent(channel, context, ACT_LOG_GC_IN_EMERGENCY, kTreviOriginNetwork, number);
                SendEvent(channel, context, ACT_LOG_GC_EMERG_CONTINUED, kTreviOriginConsole, number);
            } else {
                SendEvent(channel, context, ACT_LOG_GC_CONTINUED, kTreviOriginConsole);
            }
            break;
        case kTreviPrivateCall: {
            // The start names the called unit, from the private ID, while the continuation names
            // this console.
            TreviEventContext called = context;
            called.unit = PrivateIdUnit(*record);
            SendEvent(channel, called, ACT_LOG_PC_STARTED, kTreviOriginUnit);
            SendEvent(channel, context, ACT_LOG_PC_CONTINUED, kTreviOriginConsole);
            break;
        }
        case kTreviCallAlert: {
            channel.Simulator().m_callPlayer.PlayResource(kWaveCallStart, false);
            const int status = record->GetTreviStatus();
            // In a call alert the talkgroup byte carries the status instead, or 0 when the kind-6
            // flag is set; the acknowledgement copies it.
            context.talkgroup = context.kind6 ? 0 : static_cast<std::uint8_t>(status);
            SendEvent(channel, context, ACT_LOG_CA_SENT, kTreviOriginConsole);
            TreviEventContext called = context;
            called.unit = PrivateIdUnit(*record);
            SendEvent(channel, called, ACT_LOG_CA_ACKED, kTreviOriginUnit);
            SendAnswer(channel, kTreviAnswerDisplayMessage, MakeBytes({kDisplayCallAlertSuccessful}));
            break;
        }
        default:
            return;
    }
    // Call modes and active calls share the same values, so the mode is sent unchanged; an unknown
    // mode has already returned.
    SendActiveCall(channel, mode);
}

void TransmitEnd(Channel& channel) {
    // Sent before the checks, so the console gets it even when the channel has no record or is
    // still busy.
    MessageSimulator::Send(COPPC_ACT_LOG_CALL_DETECT, MakeBytes({channel.Number(), 0}));
    const ChannelObjectDbase* record = channel.Record();
    // While the channel still receives or transmits, the call goes on and its end is left to a
    // later report.
    if (!record || record->m_nActivityState != 0 || record->m_nTransmitState != 0)
        return;
    TreviEventContext context = ContextOf(channel);
    context.unit = ConsoleUnit();
    switch (record->GetCurrentInterfaceValue()) {
        case kTreviCallAlert:
            // A call alert has no stop event; it hands the call mode back to group or private
            // instead.
            SendCallModeReset(channel);
            break;
        case kTreviPrivateCall:
            context.talkgroup = kTalkgroupReceiveEndsPrivate;
            SendEvent(channel, context, ACT_LOG_PC_STOPPED, kTreviOriginNetwork);
            break;
        case kTreviGroupCall:
            context.talkgroup = kTalkgroupReceiveEndsGroup;
            EndGroupCall(channel, context);
            break;
        default:
            break;
    }
    // Sent last, because the switch above needs the record to still hold the call that is ending.
    SendActiveCall(channel, kTreviNoCall);
}

// Reports the unit from the private ID, where TransmitEnd names the console. A call alert gets
// neither a stop event nor a mode reset here, only the answer that no call is active.
void ReceiveEnd(Channel& channel) {
    const ChannelObjectDbase* record = channel.Record();
    if (!record || record->m_nTransmitState != 0)
        return;
    TreviEventContext context = ContextOf(channel);
    context.unit = PrivateIdUnit(*record);
    switch (record->GetCurrentInterfaceValue()) {
        case kTreviGroupCall:
            context.talkgroup = kTalkgroupReceiveEndsGroup;
            EndGroupCall(channel, context);
            break;
        case kTreviPrivateCall:
            context.talkgroup = kTalkgroupReceiveEndsPrivate;
            SendEvent(channel, context, ACT_LOG_PC_STOPPED, kTreviOriginNetwork);
            break;
        default:
            break;
    }
    SendActiveCall(channel, kTreviNoCall);
}

}  // namespace TreviCalls

}  // namespace TavroDemoCOPSimulator
