#include "foundation/atomic_file.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

bool replaceFileAtomically(const QString& path, const QByteArray& bytes,
                           std::optional<QFileDevice::Permissions> permissions) {
    QSaveFile file(path);
    // Unbuffered, so a short write (disk full, size limit) shows in write()'s
    // result instead of being lost in a later flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // A new file is its owner's only, as the console's folders are; an existing
    // one keeps its permissions (QSaveFile carries them over).
    if (!permissions && !QFileInfo::exists(path))
        permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The temporary gets the permissions before any byte goes in, so the
    // content is never readable by more than the permissions allow.
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();  // discards the temporary
        return false;
    }
    return file.commit();
}

QString KeepDamagedFileAside(const QString& path) {
    QFile damaged(path);
    if (!damaged.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = damaged.readAll();
    damaged.close();
    constexpr int kMostCopies = 99;
    for (int n = 1; n <= kMostCopies; ++n) {
        const QString copy =
            path + QStringLiteral(".damaged") + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        QFile existing(copy);
        if (existing.exists()) {
            if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
                return copy;
            continue;
        }
        return replaceFileAtomically(copy, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                   ? copy
                   : QString();
    }
    return {};
}

bool KeepBeforeReplacing(const QString& path, QString* copy) {
    copy->clear();
    const QFileInfo info(path);
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return true;
    *copy = KeepDamagedFileAside(path);
    return !copy->isEmpty();
}
