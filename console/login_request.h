#pragma once
// The login request (PCCOP_LOGIN, type 28): 12 name bytes, the 32-byte password
// digest and the kind byte.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace console {

inline constexpr int kLoginNameBytes = 12;
inline constexpr int kLoginDigestBytes = 32;
inline constexpr int kLoginRequestBytes = kLoginNameBytes + kLoginDigestBytes + 1;
// The kind byte: a login, or the supervisor's password check.
inline constexpr int kLoginKindLogin = 0;
inline constexpr int kLoginKindPasswordCheck = 1;

// The low byte of each of the first 12 characters of userName, padded with
// blanks; then the digest (exactly 32 bytes expected; shorter is zero-padded,
// longer cut); then kind.
QByteArray BuildLoginRequest(const QString& userName, const QByteArray& digest, int kind = kLoginKindLogin);

}  // namespace console
