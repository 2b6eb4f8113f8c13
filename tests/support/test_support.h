#pragma once
// Helpers shared by all tests: temporary folders, environment overrides,
// readable QString output in failure messages.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <optional>
#include <ostream>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
QT_END_NAMESPACE

namespace testsupport {

// A temporary folder removed with all its contents at the end of the test.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Sets (or unsets, with std::nullopt) an environment variable for its lifetime.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<QByteArray> value);
    ~EnvOverride();
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    QByteArray m_name;
    std::optional<QByteArray> m_old;
};

QByteArray readFile(const QString& path);
// The bytes of a UTF-16 text file holding text: the byte-order mark, then little-endian code units.
QByteArray utf16File(const QString& text);
bool writeFile(const QString& path, const QByteArray& bytes);

// The build folder, where tests leave artefacts meant for people (screenshots).
QString buildDir();
// The source tree, where the committed pictures, configurations and scripts are.
QString sourceDir();
// A path below either, given relative ("app/EMF").
QString buildPath(const QString& relative);
QString sourcePath(const QString& relative);

}  // namespace testsupport
