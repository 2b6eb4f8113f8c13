// Language libraries and string tables on arbitrary files: a table either
// parses whole or leaves the table it was to replace as it was.

#include "resources/string_table.h"
#include "shell/language_library.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const auto names : {resources::StringNames::Refused, resources::StringNames::Allowed}) {
        const QHash<int, QString> before{{-1, QStringLiteral("before")}};
        QHash<int, QString> table = before;
        QString error;
        if (!resources::ParseStringTable(bytes, &table, &error, names) &&
            (table != before || error.isEmpty()))
            std::abort();  // a malformed table changed the table, or gave no reason
    }

    const QString path = fuzzfiles::Write("TavroVeyraDemo1036.lng", data, size);
    shell::LanguageLibrary library;
    QString error;
    shell::ReadLanguageLibrary(path, &library, &error);
    shell::ReadSpecialBuild(path);
    return 0;
}
