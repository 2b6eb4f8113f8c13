#pragma once
// The login digest of a password: at most 64 characters, narrowed to the
// console's ANSI code page (Windows-1252), digested by the hash tool.
//
// The application owns the hash tool and publishes it here at start-up, so
// that window-free callers (the back-end simulator's check of the demo user)
// compute the same digest as the login dialog.

#include "foundation/hash_string.h"

#include <QtCore/QString>

#include <memory>

namespace winutils {

// Characters of a password that take part in its digest.
inline constexpr qsizetype kMaxPasswordDigestChars = 64;

// The bytes the digest covers: the first 64 characters (at most) of password
// in Windows-1252, one byte per character taken.
QByteArray PasswordDigestInput(const QString& password);

// Digests password into out. False, with out untouched, when there is no tool
// or outSize is below 32; otherwise the tool's result.
bool HashPasswordWith(HashString* tool, const QString& password, unsigned char* out, unsigned outSize);

// The application's hash tool (empty before start-up creates it).
void SetApplicationHashTool(std::shared_ptr<HashString> tool);
std::shared_ptr<HashString> ApplicationHashTool();
// HashPasswordWith over the application's tool.
bool HashPasswordWithApplicationTool(const QString& password, unsigned char* out, unsigned outSize);

}  // namespace winutils
