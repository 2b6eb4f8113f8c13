#include "tests/support/test_support.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdlib>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << "bytes[" << bytes.size() << "] " << bytes.toHex(' ').toStdString();
}
QT_END_NAMESPACE

namespace testsupport {

TempDir::TempDir() : m_dir(QDir::tempPath() + "/tavro-test-XXXXXX") {}

EnvOverride::EnvOverride(const char* name, std::optional<QByteArray> value) : m_name(name) {
    if (qEnvironmentVariableIsSet(name))
        m_old = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

EnvOverride::~EnvOverride() {
    if (m_old)
        qputenv(m_name.constData(), *m_old);
    else
        qunsetenv(m_name.constData());
}

QByteArray utf16File(const QString& text) {
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text)
        bytes.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
    return bytes;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString buildDir() {
    // The build folder is compiled in; the variable may point elsewhere.
    const QByteArray dir = qgetenv("TAVRO_TEST_BUILD_DIR");
    return dir.isEmpty() ? QStringLiteral(TAVRO_BUILD_DIR) : QString::fromLocal8Bit(dir);
}

// Both folders are compiled into this one file only: a path in a test's own
// compile flags would make every clone of the tree miss the compiler cache.
QString sourceDir() {
    return QStringLiteral(TAVRO_SOURCE_DIR);
}

QString buildPath(const QString& relative) {
    return buildDir() + QLatin1Char('/') + relative;
}

QString sourcePath(const QString& relative) {
    return sourceDir() + QLatin1Char('/') + relative;
}

}  // namespace testsupport
