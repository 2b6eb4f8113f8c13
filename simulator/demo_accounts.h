#pragma once
// The demo accounts of the simulated login and the check of a login request.
//
// The accounts are a setting of the simulator: an INI file, by default
// "TavroVeyraDemoAccounts.INI" in the Ini folder, or the file named by the
// environment variable TAVRO_DEMO_ACCOUNTS. Each account is one section (in
// file order; "FileInfo" is not an account):
//
//   [Account1]
//   Digest=<64 hex digits>  SHA-256 of the password as the console computes it
//   SuperUser=0             0 or 1
//   Name=BRISKHOLLOWS       optional: 1-12 printable ASCII characters, compared
//                           case-sensitively; without it the account takes the
//                           demo user name setting (g_demoUserName), or the
//                           super-user name (g_superUserName) for a super user
//
// No password is kept anywhere: the file holds digests only (scripts/demo-accounts
// writes it from passwords typed at installation). Digests are compared in
// constant time and never logged.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

namespace TavroDemoCOPSimulator {

struct DemoAccount {
    QByteArray name;    // as the console sends it, one byte per character
    QByteArray digest;  // 32 bytes
    bool superUser = false;
};

inline constexpr char kDemoAccountsEnvVar[] = "TAVRO_DEMO_ACCOUNTS";
inline constexpr char kDemoAccountsFileName[] = "TavroVeyraDemoAccounts.INI";
inline constexpr int kDemoUserNameLength = 12;
inline constexpr int kDemoDigestLength = 32;
// Bytes of a login request as the console sends it: name, digest, request kind.
inline constexpr int kLoginRequestLength = 45;

// The accounts file in use: TAVRO_DEMO_ACCOUNTS when set and not empty, else
// the file in the Ini folder.
QString DemoAccountsPath();

// The accounts of the file, in file order. A missing or unreadable file gives
// none; an entry with a bad name, digest or flag is logged (without its digest)
// and left out.
QList<DemoAccount> LoadDemoAccounts(const QString& path);
// Writes the accounts (owner read/write only); false when the file cannot be written.
bool SaveDemoAccounts(const QString& path, const QList<DemoAccount>& accounts);

// The digest the console sends for a password: SHA-256 of its first 64
// characters narrowed to Windows-1252.
QByteArray DemoPasswordDigest(const QString& password);

// True when the two buffers hold the same length bytes; the time taken does not
// depend on where they differ.
bool ConstantTimeEqual(const char* a, const char* b, int length);

// The answer [accepted, super user, last request byte] to a login request
// (COPPC_PASSWORD_ACCEPTANCE). The first account whose name equals the
// request's trimmed name decides; its digest is compared over all 32 bytes.
// Throws InvalidArgument when the request has fewer than 12 bytes, or fewer than
// 44 and the name matches.
QByteArray LoginAnswer(const QByteArray& request, const QList<DemoAccount>& accounts);

}  // namespace TavroDemoCOPSimulator
