/*
 * Checks the demo login from the account file to the answer: accounts are saved to or written into
 * a temporary folder, loaded again and handed to LoginAnswer together with a request. A request is
 * a 12-byte name, a 32-byte digest and a kind byte; the answer is three bytes, accepted, super
 * user and the request's last byte. Further tests cover the file format and its permissions, the
 * path lookup, the digest and the script that writes the accounts. Environment variables, folders
 * and user names are shared by the whole process, so tests that change them also put them back.
 */
#include "simulator/demo_accounts.h"
#include "simulator/payload_reader.h"
#include "tests/support/test_support.h"

#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/syserrx.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

using namespace TavroDemoCOPSimulator;

namespace {

// Passwords of the fixture file only; the file itself holds their digests.
const QString kOrdinaryPassword = QStringLiteral("fixture-ordinary");
const QString kSuperPassword = QStringLiteral("fixture-super");

// Pads the name with blanks to 12 bytes. The last argument also cuts a longer name, so the digest
// starts at offset 12 for any input.
QByteArray Name(const char* name) {
    return QByteArray(name).leftJustified(kDemoUserNameLength, ' ', true);
}

// A request as the console builds it: padded name, digest, request kind.
QByteArray Request(const char* name, const QString& password, char kind = 0) {
    // The parts make 12 + 32 + 1 = 45 bytes, with the kind at index 44. As a char it is appended
    // as one raw byte, so kind 0 becomes a zero byte and not the digit "0".
    return Name(name) + DemoPasswordDigest(password) + kind;
}

QByteArray Answer(int accepted, int super, int last) {
    // The empty array in front makes each plus append a byte. Without it the three chars would be
    // added up as integers.
    return QByteArray{} + char(accepted) + char(super) + char(last);
}

// Writes one ordinary and one super account before each test, so a test may replace or delete the
// file without affecting the next.
struct LoginFixture : ::testing::Test {
    LoginFixture() {
        EXPECT_TRUE(SaveDemoAccounts(path, {{"BRISKHOLLOWS", DemoPasswordDigest(kOrdinaryPassword), false},
                                            {"QUARTZFENWAY", DemoPasswordDigest(kSuperPassword), true}}));
    }
    // The file is loaded anew for each request, so a test that rewrites it sees the change at its
    // next login.
    QByteArray Login(const QByteArray& request) const { return LoginAnswer(request, LoadDemoAccounts(path)); }

    // The folder must stay declared before the path: members are initialised in this order, and
    // the path is made from the folder.
    testsupport::TempDir dir;
    QString path = dir.file(QStringLiteral("accounts.ini"));
};

struct LoginCase {
    const char* what;
    QByteArray request;
    QByteArray answer;
};

TEST_F(LoginFixture, AnswersEachRequestFromTheAccountFile) {
    QByteArray lastDigestByteWrong = Request("BRISKHOLLOWS", kOrdinaryPassword);
    // Index 43 is the last digest byte, 12 + 32 - 1, and index 12 below is the first. A single bit
    // is changed in each, so a comparison that stops short at either end is caught.
    lastDigestByteWrong[43] = char(lastDigestByteWrong[43] ^ 1);
    QByteArray firstDigestByteWrong = Request("BRISKHOLLOWS", kOrdinaryPassword);
    firstDigestByteWrong[12] = char(firstDigestByteWrong[12] ^ 0x80);

    // The third answer byte is the last byte of the request, whatever its position: a 46th byte of
    // 0x7f comes back instead of the kind. A request of just a name therefore echoes its padding
    // blank. It is refused without an error because the digest is only needed once a name matches.
    const LoginCase cases[] = {
        {"ordinary account", Request("BRISKHOLLOWS", kOrdinaryPassword), Answer(1, 0, 0)},
        {"super user", Request("QUARTZFENWAY", kSuperPassword), Answer(1, 1, 0)},
        {"password change echoes kind 1", Request("QUARTZFENWAY", kSuperPassword, 1), Answer(1, 1, 1)},
        {"name differing in case", Request("briskhollows", kOrdinaryPassword), Answer(0, 0, 0)},
        {"right digest under the other name", Request("QUARTZFENWAY", kOrdinaryPassword), Answer(0, 0, 0)},
        {"unknown name", Request("NOBODY", kOrdinaryPassword), Answer(0, 0, 0)},
        {"last digest byte differs", lastDigestByteWrong, Answer(0, 0, 0)},
        {"first digest byte differs", firstDigestByteWrong, Answer(0, 0, 0)},
        {"a 46th byte is echoed, not byte 44", Request("BRISKHOLLOWS", kOrdinaryPassword, 1) + '\x7f',
         Answer(1, 0, 0x7f)},
        {"unknown name in just 12 bytes", Name("NOBODY"), Answer(0, 0, ' ')},
        {"empty password is just another digest", Request("BRISKHOLLOWS", QString()), Answer(0, 0, 0)},
    };
    for (const LoginCase& c : cases)
        EXPECT_EQ(Login(c.request), c.answer) << c.what;
}

TEST_F(LoginFixture, BlanksAroundTheNameAreTrimmed) {
    // Two leading blanks push the last two letters out of the 12-byte field. Trimming leaves
    // "QUARTZFENW", which matches no account.
    const QByteArray request = QByteArray("  QUARTZFENW") + DemoPasswordDigest(kSuperPassword) + '\0';
    EXPECT_EQ(Login(request), Answer(0, 0, 0)) << "a cut name is another name";
    SaveDemoAccounts(path, {{"AB", DemoPasswordDigest(kOrdinaryPassword), true}});
    // The literal is 11 bytes and the added blank makes 12, so the digest starts where it should.
    // Tabs and line ends are trimmed as well as blanks.
    EXPECT_EQ(Login(QByteArray("\t AB  \r\n   ") + ' ' + DemoPasswordDigest(kOrdinaryPassword) + '\0'),
              Answer(1, 1, 0));
}

TEST_F(LoginFixture, ShortRequestsStopBeforeAnswering) {
    const QByteArray full = Request("BRISKHOLLOWS", kOrdinaryPassword);
    EXPECT_THROW(Login(QByteArray()), InvalidArgument);
    EXPECT_THROW(Login(full.left(11)), InvalidArgument);
    // 43 bytes hold the name and 31 digest bytes. As the name matches, the missing byte raises an
    // error and is not treated as a wrong password.
    EXPECT_THROW(Login(full.left(43)), InvalidArgument) << "the name matches: the digest must be complete";
    // The same shortness is no error for an unknown name: 15 bytes are enough for a refusal, and
    // the last of them is echoed.
    EXPECT_EQ(Login(Name("NOBODY") + "xyz"), Answer(0, 0, 'z')) << "no match needs no digest";
    // Without a kind byte the last digest byte is the last of the request, so that is what comes
    // back in an accepted answer.
    EXPECT_EQ(Login(full.left(44)), Answer(1, 0, full[43]))
        << "44 bytes hold the digest; the last byte is echoed";
}

TEST_F(LoginFixture, TheFirstAccountOfANameDecides) {
    SaveDemoAccounts(path, {{"TWIN", DemoPasswordDigest(QStringLiteral("one")), false},
                            {"TWIN", DemoPasswordDigest(QStringLiteral("two")), true}});
    EXPECT_EQ(Login(Request("TWIN", QStringLiteral("one"))), Answer(1, 0, 0));
    // The password belongs to the second account, but the search ends at the first match and does
    // not go on after a wrong digest.
    EXPECT_EQ(Login(Request("TWIN", QStringLiteral("two"))), Answer(0, 0, 0));
}

TEST_F(LoginFixture, NoAccountFileRefusesEveryone) {
    QFile::remove(path);
    // A missing file gives an empty list and no exception, so the login below is refused in the
    // ordinary way.
    EXPECT_TRUE(LoadDemoAccounts(path).isEmpty());
    EXPECT_EQ(Login(Request("BRISKHOLLOWS", kOrdinaryPassword)), Answer(0, 0, 0));
}

// Every refusal for want of accounts is in the error log, also when the file is
// there but is no accounts file.
TEST_F(LoginFixture, FileWithoutAccountsRefusesEveryoneAndSaysWhy) {
    const QByteArray valid = testsupport::readFile(path);
    // Turns the valid file into UTF-16, a byte order mark and a zero byte after each character.
    // The accounts are all there, but not in a form the loader accepts.
    QByteArray utf16("\xFF\xFE", 2);
    for (const char c : valid) {
        utf16 += c;
        utf16 += '\0';
    }
    // The second sample contains a zero byte, so its length of 8 is given. Without it the text
    // would end at that byte.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("PK\x03\x04\x00\x9C=\n", 8), utf16,
                                    QByteArray("[FileInfo]\nVersion=1\n")}) {
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
        const std::uint32_t records = syserr::RecordCount();
        EXPECT_TRUE(LoadDemoAccounts(path).isEmpty());
        // Exactly one record is expected for one load. The count is checked before the login
        // below, which loads the file again.
        EXPECT_EQ(syserr::RecordCount(), records + 1);
        EXPECT_EQ(Login(Request("BRISKHOLLOWS", kOrdinaryPassword)), Answer(0, 0, 0));
    }
}

TEST(DemoAccounts, FileKeepsOrderDropsBadEntriesAndIsPrivate) {
    testsupport::TempDir dir;
    const QString path = dir.file(QStringLiteral("accounts.ini"));
    // 64 hexadecimal digits make the 32 digest bytes, here each 0xaa.
    const QByteArray hex(64, 'a');
    // Seven sections, of which Zulu, NoName and Alpha survive. The others each break one rule: a
    // name of 13 characters, a digest of 62 digits, digits that are not hexadecimal, and a flag
    // other than 0 or 1. Alpha's upper-case digits are accepted.
    ASSERT_TRUE(testsupport::writeFile(path,
                                       "[FileInfo]\r\nVersion=1\r\n"
                                       "[Zulu]\r\nName=ZULU\r\nDigest=" +
                                           hex +
                                           "\r\nSuperUser=1\r\n"
                                           "[Long]\r\nName=THIRTEENCHARS\r\nDigest=" +
                                           hex +
                                           "\r\n"
                                           "[ShortDigest]\r\nName=SHORT\r\nDigest=" +
                                           hex.left(62) +
                                           "\r\n"
                                           "[NotHex]\r\nName=NOTHEX\r\nDigest=" +
                                           QByteArray(64, 'g') +
                                           "\r\n"
                                           "[BadFlag]\r\nName=FLAG\r\nDigest=" +
                                           hex +
                                           "\r\nSuperUser=2\r\n"
                                           "[NoName]\r\nDigest=" +
                                           hex +
                                           "\r\n"
                                           "[Alpha]\r\nName=ALPHA\r\nDigest=" +
                                           hex.toUpper() + "\r\n"));
    const QList<DemoAccount> accounts = LoadDemoAccounts(path);
    ASSERT_EQ(accounts.size(), 3);
    // Zulu stays in front of Alpha, so the entries keep the order of the file and are not sorted.
    // This matters because the first account of a name decides the login.
    EXPECT_EQ(accounts[0].name, "ZULU");
    EXPECT_TRUE(accounts[0].superUser);
    EXPECT_EQ(accounts[0].digest, QByteArray(32, char(0xaa)));
    EXPECT_EQ(accounts[1].name, "BRISKHOLLOWS") << "no name: the demo user name";
    EXPECT_EQ(accounts[2].name, "ALPHA");
    EXPECT_FALSE(accounts[2].superUser) << "a missing flag is an ordinary user";

    const QString saved = dir.file(QStringLiteral("saved.ini"));
    ASSERT_TRUE(SaveDemoAccounts(saved, accounts));
    // Gathers the permission bits of group and others. The check then fails if even one of them is
    // set, whatever the owner may do.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFile::permissions(saved) & others) << "only the owner reads the digests";
    EXPECT_TRUE(QFile::permissions(saved) & QFileDevice::ReadOwner);
    // Loading the saved file must give the same accounts in the same order, including the one
    // whose name was filled in.
    const QList<DemoAccount> again = LoadDemoAccounts(saved);
    ASSERT_EQ(again.size(), 3);
    EXPECT_EQ(again[2].name, "ALPHA");
    EXPECT_EQ(again[0].digest, accounts[0].digest);
}

TEST(DemoAccounts, AccountsWithoutANameFollowTheDemoUserNameSettings) {
    testsupport::TempDir dir;
    const QString path = dir.file(QStringLiteral("accounts.ini"));
    const QByteArray hex(64, '1');
    ASSERT_TRUE(testsupport::writeFile(path, "[Account1]\r\nDigest=" + hex +
                                                 "\r\nSuperUser=0\r\n"
                                                 "[Account2]\r\nDigest=" +
                                                 hex + "\r\nSuperUser=1\r\n"));
    // The names have to be set before the load, because that is when an account without a name
    // receives one.
    ASSERT_TRUE(SetDemoUserName(QStringLiteral("ABCDEFGHIJKL")));
    ASSERT_TRUE(SetSuperUserName(QStringLiteral("MNOPQRSTUVWX")));
    const QList<DemoAccount> accounts = LoadDemoAccounts(path);
    // The names are put back right after the load, ahead of the checks, so a failed check cannot
    // leave them changed. It also shows that the loaded accounts keep the names they were given.
    ResetFoundationGlobals();
    ASSERT_EQ(accounts.size(), 2);
    // The flag decides which setting is used: the ordinary account takes the demo user name and
    // the super account the super user name.
    EXPECT_EQ(accounts[0].name, "ABCDEFGHIJKL");
    EXPECT_FALSE(accounts[0].superUser);
    EXPECT_EQ(accounts[1].name, "MNOPQRSTUVWX");
    EXPECT_TRUE(accounts[1].superUser);
    const QByteArray request = "ABCDEFGHIJKL" + QByteArray(32, char(0x11)) + '\0';
    EXPECT_EQ(LoginAnswer(request, accounts), Answer(1, 0, 0));
    // The digest is right, but the default name no longer belongs to any account once the setting
    // has replaced it.
    EXPECT_EQ(LoginAnswer("BRISKHOLLOWS" + QByteArray(32, char(0x11)) + '\0', accounts), Answer(0, 0, 0));
}

TEST(DemoAccounts, InstallationScriptWritesTheDigestsTheConsoleSends) {
    testsupport::TempDir dir;
    // The Ini folder need not exist yet.
    const QString path = dir.file(QStringLiteral("Ini/accounts.ini"));
    // Runs the script with the target path and feeds it the passwords on standard input. The write
    // channel is closed so that the script sees the end of its input and cannot wait for more.
    auto run = [&path](const QByteArray& input) {
        QProcess script;
        script.start(testsupport::sourcePath(QStringLiteral("scripts/demo-accounts")), {path});
        EXPECT_TRUE(script.waitForStarted());
        script.write(input);
        script.closeWriteChannel();
        EXPECT_TRUE(script.waitForFinished());
        return script.exitCode();
    };
    // A password the login would not take is refused: nothing is written.
    EXPECT_NE(run("short\nshort\nsuper-user\nsuper-user\n"), 0);
    // The exit code alone would not show a file left behind half written, so its absence is
    // checked too.
    EXPECT_FALSE(QFileInfo::exists(path));
    // The input is UTF-8, where the accented letter takes two bytes. The digest expected below
    // uses its single Windows-1252 byte, so the script has to convert the text before hashing.
    ASSERT_EQ(run("caf\xc3\xa9 ordinary\ncaf\xc3\xa9 ordinary\nsuper-user\nsuper-user\n"), 0);
    const QList<DemoAccount> accounts = LoadDemoAccounts(path);
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].name, "BRISKHOLLOWS");
    EXPECT_EQ(accounts[0].digest, DemoPasswordDigest(QStringLiteral("caf\u00e9 ordinary")));
    EXPECT_FALSE(accounts[0].superUser);
    EXPECT_EQ(accounts[1].name, "QUARTZFENWAY");
    EXPECT_EQ(accounts[1].digest, DemoPasswordDigest(QStringLiteral("super-user")));
    EXPECT_TRUE(accounts[1].superUser);
    // The search is for the plain ASCII part of the password, which would be found whatever
    // encoding the accented letter had.
    EXPECT_FALSE(testsupport::readFile(path).contains("ordinary")) << "no password in the file";
}

TEST(DemoAccounts, PathIsASettingWithTheIniFolderAsDefault) {
    {
        // The inner scope ends this override before the default path is tested below.
        testsupport::EnvOverride env(kDemoAccountsEnvVar, QByteArray("/somewhere/accounts.ini"));
        EXPECT_EQ(DemoAccountsPath(), QStringLiteral("/somewhere/accounts.ini"));
    }
    // The default is in the Ini folder, here under a private data home.
    testsupport::TempDir dir;
    // No value means the variable is removed, so the default applies even if the person running
    // the tests has set it.
    testsupport::EnvOverride env(kDemoAccountsEnvVar, std::nullopt);
    testsupport::EnvOverride registry("TAVRO_REGISTRY", dir.file(QStringLiteral("registry")).toLocal8Bit());
    testsupport::EnvOverride data("XDG_DATA_HOME", dir.path().toLocal8Bit());
    // Has the folders worked out from the variables set above. The same call at the end keeps
    // later tests from using this temporary folder.
    ResetConsoleFolders();
    const QString path = DemoAccountsPath();
    EXPECT_EQ(path, GetConsoleFolder(kFolderIniFiles) + QStringLiteral("/TavroVeyraDemoAccounts.INI"));
    // Shows that the default lies under the private data home and not in the real user's folder.
    EXPECT_TRUE(path.startsWith(dir.path())) << path.toStdString();
    ResetConsoleFolders();
}

TEST(DemoAccounts, DigestIsSha256OfTheFirst64CharactersInWindows1252) {
    // The well-known SHA-256 test value for "abc", so the digest is checked against the standard
    // and not against itself.
    EXPECT_EQ(DemoPasswordDigest(QStringLiteral("abc")).toHex(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const QString sixtyFour(64, QLatin1Char('p'));
    EXPECT_EQ(DemoPasswordDigest(sixtyFour + QStringLiteral("ignored")), DemoPasswordDigest(sixtyFour));
    // The 64th character still counts. Together with the line above, this fixes the cut at exactly
    // 64.
    EXPECT_NE(DemoPasswordDigest(sixtyFour.left(63)), DemoPasswordDigest(sixtyFour));
    // The euro sign narrows to byte 0x80, as the console's code page gives it.
    EXPECT_EQ(DemoPasswordDigest(QStringLiteral("\u20ac")).toHex(),
              "76be8b528d0075f7aae98d6fa57a6d3c83ae480a8469e668d7b0af968995ac71");
    EXPECT_EQ(DemoPasswordDigest(QStringLiteral("x")).size(), kDemoDigestLength);
}

TEST(DemoAccounts, ConstantTimeEqualComparesEveryByte) {
    const char a[] = "0123456789abcdef";
    char b[sizeof a];
    std::copy(std::begin(a), std::end(a), b);
    EXPECT_TRUE(ConstantTimeEqual(a, b, 16));
    // Changes one bit in one byte at a time and changes it back afterwards, so each round differs
    // from the original at a single position. A comparison that leaves out any byte fails at that
    // index.
    for (int i = 0; i < 16; ++i) {
        b[i] ^= 0x40;
        EXPECT_FALSE(ConstantTimeEqual(a, b, 16)) << i;
        b[i] ^= 0x40;
    }
    // A length of 0 compares nothing, so different texts count as equal.
    EXPECT_TRUE(ConstantTimeEqual(a, "xyz", 0));
}

}  // namespace

namespace {

// The demonstration accounts that scripts/run writes: the documented passwords,
// in the file the console reads, owner-only, and never over an existing file.
TEST(DemoAccounts, DemonstrationAccountsGoWhereTheConsoleLooksAndNeverReplaceAFile) {
    // The console and the script each work out the default path on their own, and the test has
    // them agree. The script gets no path, only the environment set up here.
    testsupport::TempDir dir;
    testsupport::EnvOverride env(kDemoAccountsEnvVar, std::nullopt);
    testsupport::EnvOverride data("XDG_DATA_HOME", dir.file(QStringLiteral("home")).toLocal8Bit());
    auto run = [] {
        QProcess script;
        script.start(testsupport::sourcePath(QStringLiteral("scripts/demo-accounts")),
                     {QStringLiteral("--demo")});
        EXPECT_TRUE(script.waitForFinished());
        return script.exitCode();
    };
    // Without a registry store, and with one whose data root is elsewhere (an
    // escaped character in it).
    const QString store = dir.file(QStringLiteral("registry"));
    testsupport::EnvOverride registry("TAVRO_REGISTRY", store.toLocal8Bit());
    // The registry variable is set in both rounds. In the first its file does not exist, and in
    // the second it names another data root.
    for (const bool withStore : {false, true}) {
        SCOPED_TRACE(withStore);
        if (withStore) {
            // The escape %25 stands for a percent sign, so "data%2520root" is the folder
            // "data%20root". Decoding it twice would give a blank instead and lead to another
            // path.
            ASSERT_TRUE(testsupport::writeFile(
                store, "TavroRegistry 1\nkey \"SOFTWARE\\Quenby\\TavroVeyraDemo\\Paths\\DATA\"\nstr \"\" \"" +
                           dir.file(QStringLiteral("data%2520root")).toUtf8() + "\"\nend\n"));
        }
        // The folders are reset before the lookup so that this round's registry counts, and
        // afterwards so that nothing of it is kept.
        ResetConsoleFolders();
        const QString path = DemoAccountsPath();
        ResetConsoleFolders();
        // The path must lie under the registry's data root in the second round and must not in the
        // first.
        ASSERT_EQ(path.startsWith(dir.file(QStringLiteral("data%20root/"))), withStore) << path.toStdString();
        ASSERT_EQ(run(), 0);
        const QList<DemoAccount> accounts = LoadDemoAccounts(path);
        ASSERT_EQ(accounts.size(), 2);
        EXPECT_EQ(accounts[0].name, "BRISKHOLLOWS");
        EXPECT_EQ(accounts[0].digest, DemoPasswordDigest(QStringLiteral("brisk-demo")));
        EXPECT_FALSE(accounts[0].superUser);
        EXPECT_EQ(accounts[1].name, "QUARTZFENWAY");
        EXPECT_EQ(accounts[1].digest, DemoPasswordDigest(QStringLiteral("quartz-demo")));
        EXPECT_TRUE(accounts[1].superUser);
        // An exact comparison: reading and writing for the owner and nothing else. Qt reports the
        // rights of the current user separately, so these appear beside the owner's.
        EXPECT_EQ(QFileInfo(path).permissions(),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        // The replacement is no usable account file, and still the second run has to succeed and
        // leave it byte for byte as it is. That the file exists is enough; its content plays no
        // part.
        ASSERT_TRUE(testsupport::writeFile(path, "[Account1]\r\n"));
        ASSERT_EQ(run(), 0);
        EXPECT_EQ(testsupport::readFile(path), "[Account1]\r\n");
    }
}

}  // namespace
