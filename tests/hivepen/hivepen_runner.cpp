#include "tests/hivepen/hivepen_runner.h"

#include <QtCore/QFile>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hivepentest {

QString hivepenPath() {
    return QStringLiteral(TAVRO_HIVEPEN);
}

QString copyHivepenTo(const QString& folder) {
    const QString copy = folder + QStringLiteral("/hivepen");
    QFile::remove(copy);
    if (!QFile::copy(hivepenPath(), copy))
        return {};
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return copy;
}

bool runningAsRoot() {
    return ::geteuid() == 0;
}

HivepenRun runCommand(const QList<QByteArray>& argvBytes, const QString& registry) {
    HivepenRun result;
    std::vector<std::string> args(argvBytes.begin(), argvBytes.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const std::string setting = "TAVRO_REGISTRY=" + QFile::encodeName(registry).toStdString();
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry)
        if (std::string_view(*entry).substr(0, 15) != "TAVRO_REGISTRY=")
            envp.push_back(*entry);
    envp.push_back(const_cast<char*>(setting.c_str()));
    envp.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        result.output = "cannot start " + argvBytes.value(0);
        return result;
    }
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        result.output.append(buffer, got);
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return result;
}

HivepenRun runHivepen(const QList<QByteArray>& args, const QString& registry) {
    return runCommand(QList<QByteArray>{QFile::encodeName(hivepenPath())} + args, registry);
}

HivepenRun runHivepenAsNobody(const QString& programPath, const QList<QByteArray>& args,
                              const QString& registry) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return {-1, "no user nobody"};
    QList<QByteArray> argv{"setpriv",
                           "--reuid=" + QByteArray::number(nobody->pw_uid),
                           "--regid=" + QByteArray::number(nobody->pw_gid),
                           "--clear-groups",
                           "--",
                           QFile::encodeName(programPath)};
    return runCommand(argv + args, registry);
}

}  // namespace hivepentest
