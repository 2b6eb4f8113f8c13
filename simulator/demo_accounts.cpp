/*
 * Reads and writes the INI file of simulated logins and answers login requests from the accounts
 * in it. LoadDemoAccounts turns each section that passes its checks into a DemoAccount, and
 * LoginAnswer matches the name and digest bytes of a request against that list. SaveDemoAccounts
 * writes the same keys that loading reads, with digests as hex text. Nothing is kept between
 * calls: the caller holds the list and passes it in.
 */
#include "simulator/demo_accounts.h"

#include "simulator/payload_reader.h"

#include "foundation/configparser.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/syserrx.h"
#include "platform/cp1252.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdlib>

namespace TavroDemoCOPSimulator {

namespace {

const QByteArray kFileInfoSection = "FileInfo";

void LogAccount(const QByteArray& section, const char* problem) {
    TAVRO_LOG(QStringLiteral("Demo account [%1] left out: %2")
                  .arg(QString::fromLatin1(section), QLatin1String(problem)));
}

bool ValidName(const QByteArray& name) {
    if (name.isEmpty() || name.size() > kDemoUserNameLength)
        return false;
    // Where char is signed, a byte of 0x80 or more is negative and fails the first test; where it
    // is unsigned, the second test catches it.
    for (char c : name) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    // LoginAnswer trims the name in a request, so a stored name with outer blanks could never
    // match. The emptiness test above makes front and back valid here.
    return name.front() != ' ' && name.back() != ' ';
}

}  // namespace

QString DemoAccountsPath() {
    const QByteArray fromEnv = qgetenv(kDemoAccountsEnvVar);
    if (!fromEnv.isEmpty())
        return QString::fromLocal8Bit(fromEnv);
    return GetConsoleFolder(kFolderIniFiles) + QLatin1Char('/') + QLatin1String(kDemoAccountsFileName);
}

QList<DemoAccount> LoadDemoAccounts(const QString& path) {
    QList<DemoAccount> accounts;
    ConfigParser parser;
    if (!QFileInfo::exists(path) || !parser.read(path)) {
        TAVRO_LOG(QStringLiteral("Demo accounts file %1 cannot be read; every login is refused").arg(path));
        return accounts;
    }
    for (const QByteArray& section : parser.section_names()) {
        if (section == kFileInfoSection)
            continue;
        DemoAccount account;
        QByteArray hex;
        QByteArray super = "0";
        // The flag is settled before the name because the default name depends on it.
        parser.get(section, "SuperUser", &super);
        if (super != "0" && super != "1") {
            LogAccount(section, "SuperUser must be 0 or 1");
            continue;
        }
        account.superUser = super == "1";
        // Without a name of its own the account takes the built-in demo user
        // name, or the super-user name for a super user.
        if (!parser.get(section, "Name", &account.name))
            account.name = (account.superUser ? g_superUserName : g_demoUserName).toLatin1();
        if (!ValidName(account.name)) {
            LogAccount(section, "the name must be 1 to 12 printable characters without outer blanks");
            continue;
        }
        // QByteArray::fromHex skips characters that are not hex digits, so the length tests alone
        // are not enough: 64 characters with one bad one leave 63 digits, which still decode to 32
        // bytes. Encoding the result again and comparing exposes that; case is ignored because
        // toHex gives lower case.
        if (!parser.get(section, "Digest", &hex) || hex.size() != 2 * kDemoDigestLength ||
            QByteArray::fromHex(hex).size() != kDemoDigestLength ||
            QByteArray::fromHex(hex).toHex().compare(hex, Qt::CaseInsensitive) != 0) {
            LogAccount(section, "the digest must be 64 hexadecimal digits");
            continue;
        }
        account.digest = QByteArray::fromHex(hex);
        accounts.append(account);
    }
    // A file that is not an accounts file (binary, another encoding) has no
    // section to leave out: say why every login is refused.
    if (accounts.isEmpty())
        TAVRO_LOG(QStringLiteral("Demo accounts file %1 holds no usable account; every login is refused")
                      .arg(path));
    return accounts;
}

bool SaveDemoAccounts(const QString& path, const QList<DemoAccount>& accounts) {
    ConfigParser parser;
    parser.set_option(kFileInfoSection, "Version", "1");
    int n = 0;
    for (const DemoAccount& account : accounts) {
        const QByteArray section = "Account" + QByteArray::number(++n);
        parser.set_option(section, "Name", account.name);
        parser.set_option(section, "Digest", account.digest.toHex());
        parser.set_option(section, "SuperUser", account.superUser ? "1" : "0");
    }
    if (!parser.write(path, true))
        return false;
    // False here means that the file was written but its permissions could not be set.
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray DemoPasswordDigest(const QString& password) {
    // The cut comes before the narrowing, so a password of 70 characters has the same digest as
    // its first 64.
    const QByteArray narrowed = platform::Cp1252FromQString(password.left(64));
    return QCryptographicHash::hash(narrowed, QCryptographicHash::Sha256);
}

bool ConstantTimeEqual(const char* a, const char* b, int length) {
    // Differences are gathered over the full length with no early exit. Both buffers must hold
    // length bytes, so LoginAnswer tests the size of the stored digest first.
    unsigned char diff = 0;
    for (int i = 0; i < length; ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray LoginAnswer(const QByteArray& request, const QList<DemoAccount>& accounts) {
    const PayloadReader bytes(request);
    const char last = static_cast<char>(bytes.At(bytes.Size() - 1));
    bytes.Require(kDemoUserNameLength);
    const QString name = QString::fromLatin1(request.left(kDemoUserNameLength)).trimmed();

    for (const DemoAccount& account : accounts) {
        if (name != QString::fromLatin1(account.name))
            continue;
        // The digest bytes are demanded only once a name has matched; a 12-byte request with an
        // unknown name is refused without an exception.
        bytes.Require(kDemoUserNameLength + kDemoDigestLength);
        const bool equal = account.digest.size() == kDemoDigestLength &&
                           ConstantTimeEqual(request.constData() + kDemoUserNameLength,
                                             account.digest.constData(), kDemoDigestLength);
        if (equal)
            return QByteArray{"\x01", 1} + char(account.superUser ? 1 : 0) + last;
        break;
    }
    return QByteArray(2, '\0') + last;
}

}  // namespace TavroDemoCOPSimulator
