#pragma once
// One-time conversion of an older workspace file, whose layout sections were
// named by the configuration file's full path, to the current names: the file
// name without folder followed by the tag (".V2"). The old file is kept as
// path + ".bak".

#include <QtCore/QString>

namespace shell {

inline constexpr char kWorkspaceTag[] = ".V2";

void ConvertWorkspaceIni(const QString& path, const QString& tag);

}  // namespace shell
