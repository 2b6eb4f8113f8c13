// The channel record's section of the configuration file.

#include "console/channel_object_dbase.h"

#include "console/console_state.h"
#include "console/message_box_service.h"
#include "foundation/c_scan.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace {

// Ids 2725 to 2730 stand for format versions 0 to 5: ReadConfig subtracts the first from the id it
// is given. WriteConfig writes the last one, so a changed layout needs a new id here and a branch
// of its own in ReadConfig.
constexpr int kHeadFirstVersion = 2725;
constexpr int kHeadCurrentVersion = 2730;
constexpr int kSiteAliasBegin = 5200;
constexpr int kSiteAliasEnd = 5225;
constexpr int kInterfaceAliasBegin = 2750;
constexpr int kInterfaceAliasEnd = 2775;

// The three counts cap the lists that WriteConfig writes, while kAliasIndexLimit is the reader's
// bound on an index. With 255 talkgroups the highest index written is 254, just below that limit.
constexpr int kMaxFrequencyAliases = 16;
constexpr int kMaxCkrAliases = 16;
constexpr int kMaxTalkgroupAliases = 255;
constexpr int kAliasNameMax = 16;
constexpr int kAliasIndexLimit = 255;

// The values are the first character of a stored alias line and so part of the file format.
// ParseAliasLine takes a single digit as the kind, so a kind above 9 could not be read back.
enum AliasKind {
    kAliasSoftKey = 2,
    kAliasFrequency = 3,
    kAliasMobileKey = 4,
    kAliasCkr = 5,
    kAliasSite = 6,
    kAliasTalkgroup = 7
};

// The element-layout entries of each version's value line, in line order; -1 is a value not used.
constexpr int kVersion0Entries[] = {2,  -1, -1, 5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 14,
                                    17, 18, 19, 20, -1, 22, 23, 24, 43, 44, 45, 46, 47, 48, 49};
// Lacks the two unused values that version 0 has after its first, but keeps the one before entry
// 22. Neither version carries entries 25 to 42 or 50 to 53, which ReadConfig then stores as 255.
constexpr int kVersion1Entries[] = {2,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 14, 17,
                                    18, 19, 20, -1, 22, 23, 24, 43, 44, 45, 46, 47, 48, 49};
// Entry 53 has to stay last, because versions 2 and 3 read this same table without its final
// element. The order is that of the file, not ascending: 15 and 16 come before 14.
constexpr int kCurrentEntries[] = {2,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 14, 17, 18, 19,
                                   20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                                   37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 53};
// These stand one to a line ahead of the main value line, from version 4 on.
constexpr int kSingleLineEntries[] = {50, 51, 52};
static_assert(std::size(kVersion0Entries) == 30 && std::size(kVersion1Entries) == 28 &&
              std::size(kCurrentEntries) == 46);

// The entries a reading stores: all but 0, 1, 3, 4, 21 and 54-57.
bool IsStoredEntry(int e) {
    // The tables above do not name the excluded entries, so their places in ReadConfig's array
    // stay at the fill value and must not overwrite the layout.
    return e == 2 || (e >= 5 && e <= 53 && e != 21);
}

QString Formatted(int stringId, int number) {
    // The text may use any of the three integer placeholders: "CKR %u" with 3 becomes "CKR 3". A
    // text without one comes back unchanged.
    return resources::LoadString(stringId)
        .replace(QLatin1String("%d"), QString::number(number))
        .replace(QLatin1String("%i"), QString::number(number))
        .replace(QLatin1String("%u"), QString::number(number));
}

// "%i" values of a line; a number beyond the int range keeps its low 32 bits
// (as an unsigned scan), so a mask written with "%u" reads back.
std::vector<int> ScanInts(const QString& line, std::size_t max) {
    // Stops at the first thing that is not a number or after max values. Callers compare the size
    // with the count they need and take a short result as a damaged line.
    std::vector<int> values;
    qsizetype pos = 0;
    while (values.size() < max) {
        const qsizetype start = pos;
        bool saturated = false;
        std::optional<int> v = cscan::ScanInt(line, &pos, &saturated);
        if (!v)
            break;
        // "4294967295" saturates the signed scan. The position goes back to the start of the
        // number, the unsigned scan reads it again, and the conversion to int gives -1. ReadConfig
        // casts the feature menu mask back to unsigned and has 4294967295 again.
        if (saturated) {
            pos = start;
            const std::optional<std::uint32_t> u = cscan::ScanUnsigned(line, &pos, 10);
            v = u ? static_cast<int>(*u) : *v;
        }
        values.push_back(*v);
    }
    return values;
}

// A section head "[<word> - <id>]": its id.
std::optional<int> HeadId(const QString& line) {
    // For "[END_CHAN_ALIAS_0 - 5225]" the word is followed by exactly " - " and the result is
    // 5225. An alias line begins with a digit, so it gives nothing here and does not compare equal
    // to any id.
    if (!line.startsWith(QLatin1Char('[')))
        return std::nullopt;
    qsizetype pos = 1;
    if (!cscan::ScanWord(line, &pos, 80))
        return std::nullopt;
    if (line.mid(pos, 3) != QLatin1String(" - "))
        return std::nullopt;
    pos += 3;
    return cscan::ScanInt(line, &pos);
}

// A -1 marks a kind or an index that the line did not hold; both readers turn it away.
struct AliasLine {
    int kind = -1;
    int index = -1;
    QString name;
};

// "<kind><blanks><index><blanks><name>"; nothing for an empty line.
std::optional<AliasLine> ParseAliasLine(QString line) {
    // Trailing blanks go first, so that a line of blanks alone counts as empty and line[0] exists
    // below.
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    if (line.isEmpty())
        return std::nullopt;
    AliasLine alias;
    // "3 12 North" gives kind 3, index 12 and the name "North".
    alias.kind = line[0].isDigit() ? line[0].digitValue() : -1;
    qsizetype pos = 1;
    while (pos < line.size() && line[pos] == u' ')
        ++pos;
    const qsizetype digits = pos;
    qint64 index = 0;
    while (pos < line.size() && line[pos] >= u'0' && line[pos] <= u'9') {
        // The cap keeps a long run of digits from overflowing. Such an index ends at 1000000, far
        // beyond the limit of 255 for interface aliases.
        index = std::min<qint64>(index * 10 + (line[pos].unicode() - u'0'), 1'000'000);
        ++pos;
    }
    alias.index = pos == digits ? -1 : static_cast<int>(index);
    while (pos < line.size() && line[pos] == u' ')
        ++pos;
    // The name is cut to 16 characters and then trimmed again, because the cut can fall right
    // after a blank inside it.
    alias.name = line.mid(pos, kAliasNameMax);
    while (!alias.name.isEmpty() && alias.name.back().isSpace())
        alias.name.chop(1);
    return alias;
}

// The name is appended and not passed through arg, so one that holds "%1" is written as it stands.
void AppendAliasLine(QString& out, int kind, int index, const QString& name) {
    out += QStringLiteral("%1 %2 ").arg(kind).arg(index) + name + QLatin1Char('\n');
}

// An index outside the list is dropped, so a file can rename existing entries but not add any.
void SetEntry(QStringList& list, int index, const QString& name) {
    if (index >= 0 && index < list.size())
        list[index] = name;
}

}  // namespace

// The order is head, record id, part count with volume, site aliases, then one block per interface
// object. ReadConfig starts at the part count, so its caller has to take the head and the id line
// off the file first.
void ChannelObjectDbase::WriteConfig(TextLineWriter& file) const {
    QString text =
        QStringLiteral("[CHANNEL_DATABASE_OBJECT_5 - %1]\n%2\n").arg(kHeadCurrentVersion).arg(GetId());
    // The count of the parts below: one per interface object. A main/standby
    // channel counts its sites in m_nInterfaceCount but holds one object, and a
    // count of parts that are not there would make the reader take the next
    // section for them.
    int parts = 0;
    for (int n = 0; n < m_nInterfaceCount; ++n) {
        if (GetInterface(n))
            ++parts;
    }
    text += QStringLiteral("%1 %2\n").arg(parts).arg(m_nVolume);
    text += QStringLiteral("[BEGIN_CHAN_ALIAS_0 - %1]\n").arg(kSiteAliasBegin);
    const QString mainSite = resources::LoadString(IDS_MAIN_SITE);
    const QString standbySite = resources::LoadString(IDS_STANDBY_SITE);
    const QString alternateSite = resources::LoadString(IDS_ALTERNATE_SITE);
    // A default name is left out, and the reader then leaves the record's own name in that place.
    // The numbered default takes i as it is, whereas the interface names below take i + 1.
    for (int i = 0; i < m_siteNames.size(); ++i) {
        const QString& name = m_siteNames[i];
        if (name == mainSite || name == standbySite || name == alternateSite ||
            name == Formatted(IDS_STANDBY_N, i))
            continue;
        AppendAliasLine(text, kAliasSite, i, name);
    }
    text += QStringLiteral("[END_CHAN_ALIAS_0 - %1]\n").arg(kSiteAliasEnd);
    file.WriteString(text);

    for (int n = 0; n < m_nInterfaceCount; ++n) {
        const ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
        if (!data)
            continue;
        const auto& layout = data->m_elementLayout;
        // ReadConfig scans these six as one line. It compares the fourth and fifth, signalling and
        // mobile type, with the object and applies the part only when both agree.
        QString part = QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                           .arg(data->m_nUpDownFunction)
                           .arg(data->m_nDisplaySize)
                           .arg(data->m_nFeatureMenuMask)
                           .arg(data->m_nSignalingType)
                           .arg(data->m_nMobileType)
                           .arg(data->m_nIndicatorLayout);
        for (int e : kSingleLineEntries)
            part += QString::number(layout[static_cast<std::size_t>(e)]) + QLatin1Char('\n');
        // With the three single lines before it, this line is what ReadConfig's branch for
        // versions 4 and 5 expects, in the same order.
        QStringList values;
        for (int e : kCurrentEntries)
            values << QString::number(layout[static_cast<std::size_t>(e)]);
        part += values.join(QLatin1Char(' ')) + QLatin1Char('\n');
        part += QStringLiteral("[BEGIN_CHAN_IF_ALIAS_0 - %1]\n").arg(kInterfaceAliasBegin);

        // Only names that differ from their default are written.
        auto writeList = [&](int kind, const QStringList& list, int count, auto defaultName) {
            // The count and the list are separate fields, so the smaller of the two is the bound.
            const int limit = std::min<int>(count, static_cast<int>(list.size()));
            for (int i = 0; i < limit; ++i) {
                if (list[i] != defaultName(i))
                    AppendAliasLine(part, kind, i, list[i]);
            }
        };
        // Gives a function of the zero-based index, while the names count from one: index 0 is
        // compared with the text for 1.
        auto numbered = [](int stringId) { return [stringId](int i) { return Formatted(stringId, i + 1); }; };
        const auto writeFrequencies = [&] {
            writeList(kAliasFrequency, data->m_frequencyNames,
                      std::min(data->m_nFrequencyCount, kMaxFrequencyAliases), numbered(IDS_FREQUENCY_N));
        };
        switch (data->m_nSignalingType) {
            case CHAN_SIG_CONV_PAVO: {
                writeFrequencies();
                const int limit = std::min<int>(kMaxCkrAliases, static_cast<int>(data->m_ckrNames.size()));
                for (int i = 0; i < limit; ++i) {
                    // The shift binds tighter than the mask, so this tests bit i: with a mask of 5
                    // only the names at 0 and 2 can be written.
                    if ((data->m_nCkrMask >> i & 1) && data->m_ckrNames[i] != Formatted(IDS_CKR_N, i + 1))
                        AppendAliasLine(part, kAliasCkr, i, data->m_ckrNames[i]);
                }
                break;
            }
            case CHAN_SIG_MOBILE: {
                const int type = data->m_nMobileType;
                writeList(kAliasMobileKey, data->m_mobileKeyNames, GetMobileKeyCount(n),
                          [type](int i) { return GetMobileKeyDefaultName(type, i); });
                writeList(kAliasSoftKey, data->m_softKeyNames, GetMobileSoftKeyCount(n),
                          [type](int i) { return GetMobileSoftKeyDefaultName(type, i); });
                break;
            }
            case CHAN_SIG_TREVI:
                writeList(kAliasTalkgroup, data->m_talkgroupNames,
                          std::min<int>(data->m_nTalkgroupCount, kMaxTalkgroupAliases),
                          numbered(IDS_TALKGROUP_N));
                break;
            default:
                writeFrequencies();
                break;
        }
        part += QStringLiteral("[END_CHAN_IF_ALIAS_0 - %1]\n").arg(kInterfaceAliasEnd);
        file.WriteString(part);
    }
}

bool ChannelObjectDbase::ReadSiteAliasBlock(TextLineReader& file, int headId, int interfaceCount) {
    (void)interfaceCount;
    // Versions 0 to 2 have no site alias block. Nothing is taken from the file, and ReadConfig
    // goes on with the first interface part.
    if (headId >= kHeadFirstVersion && headId <= kHeadFirstVersion + 2)
        return true;
    if (headId < kHeadFirstVersion + 3 || headId > kHeadCurrentVersion)
        return false;
    QString line;
    if (!file.ReadString(line))
        return true;
    if (HeadId(line) != kSiteAliasBegin)
        return true;
    // Ends at the closing head or at the end of the file. A line of another kind, with an index
    // outside the list or without a name is passed over and is no error, unlike a wrong kind among
    // the interface aliases.
    while (file.ReadString(line)) {
        if (HeadId(line) == kSiteAliasEnd)
            break;
        const std::optional<AliasLine> alias = ParseAliasLine(line);
        if (alias && alias->kind == kAliasSite && alias->index >= 0 && alias->index < m_siteNames.size() &&
            !alias->name.isEmpty())
            m_siteNames[alias->index] = alias->name;
    }
    return true;
}

// Matches the file with the interfaces the record already has and creates none. An object whose
// signalling or mobile type differs gets its layout reset and a message of its own, which does not
// count as an error. Normalizing and the display refresh run only after a reading without errors.
void ChannelObjectDbase::ReadConfig(TextLineReader& file, int headId) {
    const int version = headId - kHeadFirstVersion;
    bool error = false;
    if (version >= 0 && version < 5)
        g_bConfigConverted = 1;
    QString line;
    const std::vector<int> head = file.ReadString(line) ? ScanInts(line, 2) : std::vector<int>{};
    // The order of the tests matters: head[0] may be used only once two values are there, and
    // ReadSiteAliasBlock comes last because it takes lines from the file.
    if (version < 0 || version > 5 || head.size() != 2 || !ReadSiteAliasBlock(file, headId, head[0])) {
        console::PostMessageBoxFromId(IDS_CONFIG_CORRUPTED);
        return;
    }
    const int fileCount = head[0];
    m_nVolume = static_cast<std::uint8_t>(head[1]);

    std::array<int, ChannelInterfaceData::kElementCount> read;
    // 255 is what an entry gets when the file's version does not carry it, such as 53 in version
    // 3. The array outlives one turn of the loop, but each part of a file fills the same entries.
    read.fill(255);
    for (int n = 0; n < fileCount && n < m_nInterfaceCount; ++n) {
        if (!file.ReadString(line)) {
            error = true;
            break;
        }
        const std::vector<int> six = ScanInts(line, 6);
        if (six.size() < 6) {
            error = true;
            continue;
        }
        // The version's element values.
        bool countOk = true;
        // Takes one line and needs a value for each place in the table. A -1 place is scanned to
        // stay in step and then dropped: in version 0 the fourth value lands in entry 5.
        auto scanLine = [&](std::span<const int> entries) {
            QString values;
            if (!file.ReadString(values)) {
                countOk = false;
                return;
            }
            const std::vector<int> scanned = ScanInts(values, entries.size());
            if (scanned.size() < entries.size()) {
                countOk = false;
                return;
            }
            for (std::size_t k = 0; k < entries.size(); ++k) {
                if (entries[k] >= 0)
                    read[static_cast<std::size_t>(entries[k])] = scanned[k];
            }
        };
        switch (version) {
            case 0:
                scanLine(kVersion0Entries);
                break;
            case 1:
                scanLine(kVersion1Entries);
                break;
            case 2:
            case 3:
                scanLine(std::span<const int>(kCurrentEntries, 45));
                break;
            default:
                for (int e : kSingleLineEntries) {
                    const int single[] = {e};
                    if (countOk)
                        scanLine(single);
                }
                if (countOk)
                    scanLine(kCurrentEntries);
                break;
        }
        if (!countOk) {
            error = true;
            continue;
        }

        ChannelDbaseInterfaceSpecificData* data = GetInterface(n);
        bool applied = false;
        // applied becomes true only when there is an object, which is why the alias loop can use
        // data without testing it again.
        if (data && data->m_nSignalingType == six[3] && data->m_nMobileType == six[4]) {
            data->m_nUpDownFunction = six[0];
            data->m_nDisplaySize = six[1];
            data->m_nFeatureMenuMask = static_cast<std::uint32_t>(six[2]);
            data->m_nIndicatorLayout = six[5];
            for (int e = 0; e < ChannelInterfaceData::kElementCount; ++e) {
                if (IsStoredEntry(e))
                    data->m_elementLayout[static_cast<std::size_t>(e)] =
                        static_cast<ChanElementsPosAndSizesEnum>(read[static_cast<std::size_t>(e)]);
            }
            applied = true;
        } else if (data) {
            data->ResetLayout();
            console::PostMessageBoxText(
                resources::LoadString(IDS_CHANNEL_CONFIG_MISMATCH).replace(QLatin1String("%s"), GetName()));
        }

        // This line is taken whether or not the values were applied, to keep the file position in
        // step with the parts.
        if (!file.ReadString(line)) {
            error = true;
            break;
        }
        const std::optional<int> aliasHead = HeadId(line);
        if (!aliasHead) {
            error = true;
            continue;
        }
        if (*aliasHead != kInterfaceAliasBegin)
            continue;
        // Read through the part's aliases; an interface without an object (or
        // with a changed signalling) only skips them.
        while (file.ReadString(line)) {
            if (HeadId(line) == kInterfaceAliasEnd)
                break;
            const std::optional<AliasLine> alias = ParseAliasLine(line);
            if (!alias || !applied)
                continue;
            // A site alias is an error here, as sites have their own block ahead of the parts. An
            // index below 255 but beyond the interface's own count passes this test and is dropped
            // by the cases below without an error.
            if (alias->index < 0 || alias->index >= kAliasIndexLimit ||
                !(alias->kind == kAliasSoftKey || alias->kind == kAliasFrequency ||
                  alias->kind == kAliasMobileKey || alias->kind == kAliasCkr ||
                  alias->kind == kAliasTalkgroup)) {
                error = true;
                continue;
            }
            if (alias->name.isEmpty())
                continue;
            const int i = alias->index;
            switch (alias->kind) {
                case kAliasSoftKey:
                    if (i < GetMobileSoftKeyCount(n))
                        SetEntry(data->m_softKeyNames, i, alias->name);
                    break;
                case kAliasFrequency:
                    if (i < data->m_nFrequencyCount)
                        SetEntry(data->m_frequencyNames, i, alias->name);
                    break;
                case kAliasMobileKey:
                    if (i < GetMobileKeyCount(n))
                        SetEntry(data->m_mobileKeyNames, i, alias->name);
                    break;
                case kAliasCkr:
                    if (i < GetCkrCount(n))
                        SetEntry(data->m_ckrNames, i, alias->name);
                    break;
                case kAliasTalkgroup:
                    if (i < data->m_nTalkgroupCount)
                        SetEntry(data->m_talkgroupNames, i, alias->name);
                    break;
                default:
                    break;
            }
        }
    }

    if (error) {
        console::PostMessageBoxFromId(IDS_CONFIG_CORRUPTED);
        return;
    }
    for (int n = 0; n < m_nInterfaceCount; ++n) {
        if (GetInterface(n))
            NormalizeInterfaceSettings(n);
    }
    RefreshTreviDisplayText();
}
