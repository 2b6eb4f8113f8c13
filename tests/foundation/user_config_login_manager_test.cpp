/*
 * Checks the store that maps user names to configuration files, kept in a UTF-16 INI file with one
 * list for demo logins and one for the others. Building a store reads the file and, by its version
 * and state, leaves it, rewrites it, empties its lists after a backup or sets a copy aside. The
 * tests therefore write exact bytes, build the store, and compare file, copies and lookups. The
 * last argument of Get and Set picks the list, true for [DemoLogins]. The syserr counter shows
 * whether a failure was logged.
 */
#include "foundation/user_config_login_manager.h"
#include "foundation/configparserw.h"
#include "foundation/syserrx.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The writer puts this line before each section. The files are compared byte for byte, so its
// length matters.
const QString kLoginSeparator =
    QStringLiteral("# -----------------------------------------------------------------------------");

// A UTF-16 little-endian file with byte-order mark holding text.
QByteArray utf16File(const QString& text) {
    // The expected bytes are made here without the parser, so a mistake shared by its reader and
    // writer cannot hide.
    QByteArray out("\xFF\xFE", 2);
    for (const QChar c : text) {
        out += static_cast<char>(c.unicode() & 0xFF);
        out += static_cast<char>(c.unicode() >> 8);
    }
    return out;
}

// Lines joined with CR LF after each, as the INI writer puts them.
QString lines(std::initializer_list<QString> items) {
    QString out;
    for (const QString& item : items)
        out += item + QStringLiteral("\r\n");
    return out;
}

// Each test gets a fresh folder, so neither the file nor its backup exists until the test or a
// store creates it.
class LoginStore : public ::testing::Test {
protected:
    QString path() const { return m_dir.file("TavroVeyraDemoLogin.INI"); }
    QString backup() const { return path() + ".bak"; }

    // Users in both lists, an extra section, and a version line of its own.
    QString oldContent(const QString& versionLine) const {
        // adam stands in both lists with different files, so a lookup in the wrong list shows. The
        // options are spaced unevenly on purpose of the comparison: the reader takes both forms,
        // while the writer puts a space on each side of the equals sign.
        return lines({"[FileInfo]", versionLine, "[DemoLogins]", "adam=a.dmo", "zoe = z.dmo", "[Logins]",
                      "adam=real.dmo", "[Other]", "keep=1"});
    }

    TempDir m_dir;
};

}  // namespace

TEST_F(LoginStore, MissingFileIsCreatedWithTheVersionOnly) {
    UserConfigLoginManager store(path());
    EXPECT_EQ(store.version(), 2u);
    EXPECT_EQ(readFile(path()), utf16File(lines({kLoginSeparator, "[FileInfo]", "version = 2"})));
    EXPECT_FALSE(QFileInfo::exists(backup()));
    // Starts with text in it to show that a failed lookup empties the result.
    QString file = "stale";
    EXPECT_FALSE(store.GetUserConfigFile("adam", file, true));
    EXPECT_TRUE(file.isEmpty());
}

TEST_F(LoginStore, OldVersionIsBackedUpAndItsLoginListsEmptied) {
    for (const char* version : {"version=1", "version=0"}) {
        SCOPED_TRACE(version);
        // Both rounds use the same folder; a backup left by the first would let the second pass
        // without making its own.
        QFile::remove(backup());
        ASSERT_TRUE(writeFile(path(), utf16File(oldContent(version))));
        {
            UserConfigLoginManager store(path());
            QString file;
            // adam was in both lists before, but a version below 2 costs the file its logins; they
            // live on only in the backup.
            EXPECT_FALSE(store.GetUserConfigFile("adam", file, true));
            EXPECT_FALSE(store.GetUserConfigFile("adam", file, false));
        }
        // The backup is the old content in the writer's layout.
        ConfigParserW old;
        ASSERT_TRUE(old.read(backup()));
        QString value;
        EXPECT_TRUE(old.get("DemoLogins", "zoe", &value));
        EXPECT_EQ(value, "z.dmo");
        EXPECT_TRUE(old.get("Logins", "adam", &value));
        EXPECT_EQ(value, "real.dmo");
        // The old content had no separator line, so this beginning shows that the backup was
        // written by the parser and is not a byte copy.
        EXPECT_TRUE(readFile(backup()).startsWith(utf16File(lines({kLoginSeparator, "[FileInfo]"}))));

        // The login lists are emptied and move behind the other sections.
        EXPECT_EQ(readFile(path()), utf16File(lines({kLoginSeparator, "[FileInfo]", "version = 2",
                                                     kLoginSeparator, "[Other]", "keep = 1", kLoginSeparator,
                                                     "[DemoLogins]", kLoginSeparator, "[Logins]"})));
    }
}

TEST_F(LoginStore, CurrentVersionIsNeitherRewrittenNorBackedUp) {
    // Rewriting would add separator lines and put spaces around the equals signs, so equal bytes
    // at the end prove that the file was left alone.
    const QByteArray file =
        utf16File(lines({"; mine", "[FileInfo]", "version=2", "", "[DemoLogins]", "adam=a.dmo"}));
    ASSERT_TRUE(writeFile(path(), file));
    // The second start reads whatever the first one left behind.
    for (int start = 0; start < 2; ++start) {
        UserConfigLoginManager store(path());
        QString name;
        EXPECT_TRUE(store.GetUserConfigFile("adam", name, true));
        EXPECT_EQ(name, "a.dmo");
    }
    EXPECT_EQ(readFile(path()), file);
    EXPECT_FALSE(QFileInfo::exists(backup()));
}

TEST_F(LoginStore, OtherVersionsAndUnversionedFilesKeepTheirUsers) {
    // Only a version below 2 empties the lists. -1 is read as a large unsigned number, so it
    // counts as later and the users stay. A later or absent version is rewritten as 2, while "two"
    // is no number and leaves the file as it is.
    const struct {
        const char* what;
        QString versionLine;
        bool rewritten;
    } cases[] = {
        {"later version", "version=3", true},
        {"negative text reads as a large version", "version=-1", true},
        {"no version option", "format=1", true},
        {"not a number counts as ours", "version=two", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = utf16File(oldContent(c.versionLine));
        ASSERT_TRUE(writeFile(path(), file));
        {
            UserConfigLoginManager store(path());
            // The store reports its own version, even for a file that said 3.
            EXPECT_EQ(store.version(), 2u);
            QString name;
            EXPECT_TRUE(store.GetUserConfigFile("zoe", name, true));
            EXPECT_EQ(name, "z.dmo");
        }
        EXPECT_FALSE(QFileInfo::exists(backup()));
        if (!c.rewritten) {
            EXPECT_EQ(readFile(path()), file);
            continue;
        }
        ConfigParserW now;
        ASSERT_TRUE(now.read(path()));
        std::uint32_t version = 0;
        EXPECT_TRUE(now.get_uint("FileInfo", "version", &version));
        EXPECT_EQ(version, 2u);
        // The rewrite for a new version line keeps the lists, unlike the one for an old version.
        EXPECT_TRUE(now.has_option("DemoLogins", "adam"));
    }
}

TEST_F(LoginStore, UnreadableFileIsReplaced) {
    ASSERT_TRUE(writeFile(path(), QByteArray("x")));  // not even one UTF-16 unit
    UserConfigLoginManager store(path());
    EXPECT_EQ(readFile(path()), utf16File(lines({kLoginSeparator, "[FileInfo]", "version = 2"})));
}

// A file that is not a login file to the reader (here UTF-16 big-endian, which
// it reads as 8-bit text) is written anew; the logins it held are kept beside it.
TEST_F(LoginStore, FileWithoutAnySectionIsKeptAsideBeforeItIsReplaced) {
    QByteArray bigEndian("\xFE\xFF", 2);
    for (const QChar c : oldContent("version=2")) {
        bigEndian += static_cast<char>(c.unicode() >> 8);
        bigEndian += static_cast<char>(c.unicode() & 0xFF);
    }
    ASSERT_TRUE(writeFile(path(), bigEndian));
    const std::uint32_t records = syserr::RecordCount();
    {
        UserConfigLoginManager store(path());
        QString name;
        EXPECT_FALSE(store.GetUserConfigFile("adam", name, true));
        EXPECT_TRUE(store.SetUserConfigFile("adam", "b.dmo", true));
    }
    EXPECT_EQ(readFile(path() + ".damaged"), bigEndian);
    // Setting the file aside adds one record, and the successful login after it adds none.
    EXPECT_EQ(syserr::RecordCount(), records + 1);
    ConfigParserW now(false);
    ASSERT_TRUE(now.read(path()));
    QString name;
    EXPECT_TRUE(now.get("DemoLogins", "adam", &name));
    EXPECT_EQ(name, "b.dmo");

    // When no copy can be made the file is never written, not at a login either.
    TempDir dir;
    const QString file = dir.file("TavroVeyraDemoLogin.INI");
    ASSERT_TRUE(writeFile(file, bigEndian));
    ASSERT_TRUE(QDir().mkpath(file + ".damaged"));
    // The first copy's name has no number, so the numbered ones begin at 2. Folders on all 99
    // names leave no place for a copy.
    for (int n = 2; n <= 99; ++n)
        ASSERT_TRUE(QDir().mkpath(file + ".damaged-" + QString::number(n)));
    {
        UserConfigLoginManager store(file);
        // Writing now would destroy the only copy of the old logins, so the change is refused and
        // the file keeps its bytes.
        EXPECT_FALSE(store.SetUserConfigFile("adam", "b.dmo", true));
    }
    EXPECT_EQ(readFile(file), bigEndian);

    // A current file leaves no copy.
    TempDir other;
    const QString current = other.file("TavroVeyraDemoLogin.INI");
    ASSERT_TRUE(writeFile(current, utf16File(oldContent("version=2"))));
    UserConfigLoginManager store(current);
    EXPECT_FALSE(QFileInfo::exists(current + ".damaged"));
}

TEST_F(LoginStore, UserNamesRoundTripPerList) {
    // Characters with a meaning in INI files are fine inside a name; "a#b;c" works because neither
    // sign comes first. adam and Adam are separate users.
    const QString names[] = {"OPERATOR", "adam", "Zo\u00eb M\u00fcller", "\u65e5\u672c", "with]bracket",
                             "a#b;c",    "Adam"};
    {
        UserConfigLoginManager store(path());
        for (const QString& name : names)
            ASSERT_TRUE(store.SetUserConfigFile(name, name + " config.dmo", true)) << name.toStdString();
        ASSERT_TRUE(store.SetUserConfigFile("adam", "first.dmo", false));
        ASSERT_TRUE(store.SetUserConfigFile("adam", "later.dmo", false));
        EXPECT_TRUE(store.SetUserConfigFile("empty", "", true));
    }
    // A second store reads the names from disk, so the checks below test the file and not the
    // memory of the first store.
    UserConfigLoginManager store(path());
    for (const QString& name : names) {
        QString file;
        EXPECT_TRUE(store.GetUserConfigFile(name, file, true)) << name.toStdString();
        EXPECT_EQ(file, name + " config.dmo");
    }
    QString file;
    EXPECT_TRUE(store.GetUserConfigFile("adam", file, false));
    EXPECT_EQ(file, "later.dmo");
    // An empty file name is a valid entry: the lookup returns true with empty text. A missing user
    // gives empty text too, so only the return value tells them apart.
    EXPECT_TRUE(store.GetUserConfigFile("empty", file, true));
    EXPECT_EQ(file, "");
    EXPECT_FALSE(store.GetUserConfigFile("OPERATOR", file, false));  // only in the demo list
    EXPECT_TRUE(file.isEmpty());
    EXPECT_FALSE(store.GetUserConfigFile("operator", file, true));  // names are case-sensitive

    ConfigParserW raw;
    ASSERT_TRUE(raw.read(path()));
    EXPECT_EQ(raw.sections().at("Logins").options.size(), 1u);  // set twice, kept once
}

TEST_F(LoginStore, NamesTheFileCannotGiveBackAreRefusedAndLogged) {
    UserConfigLoginManager store(path());
    ASSERT_TRUE(store.SetUserConfigFile("adam", "a.dmo", true));
    const QByteArray before = readFile(path());
    // Each row would read back differently from what was stored. = and : end the name, # and ;
    // start a comment, [ opens a section, and spaces or tabs at the edges are trimmed. A line
    // break starts a new line: the one in the file name would add a [Logins] section with a user
    // root.
    const struct {
        QString user, file;
    } refused[] = {
        {"a=b", "x.dmo"},    {"a:b", "x.dmo"},
        {"#adam", "x.dmo"},  {";adam", "x.dmo"},
        {"[adam]", "x.dmo"}, {" adam", "x.dmo"},
        {"adam\t", "x.dmo"}, {"ad\nam", "x.dmo"},
        {"ad\ram", "x.dmo"}, {"adam", "x.dmo\r\n[Logins]\r\nroot=evil.dmo"},
        {"adam", " x.dmo"},  {"adam", "x.dmo "},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.user.toStdString() + " / " + r.file.toStdString());
        // Each row has just one bad half, so it is enough that one of the two checks refuses.
        EXPECT_FALSE(UserConfigLoginManager::IsStorableUserName(r.user) &&
                     UserConfigLoginManager::IsStorableFileName(r.file));
        const std::uint32_t records = syserr::RecordCount();
        EXPECT_FALSE(store.SetUserConfigFile(r.user, r.file, true));
        EXPECT_EQ(syserr::RecordCount(), records + 1);
    }
    EXPECT_EQ(readFile(path()), before);
    QString file;
    // A refused change leaves the earlier entry in place, in memory as well as in the file.
    EXPECT_TRUE(store.GetUserConfigFile("adam", file, true));
    EXPECT_EQ(file, "a.dmo");
    EXPECT_FALSE(store.GetUserConfigFile("root", file, false));
}

TEST_F(LoginStore, FailuresAreResults) {
    // No path: usable, nothing written anywhere.
    UserConfigLoginManager none;
    // False here means that nothing was saved, not that the entry is missing: the lookup below
    // finds it. A refused name, in contrast, does not enter the list at all.
    EXPECT_FALSE(none.SetUserConfigFile("adam", "a.dmo", true));
    QString file;
    EXPECT_TRUE(none.GetUserConfigFile("adam", file, true));  // kept in memory for this run
    EXPECT_EQ(file, "a.dmo");

    // A folder where the file should be: cannot be written.
    ASSERT_TRUE(QDir().mkpath(path()));
    UserConfigLoginManager blocked(path());
    EXPECT_FALSE(blocked.SetUserConfigFile("adam", "a.dmo", true));
}

TEST_F(LoginStore, OldFileIsKeptWhenItsBackupCannotBeWritten) {
    const QByteArray file = utf16File(oldContent("version=1"));
    ASSERT_TRUE(writeFile(path(), file));
    // Version 1 would normally have its lists emptied. That depends on the backup, so blocking the
    // backup must keep the users.
    ASSERT_TRUE(QDir().mkpath(backup()));  // a folder in the backup's place
    const std::uint32_t records = syserr::RecordCount();
    {
        UserConfigLoginManager store(path());
        QString name;
        EXPECT_TRUE(store.GetUserConfigFile("zoe", name, true));
    }
    // The failed backup is logged once, and the file keeps its bytes, old version line included,
    // so a later start can try again.
    EXPECT_EQ(syserr::RecordCount(), records + 1);
    EXPECT_EQ(readFile(path()), file);
}
