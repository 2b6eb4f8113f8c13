/*
 * Tests how ConsoleSettingsParser turns an INI file into a ConsoleSettings record and when it
 * touches the file. Load starts from the defaults, takes over what it can read and returns true
 * only for a complete file of version 1, which it leaves alone. Otherwise it writes a complete
 * file, after copying one it cannot use to a .damaged name; Save writes a record to the parser's
 * own path or to another. The last fixture runs the same steps through the global record and
 * parsers, which ResetFoundationGlobals clears between starts.
 */
#include "foundation/console_settings.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/syserrx.h"
#include "foundation/user_config_login_manager.h"
#include "platform/registry_store.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using testsupport::EnvOverride;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Must stay above kFreshFile, which is built from it: objects in one source file are initialised
// in order of definition.
const QByteArray kSettingsSeparator =
    "# -----------------------------------------------------------------------------";

// The settings file as written on a fresh start.
const QByteArray kFreshFile = kSettingsSeparator +
                              "\r\n"
                              "[FileInfo]\r\n"
                              "version = 1\r\n" +
                              kSettingsSeparator +
                              "\r\n"
                              "[CallerID]\r\n"
                              "Authentication = DBMS\r\n"
                              "Backup = callerIdServerBackup.xml\r\n"
                              "CallerIDDatabaseType = None\r\n"
                              "DbmsTcpPort = 52444\r\n"
                              "Local_FileName = callerIdLocal.xml\r\n"
                              "Password = $Nab#qel\r\n"
                              "Quorra Server = \r\n"
                              "UserID = QuorraDefaultDbUser\r\n" +
                              kSettingsSeparator +
                              "\r\n"
                              "[ConsoleOptions]\r\n"
                              "CsleLog = True\r\n"
                              "Language Locale = 1033\r\n"
                              "SaveActLogToFile = True\r\n"
                              "SavePageHistToFile = True\r\n"
                              "Update Date And Time Bios = True\r\n";

// A complete file in a hand-made layout (comments, blank lines, keys out of
// order, a value with trailing blanks): any rewrite would change its bytes.
const QByteArray kHandMadeFile =
    "; site settings\r\n"
    "[FileInfo]\r\n"
    "version=1\r\n"
    "\r\n"
    "[CallerID]\r\n"
    "UserID=cid_reader\r\n"
    "Password=s3cr\xE9t!\r\n"
    "Quorra Server=db.example.net  \r\n"
    "DbmsTcpPort=3050\r\n"
    "Authentication=Windows\r\n"
    "Backup=backup.xml\r\n"
    "CallerIDDatabaseType=Server\r\n"
    "Local_FileName=local.xml\r\n"
    "Extra=kept\r\n"
    "[ConsoleOptions]\r\n"
    "CsleLog=off\r\n"
    "Language Locale=1031\r\n"
    "SaveActLogToFile=0\r\n"
    "SavePageHistToFile=yes\r\n"
    "Update Date And Time Bios=FALSE\r\n";

// Expected on every file the parser writes or copies in these tests. A file it only reads keeps
// the mode it had.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Permission bits that describe the file itself (owner, group, others).
QFileDevice::Permissions modeOf(const QString& path) {
    // Qt adds the current user's access as User bits; left in, they would make the comparison with
    // kOwnerOnly fail.
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Reset fills in the defaults. A record that was only constructed is empty, with version 0 and its
// flags off, so the two states can be told apart.
ConsoleSettings defaults() {
    ConsoleSettings s;
    s.Reset();
    return s;
}

// Works on its own copy, so the shared constants stay intact. It replaces every occurrence, and a
// pattern that is not found changes nothing without any error: patterns must follow the exact
// spacing of the constant, "version = 1" for kFreshFile but "version=1" for kHandMadeFile.
QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to) {
    return text.replace(from, to);
}

class SettingsFile : public ::testing::Test {
protected:
    // No file exists here at first; a test that needs one writes it.
    QString path() const { return m_dir.file("TavroVeyraDemoSettings.INI"); }

    TempDir m_dir;
};

}  // namespace

TEST_F(SettingsFile, DefaultsAndTheEmptyStartRecord) {
    const ConsoleSettings empty;
    EXPECT_EQ(empty.version, 0u);
    EXPECT_TRUE(empty.Password.isEmpty());
    EXPECT_FALSE(empty.CsleLog);
    EXPECT_EQ(empty.LanguageLocale, 0u);

    const ConsoleSettings s = defaults();
    EXPECT_EQ(s.version, 1u);
    EXPECT_EQ(s.QuorraServer, "");
    EXPECT_EQ(s.DbmsTcpPort, "52444");
    EXPECT_EQ(s.Authentication, "DBMS");
    EXPECT_EQ(s.Backup, "callerIdServerBackup.xml");
    EXPECT_EQ(s.CallerIDDatabaseType, "None");
    EXPECT_EQ(s.LocalFileName, "callerIdLocal.xml");
    EXPECT_EQ(s.Password, "$Nab#qel");
    EXPECT_EQ(s.UserID, "QuorraDefaultDbUser");
    EXPECT_TRUE(s.CsleLog && s.SaveActLogToFile && s.SavePageHistToFile && s.UpdateDateAndTimeBios);
    EXPECT_EQ(s.LanguageLocale, 1033u);
    // kFreshFile has no line for this value: the key is optional, and its absence does not make a
    // file incomplete.
    EXPECT_EQ(s.DbmsConnectTimeout, 5u);
}

TEST_F(SettingsFile, ConnectTimeoutIsOptionalAndKeptInItsRange) {
    // Only 12 is taken over. 0 and 601 lie outside the accepted range and "soon" is no number, so
    // all three give the default of 5.
    const struct {
        const char* line;
        std::uint32_t seconds;
    } cases[] = {{"DbmsConnectTimeout=12\r\n", 12},
                 {"DbmsConnectTimeout=0\r\n", 5},
                 {"DbmsConnectTimeout=601\r\n", 5},
                 {"DbmsConnectTimeout=soon\r\n", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QByteArray file = kHandMadeFile;
        // Puts the line directly below the section header, so the key belongs to [CallerID].
        file.replace("[CallerID]\r\n", QByteArray("[CallerID]\r\n") + c.line);
        ASSERT_TRUE(writeFile(path(), file));
        ConsoleSettings s;
        {
            ConsoleSettingsParser parser(path());
            // An unusable timeout still counts as a successful load.
            EXPECT_TRUE(parser.Load(s));
        }
        EXPECT_EQ(s.DbmsConnectTimeout, c.seconds);
        // Read after the parser is gone, so a write from its destructor would show up too. The
        // rejected text stays in the file; only the record gets the default.
        EXPECT_EQ(readFile(path()), file);
    }
}

TEST_F(SettingsFile, MissingFileIsCreatedByteForByteAndPrivate) {
    ConsoleSettings s;
    s.CsleLog = false;  // Load starts from the defaults whatever the record held
    {
        ConsoleSettingsParser parser(path());
        // False means that the file was not found complete, not that creating it failed; the next
        // checks show the defaults in the record and the new file on disk.
        EXPECT_FALSE(parser.Load(s));
    }
    EXPECT_EQ(s, defaults());
    EXPECT_EQ(readFile(path()), kFreshFile);
    EXPECT_EQ(modeOf(path()), kOwnerOnly);

    // The file now complete: a second start reads it and leaves it alone.
    ConsoleSettings again;
    ConsoleSettingsParser parser(path());
    EXPECT_TRUE(parser.Load(again));
    EXPECT_EQ(again, defaults());
}

TEST_F(SettingsFile, CompleteFileIsReadAndNeverRewritten) {
    ASSERT_TRUE(writeFile(path(), kHandMadeFile));
    // The extra group bit is a marker: a rewrite would leave owner-only permissions, so finding
    // the bit afterwards shows that the file was not replaced.
    ASSERT_TRUE(QFile::setPermissions(path(), kOwnerOnly | QFileDevice::ReadGroup));
    ConsoleSettings s;
    {
        ConsoleSettingsParser parser(path());
        EXPECT_TRUE(parser.Load(s));
    }
    EXPECT_EQ(s.UserID, "cid_reader");
    EXPECT_EQ(s.Password, QString::fromUtf8("s3cr\u00e9t!"));  // Windows-1252 text
    EXPECT_EQ(s.QuorraServer, "db.example.net  ");             // trailing blanks kept
    EXPECT_EQ(s.DbmsTcpPort, "3050");
    EXPECT_EQ(s.Authentication, "Windows");
    EXPECT_EQ(s.CallerIDDatabaseType, "Server");
    // All four flags are true by default, so a false here was really taken from the file: from
    // "off", "0", "yes" and "FALSE".
    EXPECT_FALSE(s.CsleLog);
    EXPECT_EQ(s.LanguageLocale, 1031u);
    EXPECT_FALSE(s.SaveActLogToFile);
    EXPECT_FALSE(s.SavePageHistToFile);  // letters that are none of the four words
    EXPECT_FALSE(s.UpdateDateAndTimeBios);
    EXPECT_EQ(readFile(path()), kHandMadeFile);
    EXPECT_EQ(modeOf(path()), kOwnerOnly | QFileDevice::ReadGroup);
}

TEST_F(SettingsFile, IncompleteOrOtherVersionIsRewrittenKeepingWhatWasRead) {
    // Version must be exactly 1: 0, 2 and a missing key all lead to a rewrite. What could be read
    // survives it: with UserID removed and the port set to 3050, the new file has the default
    // UserID but still port 3050. Flags are written in one form, so "off" comes back as "False".
    // In the last row sections keep their order, keys are sorted within them and the missing
    // section goes to the end.
    const struct {
        const char* what;
        QByteArray file;
        QByteArray expected;  // the file afterwards
    } cases[] = {
        {"version 2", replaced(kFreshFile, "version = 1", "version = 2"), kFreshFile},
        {"version 0", replaced(kFreshFile, "version = 1", "version = 0"), kFreshFile},
        {"no version key", replaced(kFreshFile, "version = 1\r\n", ""), kFreshFile},
        {"a missing text key keeps the others",
         replaced(replaced(kFreshFile, "UserID = QuorraDefaultDbUser\r\n", ""), "52444", "3050"),
         replaced(kFreshFile, "52444", "3050")},
        {"a missing flag keeps the others",
         replaced(replaced(kFreshFile, "CsleLog = True\r\n", ""), "Bios = True", "Bios = off"),
         replaced(kFreshFile, "Bios = True", "Bios = False")},
        {"an empty file", "", kFreshFile},
        {"no ConsoleOptions section: appended at the end",
         "[CallerID]\r\nUserID=u\r\n[FileInfo]\r\nversion=7\r\n",
         kSettingsSeparator +
             "\r\n[CallerID]\r\nAuthentication = DBMS\r\nBackup = callerIdServerBackup.xml\r\n"
             "CallerIDDatabaseType = None\r\nDbmsTcpPort = 52444\r\nLocal_FileName = callerIdLocal.xml\r\n"
             "Password = $Nab#qel\r\nQuorra Server = \r\nUserID = u\r\n" +
             kSettingsSeparator + "\r\n[FileInfo]\r\nversion = 1\r\n" + kSettingsSeparator +
             "\r\n[ConsoleOptions]\r\nCsleLog = True\r\nLanguage Locale = 1033\r\nSaveActLogToFile = True\r\n"
             "SavePageHistToFile = True\r\nUpdate Date And Time Bios = True\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces what the previous row left at the same path.
        ASSERT_TRUE(writeFile(path(), c.file));
        ConsoleSettings s;
        {
            // The scope ends the parser before the file is compared, so the bytes checked are the
            // final ones.
            ConsoleSettingsParser parser(path());
            EXPECT_FALSE(parser.Load(s));
        }
        EXPECT_EQ(s.version, 1u);
        EXPECT_EQ(readFile(path()), c.expected);
        // The test created the file with whatever mode writeFile gives; the rewrite narrows it to
        // the owner.
        EXPECT_EQ(modeOf(path()), kOwnerOnly);
    }
}

TEST_F(SettingsFile, DuplicateKeyResetsEveryKeyButKeepsTheRest) {
    // The reader reports the duplicate: the record keeps its defaults, every
    // key is written with them, unknown keys and comments stay.
    ASSERT_TRUE(
        writeFile(path(), replaced(kHandMadeFile, "Extra=kept\r\n", "Extra=kept\r\nUserID=twice\r\n")));
    ConsoleSettings s;
    {
        ConsoleSettingsParser parser(path());
        EXPECT_FALSE(parser.Load(s));
    }
    // Not even the keys above the duplicate are taken over: a reader error discards the whole
    // record, unlike a missing key, which costs only itself.
    EXPECT_EQ(s, defaults());
    const QByteArray written = readFile(path());
    // The comment above the first section stays in place, and no separator is put between it and
    // the header.
    EXPECT_TRUE(written.startsWith("; site settings\r\n[FileInfo]\r\nversion = 1\r\n"));
    // A key unknown to the record survives with its value, in the normalised spacing.
    EXPECT_TRUE(written.contains("Extra = kept\r\n"));
    EXPECT_TRUE(written.contains("UserID = QuorraDefaultDbUser\r\n"));
    EXPECT_TRUE(written.contains("CsleLog = True\r\n"));
    // The first UserID was overwritten by the default as well, not just the second.
    EXPECT_FALSE(written.contains("cid_reader"));
}

// A file the console cannot use is replaced by the defaults at start-up; what
// the administrator wrote into it is kept beside it first, never lost.
TEST_F(SettingsFile, FileThatCannotBeUsedIsKeptAsideBeforeTheDefaultsReplaceIt) {
    // The length is given explicitly, and the loop then widens each byte with a zero high byte, so
    // the text is the same as in kHandMadeFile but unusable to a reader of 8-bit text.
    QByteArray utf16("\xFF\xFE", 2);
    for (const char c : kHandMadeFile) {
        utf16 += c;
        utf16 += '\0';
    }
    // The duplicate row is not fresh, because its lines could be read and its comments and unknown
    // keys are carried over. The other two leave nothing to carry over and end as kFreshFile. The
    // binary row needs its explicit length, as the zero bytes inside would otherwise end the
    // string.
    const struct {
        const char* what;
        QByteArray bytes;
        bool fresh;  // written exactly as on a fresh start
    } cases[] = {
        {"saved as UTF-16", utf16, true},
        {"binary", QByteArray("PK\x03\x04\x00\x00\xFF=\x01\n\x00[\x9C", 14), true},
        {"duplicate key", replaced(kHandMadeFile, "Extra=kept\r\n", "Extra=kept\r\nUserID=twice\r\n"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each row, so that no copy from an earlier row already occupies the .damaged
        // name.
        TempDir dir;
        const QString file = dir.file("TavroVeyraDemoSettings.INI");
        ASSERT_TRUE(writeFile(file, c.bytes));
        // The count runs on for the whole process, so only the difference across this load means
        // anything.
        const std::uint32_t records = syserr::RecordCount();
        ConsoleSettings s;
        {
            ConsoleSettingsParser parser(file);
            EXPECT_FALSE(parser.Load(s));
        }
        EXPECT_EQ(s, defaults());
        // The copy holds the bytes as they were before the load, not a re-encoded form.
        EXPECT_EQ(readFile(file + ".damaged"), c.bytes);
        // The copy may hold the same private values as the settings file, so it must be just as
        // closed to others.
        EXPECT_EQ(modeOf(file + ".damaged"), kOwnerOnly);
        EXPECT_EQ(syserr::RecordCount(), records + 1);  // the log names the copy
        if (c.fresh)
            EXPECT_EQ(readFile(file), kFreshFile);
        else
            EXPECT_TRUE(readFile(file).contains("UserID = QuorraDefaultDbUser\r\n"));
    }

    // A file that can be used, or none, leaves no copy.
    for (const QByteArray& usable : {kHandMadeFile, replaced(kHandMadeFile, "CsleLog=off\r\n", "")}) {
        // The second of these files lacks a flag and is therefore rewritten, yet nothing in it is
        // lost, so no copy is due.
        TempDir dir;
        const QString file = dir.file("TavroVeyraDemoSettings.INI");
        ASSERT_TRUE(writeFile(file, usable));
        ConsoleSettings s;
        // The unnamed parser dies at the end of the statement, before the check for a copy.
        ConsoleSettingsParser(file).Load(s);
        EXPECT_FALSE(QFileInfo::exists(file + ".damaged"));
    }
    ConsoleSettings s;
    // No file exists at this path yet, so there is nothing to set aside and only the fresh file
    // appears.
    ConsoleSettingsParser(path()).Load(s);
    EXPECT_EQ(readFile(path()), kFreshFile);
    EXPECT_FALSE(QFileInfo::exists(path() + ".damaged"));
}

TEST_F(SettingsFile, FileThatCannotBeUsedNorKeptIsLeftAsItIs) {
    ASSERT_TRUE(writeFile(path(), "\xFF\xFEnot an INI file"));
    // Every name a copy could take is a folder.
    ASSERT_TRUE(QDir().mkpath(path() + ".damaged"));
    // Together with the plain name this takes .damaged-2 to .damaged-99; a folder in the way
    // cannot be overwritten by a file, so the parser runs out of names.
    for (int n = 2; n <= 99; ++n)
        ASSERT_TRUE(QDir().mkpath(path() + ".damaged-" + QString::number(n)));
    const std::uint32_t records = syserr::RecordCount();
    ConsoleSettings s;
    {
        ConsoleSettingsParser parser(path());
        EXPECT_FALSE(parser.Load(s));
    }
    // The caller still gets a usable record although nothing could be written.
    EXPECT_EQ(s, defaults());
    // Overwriting without a copy would destroy the only version of the text, so the file must stay
    // byte for byte.
    EXPECT_EQ(readFile(path()), "\xFF\xFEnot an INI file");
    // One record for the whole failure, not one for each name tried.
    EXPECT_EQ(syserr::RecordCount(), records + 1);
}

TEST_F(SettingsFile, NumberThatDoesNotReadKeepsTheDefaultAndCountsAsPresent) {
    ASSERT_TRUE(
        writeFile(path(), replaced(kFreshFile, "Language Locale = 1033", "Language Locale = german")));
    ConsoleSettings s;
    ConsoleSettingsParser parser(path());
    // Completeness asks whether the key is there, not whether its value reads. The record gets
    // 1033, and "german" stays in the file because nothing triggers a rewrite.
    EXPECT_TRUE(parser.Load(s));
    EXPECT_EQ(s.LanguageLocale, 1033u);
    EXPECT_EQ(readFile(path()), replaced(kFreshFile, "1033", "german"));
}

TEST_F(SettingsFile, SaveWritesVersionOneAndForcesAnotherPath) {
    ConsoleSettings s = defaults();
    // Must not reach the file: Save puts version 1 there whatever the record says.
    s.version = 9;
    s.Password = QString::fromUtf8("p\u00e4ss word");
    s.LanguageLocale = 1036;
    s.SaveActLogToFile = false;

    ConsoleSettingsParser parser(path());
    const QString other = m_dir.file("copy.INI");
    // This parser has loaded nothing; Save needs only the record and a target path.
    ASSERT_TRUE(parser.Save(s, other));
    EXPECT_FALSE(QFileInfo::exists(path()));  // the own file is not touched
    const QByteArray copy = readFile(other);
    EXPECT_TRUE(copy.contains("version = 1\r\n"));
    // The character U+00E4 is stored as the single byte E4, as the file is 8-bit text.
    EXPECT_TRUE(copy.contains("Password = p\xE4ss word\r\n"));
    EXPECT_TRUE(copy.contains("Language Locale = 1036\r\n"));
    EXPECT_TRUE(copy.contains("SaveActLogToFile = False\r\n"));
    EXPECT_EQ(modeOf(other), kOwnerOnly);

    // Nothing changed since: writing to another path again is still forced.
    QFile::remove(other);
    EXPECT_TRUE(parser.Save(s, other));
    EXPECT_TRUE(QFileInfo::exists(other));

    ConsoleSettings back;
    ConsoleSettingsParser reader(other);
    // True shows that Save wrote every required key, since one missing key would make this load
    // return false.
    EXPECT_TRUE(reader.Load(back));
    // The record was given version 9, while the one read back has the 1 from the file, so they are
    // aligned before the comparison.
    s.version = 1;
    EXPECT_EQ(back, s);
}

TEST_F(SettingsFile, FailedWriteIsReportedAndWithoutPathNothingIsWritten) {
    // Without a path Load still fills in the defaults, but like Save it reports false.
    ConsoleSettingsParser noPath;
    ConsoleSettings s;
    EXPECT_FALSE(noPath.Load(s));
    EXPECT_EQ(s, defaults());
    EXPECT_FALSE(noPath.Save(s));

    // Save does not create missing parent folders, so this write fails and must be reported.
    ConsoleSettingsParser parser(m_dir.file("no/such/folder/settings.INI"));
    EXPECT_FALSE(parser.Save(defaults()));
}

TEST_F(SettingsFile, PasswordNeverReachesTheErrorLog) {
    EnvOverride mask("SYSERRLOG", QByteArray("3"));
    // Makes the log appear as syserrlog.txt in the test's own folder, where it is read below.
    EnvOverride tmp("DIR_TMP", m_dir.path().toLocal8Bit());
    // Three routes to a possible log entry: a file that loads, a duplicate of the password key
    // itself, and a file that cannot be used.
    const QByteArray files[] = {kHandMadeFile, replaced(kHandMadeFile, "Extra=kept", "Password=again"),
                                "\xFF\xFE"};
    for (const QByteArray& file : files) {
        ASSERT_TRUE(writeFile(path(), file));
        ConsoleSettings s;
        ConsoleSettingsParser parser(path());
        parser.Load(s);
        // The target folder does not exist, so the failing write gets its chance to log something
        // as well.
        parser.Save(s, m_dir.file("missing/x.INI"));
    }
    const QByteArray log = readFile(m_dir.file("syserrlog.txt"));
    // Looks for the value from the file; the next line looks for the built-in default, which the
    // record holds after the two files that cannot be loaded.
    EXPECT_FALSE(log.contains("s3cr")) << log.constData();
    EXPECT_FALSE(log.contains("Nab#qel")) << log.constData();
}

namespace {

// Start-up with the registry store naming a temporary data folder.
class SettingsAtStartup : public ::testing::Test {
protected:
    // The overrides are already active here, and the store is written at the path they name. The
    // reset comes first, so that nothing remembered from an earlier test is used.
    void SetUp() override {
        ResetFoundationGlobals();
        ASSERT_EQ(
            platform::RegistryStore(m_dir.file("registry")).writeString(kDataPathKey, {}, m_dir.file("data")),
            platform::RegStatus::Ok);
    }
    // Runs while the temporary folder and the overrides still exist, since members are destroyed
    // only after TearDown.
    void TearDown() override { ResetFoundationGlobals(); }

    // Declared first because both overrides build their paths from it.
    TempDir m_dir;
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("xdg").toLocal8Bit()};
};

}  // namespace

TEST_F(SettingsAtStartup, SettingsAndLoginFilesAreCreatedInTheIniFolder) {
    const QString ini = m_dir.file("data/Halvane/Tavro Veyra Demo/Ini");
    EXPECT_EQ(ConsoleSettingsFilePath(), ini + "/TavroVeyraDemoSettings.INI");
    EXPECT_FALSE(LoadConsoleSettingsFile());  // created, so not loaded complete
    ASSERT_TRUE(g_pSettingsParser);
    EXPECT_EQ(g_consoleSettings, defaults());
    EXPECT_EQ(readFile(ini + "/TavroVeyraDemoSettings.INI"), kFreshFile);
    EXPECT_EQ(modeOf(ini + "/TavroVeyraDemoSettings.INI"), kOwnerOnly);
    // A folder also needs the owner's execute bit, without which the files in it could not be
    // reached.
    EXPECT_EQ(modeOf(ini), kOwnerOnly | QFileDevice::ExeOwner);
    // The registry gave a data folder, so the XDG fallback must not even be created.
    EXPECT_FALSE(QFileInfo::exists(m_dir.file("xdg")));

    OpenLoginStore();
    ASSERT_TRUE(g_pLoginManager);
    EXPECT_TRUE(QFileInfo::exists(ini + "/TavroVeyraDemoLogin.INI"));
    EXPECT_EQ(g_pLoginManager->path(), ini + "/TavroVeyraDemoLogin.INI");

    // The next start finds a complete file; the reset empties the record again.
    ResetFoundationGlobals();
    // Compared with a constructed record, not with defaults(): the reset empties the values
    // instead of restoring the defaults.
    EXPECT_EQ(g_consoleSettings, ConsoleSettings());
    EXPECT_FALSE(g_pSettingsParser);
    // True this time, because the first start left a complete file of version 1 behind.
    EXPECT_TRUE(LoadConsoleSettingsFile());
    EXPECT_EQ(g_consoleSettings, defaults());
}
