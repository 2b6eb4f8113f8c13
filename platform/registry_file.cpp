// The registry store's file operations on POSIX calls.
#include "platform/registry_file.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::registryfile {

namespace {

// Records errno's description for path and returns its status.
RegStatus failWithErrno(const QString& path, QString* error, int savedErrno) {
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, qt_error_string(savedErrno));
    return StatusFromErrno(savedErrno);
}

RegStatus failWith(RegStatus status, const QString& path, QString* error, const QString& what) {
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, what);
    return status;
}

void closeKeepingErrno(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

}  // namespace

RegStatus StatusFromErrno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return RegStatus::AccessDenied;
        case ENOSPC:
        case EDQUOT:
            return RegStatus::DiskFull;
        default:
            return RegStatus::IoError;
    }
}

RegStatus MakeFolder(const QString& path, QString* error) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return RegStatus::Ok;
        return failWith(RegStatus::IoError, path, error, QStringLiteral("not a folder"));
    }
    if (errno != ENOENT)
        return failWithErrno(path, error, errno);
    const QString parent = QFileInfo(path).path();
    if (parent != path) {
        if (const RegStatus status = MakeFolder(parent, error); status != RegStatus::Ok)
            return status;
    }
    if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST)
        return failWithErrno(path, error, errno);
    // Another process may have made it, or put a file in its place, meanwhile.
    if (::stat(native.constData(), &st) != 0)
        return failWithErrno(path, error, errno);
    if (!S_ISDIR(st.st_mode))
        return failWith(RegStatus::IoError, path, error, QStringLiteral("not a folder"));
    return RegStatus::Ok;
}

RegStatus ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error) {
    bytes->clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return RegStatus::NotFound;
        return failWithErrno(path, error, errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        closeKeepingErrno(fd);
        return failWithErrno(path, error, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failWith(RegStatus::IoError, path, error, QStringLiteral("not a plain file"));
    }
    // Read up to one byte past the limit: the size may change while we read.
    QByteArray buffer;
    buffer.resize(std::min<qint64>(st.st_size, maxBytes) + 1);
    qint64 used = 0;
    while (true) {
        if (used == buffer.size()) {
            if (used > maxBytes)
                break;
            buffer.resize(std::min<qint64>(used * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(fd, buffer.data() + used, size_t(buffer.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            closeKeepingErrno(fd);
            return failWithErrno(path, error, errno);
        }
        if (got == 0)
            break;
        used += got;
    }
    ::close(fd);
    if (used > maxBytes)
        return failWith(RegStatus::Damaged, path, error, QStringLiteral("file too large"));
    buffer.truncate(used);
    *bytes = std::move(buffer);
    return RegStatus::Ok;
}

RegStatus ReplaceFile(const QString& path, const QByteArray& bytes, unsigned newFileMode, QString* error) {
    // Write the target of a symbolic link, as an editor would, and keep the link.
    QFileInfo target(path);
    for (int depth = 0; depth < 64 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    const QString finalPath = target.isSymLink() ? path : target.filePath();
    const QByteArray native = QFile::encodeName(finalPath);

    mode_t mode = newFileMode;
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        mode = st.st_mode & 0777;
        // A store its writer may not write is left alone, though the folder would
        // let the rename replace it; one without its owner's write permission is
        // read-only for root too.
        if (::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0)
            return failWithErrno(finalPath, error, errno);
        if (!(st.st_mode & S_IWUSR))
            return failWithErrno(finalPath, error, EACCES);
    } else if (errno != ENOENT) {
        return failWithErrno(finalPath, error, errno);
    }

    QByteArray temp = native + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return failWithErrno(finalPath, error, errno);
    auto fail = [&](int savedErrno) {
        ::close(fd);
        ::unlink(temp.constData());
        return failWithErrno(finalPath, error, savedErrno);
    };
    if (::fchmod(fd, mode) != 0)
        return fail(errno);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += put;
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp.constData());
        return failWithErrno(finalPath, error, saved);
    }
    if (::rename(temp.constData(), native.constData()) != 0) {
        const int saved = errno;
        ::unlink(temp.constData());
        return failWithErrno(finalPath, error, saved);
    }
    return RegStatus::Ok;
}

WriterLock::~WriterLock() {
    if (m_fd >= 0) {
        // Remove the file before unlocking it: a writer that opened it meanwhile
        // finds, once it holds the lock, that the file is gone and starts over.
        ::unlink(m_path.constData());
        ::close(m_fd);
    }
}

RegStatus WriterLock::acquire(const QString& lockPath, int timeoutMs, QString* error) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    m_path = QFile::encodeName(lockPath);
    auto pause = std::chrono::milliseconds(1);
    while (true) {
        int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0 && (errno == EACCES || errno == EROFS)) {
            const int saved = errno;
            fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);  // another user's lock file
            if (fd < 0)
                return failWithErrno(lockPath, error, saved);
        }
        if (fd < 0)
            return failWithErrno(lockPath, error, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Still the file at the path? The previous holder may have removed it
            // between our open and our lock; then try again at once.
            struct stat held {};
            struct stat current {};
            if (::fstat(fd, &held) == 0 && ::stat(m_path.constData(), &current) == 0 &&
                held.st_dev == current.st_dev && held.st_ino == current.st_ino) {
                m_fd = fd;
                return RegStatus::Ok;
            }
            ::close(fd);
        } else {
            const int saved = errno;
            ::close(fd);
            if (saved != EWOULDBLOCK && saved != EINTR)
                return failWithErrno(lockPath, error, saved);
            const Clock::time_point now = Clock::now();
            if (now >= deadline)
                return failWith(RegStatus::Busy, lockPath, error, QStringLiteral("locked by another writer"));
            // Short pauses: a writer holds the lock for a few milliseconds.
            std::this_thread::sleep_for(std::min<Clock::duration>(
                pause, std::chrono::duration_cast<Clock::duration>(deadline - now)));
            pause = std::min(pause * 2, std::chrono::milliseconds(32));
        }
    }
}

}  // namespace platform::registryfile
