#pragma once
// Password hash tool: SHA-256 digests of passwords.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QtCore/QString>

namespace winutils {

class HashString {
public:
    virtual ~HashString() = default;
    // The size of a digest in bytes.
    virtual unsigned GetHashSize() const = 0;
    // Digest of length bytes of data into output; *outputSize gives the room in
    // output and receives the digest size. False on a null pointer or too
    // little room (output is not written then).
    virtual bool Hash(const void* data, std::size_t length, unsigned char* output, unsigned* outputSize) = 0;
};

// The SHA-256 tool (QCryptographicHash behind the cryptographic context).
class WinHashString : public HashString {
public:
    static constexpr std::uint32_t kProviderRsaAes = 24;  // PROV_RSA_AES
    static constexpr std::uint32_t kAlgSha256 = 0x800C;   // CALG_SHA_256
    static constexpr unsigned kDigestSize = 32;

    WinHashString(std::uint32_t providerType, std::uint32_t algorithm);
    unsigned GetHashSize() const override { return kDigestSize; }
    bool Hash(const void* data, std::size_t length, unsigned char* output, unsigned* outputSize) override;

    // Acquires the context; false when the platform offers none.
    bool Initialize();
    // Releases the context when one is held.
    void Release();
    bool HasContext() const { return m_provider != 0; }

private:
    QString m_providerName;
    std::uint32_t m_providerType;
    std::uint32_t m_algorithm;
    std::uintptr_t m_provider = 0;
};

// Creates the tool; holds null when it cannot be initialised.
std::shared_ptr<HashString> CreateWinHashString();
// Deleter of the shared pointer: releases the context, then deletes the tool.
void DestroyWinHashString(HashString* tool);

// Platform checks of the original system; every Linux system passes them.
bool IsWorkstation();
bool IsSupportedWindowsVersion();

// Tests: make context acquisition fail (true) so that the factory yields null.
void SetHashContextFailureForTests(bool fail);

}  // namespace winutils
