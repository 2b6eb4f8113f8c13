// The shortcut file on arbitrary bytes: a table read back is written again and
// must read back the same, and every record names itself and its command.

#include "shell/shortcut_table.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<shell::AccelTable> table = shell::ReadShortcutFile(bytes);
    if (!table)
        return 0;
    if (shell::ReadShortcutFile(shell::WriteShortcutFile(*table)) != table)
        std::abort();
    for (const shell::ACCEL& accel : *table) {
        QString text = QStringLiteral("&Item\told");
        shell::AppendAccelName(text, accel.cmd, *table);
        (void)shell::IsReservedShortcut(accel);
        (void)shell::CaptionWithShortcut(text, shell::AccelName(accel));
    }
    return 0;
}
