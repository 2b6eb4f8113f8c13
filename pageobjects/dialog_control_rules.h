#pragma once
// Window-free rules of the dialog controls (list, combo box, edit, sorting),
// kept apart from the widgets so they are tested headless.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <functional>
#include <initializer_list>

namespace pageobjects {

// --- list control cells -------------------------------------------------------

// The tool id of the cell in row and column: ((row << 10) | (column & 0x3FF)) + 1.
// 0 means no cell; columns 0-1023 can be told apart.
int CellToolId(int row, int column);
// The row and column a tool id names (id 0 names none: false).
bool CellOfToolId(int toolId, int* row, int* column);
// A tool tip holds at most this many characters of a cell's text.
inline constexpr int kCellTipMaxChars = 79;
QString CellTipText(const QString& cellText);

// --- combo box ordered by item data ----------------------------------------------

// Item data are unsigned 32-bit numbers, compared as such everywhere.
using ItemDataAt = std::function<quint32(int index)>;

// Where an item with item data value goes in a list of count items kept in
// ascending item-data order: a binary search between the first and the last
// item; a value not above the first item's goes to the top (in front of an
// equal first item), one not below the last item's to the end (-1, behind an
// equal last item). An empty list gives 0.
int OrderedInsertPosition(int count, const ItemDataAt& dataAt, quint32 value);

// The first index from the top whose item data equals value, or -1. The search
// ends at the first item whose item data has all bits set (the list's error
// value), so neither that value nor any item behind it is found.
int FindItemDataIndex(int count, const ItemDataAt& dataAt, quint32 value);

// --- edit key filter -----------------------------------------------------------

inline constexpr char16_t kBackspace = 8;

// The allowed and forbidden characters of a filtered edit. Characters are
// compared by their low seven bits with the typed character code.
class EditCharFilter {
public:
    // Empty: every character may be typed.
    void SetAllowedChars(const QString& chars) { m_allowed = chars; }
    // Appends first, first + 1, ..., last; nothing when last is below first.
    void AddAllowedRange(char16_t first, char16_t last);
    void SetAllowedRange(char16_t first, char16_t last);
    // The forbidden set becomes first and the codes after it, up to the first
    // code that is negative or 256 and above (which ends the list, not taken).
    void SetForbiddenChars(char16_t first, std::initializer_list<int> more);

    const QString& AllowedChars() const { return m_allowed; }
    const QString& ForbiddenChars() const { return m_forbidden; }

    // Whether the typed character code k may enter the edit. With a non-empty
    // allowed set only its characters and backspace pass (so never a code of
    // 128 or more, nor Ctrl+C/V/X); the forbidden set then refuses its own,
    // backspace included.
    bool Accepts(char16_t k) const;

private:
    QString m_allowed;
    QString m_forbidden;
};

// The text without leading and trailing white space (every character that
// counts as white space, not only blanks).
QString TrimWhiteSpace(const QString& text);
// A disabled edit is always valid; an enabled one when it holds more than white space.
bool EditHoldsValue(bool enabled, const QString& text);

// --- text sorting ----------------------------------------------------------------

// Compares two texts with the case of letters folded, otherwise by character
// code: negative when a comes first. Descending swaps the operands.
int CompareTextNoCase(const QString& a, const QString& b, bool ascending = true);

}  // namespace pageobjects
