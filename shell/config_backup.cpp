#include "shell/config_backup.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace shell {
namespace {

constexpr int kLastBackupNumber = 254;
constexpr int kMaxErrorLength = 255;

QString Format(int stringId, const QString& first, const QString& second = QString()) {
    QString text = resources::LoadString(stringId);
    const int at = text.indexOf(QLatin1String("%s"));
    if (at < 0)
        return text;
    text.replace(at, 2, first);
    const int next = text.indexOf(QLatin1String("%s"), at + first.size());
    if (next >= 0)
        text.replace(next, 2, second);
    return text;
}

}  // namespace

QString ConfigBackupName(const QString& path, int n) {
    // The base drops the real extension (with its dot), whatever its length.
    const QFileInfo info(path);
    QString base = path;
    if (const QString suffix = info.suffix(); !suffix.isEmpty() && !info.completeBaseName().isEmpty())
        base.chop(suffix.size() + 1);
    return base + QString::asprintf("%.3u.bak", static_cast<unsigned>(n));
}

ConfigBackupResult BackupConfigFile(const QString& path) {
    ConfigBackupResult result;
    if (path.isEmpty())
        return result;
    int n = 0;
    while (n <= kLastBackupNumber && QFileInfo::exists(ConfigBackupName(path, n)))
        ++n;
    if (n > kLastBackupNumber) {
        result.message = Format(IDS_CONFIG_CONVERTED_NO_BACKUP_NAME, path);
        return result;
    }
    const QString backup = ConfigBackupName(path, n);
    QFile file(path);
    if (file.rename(backup)) {
        result.renamed = true;
        result.backupPath = backup;
        result.message = Format(IDS_CONFIG_CONVERTED_BACKUP, path, backup);
    } else {
        result.message =
            Format(IDS_CONFIG_CONVERTED_BACKUP_ERROR, path, file.errorString().left(kMaxErrorLength));
    }
    return result;
}

bool IsDefaultConfigFile(const QString& path) {
    const QString name = QFileInfo(path).fileName().toLower();
    return name == QLatin1String("default.cfg") || name == QLatin1String("default.dmo");
}

}  // namespace shell
