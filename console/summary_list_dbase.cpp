/*
 * Keeps a summary list's channels as one line of blank-separated ids in a configuration section.
 * Writing walks the channel list by position, while reading empties the list and adds the ids one
 * at a time. Numbers are parsed by a local helper that tells "no number" apart from an
 * out-of-range one.
 */
#include "console/summary_list_dbase.h"

#include "console/channel_object_dbase.h"
#include "console/config_text.h"
#include "console/message_box_service.h"
#include "resources/string_ids.h"

#include <optional>

namespace {

bool isCSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// An unsigned decimal number at the start of text, leading white space skipped,
// read as the C library reads "%u" (a sign is accepted). Negative or huge
// values come back as a value no record has.
std::optional<int> scanUnsigned(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    bool any = false;
    // QChar::isDigit also accepts digits of other scripts, for which subtracting '0' would give
    // nonsense; the limit of 128 keeps to ASCII.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        any = true;
        // Once the value reaches the int maximum, further digits are consumed but not added, so a
        // long run of digits cannot overflow the 64-bit value.
        if (value < 0x7FFFFFFF)
            value = value * 10 + (text[i].unicode() - u'0');
    }
    if (!any)
        return std::nullopt;
    // "-5" gives -1, while "-0" falls through and gives 0.
    if (negative && value != 0)
        return -1;
    return value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(value);
}

}  // namespace

SummaryListObjectDbase::SummaryListObjectDbase(int id, const QString& name, int typeCode, int category)
    : PageObjectDbase(id, name, typeCode, category) {}

void SummaryListObjectDbase::WriteConfig(ConfigTextWriter& file) const {
    const int count = m_list.GetChannelCount();
    if (count == 0)
        return;
    file.WriteString(QString::asprintf("[SUMMARY_LIST_CHANNELS_0 - %i]\n", kSummaryListSectionId));
    QString line;
    for (int i = 0; i < count; ++i)
        line += QString::asprintf("%i ", m_list.FindChannel(i, true)->GetId());
    // Each id was written with a blank after it, so ids 12 and 7 give "12 7 ", which is cut to "12
    // 7".
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    file.WriteString(line + u'\n');
}

void SummaryListObjectDbase::ReadConfig(ConfigTextReader& file, int sectionId) {
    if (sectionId != kSummaryListSectionId)
        return;
    // The list is emptied before the line is read, so the section replaces the old channels. If no
    // line can be read, the list stays empty and no message is posted.
    m_list.RemoveAllChannels();
    QString rest;
    if (!file.ReadString(rest))
        rest.clear();
    bool lastParsed = true;
    // Each pass parses the start of rest, then moves past the next blank. In "12 x 7" the x is
    // skipped without a message, because the 7 after it sets lastParsed again; "12 x" adds 12 and
    // does post the message.
    while (!rest.isEmpty()) {
        const std::optional<int> value = scanUnsigned(rest);
        lastParsed = value.has_value();
        if (lastParsed)
            m_list.AddChannel(*value);
        const qsizetype space = rest.indexOf(u' ');
        // A blank that is the last character ends the loop, so it is not taken for an empty,
        // unparsable value.
        if (space < 0 || space == rest.size() - 1)
            rest.clear();
        else
            rest = rest.mid(space + 1);
    }
    if (!lastParsed)
        console::PostMessageBoxFromId(IDS_CONFIG_CORRUPTED);
}
