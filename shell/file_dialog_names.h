#pragma once
// The name rules of the console's own file dialog, without windows: the
// extension it adds, the names it accepts and the files it lists. The dialog
// stays in its one folder: a typed name is a plain file name or nothing.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace shell {

// name + "." + extension unless ".extension" occurs in it already (case ignored); "" stays "".
QString EnsureExtension(const QString& name, const QString& extension);
// What the operator typed, as the dialog compares it: lower case, trimmed, with the extension.
QString NormalizeTypedName(const QString& typed, const QString& extension);
// A name of a file directly inside the folder: not empty, no "/" or "\", not "." or "..".
bool IsPlainFileName(const QString& name);

// The files of one extension in a folder: the name shown (lower case) and the name on disk.
struct ListedFile {
    QString shown;
    QString onDisk;
};
// Files (not folders) of folder whose extension is extension, case ignored,
// sorted by name without regard to case.
std::vector<ListedFile> ListFolderFiles(const QString& folder, const QString& extension);
// The listed file whose shown name is name (nullptr when none).
const ListedFile* FindListedFile(const std::vector<ListedFile>& files, const QString& name);

}  // namespace shell
