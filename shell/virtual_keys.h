#pragma once
// The virtual-key codes the shortcut file stores, with the Qt key each stands
// for and the name shown in menus and captions ("F2", "Page Up", "Num 5").

#include <QtCore/QString>
#include <QtCore/Qt>

#include <cstdint>

namespace shell {

struct VirtualKeyInfo {
    std::uint16_t vk;
    int qtKey;
    bool keypad;  // the key is on the numeric keypad (Qt::KeypadModifier)
    const char* name;
};

// The row of vk; nullptr for a code the console does not know.
const VirtualKeyInfo* FindVirtualKey(std::uint16_t vk);
// The row of a Qt key (keypad: with Qt::KeypadModifier); nullptr when none.
const VirtualKeyInfo* FindVirtualKeyForQt(int qtKey, bool keypad);
// The name of vk; for an unknown code "Key 0x" and its hex value.
QString VirtualKeyName(std::uint16_t vk);

inline constexpr std::uint16_t VK_F1 = 112;
inline constexpr std::uint16_t VK_F4 = 115;
inline constexpr std::uint16_t VK_F6 = 117;

}  // namespace shell
