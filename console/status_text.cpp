/*
 * Turns a status index and its numbers from the back-end into display text. The index selects a
 * string id, the string is loaded from the table, and its first field is replaced by either a
 * channel name or a decimal number. An index outside the table ends up as the blank text rather
 * than an error.
 */
#include "console/status_text.h"

#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace console {

// The position in this list is the index the back-end sends, so entries must keep their places. A
// missing entry would not stop the build: std::array fills the remaining places with 0.
const std::array<int, kStatusTextCount> kStatusTextIds = {
    IDS_BLANK_STATUS,
    IDS_STATUS_EXT_PAGE_ERROR,
    IDS_STATUS_NOT_ALLOWED,
    IDS_STATUS_CALL_IN_PROGRESS,
    IDS_STATUS_SAFETY_ON,
    IDS_STATUS_EMERGENCY_LOST,
    IDS_STATUS_TX_TIMEOUT_5S,
    IDS_STATUS_CHANNEL_TX_FAIL,
    IDS_STATUS_ALERT_TONE_IN_PAGE,
    IDS_STATUS_CHANNEL_N_SWITCH,
    IDS_STATUS_INVALID_CODE,
    IDS_NO_CHANNEL_SELECTED,
    IDS_STATUS_CHANNEL_BUSY,
    IDS_STATUS_NO_CODE_ENTERED,
    IDS_STATUS_CHANNEL_NOT_ACCESSIBLE,
    IDS_STATUS_PAGING_ABORTED,
    IDS_STATUS_PAGING_OVERRIDE,
    IDS_STATUS_BASE_IF_FAIL,
    IDS_STATUS_BASE_IF_SWITCH,
    IDS_STATUS_RECEIVE_ONLY,
    IDS_STATUS_NO_STAT_ALERT,
    IDS_STATUS_NO_ACKNOWLEDGE,
    IDS_STATUS_INT_PAGE_ERROR,
    IDS_STATUS_DIGITAL_TX_FAIL,
    IDS_STATUS_CONSOLE_IN_TEST,
    IDS_STATUS_PAGING_NOT_IDLE,
    IDS_MULTIPLE_CHANNELS_SELECTED,
    IDS_STATUS_INVALID_FORMAT,
    IDS_STATUS_NO_ENCRYPTION_MODE,
    IDS_STATUS_NO_PAVO_25,
    IDS_STATUS_EXTERNAL_PAGER_ON,
    IDS_STATUS_INVALID_FREQUENCY,
    IDS_STATUS_CHANNEL_TX_TIMEOUT,
    IDS_STATUS_VOICE_MESSAGE_FAILED,
    IDS_STATUS_ABORTED_DATABASE_UPLOAD,
    IDS_STATUS_DONE_PAGING,
    IDS_STATUS_PAGING,
    IDS_STATUS_RETRY_N,
    IDS_STATUS_VOICE_MESSAGE_ACKNOWLEDGED,
    IDS_STATUS_VOICE_MESSAGE,
    IDS_STATUS_ACKNOWLEDGE_RECEIVED,
    IDS_STATUS_NO_ALERT_GENERATED,
    IDS_CHANNEL_CROSS_BUSY,
    IDS_SAME_TRANSMITTER,
    IDS_NO_PAGING_ON_TREVI,
    IDS_STATUS_TX_REFUSED_TREVI_CA,
    IDS_STATUS_NOT_ALL_SELECTED,
    IDS_STATUS_CHANNEL_CROSS_BUSY,
};

int StatusTextId(int index) {
    return index >= 0 && index < kStatusTextCount ? kStatusTextIds[static_cast<std::size_t>(index)]
                                                  : IDS_BLANK_STATUS;
}

QString FormatStatusText(int index, int value, int number) {
    const int id = StatusTextId(index);
    const QString format = resources::LoadString(id);
    if (id == IDS_SAME_TRANSMITTER) {
        // GetRecord answers only for present records, so a channel that is not present leaves the
        // field empty.
        const PageObjectDbase* channel = g_resourceDbase.GetRecord(RT_CHANNEL, value);
        return FillFirstField(format, channel ? channel->GetName().trimmed() : QString());
    }
    return FillFirstField(format, QString::number(number));
}

// With the argument "3", "Retry %d of %d" becomes "Retry 3 of ": the first field takes the
// argument and the second is dropped. The argument is appended as it is, so a percent sign inside
// it is not read as a field.
QString FillFirstField(const QString& format, const QString& argument) {
    QString out;
    bool filled = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // Flags, width, precision and length letters up to the conversion letter.
        qsizetype j = i + 1;
        while (j < format.size() && QStringLiteral("-+ #0123456789.lhLqjzt").contains(format[j]))
            ++j;
        // Width and precision are skipped, not applied: "%03d" with "7" gives "7", not "007".
        if (j < format.size() && QStringLiteral("dis").contains(format[j])) {
            if (!filled)
                out += argument;
            filled = true;
            i = j;
        } else {
            // Only the percent sign is copied here and i stays on it, so the characters after it
            // are copied by the next passes. An unknown conversion such as "%x", or a percent sign
            // at the end, thus stays in the text.
            out += format[i];
        }
    }
    return out;
}

}  // namespace console
