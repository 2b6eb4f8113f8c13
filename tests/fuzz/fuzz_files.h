#pragma once
// Scratch files for the targets whose parser reads a file: one folder for the
// whole run (in memory when /dev/shm exists), each input written over the last.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace fuzzfiles {

inline const QTemporaryDir& Folder() {
    static const QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/tavro-fuzz-XXXXXX")
                                                             : QDir::tempPath() + "/tavro-fuzz-XXXXXX");
    return dir;
}

inline QString Path(const char* name) {
    return Folder().filePath(QString::fromLatin1(name));
}

// Writes the input as the whole file and returns its path.
inline QString Write(const char* name, const std::uint8_t* data, std::size_t size) {
    const QString path = Path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

}  // namespace fuzzfiles
