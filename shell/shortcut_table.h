#pragma once
// The keyboard shortcuts: accelerator records, the shortcut file
// "TavroVeyraDemo.MAC" that keeps them, and the names they show in menus.
//
// The file, all little-endian: the magic "MACR", version 1 (16-bit), the
// record count (16-bit, or 0xFFFF followed by the count as 32-bit), then six
// bytes per record: flags, 0, key code (16-bit), command id (16-bit).
//
// The window side (the frame's keys, the editing dialogs) reaches the frame
// through AcceleratorTarget; everything here works without windows.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace shell {

// Record flags.
inline constexpr std::uint8_t FVIRTKEY = 0x01;   // the key is a virtual-key code
inline constexpr std::uint8_t FNOINVERT = 0x02;  // no menu highlight
inline constexpr std::uint8_t FSHIFT = 0x04;
inline constexpr std::uint8_t FCONTROL = 0x08;
inline constexpr std::uint8_t FALT = 0x10;
inline constexpr std::uint8_t kModifierFlags = FSHIFT | FCONTROL | FALT;

struct ACCEL {
    std::uint8_t fVirt = 0;
    std::uint16_t key = 0;
    std::uint16_t cmd = 0;
    friend bool operator==(const ACCEL&, const ACCEL&) = default;
};
using AccelTable = std::vector<ACCEL>;

inline constexpr char kShortcutFileName[] = "TavroVeyraDemo.MAC";
inline constexpr char kShortcutFileMagic[] = "MACR";
inline constexpr std::uint16_t kShortcutFileVersion = 1;

// The file's bytes for table.
QByteArray WriteShortcutFile(const AccelTable& table);
// The records of a file; nothing for a bad magic, another version, or a file
// shorter than its count says (trailing bytes are ignored).
std::optional<AccelTable> ReadShortcutFile(const QByteArray& bytes);

// The shortcut name of one record: "Alt+", "Ctrl+", "Shift+" (in this order,
// as set) and the key's name; a record without FVIRTKEY names its key code as
// one character.
QString AccelName(const ACCEL& accel);
// Appends the names of command's records to text, the last record first:
// a tab, then the names joined by ", ". A tab already in text (after its
// first character) and what follows it go first. False, with text only cut,
// when no record has the command.
bool AppendAccelName(QString& text, int command, const AccelTable& table);
// The name of the first record of command; empty when it has none.
QString FirstAccelName(int command, const AccelTable& table);

// A docking window's caption with the name of its key: caption up to any
// " [", then " [" + keyName + "]"; without a key name, only the cut caption.
QString CaptionWithShortcut(const QString& caption, const QString& keyName);

// Keys the operator may not assign: F1 with any modifiers, F4 and F6 with any
// modifier, Alt alone with a letter of the menu bar (C, E, H, T, V).
bool IsReservedShortcut(const ACCEL& accel);

// What the table is applied to: the main frame's keys.
class AcceleratorTarget {
public:
    virtual ~AcceleratorTarget() = default;
    // Replaces the frame's keys; false when the table cannot be made.
    virtual bool SetAccelerators(const AccelTable& table) = 0;
};

class SECShortcutTableEx {
public:
    SECShortcutTableEx() = default;
    virtual ~SECShortcutTableEx() = default;
    SECShortcutTableEx(const SECShortcutTableEx&) = default;
    SECShortcutTableEx& operator=(const SECShortcutTableEx&) = default;

    // The shortcut folder (folder kind 10) and the file name; flag is not used.
    virtual QString GetFileName(int flag) const;
    // True when the file was read. A missing or unreadable file leaves the
    // table as it was; a bad file leaves it empty.
    virtual bool Load();
    // True when the whole file was written; the old file is replaced in one step.
    virtual bool Save() const;
    // True when target's keys were replaced; an empty table is not applied,
    // nor is any without a target.
    virtual bool Apply(AcceleratorTarget* target) const;

    AccelTable& Records() { return m_records; }
    const AccelTable& Records() const { return m_records; }

private:
    AccelTable m_records;
};

}  // namespace shell
