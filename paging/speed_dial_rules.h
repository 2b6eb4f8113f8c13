#pragma once
// The speed-dial directory's rules without windows: the dial request (message
// 68), the row data that packs an entry's button and circuit, the circuit text
// and availability of an entry, the line the keypad and the "Selected" circuit
// use, which of the dialog's buttons may be used, the column widths, and the
// editors' rules.

#include "paging/speed_dial_list.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <vector>

namespace paging {

inline constexpr int kSpdColumnCount = 5;
// Column widths in percent of the list's width: Name, Number, Circuit, Address, Alias.
inline constexpr std::array<std::uint8_t, kSpdColumnCount> kSpdDefaultColumnWidths = {25, 24, 10, 30, 10};
// No usable telephone line.
inline constexpr int kNoLine = 0xFFFF;
// The line state of a line connected at this console.
inline constexpr int kLineConnectedHere = 3;
inline constexpr int kPhoneLineCount = 72;
// The pixels the dialog loses while layout reconfiguration is not allowed.
inline constexpr int kSpdNarrowing = 135;

// ---- Dialling

// The payload of the speed-dial request (type 68): circuit type, circuit number
// (255 for type 0), the count of characters, then the characters two to a byte,
// first in the high half ('0'-'9' their value, '*' 10, '#' 11, ',' 12, others 0;
// an odd count ends with 15 in the last low half).
QByteArray SpeedDialPayload(int circuitType, int circuitNumber, const QString& number);

// ---- Row data: button << 16 | circuit type << 8 | circuit number

quint32 PackRowData(int button, int circuitType, int circuitNumber);
// The button (-1 when above 512), the type (0 when above 2) and the number.
int RowButton(quint32 data);
int RowCircuitType(quint32 data);
int RowCircuitNumber(quint32 data);

// ---- Circuits

struct CircuitState {
    QString text;
    bool available = false;
};
// The circuit text an entry shows: "Selected", the line's or pool's name, or "Not in DB".
QString CircuitText(int circuitType, int circuitNumber);
// The text and whether the entry can be dialled now: "Selected" while a line is
// shown on this console, a line while it is shown, a pool while it is defined.
CircuitState EntryCircuitState(int circuitType, int circuitNumber);
// The first telephone line 0-71 that exists, is shown on a page and is connected
// at this console; kNoLine when none.
int FindUsableLine();
// Whether line still qualifies as the selected line (FindUsableLine's test).
bool IsUsableLine(int line);

// ---- The directory dialog's buttons

struct SpdDialButtonInput {
    bool tabCurrent = false;
    int rowsInTab = 0;
    bool rowSelected = false;
    bool rowAvailable = false;
    bool dialling = false;
    int tabCount = 0;
    int totalEntries = 0;
    bool layoutAllowed = false;
    bool usableLine = false;
};
struct SpdDialButtonStates {
    bool tabEdit = false;
    bool tabDelete = false;
    bool tabInsert = false;
    bool entryDelete = false;
    bool entryEdit = false;
    bool dial = false;
    bool entryInsert = false;
    bool save = false;
    bool keypad = false;
    bool operator==(const SpdDialButtonStates&) const = default;
};
SpdDialButtonStates SpdDialButtons(const SpdDialButtonInput& in);

// ---- Column widths

// A column's width in percent of the list's width, rounded, capped at 255.
std::uint8_t ColumnPercent(int columnWidth, int listWidth);
// A column's width in pixels from its percent.
int ColumnPixels(std::uint8_t percent, int listWidth);

// ---- Editors

// The entry editor's OK: with the button box set the alias must not be empty;
// name and number must not be empty.
bool EntryOkEnabled(const QString& name, const QString& number, bool buttonChecked, const QString& alias);
// The alias proposed when the button box is set: the name's first 12
// characters without trailing white space.
QString ProposedAlias(const QString& name);
// The tab name the tab editor takes: without leading and trailing blanks (a
// name of blanks only would be written as text the reader ignores). OK needs
// it to be non-empty.
QString TabNameFromEdit(const QString& text);

// The circuit types the entry editor offers: "Selected" always, "Specific"
// while a telephone line is shown on this console, "Line Pool" when also a pool
// is defined. Each item: its text and circuit type.
struct ComboItem {
    QString text;
    int data = 0;
};
std::vector<ComboItem> CircuitTypeItems();
// The items of the Selection list for a circuit type: the shown lines or the
// defined pools; none for "Selected".
std::vector<ComboItem> CircuitSelectionItems(int circuitType);

}  // namespace paging
