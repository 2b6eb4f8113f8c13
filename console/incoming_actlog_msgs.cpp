#include "console/incoming_actlog_msgs.h"

#include "console/actlog_event.h"
#include "console/actlog_link.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/line_records.h"
#include "console/main_frame_link.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"

#include <QtCore/QDateTime>

#include <optional>

namespace {

constexpr int kTimeIncluded = 0x80;  // bit of the call-type byte

// A time carried by a payload: month and day count from 0. Nothing when a field
// is out of range or the day is past the end of its month.
std::optional<QDateTime> PayloadTime(int hour, int minute, int second, int year, int month, int day) {
    if (hour >= 24 || minute >= 60 || second >= 60 || month >= 12 || day >= 31)
        return std::nullopt;
    const QDate date(2000 + year, month + 1, day + 1);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(hour, minute, second));
}

// Call types that carry an event number (emergencies, their acknowledgements and clears).
bool IsNumbered(int callType) {
    return callType == ACT_LOG_ACKED_EMERG || callType == ACT_LOG_EMERG_ALARM ||
           (callType >= ACT_LOG_EMERG_ALARM_2 && callType <= ACT_LOG_CLEAR_EMERG);
}

// Hands the event to the activity log, and to the call display when the log says so.
void SubmitEvent(const ActLogCallerIdEvent& event, const QDateTime& received) {
    if (!console::MainWindowExists())
        return;
    if (tavro::Link<console::ActLogEventsLink>().OnCallerIdDetect(event, received))
        tavro::Link<console::CallDisplayLink>().ShowChannelCallActivity(event);
}

}  // namespace

// [line, caller-ID characters]
bool CopPcCallerId::Accepts() const {
    return true;
}
void CopPcCallerId::Process() {
    if (auto* line = dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.GetRecord(RT_PHONE_LINE, At(0))))
        line->m_csCallerId = QString::fromLatin1(Data().mid(1));
    if (console::MainWindowExists())
        console::UpdateViews(At(0), RT_PHONE_LINE, console::kUpdLineCallerId);
}

// [channel 0-127, event]
bool CopPcActLogCallDetect::Accepts() const {
    return At(0) < 128;
}
void CopPcActLogCallDetect::Process() {
    const QDateTime received = QDateTime::currentDateTime();
    if (!Accepts() || !console::MainWindowExists())
        return;
    const int channel = At(0);
    const int event = At(1);
    bool outFlag = false;
    // Calls on channels disabled for this console stay out of the activity log.
    if (g_EnableDisableData && g_EnableDisableData->IsChannelEnabled(g_ConsoleNodeId, channel))
        outFlag = tavro::Link<console::ActLogEventsLink>().OnCallDetect(channel, event, received);
    auto& display = tavro::Link<console::CallDisplayLink>();
    if (event == 0)
        display.ClearChannelCallDetect(channel);
    else if (event == 1)
        display.SetChannelCallDetect(channel, QString(), QString(), outFlag);
}

// [channel, call type (bit 7: time included), signalling, ID type and sub-kind,
// unit ID (4 bytes, high first), caller-ID byte, event number hi, lo,
// hour, minute, second, year - 2000, month 0-11, day 0-30].
// Call types 4, 5 and 10-14 carry an event number and need 11 bytes.
bool CopPcActLogCallerIDDetect::Accepts() const {
    if (At(0) >= 128)
        return false;
    const int callType = At(1) & 0x7F;
    if (callType > 27 || (At(3) >> 4) > 11 || (At(3) & 0x0F) > 8)
        return false;
    return !IsNumbered(callType) || AtLeast(11);
}
void CopPcActLogCallerIDDetect::Process() {
    if (!Accepts() || !console::MainWindowExists())
        return;
    ActLogCallerIdEvent event;
    event.m_nChannel = At(0);
    event.SetIdValue(static_cast<std::uint32_t>(At(4)) << 24 | static_cast<std::uint32_t>(At(5)) << 16 |
                     static_cast<std::uint32_t>(At(6)) << 8 | At(7));
    event.m_nDigitCount = At(3) & 0x0F;
    event.m_nKind = At(1) & 0x7F;
    event.m_nIdType = At(3) >> 4;
    event.m_nDetail = At(2);
    event.m_nVariant = At(8);

    QDateTime received = QDateTime::currentDateTime();
    if (IsNumbered(event.m_nKind)) {
        event.m_nEventNumber = static_cast<std::uint16_t>(At(9) << 8 | At(10));
        if ((At(1) & kTimeIncluded) && AtLeast(17)) {
            // A time the back-end sent that does not exist drops the event.
            const auto sent = PayloadTime(At(11), At(12), At(13), At(14), At(15), At(16));
            if (!sent)
                return;
            received = *sent;
            event.m_bStoredEmergency = 1;
        }
    }
    SubmitEvent(event, received);
}

// [kind 0 or 1, 0, channel, call type, year - 2000, month 0-11, day 0-30, hour,
// minute, second, flags, unit ID (12 bytes), ID detail, Trevi ID kind,
// activity-log byte, event number hi, lo], read from the 28-byte copy.
bool CopPcActivityLogMsg::Accepts() const {
    return At(0) <= 1 && At(1) == 0;
}
void CopPcActivityLogMsg::Process() {
    if (!Accepts())
        return;
    ActLogCallerIdEvent event;
    event.m_nChannel = At(2);
    for (int i = 0; i < ActLogEvent::kUnitIdSize; ++i)
        event.m_unitIdData[static_cast<std::size_t>(i)] = At(11 + i);
    event.m_unitIdData[ActLogEvent::kCallerKindAt] = At(23);
    event.m_nKind = At(3);
    event.m_nIdType = At(24) != 0 ? CALLER_ID_TREVI_UFMI : CALLER_ID_TREVI_FMID;
    event.m_bStoredEmergency = At(10) == 1 ? 1 : 0;
    event.m_bRestored = At(10) == 2 ? 1 : 0;
    event.m_nNumber = At(25);

    // A time that does not exist gives way to the local time.
    const QDateTime received =
        PayloadTime(At(7), At(8), At(9), At(4), At(5), At(6)).value_or(QDateTime::currentDateTime());
    if (At(0) == 0) {
        SubmitEvent(event, received);
        return;
    }
    event.m_nEventNumber = static_cast<std::uint16_t>(At(26) << 8 | At(27));
    SubmitEvent(event, received);
    // The end of a group call emergency also clears the emergency.
    if (event.m_nKind == ACT_LOG_GC_EMERG_STOPPED) {
        event.m_nKind = ACT_LOG_CLEAR_EMERG;
        SubmitEvent(event, received);
    }
}
