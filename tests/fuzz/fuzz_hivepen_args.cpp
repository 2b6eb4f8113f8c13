// Feeds arbitrary command lines to Hivepen's argument reader: the input, split at
// NUL bytes, is the argument list. A command it accepts must hold exactly the
// bytes given, and its value must come back from the store's file format whole
// and alone: no text may end a field early, split a line or forge an entry.

#include "hivepen/hivepen_command.h"
#include "platform/registry_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"hivepen"};
    std::string current;
    for (size_t i = 0; i < size && args.size() < 8; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    if (args.size() < 8)
        args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    argv.push_back(nullptr);

    hivepen::Command command;
    const int code = hivepen::ParseArguments(int(args.size()), argv.data(), &command);
    if (code != hivepen::kExitSuccess) {
        require(code == hivepen::kExitInvalidParameter);
        return 0;
    }
    require(command.key.toUtf8() == QByteArray::fromStdString(args[1]));
    require(command.write == (!args[2].empty() && args[2][0] == 'w'));
    if (command.write) {
        require(command.data.toUtf8() == QByteArray::fromStdString(args[3]));
        require(command.name.toUtf8() ==
                QByteArray::fromStdString(args.size() > 4 ? args[4] : std::string()));
    } else {
        require(command.name.toUtf8() ==
                QByteArray::fromStdString(args.size() > 3 ? args[3] : std::string()));
    }
    if (!platform::IsValidRegKeyPath(command.key))
        return 0;

    platform::RegistryData written;
    written.keys.append(
        platform::RegKey{command.key, {{command.name, platform::RegValue::Kind::String, command.data, 0}}});
    platform::RegistryData back;
    QString error;
    require(platform::ParseRegistry(platform::SerializeRegistry(written), &back, &error));
    require(back.keys.size() == 1 && back.keys[0].path == command.key);
    require(back.keys[0].values.size() == 1);
    require(back.keys[0].values[0].name == command.name && back.keys[0].values[0].text == command.data);
    return 0;
}
