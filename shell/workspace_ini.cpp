#include "shell/workspace_ini.h"

#include "foundation/configparser.h"

#include <QtCore/QFile>

#include <vector>

namespace shell {
namespace {

// The part of a section name after its last backslash.
QByteArray BaseName(const QByteArray& section) {
    const qsizetype slash = section.lastIndexOf('\\');
    return slash < 0 ? section : section.mid(slash + 1);
}

}  // namespace

void ConvertWorkspaceIni(const QString& path, const QString& tag) {
    ConfigParser parser(false);
    if (!parser.read(path) || parser.section_names().isEmpty())
        return;
    const QByteArray tagBytes = tag.toLatin1();
    if (parser.section_names().first().contains(tagBytes))
        return;  // converted already

    // The backup keeps the old file; an existing one stays and the move just fails.
    QFile::rename(path, path + QStringLiteral(".bak"));

    const QList<QByteArray> names = parser.section_names();
    std::vector<bool> gone(names.size(), false);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (gone[i])
            continue;
        qsizetype current = i;
        const QByteArray base = BaseName(names[i]);
        bool duplicate = false;
        // Of several sections with the same name after the folder only the last stays.
        for (qsizetype j = i + 1; j < names.size(); ++j) {
            if (!gone[j] && BaseName(names[j]) == base) {
                parser.delete_section(names[current]);
                gone[current] = true;
                current = j;
                duplicate = true;
            }
        }
        if (duplicate)
            continue;  // the survivor is converted when the walk reaches it
        qsizetype at = base.indexOf(".cfg");
        if (at < 0)
            at = base.indexOf(".dmo");
        if (at < 0)
            continue;
        QByteArray renamed = base;
        renamed.insert(at + 4, tagBytes);
        parser.rename_section(names[i], renamed);
    }
    parser.write(path, true);
}

}  // namespace shell
