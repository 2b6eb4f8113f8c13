#pragma once
// The backup of a configuration file of an older format before it is saved
// again in the current one: the file is renamed to its name without extension
// plus "000.bak" .. "254.bak" (the first free number), and a text for the
// operator says what happened.

#include <QtCore/QString>

namespace shell {

struct ConfigBackupResult {
    bool renamed = false;
    QString backupPath;  // the name the file got (empty when not renamed)
    QString message;     // the operator's message (strings 185, 186 or 187); empty for an empty path
};

// The backup name for number n (0-254): path without its extension + "%.3u.bak".
QString ConfigBackupName(const QString& path, int n);
ConfigBackupResult BackupConfigFile(const QString& path);

// Whether path names the console's shipped default configuration ("default.cfg"
// or "default.dmo", case ignored), which is kept read-only.
bool IsDefaultConfigFile(const QString& path);

}  // namespace shell
