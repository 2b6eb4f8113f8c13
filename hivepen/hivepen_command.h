#pragma once
// The command line of Hivepen, the registry-writing tool, and its outcome as an
// exit code.
//
//   hivepen KEY MODE DATA [NAME]   MODE starting with a lower-case "w": write
//   hivepen KEY MODE [NAME]        any other MODE (also "W" and ""): delete
//
// KEY is a key path of the registry store ("SOFTWARE\Quenby\..."); no NAME, or an
// empty one, means the key's default value. Arguments after those are ignored.

#include "platform/registry_store.h"

#include <QtCore/QString>

namespace hivepen {

// The exit codes are the Windows error numbers of the same outcomes, so scripts
// written for the Windows tool read them alike.
enum ExitCode : int {
    kExitSuccess = 0,            // written or deleted
    kExitNotFound = 2,           // the value to delete does not exist
    kExitAccessDenied = 5,       // no permission to write the store or its folder
    kExitInvalidData = 13,       // the store file is damaged (it is left untouched)
    kExitWriteFault = 29,        // any other failure to read or write the store
    kExitInvalidParameter = 87,  // too few arguments, or one that is not UTF-8
    kExitDiskFull = 112,         // no space left for the store
    kExitBadPathname = 161,      // a key path that is empty or has an empty component
    kExitBusy = 170,             // another writer held the store's lock for the whole wait
};

struct Command {
    QString key;
    bool write = false;
    QString data;  // write mode only
    QString name;  // empty: the key's default value
};

// Reads argv[1] on (argv[0] is the program), each argument as UTF-8, whole.
// Returns kExitSuccess and fills *command, or kExitInvalidParameter when the key,
// the mode or (to write) the data is missing, or an argument used is not valid
// UTF-8. Arguments that are not used are not read.
int ParseArguments(int argc, const char* const* argv, Command* command);

// Writes the value, or creates the key when missing and deletes the value, as
// the command says; returns the exit code of the outcome.
int Execute(const Command& command, platform::RegistryStore& store);

// The exit code of a store status.
int ExitCodeOf(platform::RegStatus status);

}  // namespace hivepen
