#include "foundation/single_application_instance.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace {

SingleApplicationInstance* g_instance = nullptr;

const QString kGlobalPrefix = QStringLiteral("Global\\");

// Reports a failed check the way the run-time library's assertion report does
// in a debug build: to the standard error, without stopping.
void assertionReport(const char* expression) {
    std::fprintf(stderr, "Assertion failed: %s\n", expression);
}

QString runtimeFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QFile::decodeName(runtime);
    return QDir::tempPath();
}

}  // namespace

QString SingleInstanceLockPath(const QString& name) {
    // The name becomes one file name: the namespace separator and path
    // separators turn into '_'.
    QString file = name;
    file.replace(QLatin1Char('\\'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    return runtimeFolder() + QLatin1Char('/') + file + QStringLiteral(".lock");
}

SingleApplicationInstance::SingleApplicationInstance(const QString& name, bool globalName) : m_name(name) {
    if (globalName && !m_name.startsWith(kGlobalPrefix))
        m_name.prepend(kGlobalPrefix);
    m_lockPath = SingleInstanceLockPath(m_name);
    // Never through a symbolic link; the descriptor is not inherited, so a child
    // process cannot keep the lock alive after this one ends.
    m_handle =
        ::open(QFile::encodeName(m_lockPath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_handle < 0) {
        m_creationResult = std::uint32_t(errno);
        return;
    }
    if (::flock(m_handle, LOCK_EX | LOCK_NB) != 0) {
        m_creationResult = (errno == EWOULDBLOCK) ? kErrorAlreadyExists : std::uint32_t(errno);
        if (m_creationResult != kErrorAlreadyExists) {
            // Not held by anyone we can tell: count as the first instance.
            ::close(m_handle);
            m_handle = -1;
        }
        return;
    }
    m_creationResult = 0;
}

SingleApplicationInstance::~SingleApplicationInstance() {
    Close();
}

bool SingleApplicationInstance::Close() {
    if (m_handle < 0)
        return true;
    const bool closed = ::close(m_handle) == 0;
    m_handle = -1;
    return closed;
}

bool CreateSingleApplicationInstance(const QString& name, bool globalName) {
    if (g_instance || name.isEmpty())
        return false;
    g_instance = new SingleApplicationInstance(name, globalName);
    return true;
}

bool IsFirstApplicationInstance() {
    return g_instance && g_instance->CreationResult() != kErrorAlreadyExists;
}

void ReleaseSingleApplicationInstance() {
    if (!g_instance)
        return;
    const bool closed = g_instance->Close();
    if (!closed)
        assertionReport("closed");
    delete g_instance;
    g_instance = nullptr;
}
