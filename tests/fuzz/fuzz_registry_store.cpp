// The registry store's file on arbitrary bytes: a damaged file gives nothing at
// all (never part of it), and a file that parses writes back to the same data.

#include "platform/registry_store.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool Same(const platform::RegistryData& a, const platform::RegistryData& b) {
    if (a.keys.size() != b.keys.size())
        return false;
    for (qsizetype k = 0; k < a.keys.size(); ++k) {
        const platform::RegKey &x = a.keys[k], &y = b.keys[k];
        if (x.path != y.path || x.values.size() != y.values.size())
            return false;
        for (qsizetype v = 0; v < x.values.size(); ++v) {
            const platform::RegValue &p = x.values[v], &q = y.values[v];
            if (p.name != q.name || p.kind != q.kind || p.text != q.text || p.number != q.number)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    platform::RegistryData parsed;
    parsed.keys.append(platform::RegKey{QStringLiteral("STALE"), {}});
    QString error;
    if (!platform::ParseRegistry(bytes, &parsed, &error)) {
        if (!parsed.keys.isEmpty() || error.isEmpty())
            std::abort();  // a damaged file left something behind, or no reason
    } else {
        platform::RegistryData again;
        if (!platform::ParseRegistry(platform::SerializeRegistry(parsed), &again, &error) ||
            !Same(parsed, again))
            std::abort();
    }

    // The store over the same file: Damaged exactly when the parser refused it,
    // and then no value read.
    platform::RegistryStore store(fuzzfiles::Write("registry", data, size));
    platform::RegistryData all;
    const platform::RegStatus status = store.readAll(&all);
    if (status == platform::RegStatus::Damaged && !all.keys.isEmpty())
        std::abort();
    if (status == platform::RegStatus::Ok && !Same(all, parsed))
        std::abort();
    return 0;
}
