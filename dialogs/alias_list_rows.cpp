/*
 * Turns the name lists of a ChanAliasEditManager into rows for a list window and puts edited rows
 * back. BuildAliasRows pairs each shown name with its default name, and StoreAliasRows later uses
 * that same default text to find which key a CKR row belongs to. No state is kept between calls,
 * so the rows and the working copy must still describe the same list when the rows are stored.
 */
#include "dialogs/alias_list_rows.h"

#include "console/channel_object_dbase.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace dialogs {

namespace {

// String id with its one number placeholder (%d, %i or %u) replaced by n.
QString Numbered(int stringId, int n) {
    QString text = resources::LoadString(stringId);
    // The first placeholder kind found is replaced wherever it occurs; a text without one comes
    // back as loaded.
    for (const char* placeholder : {"%d", "%i", "%u"}) {
        if (text.contains(QLatin1String(placeholder)))
            return text.replace(QLatin1String(placeholder), QString::number(n));
    }
    return text;
}

QString SiteDefaultName(int siteMode, int index) {
    // Index 0 is the main site whatever the mode. Modes 1 and 2 give later indexes one shared
    // name, while mode 3 numbers them: index 2 shows 2.
    if (index == 0)
        return resources::LoadString(IDS_MAIN_SITE);
    switch (siteMode) {
        case 1:
            return resources::LoadString(IDS_STANDBY_SITE);
        case 2:
            return resources::LoadString(IDS_ALTERNATE_SITE);
        case 3:
            return Numbered(IDS_STANDBY_N, index);
        default:
            return {};
    }
}

bool InCkrMask(int mask, int index) {
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Mask
    // 5 accepts indexes 0 and 2.
    return index >= 0 && index < 32 && (static_cast<unsigned>(mask) & (1u << index)) != 0;
}

}  // namespace

QString DefaultAliasName(const ChanAliasEditManager& aliases, int channel, int interfaceIndex, int kind,
                         int index) {
    switch (kind) {
        case ALIAS_FREQUENCY:
            return Numbered(IDS_FREQUENCY_N, index + 1);
        case ALIAS_MOBILE_KEY:
            return ChannelObjectDbase::GetMobileKeyDefaultName(aliases.GetMobileType(channel, interfaceIndex),
                                                               index);
        case ALIAS_MOBILE_SOFTKEY:
            return ChannelObjectDbase::GetMobileSoftKeyDefaultName(
                aliases.GetMobileType(channel, interfaceIndex), index);
        case ALIAS_CKR:
            return Numbered(IDS_CKR_N, index + 1);
        case ALIAS_SITE:
            return SiteDefaultName(aliases.GetSiteMode(channel), index);
        case ALIAS_TALKGROUP:
            return Numbered(IDS_TALKGROUP_N, index + 1);
        default:
            return {};
    }
}

std::vector<AliasRow> BuildAliasRows(const ChanAliasEditManager& aliases, int channel, int interfaceIndex,
                                     int kind) {
    std::vector<AliasRow> rows;
    const int count = aliases.GetAliasCount(channel, interfaceIndex, kind);
    const int mask = aliases.GetCkrMask(channel, interfaceIndex);
    for (int i = 0; i < count; ++i) {
        // Skipped keys leave no gap, so a CKR row's place is not its key: mask 5 gives two rows,
        // the second for key index 2.
        if (kind == ALIAS_CKR && !InCkrMask(mask, i))
            continue;
        rows.push_back({aliases.GetAlias(channel, interfaceIndex, kind, i),
                        DefaultAliasName(aliases, channel, interfaceIndex, kind, i)});
    }
    return rows;
}

bool IsAliasListEditable(const ChanAliasEditManager& aliases, int channel, int interfaceIndex, int kind) {
    const int count = aliases.GetAliasCount(channel, interfaceIndex, kind);
    if (count <= 0 || (kind != ALIAS_TALKGROUP && count == 1))
        return false;
    return kind != ALIAS_CKR || aliases.GetCkrMask(channel, interfaceIndex) != 0;
}

void StoreAliasRows(ChanAliasEditManager& aliases, int channel, int interfaceIndex, int kind,
                    const std::vector<AliasRow>& rows) {
    const int count = aliases.GetAliasCount(channel, interfaceIndex, kind);
    if (kind != ALIAS_CKR) {
        for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i)
            aliases.SetAlias(channel, interfaceIndex, kind, i, rows[static_cast<size_t>(i)].m_csAlias);
        return;
    }
    // The CKR rows show only some keys: each goes back to the key its default name names.
    size_t next = 0;
    // Rows and keys are walked together, so the rows must stay in ascending key order. With rows
    // for keys 1 and 3, n = 1 stores index 0, n = 2 matches nothing and n = 3 stores index 2.
    for (int n = 1; n <= count && next < rows.size(); ++n) {
        if (rows[next].m_csDefaultName == Numbered(IDS_CKR_N, n)) {
            aliases.SetAlias(channel, interfaceIndex, kind, n - 1, rows[next].m_csAlias);
            ++next;
        }
    }
}

int AliasEditLimit(int kind) {
    return kind == ALIAS_MOBILE_SOFTKEY ? 3 : kAliasMaxLength;
}

SanitizedAlias SanitizeAlias(const QString& typed, int kind) {
    SanitizedAlias result;
    const QString trimmed = typed.trimmed();
    const QString refused =
        kind == ALIAS_MOBILE_SOFTKEY ? QStringLiteral("&/\\:*?\"<>|") : QStringLiteral("&");
    QString text;
    for (QChar c : trimmed) {
        if (refused.contains(c))
            ++result.m_nRemoved;
        else
            text += c;
    }
    if (kind == ALIAS_MOBILE_SOFTKEY)
        text = text.toUpper();
    // The length is measured after the removals, so 17 characters with one '&' still fit. A
    // refused name keeps its m_nRemoved count.
    if (text.size() <= kAliasMaxLength)
        result.m_csText = text;
    return result;
}

}  // namespace dialogs
