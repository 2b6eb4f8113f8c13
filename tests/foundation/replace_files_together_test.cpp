// Files replaced together: a failure at any file leaves every file as it was
// (the files already renamed get their old bytes back, a new one goes), with
// nothing left beside them; a success writes them all, keeping each file's
// permissions. Failures are real ones (a folder in a file's place, a file size
// limit, a read-only file), since the tests may run as root.

#include "foundation/replace_files_together.h"
#include "tests/foundation/file_size_limit.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

#include <functional>

namespace {

using testsupport::TempDir;

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ReplaceFilesTogetherTest, AFailureAtAnyFileLeavesEveryFileAsItWas) {
    const QByteArray big(64 * 1024, 'n');
    const struct {
        const char* name;
        std::function<void(const TempDir&)> prepare;  // before the replacement
        int failed;
        FilesReplaced::Step step;
        bool limited;  // a file size limit of 16 KB while it runs
    } cases[] = {
        {"the first file's content beyond the disc's room", [](const TempDir&) {}, 0,
         FilesReplaced::Step::Temporary, true},
        {"a folder where the first file goes",
         [](const TempDir& dir) {
             QFile::remove(dir.file("a.dmo"));
             QDir().mkdir(dir.file("a.dmo"));
         },
         0, FilesReplaced::Step::Rename, false},
        {"a folder where the last file goes (the first one renamed already)",
         [](const TempDir& dir) {
             QFile::remove(dir.file("b.ini"));
             QDir().mkdir(dir.file("b.ini"));
         },
         1, FilesReplaced::Step::Rename, false},
        {"a folder where the last file goes, the first file new",
         [](const TempDir& dir) {
             QFile::remove(dir.file("a.dmo"));
             QFile::remove(dir.file("b.ini"));
             QDir().mkdir(dir.file("b.ini"));
         },
         1, FilesReplaced::Step::Rename, false},
        {"the last file read-only",
         [](const TempDir& dir) { QFile::setPermissions(dir.file("b.ini"), QFileDevice::ReadOwner); }, 1,
         FilesReplaced::Step::Refused, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(testsupport::writeFile(dir.file("a.dmo"), "old pages"));
        ASSERT_TRUE(testsupport::writeFile(dir.file("b.ini"), "old layout"));
        c.prepare(dir);
        const QStringList entries = FolderEntries(dir.path());
        const QByteArray pages = testsupport::readFile(dir.file("a.dmo"));
        const QByteArray layout = testsupport::readFile(dir.file("b.ini"));
        FilesReplaced result;
        {
            std::optional<testsupport::FileSizeLimit> limit;
            if (c.limited)
                limit.emplace(16 * 1024);
            result = ReplaceFilesTogether({{dir.file("a.dmo"), big}, {dir.file("b.ini"), "new layout"}});
        }
        EXPECT_FALSE(result.Replaced());
        EXPECT_EQ(result.failed, c.failed);
        EXPECT_EQ(result.step, c.step);
        EXPECT_FALSE(result.reason.isEmpty());
        EXPECT_EQ(FolderEntries(dir.path()), entries);
        EXPECT_EQ(testsupport::readFile(dir.file("a.dmo")), pages);
        EXPECT_EQ(testsupport::readFile(dir.file("b.ini")), layout);
    }
}

TEST(ReplaceFilesTogetherTest, EveryFileIsWrittenWithItsPermissionsAndALinkKeepsPointingAtIt) {
    TempDir dir;
    ASSERT_TRUE(testsupport::writeFile(dir.file("a.dmo"), "old pages"));
    QFile::setPermissions(dir.file("a.dmo"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(QDir().mkdir(dir.file("real")));
    ASSERT_TRUE(testsupport::writeFile(dir.file("real/b.ini"), "old layout"));
    ASSERT_TRUE(QFile::link(dir.file("real/b.ini"), dir.file("b.ini")));
    // What a save killed half-way left beside the files, and a file of another name.
    ASSERT_TRUE(testsupport::writeFile(dir.file("a.dmo.Ab12Cd"), "half"));
    ASSERT_TRUE(testsupport::writeFile(dir.file("real/b.ini.Zz9Yy8"), "half"));
    ASSERT_TRUE(testsupport::writeFile(dir.file("a.dmo.bak"), "mine"));

    const FilesReplaced result = ReplaceFilesTogether({{dir.file("a.dmo"), "new pages"},
                                                       {dir.file("b.ini"), "new layout"},
                                                       {dir.file("c.dmo"), "a new file"}});
    ASSERT_TRUE(result.Replaced()) << result.reason.toStdString();
    EXPECT_EQ(testsupport::readFile(dir.file("a.dmo")), "new pages");
    EXPECT_EQ(testsupport::readFile(dir.file("real/b.ini")), "new layout");
    EXPECT_TRUE(QFileInfo(dir.file("b.ini")).isSymLink());
    EXPECT_EQ(testsupport::readFile(dir.file("c.dmo")), "a new file");
    EXPECT_EQ(QFile::permissions(dir.file("a.dmo")) & 0x0777, 0x0640);
    EXPECT_EQ(QFile::permissions(dir.file("c.dmo")) & 0x0777, 0x0600);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList({"a.dmo", "a.dmo.bak", "b.ini", "c.dmo", "real"}));
    EXPECT_EQ(FolderEntries(dir.file("real")), QStringList({"b.ini"}));
}

}  // namespace
