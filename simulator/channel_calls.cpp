// Radio traffic that the demo dialog makes arrive on a channel: a unit's
// regular call, emergency, PTT ID, call alert, message or status, reported as
// the equipment reports it (received audio, channel status, activity log).
#include "simulator/channel_calls.h"

#include "simulator/patch_manager.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/trevi_calls.h"

#include "console/actlog_event.h"
#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/summary_list_dbase.h"
#include "foundation/unit_id.h"

namespace TavroDemoCOPSimulator {

namespace {

// A Trevi status and a Trevi call alert go out as the same ACT_LOG_CA_RECEIVED event, so the
// talkgroup, 10 or 0, is what tells them apart.
constexpr int kTreviStatusTalkgroup = 10;
constexpr int kTreviCallAlertTalkgroup = 0;

// The channel's record is on a page, or the summary list is shown and lists it.
bool IsChannelShown(int number) {
    // A channel whose record is missing or not shown is not rejected yet: the summary list below
    // can still make it count as shown.
    if (const PageObjectDbase* record = g_resourceDbase.FindRecord(RT_CHANNEL, number);
        record && record->IsShown())
        return true;
    // The cast gives null for a missing record as well as for one of another type, so the return
    // line needs just one null test.
    const auto* summary =
        dynamic_cast<const SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0));
    return summary && summary->IsShown() && summary->ContainsChannel(number);
}

// Unit 0x1234 gives byte 0 = 0x34 and byte 1 = 0x12; bytes 2 to 15 stay zero and bits above the
// lower 16 are dropped.
QByteArray ConventionalUnit(int unit) {
    QByteArray bytes(kUnitCallBytes, '\0');
    bytes[0] = static_cast<char>(unit & 0xFF);
    bytes[1] = static_cast<char>((unit >> 8) & 0xFF);
    return bytes;
}

}  // namespace

// The counter belongs to the simulator, not to the channel, so calls made here on two channels get
// different numbers. The caller needs the returned number to report the same call to the activity
// log.
int TavroDemoCOPSimulator::NewUnitCall(Channel& channel, const QByteArray& unit) {
    ++m_callCounter;
    channel.AddUnitCall(m_callCounter, unit);
    return m_callCounter;
}

// Ends a received call, and first frees the patch that carried it. Without an active group, or
// with a group that has no transmitter (a negative number), it goes straight to EndReceive.
void TavroDemoCOPSimulator::ReleaseChannelCall(Channel& channel) {
    const int group = m_patchManager->FindActiveGroupOf(channel);
    if (group >= 0) {
        const int transmitter = m_patchManager->GetTransmitter(group);
        // If channel 3 is the group's transmitter, a release of channel 5 stops here and changes
        // neither the patch nor channel 5.
        if (transmitter >= 0 && transmitter != channel.Number())
            return;  // the patch carries another channel's call
        if (transmitter == channel.Number())
            m_patchManager->EndTransmitter(group);
    }
    channel.EndReceive();
}

// Entry point for both ends of a call: start 0 releases the channel whatever the call type, any
// other value starts a call. Starting has two steps, first the received audio for the types that
// carry voice, then the signalling by interface type.
void TavroDemoCOPSimulator::SimulateChannelCall(int number, int start, int callType,
                                                const QString& unitIdText) {
    Channel* channel = GetChannel(number);
    if (!channel || !IsChannelShown(number))
        return;
    if (start == 0) {
        ReleaseChannelCall(*channel);
        return;
    }

    const bool trevi = channel->IsTrevi();
    // A conventional emergency is left out because it arrives as a unit call without received
    // audio; alerts, messages and statuses open no audio on either kind of channel.
    if (callType == kChannelCallRegular || callType == kChannelCallPttId ||
        (trevi && callType == kChannelCallEmergency)) {
        const int group = m_patchManager->FindActiveGroupOf(*channel);
        if (group >= 0) {
            // A patch carries one received call at a time. The test comes before any change, so a
            // refused call leaves no audio, status or log entry behind.
            if (m_patchManager->GetTransmitter(group) >= 0)
                return;  // the patch already carries a call
            m_patchManager->SetTransmitter(group, channel->Number());
        }
        // Only a conventional channel logs the call detection here; a Trevi call is reported
        // through TreviCalls.
        channel->StartReceive(!trevi);
    }
    if (trevi)
        SimulateTreviCall(*channel, callType, unitIdText);
    else
        SimulateConventionalCall(*channel, callType, unitIdText);
}

void TavroDemoCOPSimulator::SimulateConventionalCall(Channel& channel, int callType,
                                                     const QString& unitIdText) {
    const int unit = ParseHexCode4(unitIdText);
    switch (callType) {
        case kChannelCallEmergency: {
            // The number ties the log entry to the stored unit call, which is later acknowledged
            // and cleared by it. The other types store no unit call and send 0.
            const int number = NewUnitCall(channel, ConventionalUnit(unit));
            TreviCalls::SendCallerId(channel, ACT_LOG_EMERG_ALARM, unit, number);
            return;
        }
        case kChannelCallPttId:
            // StartReceive has set this flag when the call comes through SimulateChannelCall; an
            // ID is not reported on a channel that receives nothing.
            if (channel.m_callReceived)
                TreviCalls::SendCallerId(channel, ACT_LOG_PTT_ID, unit, 0);
            return;
        case kChannelCallAlert:
            m_callPlayer.PlayResource(kWaveCallStart, false);
            TreviCalls::SendCallerId(channel, ACT_LOG_CALL_ALERT, unit, 0);
            return;
        case kChannelCallMessage:
            TreviCalls::SendCallerId(channel, ACT_LOG_MESSAGE, unit, 0);
            return;
        case kChannelCallStatus:
            TreviCalls::SendCallerId(channel, ACT_LOG_STATUS, unit, 0);
            return;
        default:
            return;  // a regular call is received audio only
    }
}

void TavroDemoCOPSimulator::SimulateTreviCall(Channel& channel, int callType, const QString& unitIdText) {
    const ChannelObjectDbase* record = channel.Record();
    // UnitBytes dereferences the record, so this test must stay ahead of it.
    if (!record)
        return;
    TreviEventContext context = TreviCalls::ContextOf(channel);
    context.unit = TreviCalls::UnitBytes(*record, unitIdText);
    switch (callType) {
        case kChannelCallRegular:
            // Without a current talkgroup there is no group to call, so the call becomes a private
            // one. Otherwise any unit call still on the channel, acknowledged ones included, turns
            // a regular call into an emergency group call; it becomes a plain group call again
            // once the last one is cleared.
            if (record->GetCurrentTalkgroupCount() == 0)
                TreviCalls::PrivateCall(channel, context);
            else if (channel.m_callState == kNoUnitCall)
                TreviCalls::GroupCall(channel, context);
            else
                TreviCalls::EmergencyGroupCall(channel, context);
            return;
        case kChannelCallEmergency:
            TreviCalls::EmergencyGroupCall(channel, context);
            return;
        case kChannelCallPttId:
            // The talkgroup count is not consulted here, unlike for a regular call: a PTT ID takes
            // the private call path even when the channel has talkgroups.
            TreviCalls::PrivateCall(channel, context);
            return;
        case kChannelCallAlert:
        case kChannelCallStatus:
            m_callPlayer.PlayResource(kWaveCallStart, false);
            // Replaces whatever talkgroup ContextOf supplied, so it has to follow that call and
            // precede SendEvent.
            context.talkgroup =
                callType == kChannelCallAlert ? kTreviCallAlertTalkgroup : kTreviStatusTalkgroup;
            TreviCalls::SendEvent(channel, context, ACT_LOG_CA_RECEIVED, kTreviOriginUnit);
            return;
        default:
            return;  // a message has no Trevi form
    }
}

}  // namespace TavroDemoCOPSimulator
