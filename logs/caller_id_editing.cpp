/*
 * Turns what an operator types or picks for a caller-ID entry into the form that is stored, and
 * maps channel numbers to texts and back. An edit starts with Begin, which fills both the saved
 * and the working record; the setters change the working one, and Finish names a verdict that the
 * caller has to carry out. SetId and SetType both validate an ID against the working type before
 * they pad it. The channel functions share one lookup in the global resource database and cache
 * nothing, so their answers follow its current content.
 */
#include "logs/caller_id_editing.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/unit_id.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

constexpr int kLastChannel = 127;

// The primary language of a language identifier.
int PrimaryLanguage(int languageId) {
    // The low 10 bits are kept and the sublanguage above them is dropped: 0x0411 gives 0x011,
    // which is 17, kLangJapanese.
    return languageId & 0x3FF;
}
constexpr int kLangArabic = 1;
constexpr int kLangHebrew = 13;
constexpr int kLangJapanese = 17;
constexpr int kLangFarsi = 41;

// Null stands for a number out of range, an absent channel and a disabled one alike. The range
// test comes first, so the markers -1 and -2 do not reach the database.
const PageObjectDbase* EnabledChannel(int channel) {
    if (channel < 0 || channel > kLastChannel)
        return nullptr;
    const PageObjectDbase* record = g_resourceDbase.GetRecord(RT_CHANNEL, channel);
    return record && record->IsEnabled() ? record : nullptr;
}

}  // namespace

QString PadCallerID(const QString& type, const QString& id) {
    switch (CallerIDTypeFromName(type)) {
        case CALLER_ID_DTMF:
        case CALLER_ID_TREVI_UFMI:
        case CALLER_ID_TREVI_FMID:
        case CALLER_ID_TREVI_STATUS:
            return id;
        default:
            break;
    }
    const int length = CallerIDMaxIdLengthForName(type);
    // An overlong ID is returned whole rather than cut; rejecting it is left to validation. With a
    // longest ID of 4, "12" becomes "0012".
    if (id.size() >= length)
        return id;
    return QString(length - id.size(), u'0') + id;
}

QString FilterCallerIdText(const QString& text, const QString& allowed) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The comparison is case-sensitive, so "a" is dropped when allowed holds just "A".
        if (allowed.contains(c))
            out += c;
    }
    return out;
}

std::vector<CallerIdChannelChoice> CallerIdChannelChoices() {
    std::vector<CallerIdChannelChoice> choices;
    for (int channel = 0; channel <= kLastChannel; ++channel) {
        if (const PageObjectDbase* record = EnabledChannel(channel))
            choices.push_back({channel, record->GetName()});
    }
    return choices;
}

QString CallerIdChannelText(int channel) {
    // Both markers must be handled before the lookup, which would answer null for them and make
    // them read as not found.
    if (channel == kCallerIdEveryChannel)
        return resources::LoadString(IDS_CALLER_ID_ANY_CHANNEL);
    if (channel == kCallerIdNoChannelCriterion)
        return QString();
    if (const PageObjectDbase* record = EnabledChannel(channel))
        return record->GetName();
    return resources::LoadString(IDS_LABEL_NOT_FOUND);
}

int ChannelNumberFromText(const QString& text) {
    if (text == resources::LoadString(IDS_ALL_CHANNELS))
        return kCallerIdEveryChannel;
    if (text.isEmpty())
        return kCallerIdNoChannelCriterion;
    for (int channel = 0; channel <= kLastChannel; ++channel) {
        const PageObjectDbase* record = EnabledChannel(channel);
        if (record && record->GetName() == text)
            return channel;
    }
    // An unknown name thus ends as a missing channel, which IsIncomplete counts against the row.
    return kCallerIdNoChannelCriterion;
}

QString GetCallerIDEditFontName(int languageId) {
    switch (PrimaryLanguage(languageId)) {
        case kLangArabic:
        case kLangFarsi:
            return QStringLiteral("Arabic Transparent");
        case kLangJapanese:
            return QStringLiteral("MS UI Gothic");
        default:
            return QStringLiteral("Arial");
    }
}

CallerIdGridFont CallerIdGridFontFor(int languageId) {
    switch (PrimaryLanguage(languageId)) {
        case kLangArabic:
        case kLangFarsi:
            return {QStringLiteral("Arial"), 9.0};
        case kLangJapanese:
            return {QStringLiteral("Arial Unicode MS"), 8.25};
        case kLangHebrew:
        default:
            return {QStringLiteral("Arial"), 8.25};
    }
}

void CallerIdRowEdit::Begin(const CallerIDRecord& row, bool pendingNew) {
    m_saved = row;
    m_working = row;
    m_bModified = false;
    m_bPendingNew = pendingNew;
}

bool CallerIdRowEdit::SetAlias(const QString& alias) {
    if (alias == m_working.Alias)
        return false;
    m_working.Alias = alias;
    m_bModified = true;
    return true;
}

bool CallerIdRowEdit::SetId(const QString& text) {
    // Types without a normaliser below go on with the text as typed.
    QString id = text;
    switch (CallerIDTypeFromName(m_working.Type)) {
        case CALLER_ID_TREVI_UFMI:
            NormalizeThreePartId(&id, text);
            break;
        case CALLER_ID_TREVI_FMID:
            NormalizeDecimalId(&id, text);
            break;
        case CALLER_ID_TREVI_STATUS:
            NormalizeByteId(&id, text);
            break;
        default:
            break;
    }
    // A separate record is checked so that a refused ID leaves the working one untouched.
    CallerIDRecord check;
    check.Type = m_working.Type;
    check.ID = id;
    if (!ValidateCallerIDRecord(check))
        return false;
    id = PadCallerID(m_working.Type, id).toUpper();
    // Compared after padding and upper-casing, so typing "1a" over a stored "001A" is no change.
    // False therefore means either refused or unchanged.
    if (id == m_working.ID)
        return false;
    m_working.ID = id;
    m_bModified = true;
    return true;
}

bool CallerIdRowEdit::SetType(const QString& type) {
    bool changed = false;
    if (type != m_working.Type) {
        m_working.Type = type;
        m_bModified = true;
        changed = true;
    }
    // The new type must already be in m_working, because validation and padding both read it from
    // there.
    const QString id =
        ValidateCallerIDRecord(m_working) ? PadCallerID(m_working.Type, m_working.ID) : QString();
    if (id != m_working.ID) {
        m_working.ID = id;
        changed = true;
    }
    return changed;
}

bool CallerIdRowEdit::SetChannel(int channel) {
    if (channel == m_working.Channel)
        return false;
    m_working.Channel = channel;
    m_bModified = true;
    return true;
}

bool CallerIdRowEdit::IsIncomplete(const CallerIDRecord& record) {
    return record.Alias.isEmpty() || record.Type.isEmpty() || record.ID.isEmpty() ||
           record.Channel == kCallerIdNoChannelCriterion;
}

CallerIdRowEdit::RowEnd CallerIdRowEdit::Finish() {
    // The flag stays set until the next Begin, so an edit undone by hand still counts as modified.
    if (!m_bModified)
        return m_bPendingNew ? RowEnd::Discard : RowEnd::Keep;
    // Trimming precedes the completeness test so that an alias of nothing but spaces counts as
    // empty.
    m_working.Alias = m_working.Alias.trimmed();
    if (m_bPendingNew)
        return IsIncomplete(m_working) ? RowEnd::Discard : RowEnd::Add;
    return IsIncomplete(m_working) ? RowEnd::Restore : RowEnd::Modify;
}
