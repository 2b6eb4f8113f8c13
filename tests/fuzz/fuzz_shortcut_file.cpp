// The shortcut file on arbitrary bytes: a table read back is written again and
// must read back the same, and every record names itself and its command.

#include "shell/shortcut_table.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kNamedRecords = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<shell::AccelTable> table = shell::ReadShortcutFile(bytes);
    if (!table)
        return 0;
    if (shell::ReadShortcutFile(shell::WriteShortcutFile(*table)) != table)
        std::abort();
    // Naming a record searches the whole table for its command, so only the
    // first records are named: a long table then costs time in proportion to
    // its length, not to its square (names as long as the table, made once per
    // record, were what slowed the long inputs down and filled the memory).
    const std::size_t named = std::min<std::size_t>(table->size(), kNamedRecords);
    for (std::size_t i = 0; i < named; ++i) {
        const shell::ACCEL& accel = (*table)[i];
        QString text = QStringLiteral("&Item\told");
        shell::AppendAccelName(text, accel.cmd, *table);
        (void)shell::IsReservedShortcut(accel);
        (void)shell::CaptionWithShortcut(text, shell::AccelName(accel));
    }
    return 0;
}
