#include "shell/shortcut_table.h"

#include "foundation/atomic_file.h"
#include "foundation/console_folders.h"
#include "shell/virtual_keys.h"

#include <QtCore/QFile>

#include <cstring>

namespace shell {
namespace {

constexpr int kRecordSize = 6;
constexpr std::uint16_t kLongCount = 0xFFFF;
// The menu-bar letters of Console, Edit, Help, Tools and View.
constexpr std::uint16_t kMenuBarLetters[] = {'C', 'E', 'H', 'T', 'V'};

void Put16(QByteArray& out, std::uint32_t v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

std::uint32_t Get16(const QByteArray& in, qsizetype at) {
    return static_cast<std::uint8_t>(in[at]) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(in[at + 1])) << 8;
}

}  // namespace

QByteArray WriteShortcutFile(const AccelTable& table) {
    QByteArray out(kShortcutFileMagic, 4);
    Put16(out, kShortcutFileVersion);
    const std::size_t count = table.size();
    if (count < kLongCount) {
        Put16(out, static_cast<std::uint32_t>(count));
    } else {
        Put16(out, kLongCount);
        Put16(out, static_cast<std::uint32_t>(count) & 0xFFFF);
        Put16(out, static_cast<std::uint32_t>(count) >> 16);
    }
    for (const ACCEL& accel : table) {
        out.append(static_cast<char>(accel.fVirt));
        out.append('\0');
        Put16(out, accel.key);
        Put16(out, accel.cmd);
    }
    return out;
}

std::optional<AccelTable> ReadShortcutFile(const QByteArray& bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.constData(), kShortcutFileMagic, 4) != 0 ||
        Get16(bytes, 4) != kShortcutFileVersion)
        return std::nullopt;
    qsizetype at = 6;
    std::uint64_t count = Get16(bytes, at);
    at += 2;
    if (count == kLongCount) {
        if (bytes.size() < at + 4)
            return std::nullopt;
        count = Get16(bytes, at) | static_cast<std::uint64_t>(Get16(bytes, at + 2)) << 16;
        at += 4;
    }
    // A count whose records do not fit in the rest of the file is damage, not a
    // reason to make room for billions of records.
    if (count > static_cast<std::uint64_t>(bytes.size() - at) / kRecordSize)
        return std::nullopt;
    AccelTable table;
    table.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i, at += kRecordSize) {
        table.push_back({static_cast<std::uint8_t>(bytes[at]),
                         static_cast<std::uint16_t>(Get16(bytes, at + 2)),
                         static_cast<std::uint16_t>(Get16(bytes, at + 4))});
    }
    return table;
}

QString AccelName(const ACCEL& accel) {
    QString name;
    if (accel.fVirt & FALT)
        name += QStringLiteral("Alt+");
    if (accel.fVirt & FCONTROL)
        name += QStringLiteral("Ctrl+");
    if (accel.fVirt & FSHIFT)
        name += QStringLiteral("Shift+");
    if (accel.fVirt & FVIRTKEY)
        name += VirtualKeyName(accel.key);
    else
        name += QChar(accel.key);
    return name;
}

bool AppendAccelName(QString& text, int command, const AccelTable& table) {
    const qsizetype tab = text.indexOf(u'\t');
    if (tab >= 1)
        text.truncate(tab);
    bool first = true;
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (it->cmd != command)
            continue;
        text += first ? QStringLiteral("\t") : QStringLiteral(", ");
        text += AccelName(*it);
        first = false;
    }
    return !first;
}

QString FirstAccelName(int command, const AccelTable& table) {
    for (const ACCEL& accel : table) {
        if (accel.cmd == command)
            return AccelName(accel);
    }
    return {};
}

QString CaptionWithShortcut(const QString& caption, const QString& keyName) {
    QString base = caption;
    if (const qsizetype bracket = base.indexOf(u'['); bracket >= 0) {
        base.truncate(bracket);
        if (base.endsWith(u' '))
            base.chop(1);
    }
    return keyName.isEmpty() ? base : base + QStringLiteral(" [") + keyName + u']';
}

bool IsReservedShortcut(const ACCEL& accel) {
    const std::uint8_t modifiers = accel.fVirt & kModifierFlags;
    if (accel.key == VK_F1)
        return true;
    if ((accel.key == VK_F4 || accel.key == VK_F6) && modifiers != 0)
        return true;
    if (modifiers == FALT) {
        for (std::uint16_t letter : kMenuBarLetters) {
            if (accel.key == letter)
                return true;
        }
    }
    return false;
}

QString SECShortcutTableEx::GetFileName(int flag) const {
    (void)flag;
    return GetConsoleFolder(kFolderShortcuts) + QLatin1Char('/') + QLatin1String(kShortcutFileName);
}

bool SECShortcutTableEx::Load() {
    QFile file(GetFileName(1));
    if (!file.open(QIODevice::ReadOnly)) {
        file.setFileName(GetFileName(0));
        if (!file.open(QIODevice::ReadOnly))
            return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    std::optional<AccelTable> table = ReadShortcutFile(bytes);
    if (!table) {
        m_records.clear();
        return false;
    }
    m_records = std::move(*table);
    return true;
}

bool SECShortcutTableEx::Save() const {
    const QByteArray bytes = WriteShortcutFile(m_records);
    return replaceFileAtomically(GetFileName(1), bytes) || replaceFileAtomically(GetFileName(0), bytes);
}

bool SECShortcutTableEx::Apply(AcceleratorTarget* target) const {
    // The frame has no built-in keys of its own: the operator's table is the
    // whole table, so one key is applied as the dialog applied it. An empty
    // table (a bad file reads as one) leaves the frame's keys as they were.
    if (!target || m_records.empty())
        return false;
    return target->SetAccelerators(m_records);
}

}  // namespace shell
