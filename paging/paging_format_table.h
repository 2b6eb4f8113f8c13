#pragma once
// The paging formats (32 slots) and custom page codes (255 slots) the back-end
// declares, with the rules that follow from them: which keys of the manual
// paging keypad a code allows, when Send may go, which keypad layout a format
// uses, and the format tabs. The manual paging dialog owns one table.

#include <QtCore/QString>

#include <cstdint>
#include <vector>

// ParseUnsigned: the text read as "%u" reads it (leading blanks skipped,
// reading stops at the first non-digit); 0 when it does not begin with a number.
unsigned ParseUnsigned(const QString& text);

namespace paging {

struct PagingFormatEntry {
    int configured = 0;
    QString name;
    int kind = 0;
    int subKind = 0;
    int value = 0;
    std::uint8_t option = 0;
};

struct CustomPageCodeEntry {
    int used = 0;
    QString code;
    std::uint8_t option = 0;
};

// Selections of the format tabs besides the format indexes 0-31.
inline constexpr int kCustomCodesFormat = 254;
inline constexpr int kNoFormat = 255;
inline constexpr int kHighestFormatKind = 13;

// One tab of the format tab control: its caption and item data.
struct FormatTab {
    QString caption;
    int data = kNoFormat;
};

class PagingFormatTable {
public:
    static constexpr int kFormatCount = 32;
    static constexpr int kCustomCodeCount = 255;

    // Each answers false when the index is out of range and nothing changed.
    bool SetPagingFormat(int index, const QString& name, int kind, int subKind, int value, int option);
    bool SetCustomCode(int index, const QString& code, int option);
    bool RemovePagingFormat(int index);
    bool RemoveCustomCode(int index);
    // Every slot free, the custom code count 0.
    void Clear();

    bool IsFormatConfigured(unsigned n) const;
    int GetFormatOption(unsigned n) const;
    bool IsCustomCodeUsed(unsigned n) const;
    int GetCustomCodeOption(unsigned n) const;
    QString GetCustomCode(unsigned n) const;
    int CustomCodeCount() const { return m_customCodeCount; }
    // The configured format of a selection; nullptr for 254, 255 or a free slot.
    const PagingFormatEntry* ConfiguredFormat(int selection) const;

    // "Custom" (254) first while custom codes exist, then every configured format in index order.
    std::vector<FormatTab> FormatTabs() const;

private:
    PagingFormatEntry m_formats[kFormatCount];
    CustomPageCodeEntry m_codes[kCustomCodeCount];
    int m_customCodeCount = 0;
};

// The demonstration set: 32 formats (names from the string table, trailing
// blanks kept) and 64 custom codes, every option 5.
struct DemoPagingFormat {
    int nameId;
    int kind;
    int subKind;
    int value;
};
inline constexpr int kDemoOption = 5;
inline constexpr int kDemoCustomCodeCount = 64;
const std::vector<DemoPagingFormat>& DemoPagingFormats();
QString DemoCustomCode(int index);

// Keypad layouts; a key without caption is disabled.
enum class KeypadLayout { Blank, Decimal, TwoTone, Pulse, Full, Hexadecimal };
// The keys by index: 0-9 the digits, 10-13 A-D, 14 the * key, 15 the # key.
inline constexpr int kKeyCount = 16;
KeypadLayout LayoutOfSelection(const PagingFormatTable& table, int selection);
// The key's caption in the layout; empty when the key has none.
QString KeyCaption(KeypadLayout layout, int key);
// Every caption a key carries in some layout (the digits, A-F, * and #).
QString KeypadCharacters();

// Which keys a code allows and whether Send may go. keysKept: the keys keep
// their state (no format selected).
struct KeypadRule {
    bool send = false;
    bool keysKept = false;
    std::uint16_t keys = 0;  // bit n: key index n enabled
    bool Allows(int key) const { return (keys >> key) & 1u; }
};
// The key rule of a paging format for the code typed so far.
KeypadRule FormatKeyRule(int kind, int subKind, int value, const QString& code);
// The key rule of the selection (a format, the custom codes, or none).
KeypadRule SelectionKeyRule(const PagingFormatTable& table, int selection, const QString& code);

// Unit-ID formats: kind 10 (4 hexadecimal digits), kind 11 (1-8 decimal digits).
inline constexpr int kHexUnitIdKind = 10;
inline constexpr int kDecimalUnitIdKind = 11;
bool IsUnitIdKind(int kind);
// Kind 11 sub-kind 1 with a non-zero value: the group call.
bool IsGroupCall(const PagingFormatEntry& format);

}  // namespace paging
