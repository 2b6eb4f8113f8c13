#include "foundation/atomic_file.h"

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
