/*
 * Checks how a configuration file is moved aside under a numbered backup name. ConfigBackupName
 * builds the candidate for one number, and BackupConfigFile renames the file to the first
 * candidate that is free. The rename test works on real files in a temporary directory, each step
 * building on the files left by the one before.
 */
#include "shell/config_backup.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using testsupport::TempDir;

namespace {

// Only the last extension is replaced, so a.dmo.old with number 1 becomes a.dmo001.bak. The
// leading dot of .hidden does not start an extension, so that name is kept whole.
TEST(ConfigBackupTest, BackupNameDropsTheRealExtension) {
    const struct {
        const char* path;
        int n;
        const char* name;
    } cases[] = {
        {"/c/console.cfg", 0, "/c/console000.bak"},  {"/c/DEFAULT.CFG", 12, "/c/DEFAULT012.bak"},
        {"/c/night.config", 254, "/c/night254.bak"}, {"/c/a.dmo.old", 1, "/c/a.dmo001.bak"},
        {"/c/plain", 0, "/c/plain000.bak"},          {"/c/.hidden", 0, "/c/.hidden000.bak"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::ConfigBackupName(c.path, c.n), QString(c.name)) << c.path;
}

TEST(ConfigBackupTest, RenamesToTheFirstFreeNumberOrReportsWhenAllAreTaken) {
    TempDir dir;
    const QString path = dir.file("console.cfg");
    // ASSERT_TRUE needs a function returning void and leaves only the lambda, so a failed open
    // marks the test failed but does not end it.
    auto touch = [](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(path);
    touch(dir.file("console000.bak"));
    shell::ConfigBackupResult result = shell::BackupConfigFile(path);
    EXPECT_TRUE(result.renamed);
    EXPECT_EQ(result.backupPath, dir.file("console001.bak"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(result.message.startsWith(path));
    EXPECT_TRUE(result.message.endsWith(dir.file("console001.bak")));

    // The first backup renamed the file away, so it has to exist again before the second try.
    touch(path);
    // With 000 and 001 already there, this fills the numbers up to 254, the last one tried.
    for (int n = 2; n <= 254; ++n)
        touch(shell::ConfigBackupName(path, n));
    result = shell::BackupConfigFile(path);
    EXPECT_FALSE(result.renamed);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(result.message.endsWith("All the backup file names are already existing."));

    EXPECT_TRUE(shell::BackupConfigFile(QString()).message.isEmpty());
}

TEST(ConfigBackupTest, DefaultFileNamesIgnoreCase) {
    EXPECT_TRUE(shell::IsDefaultConfigFile("/x/DEFAULT.CFG"));
    EXPECT_TRUE(shell::IsDefaultConfigFile("/x/Default.dmo"));
    EXPECT_FALSE(shell::IsDefaultConfigFile("/x/mydefault.dmo"));
    EXPECT_FALSE(shell::IsDefaultConfigFile("/x/default.dmo.bak"));
}

}  // namespace
