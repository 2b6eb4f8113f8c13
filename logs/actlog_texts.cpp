/*
 * Builds the texts an activity log row shows for an event, and converts time texts between the
 * 12-hour and 24-hour forms. An id is checked against the range of its type, written as digits and
 * looked up as an alias on the event's channel; without an alias the digits are shown, some behind
 * a label. Nothing is kept between calls, but channel records and aliases are read afresh, so the
 * same event can give another text later. Several functions write to a text passed in and leave it
 * alone when they have nothing to add, so its starting value matters.
 */
#include "logs/actlog_texts.h"

#include "console/actlog_link.h"
#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "foundation/unit_id.h"
#include "logs/caller_id_types.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

constexpr std::uint32_t kMaxZulkUnit = 0xDEEE;
constexpr std::uint32_t kMaxPavoUnit = 0xFFFFFF;
// Compared with a value that is printed in radix 16, so the highest one allowed reads 09999999.
constexpr std::uint32_t kMaxConvPavoUnit = 0x9999999;

QString BadId() {
    return resources::LoadString(IDS_BAD_UNIT_ID);
}

QString Digits(std::uint32_t value, int minDigits, int radix) {
    QString text;
    FormatUnitIdDigits(value, minDigits, text, radix);
    return text;
}

bool LookupAlias(const QString& type, const QString& id, int channel, QString* alias) {
    return tavro::Link<console::ActLogLink>().LookupCallerIdAlias(type, id, channel, alias);
}

// Null both when there is no record and when the record is not a channel object, so callers must
// test it.
ChannelObjectDbase* Channel(int channel) {
    return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, channel));
}

// The number as at least three digits, as its alias of type typeName when the
// database has one, else label and digits.
QString NumberText(const ActLogEvent& event, CallerIDType type, int labelString) {
    // Detail 7 is looked up as 007 and, without an alias, shown as 007 after the label.
    const QString digits = Digits(event.m_nDetail, 3, 10);
    QString alias;
    if (LookupAlias(CallerIDTypeName(type), digits, event.m_nChannel, &alias))
        return alias;
    return resources::LoadString(labelString) + digits;
}

// The fixed Type of Call texts; kinds 6-8, 15 and 16 are built from the event.
const char* FixedCallTypeText(int kind) {
    switch (kind) {
        case ACT_LOG_PTT_ID:
            return "PTT ID";
        case ACT_LOG_CALL_ALERT:
            return "Call Alert";
        case ACT_LOG_ACKED_EMERG:
        case ACT_LOG_ACKED_EMERG_2:
            return "Acked Emerg";
        case ACT_LOG_EMERG_ALARM:
        case ACT_LOG_EMERG_ALARM_2:
            return "Emerg Alarm";
        case ACT_LOG_VOICE_ALERT:
            return "Voice Alert";
        case ACT_LOG_EMERG_CALL:
        case ACT_LOG_EMERG_CALL_2:
            return "Emerg Call";
        case ACT_LOG_CLEAR_EMERG:
            return "Clear Emerg";
        case ACT_LOG_RADIO_CHECK_ACK:
            return "Radio Check Ack";
        case ACT_LOG_REMOTE_MONITOR_ACK:
            return "Remote Monitor Ack";
        case ACT_LOG_MANUAL_RAC_ACK:
            return "Manual RAC Ack";
        case ACT_LOG_REPEAT_ENABLE_ACK:
            return "Repeat Enable Ack";
        case ACT_LOG_REPEAT_DISABLE_ACK:
            return "Repeat Disable Ack";
        case ACT_LOG_CALL_ALERT_ACK:
            return "Call Alert Ack";
        case ACT_LOG_RADIO_ENABLE_ACK:
            return "Radio Enable Ack";
        case ACT_LOG_RADIO_DISABLE_ACK:
            return "Radio Disable Ack";
        case ACT_LOG_SELECTIVE_CALL:
            return "Selective Call";
        case ACT_LOG_EMER_CANCELLATION:
            return "Emer Cancellation";
        case ACT_LOG_GC_STARTED:
            return "GC Started";
        case ACT_LOG_GC_CONTINUED:
            return "GC Continued";
        case ACT_LOG_GC_STOPPED:
            return "GC Stopped";
        case ACT_LOG_PC_STARTED:
            return "PC Started";
        case ACT_LOG_PC_CONTINUED:
            return "PC Continued";
        case ACT_LOG_PC_STOPPED:
            return "PC Stopped";
        case ACT_LOG_CA_SENT:
            return "CA Sent";
        case ACT_LOG_CA_ACKED:
            return "CA Acked";
        case ACT_LOG_CA_RECEIVED:
            return "CA Received";
        case ACT_LOG_CA_FAILED:
            return "CA Failed";
        case ACT_LOG_GC_IN_EMERGENCY:
            return "GC in Emergency";
        case ACT_LOG_GC_EMERG_CONTINUED:
            return "GC Emerg Continued";
        case ACT_LOG_GC_EMERG_STOPPED:
            return "GC Emerg Stopped";
        case ACT_LOG_CALLER_ID:
            return "Caller ID";
        // Null makes FormatCallTypeText show the bad id text.
        default:
            return nullptr;
    }
}

// The talkgroup of the event's number on the channel's current interface;
// nothing when the channel has no record.
void AppendTalkgroupText(const ActLogEvent& event, QString& text) {
    const ChannelObjectDbase* record = Channel(event.m_nChannel);
    if (!record)
        return;
    const int n = event.m_nNumber;
    const ChannelInterfaceData* data = record->GetCurrentInterface();
    // Without interface data names is 0, so a number above 0 takes the last branch and data is not
    // read. Numbers count from 1: with 16 names, 3 shows the name at index 2 and 17 the numbered
    // text.
    const qsizetype names = data ? data->m_talkgroupNames.size() : 0;
    if (n == 0)
        text += resources::LoadString(IDS_NOT_AFFILIATED);
    else if (n <= names)
        text += data->m_talkgroupNames[n - 1];
    else
        text += resources::LoadString(IDS_TALKGROUP_N).replace(QLatin1String("%i"), QString::number(n));
}

}  // namespace

// Pads on the left but does not cut: 0x2F with four digits in radix 16 gives 002F, while 65535
// with four in radix 10 keeps its five.
void FormatUnitIdDigits(std::uint32_t value, int minDigits, QString& text, int radix) {
    text = QString::number(value, radix).toUpper().rightJustified(minDigits, u'0');
}

QString FormatCallerIdText(const ActLogEvent& event) {
    const std::uint32_t value = event.IdValue();
    // The text starts as the bad id text, so a branch that refuses the value only has to clear
    // valid.
    QString text = BadId();
    QString type;
    bool valid = true;
    switch (event.m_nIdType) {
        case CALLER_ID_MOBILE:
        case CALLER_ID_PORTABLE:
            type = CallerIDTypeName(event.m_nIdType);
            // Zero passes here, while CALLER_ID_ZULK_UNIT and CALLER_ID_PAVO_UNIT refuse it.
            valid = value <= 0xFFFF;
            if (valid)
                text = Digits(value, 4, 10);
            break;
        case CALLER_ID_ZULK_UNIT:
            type = CallerIDTypeName(CALLER_ID_ZULK_UNIT);
            valid = value >= 1 && value <= kMaxZulkUnit;
            if (valid)
                text = Digits(value, 4, 16);
            break;
        case CALLER_ID_DTMF:
            type = CallerIDTypeName(CALLER_ID_DTMF);
            // The digit count keeps leading zeros: 0x12 with count 4 is 0012 when NormalizeDtmfId
            // gets it. No value is refused.
            text = Digits(value, event.m_nDigitCount, 16);
            NormalizeDtmfId(text);
            break;
        case CALLER_ID_PAVO_UNIT:
            type = CallerIDTypeName(CALLER_ID_PAVO_UNIT);
            valid = value >= 1 && value <= kMaxPavoUnit;
            if (valid)
                text = Digits(value, 8, 10);
            break;
        case CALLER_ID_CONV_DIGITAL:
            // The variant picks the kind of unit, and type is set to match so that the alias is
            // looked up under that kind's name. Variant 2 is printed in radix 16, unlike
            // CALLER_ID_PAVO_UNIT: 0x1234567 reads 01234567.
            if (event.m_nVariant == 1 && value >= 1 && value <= kMaxZulkUnit) {
                type = CallerIDTypeName(CALLER_ID_ZULK_UNIT);
                text = Digits(value, 4, 16);
            } else if (event.m_nVariant == 2 && value <= kMaxConvPavoUnit) {
                type = CallerIDTypeName(CALLER_ID_PAVO_UNIT);
                text = Digits(value, 8, 16);
            } else {
                valid = false;
            }
            break;
        case CALLER_ID_TREVI_UFMI:
        case CALLER_ID_TREVI_FMID:
        case CALLER_ID_TREVI_STATUS:
            type = CallerIDTypeName(event.m_nIdType);
            FormatTreviCallerText(event, text);
            break;
        default:
            valid = value <= 0xFFFF;
            if (valid)
                text = Digits(value, 4, 10);
            break;
    }
    // A value its type does not allow is shown as such, without alias or prefix.
    if (!valid)
        return text;

    QString alias;
    if (LookupAlias(type, text, event.m_nChannel, &alias))
        return alias;
    // Reached only without an alias, which is shown bare; these three types alone get a prefix
    // before their digits.
    switch (event.m_nIdType) {
        case CALLER_ID_MOBILE:
            return resources::LoadString(IDS_MOBILE_PREFIX) + text;
        case CALLER_ID_PORTABLE:
            return resources::LoadString(IDS_PORTABLE_PREFIX) + text;
        case CALLER_ID_UNLISTED:
            return resources::LoadString(IDS_UNLISTED_PREFIX) + text;
        default:
            return text;
    }
}

// Leaves text as it was for an unknown caller kind, a missing record or line, or bytes that do not
// convert; FormatCallerIdText then keeps its bad id text. Kind 0 empties it.
void FormatTreviCallerText(const ActLogEvent& event, QString& text) {
    switch (event.CallerKind()) {
        case 0:
            text.clear();
            break;
        case 1: {
            const ChannelObjectDbase* record = Channel(event.m_nChannel);
            const ChannelInterfaceData* data = record ? record->GetCurrentInterface() : nullptr;
            QString unit;
            if (data && UnitIdBytesToText(data->m_nUnitIdFormat, &unit, event.UnitIdBytes()))
                text = unit;
            break;
        }
        case 2:
            // For this kind the first byte of the unit id data is the number of the line.
            if (const PageObjectDbase* line = g_resourceDbase.FindRecord(RT_ICOM_LINE, event.m_unitIdData[0]))
                text = line->GetName();
            break;
        default:
            break;
    }
}

QString FormatCallTypeText(const ActLogEvent& event) {
    switch (event.m_nKind) {
        case ACT_LOG_STATUS:
            return NumberText(event, CALLER_ID_STATUS, IDS_STATUS_LABEL);
        case ACT_LOG_MESSAGE:
            return NumberText(event, CALLER_ID_MESSAGE, IDS_MESSAGE_LABEL);
        case ACT_LOG_VEHICLE:
            // Vehicle numbers are shown without looking for an alias.
            return resources::LoadString(IDS_VEHICLE_LABEL) + Digits(event.m_nDetail, 3, 10);
        case ACT_LOG_PAVO_STATUS:
            return NumberText(event, CALLER_ID_PAVO_STATUS, IDS_STATUS_LABEL);
        case ACT_LOG_PAVO_MESSAGE:
            return NumberText(event, CALLER_ID_PAVO_MESSAGE, IDS_MESSAGE_LABEL);
        default:
            break;
    }
    const char* fixed = FixedCallTypeText(event.m_nKind);
    return fixed ? QString::fromLatin1(fixed) : BadId();
}

void FormatQualifierText(const ActLogEvent& event, QString& text) {
    switch (event.m_nKind) {
        case ACT_LOG_GC_STOPPED:
        case ACT_LOG_PC_STOPPED:
        case ACT_LOG_CA_FAILED:
        case ACT_LOG_GC_EMERG_STOPPED:
            // The qualifier strings have consecutive ids from the base, so the number is bounded
            // before it is added; one beyond the range leaves text alone.
            if (event.m_nNumber < kActLogQualifierCount)
                text = resources::LoadString(kActLogQualifierStringBase + event.m_nNumber);
            break;
        case ACT_LOG_PC_CONTINUED:
            SetDirectionPrefix(event.m_nChannel, text);
            break;
        case ACT_LOG_CA_SENT:
        case ACT_LOG_CA_ACKED:
        case ACT_LOG_CA_RECEIVED:
            FormatTreviStatusText(event, text);
            break;
        case ACT_LOG_GC_CONTINUED:
        case ACT_LOG_GC_EMERG_CONTINUED:
        case ACT_LOG_CALLER_ID:
            // The prefix must come first: it assigns text, while AppendTalkgroupText adds to it.
            // In the other order a prefix would wipe out the talkgroup.
            SetDirectionPrefix(event.m_nChannel, text);
            AppendTalkgroupText(event, text);
            break;
        case ACT_LOG_GC_STARTED:
        case ACT_LOG_GC_IN_EMERGENCY:
            AppendTalkgroupText(event, text);
            break;
        default:
            break;
    }
}

void FormatTreviStatusText(const ActLogEvent& event, QString& text) {
    if (event.m_nNumber == 0)
        return;
    // Not padded, unlike in NumberText: status 7 is looked up and shown as 7, not 007.
    const QString number = QString::number(event.m_nNumber);
    QString alias;
    if (LookupAlias(CallerIDTypeName(CALLER_ID_TREVI_STATUS), number, event.m_nChannel, &alias))
        text = alias;
    else
        text = resources::LoadString(IDS_STATUS_LABEL) + number;
}

void SetDirectionPrefix(int channel, QString& text) {
    const ChannelObjectDbase* record = Channel(channel);
    if (!record)
        return;
    // Transmitting wins when both states are set. They are the channel's states at the time of the
    // call, not stored with the event, so a text built later can get another direction. With both
    // 0, text stays as it is.
    if (record->m_nTransmitState != 0)
        text = QStringLiteral("> ");
    else if (record->m_nActivityState != 0)
        text = QStringLiteral("< ");
}

void ConvertTimeTo12Hour(QString& time) {
    if (time.size() <= 6)
        return;
    const int hour = time.left(2).toInt();
    const QString rest = time.mid(2, 6);
    QString hourText;
    QString suffix;
    // Hour 0 takes the IDS_TWELVE text with AM, 12 the same text with PM, and 15:04:05 becomes
    // 03:04:05 with PM. A second run would read that 03 as morning, which is why
    // ConvertTimeTo12HourOnce tests for the suffix first.
    if (hour >= 12) {
        suffix = resources::LoadString(IDS_PM);
        hourText = hour == 12 ? resources::LoadString(IDS_TWELVE)
                              : QStringLiteral("%1").arg(hour - 12, 2, 10, QLatin1Char('0'));
    } else {
        suffix = resources::LoadString(IDS_AM);
        hourText = hour == 0 ? resources::LoadString(IDS_TWELVE)
                             : QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
    }
    time = hourText + rest + u' ' + suffix;
}

void ConvertTimeTo24Hour(QString& time) {
    // A 24-hour text has 8 characters and returns here unchanged. The suffix is taken as the last
    // two characters, so the IDS_AM and IDS_PM strings must be two long to match.
    if (time.size() <= 9)
        return;
    QString hourText = time.left(2);
    const QString rest = time.mid(2, 6);
    const QString suffix = time.right(2);
    if (suffix == resources::LoadString(IDS_AM)) {
        if (hourText == resources::LoadString(IDS_TWELVE))
            hourText = resources::LoadString(IDS_MIDNIGHT_HOUR);
    } else if (suffix == resources::LoadString(IDS_PM)) {
        const int hour = hourText.toInt();
        // 03 in the afternoon becomes 15, while 12 stays, noon being 12 in both forms.
        if (hour != 12)
            hourText = QStringLiteral("%1").arg(hour + 12, 2, 10, QLatin1Char('0'));
    }
    time = hourText + rest;
}

bool HasDaySuffix(const QString& time) {
    if (time.size() <= 9)
        return false;
    const QString suffix = time.right(2);
    return suffix == resources::LoadString(IDS_AM) || suffix == resources::LoadString(IDS_PM);
}

void ConvertTimeTo12HourOnce(QString& time) {
    if (!HasDaySuffix(time))
        ConvertTimeTo12Hour(time);
}

QString ActLogTextFormatter::FormatCallerIdText(const ActLogEvent& event) {
    // The leading :: picks the free function; without it the name would find this member, which
    // would call itself without end.
    return ::FormatCallerIdText(event);
}

QString ActLogTextFormatter::FormatCallTypeText(const ActLogEvent& event) {
    return ::FormatCallTypeText(event);
}

QString ActLogTextFormatter::FormatTreviStatusText(const ActLogEvent& event) {
    // Starts empty, so number 0, for which the free function writes nothing, gives an empty text.
    QString text;
    ::FormatTreviStatusText(event, text);
    return text;
}
