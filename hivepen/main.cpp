// Hivepen: writes or deletes one string value of the registry store, as its
// command line says (see hivepen_command.h). It prints nothing; the exit code is
// the outcome.
#include "hivepen/hivepen_command.h"

#include <QtCore/QtGlobal>

int main(int argc, char** argv) {
    // Nothing on the terminal, not even a warning of a library.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    hivepen::Command command;
    if (const int code = hivepen::ParseArguments(argc, argv, &command); code != hivepen::kExitSuccess)
        return code;
    platform::RegistryStore store;
    return hivepen::Execute(command, store);
}
