/*
 * Turns typed text into a name that can be looked up in a folder listing. Typed and listed names
 * are both lowered, so FindListedFile can compare exactly, while onDisk keeps the file's real
 * spelling.
 */
#include "shell/file_dialog_names.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace shell {

QString EnsureExtension(const QString& name, const QString& extension) {
    if (name.isEmpty())
        return name;
    const QString dotted = QLatin1Char('.') + extension;
    // The whole name is searched, not just its end: with "cfg", "a.cfg.old" stays unchanged.
    if (name.contains(dotted, Qt::CaseInsensitive))
        return name;
    return name + dotted;
}

QString NormalizeTypedName(const QString& typed, const QString& extension) {
    // Trimming first lets blanks alone stay empty; " Main " with "CFG" becomes "main.cfg".
    return EnsureExtension(typed.toLower().trimmed(), extension.toLower());
}

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

std::vector<ListedFile> ListFolderFiles(const QString& folder, const QString& extension) {
    std::vector<ListedFile> files;
    const QDir dir(folder);
    const QString wanted = extension.toLower();
    // By name, as the folders of the console's first platform return them.
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase)) {
        if (info.suffix().toLower() != wanted)
            continue;
        files.push_back({info.fileName().toLower(), info.fileName()});
    }
    return files;
}

// The pointer refers into files and lasts only while that vector is unchanged. If two shown names
// are equal, the first wins.
const ListedFile* FindListedFile(const std::vector<ListedFile>& files, const QString& name) {
    for (const ListedFile& file : files) {
        if (file.shown == name)
            return &file;
    }
    return nullptr;
}

}  // namespace shell
