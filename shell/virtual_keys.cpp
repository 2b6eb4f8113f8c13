/*
 * Translates between key codes, Qt keys and display names through one table built at compile time.
 * The lookups scan it from the front, so the order of the rows decides which one wins when several
 * share a Qt key. A returned row points into that constant table, so it stays valid for the whole
 * program and is not the caller's to free.
 */
#include "shell/virtual_keys.h"

#include <array>

namespace shell {
namespace {

// The minus, period and slash keys have two rows with the same Qt key, such as 109 and 189 for
// minus; only the keypad flag tells them apart.
constexpr VirtualKeyInfo kFixedKeys[] = {
    {8, Qt::Key_Backspace, false, "Backspace"},
    {9, Qt::Key_Tab, false, "Tab"},
    {12, Qt::Key_Clear, false, "Clear"},
    {13, Qt::Key_Return, false, "Enter"},
    {19, Qt::Key_Pause, false, "Pause"},
    {20, Qt::Key_CapsLock, false, "Caps Lock"},
    {27, Qt::Key_Escape, false, "Esc"},
    {32, Qt::Key_Space, false, "Space"},
    {33, Qt::Key_PageUp, false, "Page Up"},
    {34, Qt::Key_PageDown, false, "Page Down"},
    {35, Qt::Key_End, false, "End"},
    {36, Qt::Key_Home, false, "Home"},
    {37, Qt::Key_Left, false, "Left"},
    {38, Qt::Key_Up, false, "Up"},
    {39, Qt::Key_Right, false, "Right"},
    {40, Qt::Key_Down, false, "Down"},
    {44, Qt::Key_Print, false, "Prnt Scrn"},
    {45, Qt::Key_Insert, false, "Insert"},
    {46, Qt::Key_Delete, false, "Delete"},
    {93, Qt::Key_Menu, false, "Application"},
    {106, Qt::Key_Asterisk, true, "Num *"},
    {107, Qt::Key_Plus, true, "Num +"},
    {109, Qt::Key_Minus, true, "Num -"},
    {110, Qt::Key_Period, true, "Num Del"},
    {111, Qt::Key_Slash, true, "Num /"},
    {144, Qt::Key_NumLock, false, "Num Lock"},
    {145, Qt::Key_ScrollLock, false, "Scroll Lock"},
    {186, Qt::Key_Semicolon, false, ";"},
    {187, Qt::Key_Equal, false, "="},
    {188, Qt::Key_Comma, false, ","},
    {189, Qt::Key_Minus, false, "-"},
    {190, Qt::Key_Period, false, "."},
    {191, Qt::Key_Slash, false, "/"},
    {192, Qt::Key_QuoteLeft, false, "`"},
    {219, Qt::Key_BracketLeft, false, "["},
    {220, Qt::Key_Backslash, false, "\\"},
    {221, Qt::Key_BracketRight, false, "]"},
    {222, Qt::Key_Apostrophe, false, "'"},
};

constexpr const char* kDigitNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* kLetterNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr const char* kNumPadNames[] = {"Num 0", "Num 1", "Num 2", "Num 3", "Num 4",
                                        "Num 5", "Num 6", "Num 7", "Num 8", "Num 9"};
constexpr const char* kFunctionNames[] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                          "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                          "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};

// Every key in one array: the fixed rows, then digits, letters, keypad digits and F1-F24.
constexpr std::size_t kKeyCount = std::size(kFixedKeys) + 10 + 26 + 10 + 24;

// The loops must fill exactly kKeyCount rows, here 38 + 10 + 26 + 10 + 24 = 108. A row too many
// stops compilation, while one too few would leave a zeroed row with a null name.
constexpr std::array<VirtualKeyInfo, kKeyCount> BuildKeys() {
    std::array<VirtualKeyInfo, kKeyCount> keys{};
    std::size_t n = 0;
    for (const VirtualKeyInfo& row : kFixedKeys)
        keys[n++] = row;
    for (int i = 0; i < 10; ++i)
        keys[n++] = {static_cast<std::uint16_t>('0' + i), Qt::Key_0 + i, false, kDigitNames[i]};
    for (int i = 0; i < 26; ++i)
        keys[n++] = {static_cast<std::uint16_t>('A' + i), Qt::Key_A + i, false, kLetterNames[i]};
    // Num 5 becomes code 101 and shares Qt::Key_5 with the main digit row, code 53.
    for (int i = 0; i < 10; ++i)
        keys[n++] = {static_cast<std::uint16_t>(96 + i), Qt::Key_0 + i, true, kNumPadNames[i]};
    // Counts up from VK_F1, so F4 gets 112 + 3 = 115, the value of VK_F4.
    for (int i = 0; i < 24; ++i)
        keys[n++] = {static_cast<std::uint16_t>(VK_F1 + i), Qt::Key_F1 + i, false, kFunctionNames[i]};
    return keys;
}

constexpr std::array<VirtualKeyInfo, kKeyCount> kKeys = BuildKeys();

}  // namespace

const VirtualKeyInfo* FindVirtualKey(std::uint16_t vk) {
    for (const VirtualKeyInfo& row : kKeys) {
        if (row.vk == vk)
            return &row;
    }
    return nullptr;
}

// The first pass wants both key and keypad flag to match: Key_5 from the keypad passes over row 53
// and finds 101.
const VirtualKeyInfo* FindVirtualKeyForQt(int qtKey, bool keypad) {
    // A keypad key Qt reports as a plain digit or sign is found by its keypad row first.
    for (const VirtualKeyInfo& row : kKeys) {
        if (row.qtKey == qtKey && row.keypad == keypad)
            return &row;
    }
    // Keys outside the keypad that Qt still marks as keypad keys (arrows, Enter, ...).
    for (const VirtualKeyInfo& row : kKeys) {
        // The flag is ignored here, in both directions: Key_Left marked as keypad finds 37, and
        // Key_Plus without the mark finds the keypad row 107.
        if (row.qtKey == qtKey)
            return &row;
    }
    // Qt reports the keypad's Enter as Key_Enter, but the table lists only Key_Return, so it
    // shares the row of code 13.
    if (qtKey == Qt::Key_Enter)
        return FindVirtualKey(13);
    return nullptr;
}

QString VirtualKeyName(std::uint16_t vk) {
    if (const VirtualKeyInfo* row = FindVirtualKey(vk))
        return QString::fromLatin1(row->name);
    // At least two hex digits, padded with zeros: code 7 gives "Key 0x07" and 300 gives "Key
    // 0x12c".
    return QStringLiteral("Key 0x%1").arg(vk, 2, 16, QLatin1Char('0'));
}

}  // namespace shell
