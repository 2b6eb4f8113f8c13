#pragma once
// Runs the real hivepen program with the registry store in a file of the test's
// choice, optionally as the unprivileged user "nobody".

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

namespace hivepentest {

struct HivepenRun {
    int exitCode = -1;  // the signal number, negated, when the program was killed
    QByteArray output;  // what it wrote to stdout and stderr together
};

// Runs hivepen with the arguments (raw bytes, so invalid UTF-8 reaches it as
// such) and TAVRO_REGISTRY set to registry.
HivepenRun runHivepen(const QList<QByteArray>& args, const QString& registry);

// The same with the program at programPath, run as the user "nobody" through
// setpriv: permission checks that root would pass. The tests must run as root,
// and programPath be a copy nobody can run (see copyHivepenTo).
HivepenRun runHivepenAsNobody(const QString& programPath, const QList<QByteArray>& args,
                              const QString& registry);

// Runs a command (looked up in PATH) with the environment of the test plus
// TAVRO_REGISTRY=registry.
HivepenRun runCommand(const QList<QByteArray>& argv, const QString& registry);

// The program under test.
QString hivepenPath();
// A copy of it in folder, mode 0755, which user nobody can run wherever the
// build folder is; empty on failure.
QString copyHivepenTo(const QString& folder);

bool runningAsRoot();

}  // namespace hivepentest
