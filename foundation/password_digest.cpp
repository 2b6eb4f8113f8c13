#include "foundation/password_digest.h"

#include "platform/cp1252.h"

#include <mutex>

namespace winutils {
namespace {

std::mutex g_toolLock;
std::shared_ptr<HashString> g_applicationTool;

}  // namespace

QByteArray PasswordDigestInput(const QString& password) {
    const qsizetype n = std::min(password.size(), kMaxPasswordDigestChars);
    // Windows-1252 gives one byte per character, or one '?' for a surrogate
    // pair, so the converted text is never longer than the n characters taken.
    return platform::Cp1252FromUtf16(reinterpret_cast<const char16_t*>(password.utf16()), n);
}

bool HashPasswordWith(HashString* tool, const QString& password, unsigned char* out, unsigned outSize) {
    if (!tool || !out || outSize < WinHashString::kDigestSize)
        return false;
    const QByteArray input = PasswordDigestInput(password);
    unsigned size = outSize;
    return tool->Hash(input.constData(), static_cast<std::size_t>(input.size()), out, &size);
}

void SetApplicationHashTool(std::shared_ptr<HashString> tool) {
    std::lock_guard<std::mutex> lock(g_toolLock);
    g_applicationTool = std::move(tool);
}

std::shared_ptr<HashString> ApplicationHashTool() {
    std::lock_guard<std::mutex> lock(g_toolLock);
    return g_applicationTool;
}

bool HashPasswordWithApplicationTool(const QString& password, unsigned char* out, unsigned outSize) {
    const std::shared_ptr<HashString> tool = ApplicationHashTool();
    return HashPasswordWith(tool.get(), password, out, outSize);
}

}  // namespace winutils
