/*
 * Computes SHA-256 digests with QCryptographicHash, behind a context that is just a nonzero
 * number. CreateWinHashString builds the tool, Initialize gives it the number, and Hash refuses to
 * work while it is 0. The shared pointer carries DestroyWinHashString as its deleter.
 */
#include "foundation/hash_string.h"

#include <QtCore/QByteArray>
#include <QtCore/QCryptographicHash>

#include <atomic>
#include <cstring>

namespace winutils {
namespace {
std::atomic<bool> g_failContext{false};
// Starts at 1 because 0 in m_provider means that no context is held.
std::atomic<std::uintptr_t> g_nextContext{1};
}  // namespace

void SetHashContextFailureForTests(bool fail) {
    g_failContext = fail;
}

bool IsWorkstation() {
    return true;
}
bool IsSupportedWindowsVersion() {
    return true;
}

WinHashString::WinHashString(std::uint32_t providerType, std::uint32_t algorithm)
    : m_providerType(providerType), m_algorithm(algorithm) {}

bool WinHashString::Initialize() {
    if (!IsWorkstation() || !IsSupportedWindowsVersion())
        return false;
    m_providerName.clear();
    m_providerType = kProviderRsaAes;
    m_algorithm = kAlgSha256;
    // The context holds no keys; it only names the digest we compute.
    if (g_failContext) {
        m_provider = 0;
        return false;
    }
    m_provider = g_nextContext++;
    return true;
}

void WinHashString::Release() {
    m_provider = 0;
}

bool WinHashString::Hash(const void* data, std::size_t length, unsigned char* output, unsigned* outputSize) {
    if (!data || !output || !outputSize || m_provider == 0)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(static_cast<const char*>(data), qsizetype(length)));
    // Checked before anything is copied: a room of 31 fails with output and *outputSize unchanged,
    // a room of 40 receives 32 bytes and *outputSize becomes 32.
    if (*outputSize < kDigestSize)
        return false;
    const QByteArray digest = hash.result();
    std::memcpy(output, digest.constData(), kDigestSize);
    *outputSize = kDigestSize;
    return true;
}

void DestroyWinHashString(HashString* tool) {
    // A shared_ptr built from null with a deleter still calls that deleter, so null must be
    // accepted here.
    if (!tool)
        return;
    if (auto* win = dynamic_cast<WinHashString*>(tool))
        win->Release();
    delete tool;
}

std::shared_ptr<HashString> CreateWinHashString() {
    auto* tool = new WinHashString(WinHashString::kProviderRsaAes, WinHashString::kAlgSha256);
    if (!tool->Initialize()) {
        DestroyWinHashString(tool);
        return std::shared_ptr<HashString>(nullptr, DestroyWinHashString);
    }
    return std::shared_ptr<HashString>(tool, DestroyWinHashString);
}

}  // namespace winutils
