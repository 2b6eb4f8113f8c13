#pragma once
// File operations of the registry store: the writers' lock, reading the whole
// file and replacing it atomically. They use the POSIX calls directly so that
// every failure keeps its errno and the store can say why a write failed (no
// permission, disk full, anything else).

#include "platform/registry_store.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform::registryfile {

// The status of a failed call by its errno: no permission or a read-only file
// system is AccessDenied, no space or no quota left is DiskFull, the rest IoError.
RegStatus StatusFromErrno(int error);

// Creates the folder and its missing parents (mode 0777 less the umask).
RegStatus MakeFolder(const QString& path, QString* error);

// Reads the whole file. NotFound when it (or its folder) does not exist,
// Damaged when it is larger than maxBytes, IoError when it is not a plain file.
RegStatus ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error);

// Replaces the file with bytes: writes a temporary file beside it, flushes it to
// the disk and renames it over the file, so a reader sees the old or the new file,
// never a part. A new file gets newFileMode, an existing one keeps its mode; a file
// its user may not write, or without its owner's write permission (root too), is refused. A symbolic link is
// followed to its target.
RegStatus ReplaceFile(const QString& path, const QByteArray& bytes, unsigned newFileMode, QString* error);

// An exclusive lock between writers: a lock file locked with flock(), removed when
// the lock is released. The kernel drops the lock of a writer that dies, so a lock
// file left behind by a crash never blocks anyone.
class WriterLock {
public:
    WriterLock() = default;
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // Tries for timeoutMs (at least once); Busy when another writer held the lock
    // all that time.
    RegStatus acquire(const QString& lockPath, int timeoutMs, QString* error);

private:
    QByteArray m_path;
    int m_fd = -1;
};

}  // namespace platform::registryfile
