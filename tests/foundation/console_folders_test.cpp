/*
 * Checks which folder GetConsoleFolder gives for each kind number, which folders it creates and
 * with what permissions, and how the winutils helpers beneath such paths behave. The program and
 * data roots come from registry values, with "." and XDG_DATA_HOME as fallbacks. The roots are
 * read once and then remembered for the whole process, so a test must write its values before the
 * first query and call ResetConsoleFolders before it tries others.
 */
#include "foundation/console_folders.h"
#include "foundation/winutils.h"
#include "platform/registry_store.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <optional>

using platform::RegistryStore;
using platform::RegStatus;
using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

// Stands between the data root and the Ini, Output and Alias folders; both of its levels are
// created on demand.
const QString kSub = QStringLiteral("/Halvane/Tavro Veyra Demo");

// Sends the registry store and the XDG fallback into a temporary folder. The overrides are
// members, so they are in place before SetUp runs and last until after TearDown.
class ConsoleFolders : public ::testing::Test {
protected:
    // Reset on both sides: roots remembered from an earlier test would hide this one's values, and
    // this test's temporary paths must not reach the next.
    void SetUp() override { ResetConsoleFolders(); }
    void TearDown() override { ResetConsoleFolders(); }

    QString registryPath() const { return m_dir.file("etc/registry"); }
    QString xdgHome() const { return m_dir.file("home/.local/share"); }
    void setValue(const char* key, const QString& value) {
        // A fatal assertion in a helper leaves only the helper; the calling test still goes on.
        ASSERT_EQ(RegistryStore(registryPath()).writeString(key, {}, value), RegStatus::Ok);
    }

    // Must be declared before the overrides, whose initialisers call m_dir.file(): members are
    // built in order of declaration.
    TempDir m_dir;
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("etc/registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("home/.local/share").toLocal8Bit()};
};

QFile::Permissions ownerBits(const QString& path) {
    // Qt also reports the current user's own access in the User bits. Without them the owner,
    // group and other bits remain, so equality with the three owner bits also shows that group and
    // others have no access.
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

}  // namespace

TEST_F(ConsoleFolders, EveryKindFromTheRegistryValuesOrTheirFallbacks) {
    const QString data = m_dir.file("data");
    const QString longValue =
        m_dir.path() + "/" + QString(260, QLatin1Char('x'));  // does not fit 260 characters
    const struct {
        const char* what;
        std::optional<QString> exe, data;
        QString program, dataRoot;
    } cases[] = {
        {"neither value", std::nullopt, std::nullopt, ".", xdgHome()},
        {"both values", "/opt/tavro", data, "/opt/tavro", data},
        {"trailing separators", "/opt/tavro/", data + "/", "/opt/tavro/", data},
        {"empty values", "", "", ".", xdgHome()},
        {"data value too long", std::nullopt, longValue, ".", xdgHome()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset comes before the first query of each row, as otherwise every row would see the
        // roots of the first one.
        ResetConsoleFolders();
        QFile::remove(registryPath());
        if (c.exe)
            setValue(kExePathKey, *c.exe);
        if (c.data)
            setValue(kDataPathKey, *c.data);

        const QString ini = c.dataRoot + kSub + "/Ini";
        const QString output = c.dataRoot + kSub + "/Output";
        // Kind 9 returns the program root as stored, with its trailing slash, while joined paths
        // get a single one: "/opt/tavro/" gives "/opt/tavro/EMF", not "/opt/tavro//EMF".
        const QString programBase = c.program.endsWith('/') ? c.program.chopped(1) : c.program;
        // The index is the kind number. Kinds 14 and 15 have no folder and must give an empty
        // string.
        const QString expected[] = {
            ini,                           // 0
            ini,                           // 1
            programBase + "/EMF",          // 2
            ini,                           // 3
            ini,                           // 4
            output,                        // 5
            output,                        // 6
            output,                        // 7
            ini,                           // 8
            c.program,                     // 9
            ini,                           // 10
            ini,                           // 11
            c.dataRoot + kSub + "/Alias",  // 12
            programBase + "/Language",     // 13
            QString(),                     // 14
            QString(),                     // 15
        };
        for (unsigned kind = 0; kind < std::size(expected); ++kind) {
            // Starts non-empty to show that a kind without a folder clears the caller's string
            // instead of leaving it.
            QString folder = "stale";
            GetConsoleFolder(folder, kind);
            EXPECT_EQ(folder, expected[kind]) << "kind " << kind;
        }
        EXPECT_EQ(GetConsoleFolder(0xFFFFFFFFu), QString());
        EXPECT_TRUE(QFileInfo(ini).isDir());
        EXPECT_TRUE(QFileInfo(output).isDir());
        // Kind 12 was asked for in the loop, but its folder is only named, not created, unlike Ini
        // and Output.
        EXPECT_FALSE(QFileInfo::exists(c.dataRoot + kSub + "/Alias"));
    }
}

TEST_F(ConsoleFolders, CreatedFoldersArePrivateToTheirOwner) {
    const QString data = m_dir.file("data");
    // Made beforehand with the default permissions, so that it can be told apart from the folders
    // the calls create.
    ASSERT_TRUE(QDir().mkpath(data));
    setValue(kDataPathKey, data);
    const QString ini = GetConsoleFolder(kFolderIniFiles);
    const QString output = GetConsoleFolder(kFolderConsoleLog);
    const auto kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The two intermediate levels count as well as the leaves: each level created on the way must
    // be private.
    for (const QString& folder : {ini, output, data + "/Halvane", data + kSub}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(ownerBits(folder), kPrivate);
    }
    // The data folder given by the registry existed and is left as it was.
    EXPECT_NE(ownerBits(data), kPrivate);
}

TEST_F(ConsoleFolders, XdgDataHomeIsCreatedWhenMissing) {
    ASSERT_FALSE(QFileInfo::exists(xdgHome()));
    EXPECT_EQ(GetConsoleFolder(kFolderIniFiles), xdgHome() + kSub + "/Ini");
    EXPECT_TRUE(QFileInfo(xdgHome() + kSub + "/Ini").isDir());
}

TEST_F(ConsoleFolders, RegistryIsReadOnlyOnce) {
    setValue(kExePathKey, "/opt/first");
    setValue(kDataPathKey, m_dir.file("first"));
    EXPECT_EQ(GetConsoleFolder(kFolderProgram), "/opt/first");
    setValue(kExePathKey, "/opt/second");
    setValue(kDataPathKey, m_dir.file("second"));
    EXPECT_EQ(GetConsoleFolder(kFolderProgram), "/opt/first");
    EXPECT_EQ(GetConsoleFolder(kFolderIniFiles), m_dir.file("first") + kSub + "/Ini");
    // The second data value was never used, not even to create its folder.
    EXPECT_FALSE(QFileInfo::exists(m_dir.file("second")));
}

TEST_F(ConsoleFolders, DamagedOrWrongTypedStoreFallsBack) {
    ASSERT_TRUE(QDir().mkpath(m_dir.file("etc")));
    ASSERT_TRUE(testsupport::writeFile(registryPath(), "TavroRegistry 1\nkey \"X\"\n"));  // cut short
    EXPECT_EQ(GetConsoleFolder(kFolderProgram), ".");
    EXPECT_EQ(GetConsoleFolder(kFolderIniFiles), xdgHome() + kSub + "/Ini");

    // Without this reset the "." remembered from the damaged store would satisfy the last check
    // whatever the number did.
    ResetConsoleFolders();
    QFile::remove(registryPath());
    // A number where text is expected counts as no value, so the program root falls back.
    ASSERT_EQ(RegistryStore(registryPath()).writeNumber(kExePathKey, {}, 5), RegStatus::Ok);
    EXPECT_EQ(GetConsoleFolder(kFolderProgram), ".");
}

TEST(WinUtils, AppendPathJoinsWithExactlyOneSeparator) {
    // Surplus separators on either side collapse into one ("/a//" + "/b" gives "/a/b"), and an
    // empty base or part adds none.
    const struct {
        QString base, part, joined;
    } cases[] = {
        {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"},  {"/a//", "/b", "/a/b"}, {"/", "b", "/b"},
        {"", "b", "b"},      {".", "EMF", "./EMF"}, {"/a", "", "/a"},       {"/a", "b/c", "/a/b/c"},
    };
    for (const auto& c : cases) {
        QString path = c.base;
        winutils::AppendPath(&path, c.part, false);
        EXPECT_EQ(path, c.joined) << c.base.toStdString() << " + " << c.part.toStdString();
    }
}

TEST(WinUtils, ReadHklmValueReportsSizeAndMissingValues) {
    TempDir dir;
    EnvOverride registry("TAVRO_REGISTRY", dir.file("registry").toLocal8Bit());
    ASSERT_EQ(RegistryStore(dir.file("registry")).writeString("K", {}, "abc"), RegStatus::Ok);
    QString value;
    // Sizes are in bytes of two-byte characters: three letters and the terminator make 4 * 2 = 8.
    unsigned size = 8;  // exactly "abc" and its terminator
    // The key was written as "K" and is found as "k": lookup ignores case.
    EXPECT_EQ(winutils::ReadHklmValue("k", nullptr, &value, &size), winutils::kErrorSuccess);
    EXPECT_EQ(value, "abc");
    EXPECT_EQ(size, 8u);
    // Room for the three letters but not for the terminator. The call must fail, report the 8
    // bytes needed and hand out no partial text, which the cleared value makes visible.
    size = 6;
    value.clear();
    EXPECT_EQ(winutils::ReadHklmValue("K", nullptr, &value, &size), winutils::kErrorMoreData);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(value, QString());
    const QString name = "missing";
    EXPECT_EQ(winutils::ReadHklmValue("K", &name, &value, &size), winutils::kErrorFileNotFound);
}

TEST(WinUtils, CreateDirectoryTree) {
    TempDir dir;
    EXPECT_FALSE(winutils::CreateDirectoryTree(QString()));
    EXPECT_TRUE(winutils::CreateDirectoryTree(dir.file("a/b//c")));
    EXPECT_TRUE(QFileInfo(dir.file("a/b/c")).isDir());
    EXPECT_TRUE(winutils::CreateDirectoryTree(dir.file("a/b")));  // exists already
    ASSERT_TRUE(testsupport::writeFile(dir.file("file"), "x"));
    // A regular file in the place of a parent folder makes the call fail.
    EXPECT_FALSE(winutils::CreateDirectoryTree(dir.file("file/sub")));
}
