/*
 * Keeps the paging formats and custom page codes in fixed slots and works out, from a selection
 * and the code typed so far, which keypad keys are enabled and whether Send may go.
 * SelectionKeyRule answers custom codes from the table itself and hands a configured format's
 * kind, sub-kind and value to FormatKeyRule, which passes kind 11 on to DecimalUnitId.
 * LayoutOfSelection and KeyCaption choose what the keys show from the same kinds, so the highest
 * key of a kind must agree in both places. The rules keep nothing between calls; the whole typed
 * code goes in each time.
 */
#include "paging/paging_format_table.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <array>

// A minus sign is not accepted and gives 0. Digits accumulate modulo 2^32, so a longer number
// wraps silently: "4294967296" gives 0.
unsigned ParseUnsigned(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'\n' ||
                                text[at] == u'\r' || text[at] == u'\v' || text[at] == u'\f'))
        ++at;
    if (at < text.size() && text[at] == u'+')
        ++at;
    unsigned value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = value * 10u + static_cast<unsigned>(text[at].unicode() - u'0');
    return value;
}

namespace paging {

namespace {

constexpr int kGroupCallMaxLength = 5;
constexpr unsigned kGroupCallMaxValue = 65535;
constexpr int kUnitIdMaxLength = 8;
constexpr unsigned kUnitIdMaxValue = 16777215;

// Keys lowest..highest while the code is shorter than maxLength.
std::uint16_t KeyRange(int lowest, int highest) {
    std::uint16_t keys = 0;
    // A range with lowest above highest leaves the mask 0, and the kKeyCount bound keeps the shift
    // within the 16 bits. KeyRange(1, 9) gives 0x03FE.
    for (int key = lowest; key <= highest && key < kKeyCount; ++key)
        keys |= static_cast<std::uint16_t>(1u << key);
    return keys;
}

KeypadRule Rule(bool send, bool keysOn, int lowest, int highest) {
    KeypadRule rule;
    rule.send = send;
    rule.keys = keysOn ? KeyRange(lowest, highest) : 0;
    return rule;
}

// Fixed length codes, one key range throughout.
KeypadRule FixedLength(int length, int wanted, int highest) {
    // A code longer than wanted fails both tests and gets neither Send nor keys.
    return Rule(length == wanted, length < wanted, 0, highest);
}

KeypadRule DecimalUnitId(int subKind, int value, const QString& code) {
    if (subKind < 0 || subKind > 6)
        return {};
    // Sub-kind 1 with value 0 is no group call and takes the longer unit-ID limits. IsGroupCall
    // makes the same test, so change both together.
    const bool group = subKind == 1 && value != 0;
    const int maxLength = group ? kGroupCallMaxLength : kUnitIdMaxLength;
    const unsigned maxValue = group ? kGroupCallMaxValue : kUnitIdMaxValue;
    const int length = static_cast<int>(code.size());
    const bool send = length >= 1;
    // No leading zero: the first key must be 1-9, and Send stays off until it is typed.
    if (length == 0)
        return Rule(send, true, 1, 9);
    if (length >= maxLength)
        return Rule(send, false, 0, 0);
    // Any digit fits before the last position: four digits reach at most 9999 and seven at most
    // 9999999, both below their maximum.
    if (length < maxLength - 1)
        return Rule(send, true, 0, 9);
    // One more character: the number it makes must stay within the maximum.
    const unsigned long long tenfold = 10ull * ParseUnsigned(code);
    // Even a final 0 would exceed the maximum, so the code can only be sent as it is. For a group
    // call "6554" makes 65540, above 65535.
    if (tenfold > maxValue)
        return Rule(send, false, 0, 0);
    // The room left above tenfold is the highest final digit. "6553" makes 65530 and allows 0-5;
    // "1000" makes 10000, where the room is far more than 9 and the minimum caps it.
    return Rule(send, true, 0, static_cast<int>(std::min<unsigned long long>(9, maxValue - tenfold)));
}

}  // namespace

bool PagingFormatTable::SetPagingFormat(int index, const QString& name, int kind, int subKind, int value,
                                        int option) {
    if (index < 0 || index >= kFormatCount)
        return false;
    // Replaces the whole slot, configured or not; only the low 8 bits of option are kept.
    m_formats[index] = {1, name, kind, subKind, value, static_cast<std::uint8_t>(option)};
    return true;
}

bool PagingFormatTable::SetCustomCode(int index, const QString& code, int option) {
    if (index < 0 || index >= kCustomCodeCount)
        return false;
    CustomPageCodeEntry& entry = m_codes[index];
    // Counted only when the slot was free, and tested before the entry is overwritten, so
    // replacing a code leaves the count right.
    if (!entry.used)
        ++m_customCodeCount;
    entry = {1, code, static_cast<std::uint8_t>(option)};
    return true;
}

bool PagingFormatTable::RemovePagingFormat(int index) {
    if (index < 0 || index >= kFormatCount)
        return false;
    m_formats[index] = {};
    return true;
}

bool PagingFormatTable::RemoveCustomCode(int index) {
    if (index < 0 || index >= kCustomCodeCount)
        return false;
    // Must come before the slot is cleared; removing a free slot still answers true but leaves the
    // count alone.
    if (m_codes[index].used)
        --m_customCodeCount;
    m_codes[index] = {};
    return true;
}

void PagingFormatTable::Clear() {
    std::fill(std::begin(m_formats), std::end(m_formats), PagingFormatEntry{});
    std::fill(std::begin(m_codes), std::end(m_codes), CustomPageCodeEntry{});
    m_customCodeCount = 0;
}

// The index is unsigned, so a negative int passed in becomes a huge value and fails the one bound
// check.
bool PagingFormatTable::IsFormatConfigured(unsigned n) const {
    return n < kFormatCount && m_formats[n].configured != 0;
}

int PagingFormatTable::GetFormatOption(unsigned n) const {
    return n < kFormatCount ? m_formats[n].option : 0;
}

bool PagingFormatTable::IsCustomCodeUsed(unsigned n) const {
    return n < kCustomCodeCount && m_codes[n].used != 0;
}

int PagingFormatTable::GetCustomCodeOption(unsigned n) const {
    return n < kCustomCodeCount ? m_codes[n].option : 0;
}

QString PagingFormatTable::GetCustomCode(unsigned n) const {
    return n < kCustomCodeCount ? m_codes[n].code : QString();
}

const PagingFormatEntry* PagingFormatTable::ConfiguredFormat(int selection) const {
    if (selection < 0 || selection >= kFormatCount || !m_formats[selection].configured)
        return nullptr;
    // Points into the table itself: a later set, remove or clear of this slot changes what the
    // caller sees.
    return &m_formats[selection];
}

std::vector<FormatTab> PagingFormatTable::FormatTabs() const {
    std::vector<FormatTab> tabs;
    if (m_customCodeCount != 0)
        tabs.push_back({resources::LoadString(IDS_CUSTOM_TAB), kCustomCodesFormat});
    // The tab carries the slot index as data, not its position. With only slots 2 and 5 configured
    // and no custom codes, tabs 0 and 1 carry 2 and 5.
    for (int n = 0; n < kFormatCount; ++n) {
        if (m_formats[n].configured)
            tabs.push_back({m_formats[n].name, n});
    }
    return tabs;
}

const std::vector<DemoPagingFormat>& DemoPagingFormats() {
    // Built once, on the first call. The list is 2 + 29 + 1 = 32 entries, exactly as many as the
    // table has format slots.
    static const std::vector<DemoPagingFormat> formats = [] {
        std::vector<DemoPagingFormat> list = {{IDS_DEMO_FORMAT_VANTU_II, 12, 0, 0},
                                              {IDS_DEMO_FORMAT_HALV_2_2, 1, 0, 0}};
        // 696-724: GE X .. PVO GCAL.
        const std::array<std::pair<int, int>, 29> kindsFrom696 = {{
            {2, 0},  {2, 1},  {2, 2},  {2, 3},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0},  {8, 0},
            {9, 0},  {10, 0}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 7}, {10, 8},
            {10, 9}, {11, 0}, {11, 1}, {11, 2}, {11, 3}, {11, 4}, {11, 5}, {11, 6}, {11, 1},
        }};
        for (std::size_t n = 0; n < kindsFrom696.size(); ++n) {
            // The pair {11, 1} occurs twice; only the last one gets value 1, which is what makes
            // it a group call with the 65535 limit.
            const bool groupCall = n + 1 == kindsFrom696.size();
            // Name ids are counted up from IDS_DEMO_FORMAT_GE_X, so those string ids must stay
            // consecutive and in the order of the pairs.
            list.push_back({IDS_DEMO_FORMAT_GE_X + static_cast<int>(n), kindsFrom696[n].first,
                            kindsFrom696[n].second, groupCall ? 1 : 0});
        }
        list.push_back({IDS_DEMO_FORMAT_KNOX, 13, 0, 0});
        return list;
    }();
    return formats;
}

QString DemoCustomCode(int index) {
    static const std::array<int, 11> first = {0, 200, 1, 2, 58, 4, 57, 6, 7, 8, 56};
    static const std::array<int, 11> last = {9, 52, 7, 5, 53, 54, 3, 55, 800, 600, 401};
    int number = 0;
    if (index < 0 || index >= kDemoCustomCodeCount)
        return {};
    // Indexes 0-10 and 53-63 come from the two arrays; 11-52 between them run in sequence, so
    // index 11 gives 10 and index 52 gives 51.
    if (index < 11)
        number = first[static_cast<std::size_t>(index)];
    else if (index <= 52)
        number = index - 1;
    else
        number = last[static_cast<std::size_t>(index - 53)];
    // Padded to three digits, the length at which SelectionKeyRule enables Send: 7 becomes "007".
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

KeypadLayout LayoutOfSelection(const PagingFormatTable& table, int selection) {
    if (selection == kCustomCodesFormat)
        return KeypadLayout::Decimal;
    const PagingFormatEntry* format = table.ConfiguredFormat(selection);
    // A free slot, the no-format selection and a kind outside 0-13 all end with a blank keypad.
    if (!format || format->kind < 0 || format->kind > kHighestFormatKind)
        return KeypadLayout::Blank;
    switch (format->kind) {
        case 1:
            return KeypadLayout::TwoTone;
        case 8:
        case 13:
            return KeypadLayout::Full;
        case 9:
            return KeypadLayout::Pulse;
        case 10:
        case 12:
            return KeypadLayout::Hexadecimal;
        // Kinds 0, 2-7 and 11, whose key rules go no higher than key 9.
        default:
            return KeypadLayout::Decimal;
    }
}

QString KeyCaption(KeypadLayout layout, int key) {
    int highest = -1;
    switch (layout) {
        case KeypadLayout::Blank:
            return {};
        case KeypadLayout::Decimal:
            highest = 9;
            break;
        case KeypadLayout::TwoTone:
            highest = 11;
            break;
        case KeypadLayout::Pulse:
            highest = 13;
            break;
        case KeypadLayout::Full:
        case KeypadLayout::Hexadecimal:
            highest = 15;
            break;
    }
    if (key < 0 || key > highest)
        return {};
    // The captions are reached by adding to the first id, so the digit ids and the A-D ids must
    // each be consecutive.
    if (key <= 9)
        return resources::LoadString(IDS_KEY_0 + key);
    if (key <= 13)
        return resources::LoadString(IDS_KEY_A + key - 10);
    // Only the Full and Hexadecimal layouts get this far; keys 14 and 15 are E and F in the
    // latter, * and # in the former.
    if (layout == KeypadLayout::Hexadecimal)
        return resources::LoadString(key == 14 ? IDS_KEY_E : IDS_KEY_F);
    return resources::LoadString(key == 14 ? IDS_KEY_STAR : IDS_KEY_POUND);
}

QString KeypadCharacters() {
    QString characters;
    // These two layouts together cover every caption, as the smaller ones show only a lower part
    // of the same keys. The second pass adds just E and F.
    for (const KeypadLayout layout : {KeypadLayout::Full, KeypadLayout::Hexadecimal}) {
        for (int key = 0; key < kKeyCount; ++key) {
            const QString caption = KeyCaption(layout, key);
            if (!characters.contains(caption))
                characters += caption;
        }
    }
    return characters;
}

KeypadRule FormatKeyRule(int kind, int subKind, int value, const QString& code) {
    const int length = static_cast<int>(code.size());
    // Used by kind 10 to disable key 0 as the fourth character, so the keypad cannot complete
    // "0000".
    const bool afterZeros = code == QLatin1String("000");
    switch (kind) {
        case 0:
        case 7:
            return FixedLength(length, 3, 9);
        case 1:
            return FixedLength(length, 4, 11);
        case 2: {
            // Highest first digit by sub-kind; the second and third digits may be 0-9. Sub-kind 1
            // thus allows 0-3 first, so codes up to 399. An unknown sub-kind gets no keys and no
            // Send.
            int first = -1;
            if (subKind == 0)
                first = 8;
            else if (subKind == 1 || subKind == 3)
                first = 3;
            else if (subKind == 2)
                first = 0;
            if (first < 0)
                return {};
            return Rule(length == 3, length < 3, 0, length == 0 ? first : 9);
        }
        case 3:
        case 4:
        case 5:
        case 6:
            return FixedLength(length, 5, 9);
        case 8:
        case 13:
            // Variable length: Send from the first character, keys until 16 are typed.
            return Rule(length >= 1, length < 16, 0, 15);
        case 9:
            return Rule(length >= 1, length < 16, 0, 13);
        case 10:
            if (subKind == 0 || subKind == 1)
                return Rule(length == 4, length < 4, afterZeros ? 1 : 0, 15);
            // Narrower than sub-kinds 0 and 1: the first character stops at key 13 (D) and the
            // others at key 14 (E), so F is never enabled.
            if (subKind >= 2 && subKind <= 9)
                return Rule(length == 4, length < 4, afterZeros ? 1 : 0, length == 0 ? 13 : 14);
            return {};
        case 11:
            return DecimalUnitId(subKind, value, code);
        case 12:
            return FixedLength(length, 4, 15);
        default:
            return {};
    }
}

KeypadRule SelectionKeyRule(const PagingFormatTable& table, int selection, const QString& code) {
    if (selection == kCustomCodesFormat) {
        KeypadRule rule;
        // Send depends on the length alone; the key mask is what steers typing towards the used
        // codes.
        rule.send = code.size() == 3;
        if (code.size() >= 3)
            return rule;
        // A digit is allowed when a used code continues the typed one with it.
        for (int n = 0; n < PagingFormatTable::kCustomCodeCount; ++n) {
            // The size test also keeps custom[code.size()] inside the string. With "010", "012"
            // and "200" in use, an empty code enables 0 and 2, "0" enables 1, and "01" enables 0
            // and 2.
            const QString custom = table.GetCustomCode(static_cast<unsigned>(n));
            if (!table.IsCustomCodeUsed(static_cast<unsigned>(n)) || custom.size() <= code.size() ||
                !custom.startsWith(code))
                continue;
            const QChar next = custom[code.size()];
            if (next >= u'0' && next <= u'9')
                rule.keys |= static_cast<std::uint16_t>(1u << (next.unicode() - u'0'));
        }
        return rule;
    }
    const PagingFormatEntry* format = table.ConfiguredFormat(selection);
    if (!format) {
        KeypadRule rule;
        // The mask is 0 here as well, so keysKept has to be looked at before the keys are applied.
        rule.keysKept = true;
        return rule;
    }
    return FormatKeyRule(format->kind, format->subKind, format->value, code);
}

bool IsUnitIdKind(int kind) {
    return kind == kHexUnitIdKind || kind == kDecimalUnitIdKind;
}

bool IsGroupCall(const PagingFormatEntry& format) {
    return format.kind == kDecimalUnitIdKind && format.subKind == 1 && format.value != 0;
}

}  // namespace paging
