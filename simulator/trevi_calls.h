#pragma once
// The activity-log reports of simulated radio calls: the caller-ID message of
// conventional channels (type 67), the activity-log entries of trunked Trevi
// channels (type 90) with the call sequences that produce them, and the Trevi
// answers (type 89) that keep the console's record of the interface's call.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

class ChannelObjectDbase;

namespace TavroDemoCOPSimulator {

class Channel;

inline constexpr int kTreviUnitBytes = 12;
inline constexpr std::uint8_t kNoTalkgroup = 255;

// Who an activity-log entry comes from.
enum TreviOrigin : std::uint8_t {
    kTreviOriginNetwork = 0,
    kTreviOriginUnit = 1,
    kTreviOriginConsole = 2,  // this console's own transmission
};

// The call active on a Trevi interface, and the call modes the operator selects.
enum TreviActiveCall : int {
    kTreviNoCall = 0,
    kTreviGroupCall = 1,
    kTreviPrivateCall = 2,
    kTreviCallAlert = 3,
};

// Answer kinds of COPPC_TREVI beside the echoed feature codes.
enum TreviAnswerKind : int {
    kTreviAnswerTalkgroup = 0,
    kTreviAnswerGroupCallArea = 1,
    kTreviAnswerCallMode = 2,
    kTreviAnswerActiveCall = 3,
    kTreviAnswerGroupCallModifier = 4,
    kTreviAnswerPrivateId = 5,
    kTreviAnswerStatus = 6,
    kTreviAnswerDisplayMessage = 7,
};

// The display message of a successful call alert ("CA:Successful").
inline constexpr int kDisplayCallAlertSuccessful = 76;

// What an activity-log entry of a Trevi channel says besides its event.
struct TreviEventContext {
    QByteArray unit = QByteArray(kTreviUnitBytes, '\0');
    std::uint8_t kind6 = 0;  // 1 when the interface's unit IDs are of kind 6
    std::uint8_t talkgroup = kNoTalkgroup;
};

namespace TreviCalls {

// A context with a zero unit, the interface's kind-6 flag and current talkgroup.
TreviEventContext ContextOf(const Channel& channel);
// The unit-ID text as 12 bytes by the interface's unit-ID kind; zeros where the
// text does not convert.
QByteArray UnitBytes(const ChannelObjectDbase& record, const QString& text);
// The interface's private ID, and this console (its node number) as a unit.
QByteArray PrivateIdUnit(const ChannelObjectDbase& record);
QByteArray ConsoleUnit();

// COPPC_ACTIVITY_LOG: 26 bytes, or 28 with a call number (callNumber >= 0).
void SendEvent(const Channel& channel, const TreviEventContext& context, int event, int origin,
               int callNumber = -1);
// COPPC_ACT_LOG_CALLER_ID_DETECT, 17 bytes.
void SendCallerId(const Channel& channel, int kind, int unit, int callNumber);
// COPPC_TREVI [header of the answer kind, 0, value bytes...]; nothing without a record.
void SendAnswer(const Channel& channel, int kind, const QByteArray& values);
void SendActiveCall(const Channel& channel, int activeCall);
// The call mode back to group call (1) when the interface has talkgroups (or no
// interface data), else private call (2).
void SendCallModeReset(const Channel& channel);

// The call-type sequences of an incoming call on a Trevi channel.
void GroupCall(Channel& channel, TreviEventContext context);
void EmergencyGroupCall(Channel& channel, TreviEventContext context);
void PrivateCall(Channel& channel, TreviEventContext context);
// Acknowledges and clears the first unit call, then reports the end (event 30).
void EndGroupCall(Channel& channel, const TreviEventContext& context);

// This console's transmission on a Trevi channel starts and ends.
void TransmitStart(Channel& channel);
void TransmitEnd(Channel& channel);
// The received call ended on a channel that does not transmit.
void ReceiveEnd(Channel& channel);

}  // namespace TreviCalls

}  // namespace TavroDemoCOPSimulator
