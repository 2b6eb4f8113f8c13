// Hivepen's command line and the store calls it makes.
#include "hivepen/hivepen_command.h"

#include <QtCore/QStringDecoder>

#include <cstring>

namespace hivepen {

namespace {

// One argument as UTF-8; false when it is not valid UTF-8.
bool decodeArgument(const char* bytes, QString* text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder.decode(QByteArrayView(bytes, qsizetype(std::strlen(bytes))));
    return !decoder.hasError();
}

}  // namespace

int ParseArguments(int argc, const char* const* argv, Command* command) {
    *command = Command();
    if (argc < 3)
        return kExitInvalidParameter;
    QString mode;
    if (!decodeArgument(argv[1], &command->key) || !decodeArgument(argv[2], &mode))
        return kExitInvalidParameter;
    // Only the first character decides: "w" and "write" write, "W" deletes.
    command->write = mode.startsWith(QLatin1Char('w'));
    if (command->write) {
        if (argc < 4 || !decodeArgument(argv[3], &command->data))
            return kExitInvalidParameter;
        if (argc > 4 && !decodeArgument(argv[4], &command->name))
            return kExitInvalidParameter;
    } else if (argc > 3 && !decodeArgument(argv[3], &command->name)) {
        return kExitInvalidParameter;
    }
    return kExitSuccess;
}

int Execute(const Command& command, platform::RegistryStore& store) {
    if (command.write)
        return ExitCodeOf(store.writeString(command.key, command.name, command.data));
    // Like the registry: the key is opened, and created when missing, before the
    // value is deleted, so deleting from a missing key leaves the key, empty.
    if (const platform::RegStatus status = store.createKey(command.key); status != platform::RegStatus::Ok)
        return ExitCodeOf(status);
    return ExitCodeOf(store.deleteValue(command.key, command.name));
}

int ExitCodeOf(platform::RegStatus status) {
    switch (status) {
        case platform::RegStatus::Ok:
            return kExitSuccess;
        case platform::RegStatus::NotFound:
            return kExitNotFound;
        case platform::RegStatus::AccessDenied:
            return kExitAccessDenied;
        case platform::RegStatus::Damaged:
            return kExitInvalidData;
        case platform::RegStatus::DiskFull:
            return kExitDiskFull;
        case platform::RegStatus::InvalidArgument:
            return kExitBadPathname;
        case platform::RegStatus::Busy:
            return kExitBusy;
        case platform::RegStatus::IoError:
        case platform::RegStatus::WrongType:  // writes and deletes take values of either kind
            return kExitWriteFault;
    }
    return kExitWriteFault;
}

}  // namespace hivepen
