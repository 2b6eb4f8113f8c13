/*
 * Works out the speed-dial directory's answers from the values passed in and from the resource
 * database, keeping no state of its own. Circuit texts, usable lines and the editor's lists are
 * looked up afresh on each call, so a kept result can go out of date when the database changes.
 * Two groups of functions must stay in step: PackRowData with the functions that unpack a row, and
 * ColumnPercent with ColumnPixels.
 */
#include "paging/speed_dial_rules.h"

#include "console/line_records.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <algorithm>

namespace paging {

namespace {

int DigitCode(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    switch (c.unicode()) {
        case u'*':
            return 10;
        case u'#':
            return 11;
        case u',':
            return 12;
        default:
            return 0;
    }
}

// The cast gives null for a missing record as well as for one of another class, so callers test
// the result.
const TelephoneObjectDbase* Line(int line) {
    return dynamic_cast<const TelephoneObjectDbase*>(g_resourceDbase.GetRecord(RT_PHONE_LINE, line));
}

bool LineShownHere() {
    return g_resourceDbase.GetAssignedLineCount(RT_PHONE_LINE) > 0;
}

}  // namespace

// Type 1, number 4 and "12*" give the bytes 01 04 03 12 AF: three characters, '1' and '2' in one
// byte, then '*' as 10 with the filler 15. The count is a single byte, so number must not exceed
// 255 characters.
QByteArray SpeedDialPayload(int circuitType, int circuitNumber, const QString& number) {
    const int count = static_cast<int>(number.size());
    QByteArray payload;
    payload.append(static_cast<char>(circuitType));
    payload.append(
        static_cast<char>(circuitType == kCircuitSelected ? kSelectedCircuitNumber : circuitNumber));
    payload.append(static_cast<char>(count));
    for (int i = 0; i < count; i += 2) {
        const int high = DigitCode(number[i]);
        const int low = i + 1 < count ? DigitCode(number[i + 1]) : 15;
        payload.append(static_cast<char>(high << 4 | low));
    }
    return payload;
}

// Button 3 with type 1 and number 4 packs to 0x00030104. Button -1 is kept as 0xFFFF, which
// RowButton turns back into -1.
quint32 PackRowData(int button, int circuitType, int circuitNumber) {
    return (static_cast<quint32>(button) & 0xFFFF) << 16 | (static_cast<quint32>(circuitType) & 0xFF) << 8 |
           (static_cast<quint32>(circuitNumber) & 0xFF);
}

int RowButton(quint32 data) {
    const quint32 button = data >> 16;
    return button <= static_cast<quint32>(kSpdButtonCount) ? static_cast<int>(button) : -1;
}

int RowCircuitType(quint32 data) {
    const quint32 type = (data >> 8) & 0xFF;
    return type > kCircuitPool ? kCircuitSelected : static_cast<int>(type);
}

int RowCircuitNumber(quint32 data) {
    return static_cast<int>(data & 0xFF);
}

QString CircuitText(int circuitType, int circuitNumber) {
    return EntryCircuitState(circuitType, circuitNumber).text;
}

// A line that exists but is not shown keeps its name and is only unavailable. A missing line, an
// undefined pool or an unknown type leaves the switch for the shared "not in database" answer.
CircuitState EntryCircuitState(int circuitType, int circuitNumber) {
    switch (circuitType) {
        case kCircuitSelected:
            return {resources::LoadString(IDS_SPD_CIRCUIT_SELECTED), LineShownHere()};
        case kCircuitLine:
            if (const TelephoneObjectDbase* line = Line(circuitNumber))
                return {line->GetName(), line->GetViewCount() > 0};
            break;
        case kCircuitPool:
            if (g_resourceDbase.IsLinePoolDefined(circuitNumber))
                return {g_resourceDbase.GetLinePoolName(circuitNumber), true};
            break;
        default:
            break;
    }
    return {resources::LoadString(IDS_SPD_NOT_IN_DB), false};
}

bool IsUsableLine(int line) {
    // The range is tested before the look-up, so kNoLine can be passed in and simply gives false.
    const TelephoneObjectDbase* record = line >= 0 && line < kPhoneLineCount ? Line(line) : nullptr;
    return record && record->GetViewCount() > 0 && record->m_nLineState == kLineConnectedHere;
}

int FindUsableLine() {
    for (int line = 0; line < kPhoneLineCount; ++line) {
        if (IsUsableLine(line))
            return line;
    }
    return kNoLine;
}

// The insert tests are strict, so adding stops at exactly the limits the file reader still
// accepts, such as 100 tabs. A tab can be deleted only once it has no rows. Dialling, unlike
// editing, does not depend on layoutAllowed.
SpdDialButtonStates SpdDialButtons(const SpdDialButtonInput& in) {
    SpdDialButtonStates s;
    s.tabEdit = in.tabCurrent && in.layoutAllowed;
    s.tabDelete = in.tabCurrent && in.rowsInTab == 0 && in.layoutAllowed;
    s.tabInsert = in.layoutAllowed && in.tabCount < kSpdMaxTabs;
    s.entryDelete = s.entryEdit = in.tabCurrent && in.rowSelected && in.layoutAllowed;
    s.dial = in.tabCurrent && in.rowSelected && in.rowAvailable && !in.dialling;
    s.entryInsert = in.tabCurrent && in.rowsInTab < kSpdMaxEntriesPerTab &&
                    in.totalEntries < kSpdMaxEntries && in.layoutAllowed;
    s.save = in.layoutAllowed;
    s.keypad = in.usableLine;
    return s;
}

// A list without width gives 0 instead of a division by zero. The clamp comes before the cast,
// where 300 percent would otherwise wrap to 44.
std::uint8_t ColumnPercent(int columnWidth, int listWidth) {
    if (listWidth <= 0)
        return 0;
    // Rounded, so that a width read back from its percent gives the same percent.
    return static_cast<std::uint8_t>(std::clamp((columnWidth * 100 + listWidth / 2) / listWidth, 0, 255));
}

// The division truncates: 33 percent of 250 is 82 pixels. ColumnPercent rounds that back to 33,
// where truncating again would give 32.
int ColumnPixels(std::uint8_t percent, int listWidth) {
    return percent * listWidth / 100;
}

bool EntryOkEnabled(const QString& name, const QString& number, bool buttonChecked, const QString& alias) {
    if (buttonChecked && alias.isEmpty())
        return false;
    return !name.isEmpty() && !number.isEmpty();
}

// White space is trimmed after the cut, because the cut itself can expose it: "Engine Room Two" is
// cut to "Engine Room " and proposed as "Engine Room".
QString ProposedAlias(const QString& name) {
    QString alias = name.left(kSpdMaxAlias);
    while (!alias.isEmpty() && alias.back().isSpace())
        alias.chop(1);
    return alias;
}

QString TabNameFromEdit(const QString& text) {
    return text.trimmed();
}

std::vector<ComboItem> CircuitTypeItems() {
    std::vector<ComboItem> items{{resources::LoadString(IDS_SPD_CIRCUIT_SELECTED), kCircuitSelected}};
    // The pool item sits inside this test, so a defined pool is not offered while no line is
    // shown.
    if (LineShownHere()) {
        items.push_back({resources::LoadString(IDS_SPD_CIRCUIT_SPECIFIC), kCircuitLine});
        if (g_resourceDbase.HasDefinedLinePool())
            items.push_back({resources::LoadString(IDS_SPD_CIRCUIT_LINE_POOL), kCircuitPool});
    }
    return items;
}

// Each item's data is the circuit number, not its position in the list, since lines not shown and
// undefined pools are left out. A shown line is listed whatever its line state, unlike in
// IsUsableLine.
std::vector<ComboItem> CircuitSelectionItems(int circuitType) {
    std::vector<ComboItem> items;
    if (circuitType == kCircuitLine) {
        for (int n = 0; n < kPhoneLineCount; ++n) {
            if (const TelephoneObjectDbase* line = Line(n); line && line->GetViewCount() > 0)
                items.push_back({line->GetName(), n});
        }
    } else if (circuitType == kCircuitPool) {
        for (int n = 0; n <= kLastPoolCircuit; ++n) {
            if (g_resourceDbase.IsLinePoolDefined(n))
                items.push_back({g_resourceDbase.GetLinePoolName(n), n});
        }
    }
    return items;
}

}  // namespace paging
