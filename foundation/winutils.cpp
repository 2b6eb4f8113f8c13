// Registry reads through the registry store, path joining and private folder creation.
#include "foundation/winutils.h"

#include "foundation/syserrx.h"
#include "platform/registry_store.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <sys/stat.h>
#include <cerrno>

namespace winutils {

// A store failure returns before *sizeBytes is touched, so the size means something only with
// kErrorSuccess or kErrorMoreData, the two results for a value that was found.
unsigned ReadHklmValue(const QString& subKey, const QString* valueName, QString* data, unsigned* sizeBytes) {
    const platform::RegistryStore store;
    QString value, error;
    switch (store.readString(subKey, valueName ? *valueName : QString(), &value, &error)) {
        case platform::RegStatus::Ok:
            break;
        case platform::RegStatus::NotFound:
        case platform::RegStatus::InvalidArgument:
            return kErrorFileNotFound;
        case platform::RegStatus::WrongType:
            return kErrorInvalidData;
        case platform::RegStatus::Damaged:
            TAVRO_LOG(QStringLiteral("Registry store damaged: %1").arg(error));
            return kErrorRegistryCorrupt;
        default:
            TAVRO_LOG(QStringLiteral("Registry store unreadable: %1").arg(error));
            return kErrorAccessDenied;
    }
    // UTF-16 code units plus the terminator.
    const unsigned needed = unsigned(value.size() + 1) * 2;
    // The capacity is saved first because the same variable then carries the needed size back.
    // "/opt" needs (4 + 1) * 2 = 10 bytes: offered 8, the call returns kErrorMoreData with
    // *sizeBytes at 10.
    const unsigned available = *sizeBytes;
    *sizeBytes = needed;
    if (needed > available)
        return kErrorMoreData;
    *data = value;
    return kErrorSuccess;
}

void ReadHklmDefaultPath(QString* path, const QString& subKey) {
    QString value;
    unsigned size = kMaxPath * 2;
    // An empty string still needs 2 bytes for its terminator, so size > 2 rejects it. The 520
    // bytes offered hold 259 characters; a longer value takes the fallback too.
    if (ReadHklmValue(subKey, nullptr, &value, &size) == kErrorSuccess && size > 2) {
        *path = value;
        return;
    }
    // The machine-wide data folder, created when missing.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // CreateDirectoryTree also returns true for an existing plain file, so isDir has to confirm
    // the folder.
    if (!dataHome.isEmpty() && CreateDirectoryTree(dataHome) && QFileInfo(dataHome).isDir()) {
        *path = dataHome;
        return;
    }
    *path = QStringLiteral(".");
}

void AppendPath(QString* path, const QString& part, bool create) {
    QString tail = part;
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    QString base = *path;
    // Stopping at one character keeps the root "/" intact. "/srv//" and "/ini" join to "/srv/ini".
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (tail.isEmpty())
        *path = base;
    else if (base.isEmpty())
        *path = tail;
    else if (base == QLatin1String("/"))
        *path = base + tail;
    else
        *path = base + QLatin1Char('/') + tail;
    if (create)
        CreateDirectoryTree(*path);
}

bool CreateDirectoryTree(const QString& path) {
    if (path.isEmpty())
        return false;
    if (QFileInfo::exists(path))
        return true;
    // Walk down from the first component, creating each missing folder private
    // to its owner. chmod after mkdir so the process umask cannot loosen or
    // narrow the owner's rights.
    qsizetype pos = path.startsWith(QLatin1Char('/')) ? 1 : 0;
    // For "/a//b" the prefixes are "/a", then "/a/", which is skipped, then "/a//b". After a
    // trailing slash the last prefix ends in "/" and is skipped as well.
    while (pos <= path.size()) {
        qsizetype next = path.indexOf(QLatin1Char('/'), pos);
        if (next < 0)
            next = path.size();
        const QString prefix = path.left(next);
        pos = next + 1;
        if (next == 0 || prefix.endsWith(QLatin1Char('/')))
            continue;  // a doubled separator
        const QByteArray native = QFile::encodeName(prefix);
        if (::mkdir(native.constData(), 0700) == 0) {
            ::chmod(native.constData(), 0700);
        } else if (errno != EEXIST) {
            return false;
        }
    }
    // EEXIST may have come from a plain file, so the end result is checked once more.
    return QFileInfo(path).isDir();
}

}  // namespace winutils
