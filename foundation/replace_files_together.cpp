#include "foundation/replace_files_together.h"

#include "foundation/write_all.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

constexpr mode_t kNewFileMode = 0600;

// One file on its way: where it goes, its temporary, and the second name of
// its old bytes while later files are still to be renamed.
struct PendingFile {
    QByteArray target;
    QByteArray temporary;
    QByteArray kept;
    bool existed = false;
    mode_t mode = kNewFileMode;
};

FilesReplaced Failed(FilesReplaced::Step step, int index, int error) {
    return {step, index, qt_error_string(error)};
}

// The file a path names: the end of its chain of symbolic links.
QByteArray TargetOf(const QString& path) {
    QFileInfo target(path);
    for (int depth = 0; depth < 64 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    return QFile::encodeName(target.isSymLink() ? path : target.filePath());
}

// Writes bytes to a new temporary beside file->target; 0 or the error.
int WriteTemporary(PendingFile* file, const QByteArray& bytes) {
    QByteArray name = file->target + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    file->temporary = name;
    auto fail = [fd](int error) {
        ::close(fd);
        return error;
    };
    if (::fchmod(fd, file->mode) != 0)
        return fail(errno);
    if (!WriteAll(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return fail(errno);
    if (::fsync(fd) != 0)
        return fail(errno);
    return ::close(fd) == 0 ? 0 : errno;
}

// A second name for the old bytes of file->target, beside it; 0 or the error.
int KeepOldBytes(PendingFile* file) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        QByteArray name = file->target + ".XXXXXX";
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return errno;
        ::close(fd);
        ::unlink(name.constData());
        if (::link(file->target.constData(), name.constData()) == 0) {
            file->kept = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

void RemoveIfNamed(const QByteArray& path) {
    if (!path.isEmpty())
        ::unlink(path.constData());
}

// The renames are kept by the folder's own entry on disk.
void SyncFolders(const std::vector<PendingFile>& files) {
    QSet<QString> done;
    for (const PendingFile& file : files) {
        const QString folder = QFileInfo(QFile::decodeName(file.target)).absolutePath();
        if (done.contains(folder))
            continue;
        done.insert(folder);
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

}  // namespace

FilesReplaced ReplaceFilesTogether(const std::vector<FileReplacement>& files) {
    std::vector<PendingFile> pending(files.size());
    const int count = static_cast<int>(files.size());
    for (int i = 0; i < count; ++i) {
        PendingFile& file = pending[i];
        file.target = TargetOf(files[i].path);
        RemoveStaleSaveTemporaries(QFile::decodeName(file.target));
        struct stat info {};
        if (::stat(file.target.constData(), &info) == 0) {
            file.existed = true;
            file.mode = info.st_mode & 0777;
            if (::faccessat(AT_FDCWD, file.target.constData(), W_OK, AT_EACCESS) != 0)
                return Failed(FilesReplaced::Step::Refused, i, errno);
            if (!(info.st_mode & S_IWUSR))
                return Failed(FilesReplaced::Step::Refused, i, EACCES);
            if (!S_ISREG(info.st_mode))
                file.mode = kNewFileMode;
        } else if (errno != ENOENT) {
            return Failed(FilesReplaced::Step::Refused, i, errno);
        }
    }
    const auto removeTemporaries = [&pending] {
        for (PendingFile& file : pending) {
            RemoveIfNamed(file.temporary);
            RemoveIfNamed(file.kept);
        }
    };
    // Every file's new bytes are on disk before any file is replaced.
    for (int i = 0; i < count; ++i) {
        if (const int error = WriteTemporary(&pending[i], files[i].bytes)) {
            removeTemporaries();
            return Failed(FilesReplaced::Step::Temporary, i, error);
        }
    }
    // The old bytes of every file but the last stay reachable until the last rename.
    for (int i = 0; i + 1 < count; ++i) {
        if (!pending[i].existed)
            continue;
        if (const int error = KeepOldBytes(&pending[i])) {
            removeTemporaries();
            return Failed(FilesReplaced::Step::Rename, i, error);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (::rename(pending[i].temporary.constData(), pending[i].target.constData()) == 0) {
            pending[i].temporary.clear();
            continue;
        }
        const int error = errno;
        // The files renamed so far get their old bytes back; a new one goes.
        // (Should a rename back fail, the old bytes stay under their second name.)
        for (int j = i - 1; j >= 0; --j) {
            if (pending[j].existed) {
                ::rename(pending[j].kept.constData(), pending[j].target.constData());
                pending[j].kept.clear();
            } else {
                ::unlink(pending[j].target.constData());
            }
        }
        removeTemporaries();
        return Failed(FilesReplaced::Step::Rename, i, error);
    }
    removeTemporaries();
    SyncFolders(pending);
    return {};
}

void RemoveStaleSaveTemporaries(const QString& path) {
    // A replacement makes "<name>.XXXXXX" beside the file; one left there by a
    // program that was killed while saving is never used again.
    const QFileInfo info(path);
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir folder = info.absoluteDir();
    for (const QString& name :
         folder.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden)) {
        if (temporary.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}
