// Reads arbitrary bytes as the caller-ID server field of the settings file
// ("Quorra Server"), split as the Firebird client splits it.

#include "logs/firebird_server_reach.h"

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    firebird::ServerAddress address;
    QString error;
    if (firebird::ParseServerAddress(text, &address, &error)) {
        if (address.host.isEmpty())
            std::abort();  // a split address always names a host
        (void)firebird::ServerText(address.host, address.service);
    } else if (error.isEmpty()) {
        std::abort();  // a refusal says why
    }
    return 0;
}
