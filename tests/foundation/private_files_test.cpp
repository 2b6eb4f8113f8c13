// The files the console creates are its owner's only, whatever the umask: the
// one-step replacement (settings, workspace, login, shortcut, XML files) and
// the text file class (the daily activity-log and page-history files and the
// console log). A file that exists keeps its permissions.

#include "foundation/atomic_file.h"
#include "foundation/stdiofileex.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <sys/stat.h>

#include <functional>

namespace {

using testsupport::TempDir;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kShared = kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The mode bits of the file as the system keeps them.
unsigned ModeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override { m_umask = ::umask(022); }
    void TearDown() override { ::umask(m_umask); }
    TempDir dir;

private:
    mode_t m_umask = 0;
};

TEST_F(PrivateFilesTest, NewFilesAreTheOwnersOnlyAndExistingOnesKeepTheirMode) {
    const struct {
        const char* name;
        std::function<bool(const QString&)> write;
    } writers[] = {
        {"atomic replacement", [](const QString& path) { return replaceFileAtomically(path, "text\n"); }},
        {"text file",
         [](const QString& path) {
             CStdioFileEx file;
             if (!file.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeReadWrite |
                                      CStdioFileEx::modeNoTruncate | CStdioFileEx::modeWriteUnicode))
                 return false;
             file.SeekToEnd();
             file.WriteString(QStringLiteral("line\n"));
             return true;
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QString created = dir.file(QStringLiteral("new-") + QString::fromLatin1(writer.name));
        ASSERT_TRUE(writer.write(created));
        EXPECT_EQ(ModeOf(created), 0600u);

        const QString existing = dir.file(QStringLiteral("old-") + QString::fromLatin1(writer.name));
        ASSERT_TRUE(testsupport::writeFile(existing, "old\n"));
        ASSERT_TRUE(QFile::setPermissions(existing, kShared));
        ASSERT_TRUE(writer.write(existing));
        EXPECT_EQ(ModeOf(existing), 0644u);
    }
    // Permissions given are the file's, new or not.
    const QString secret = dir.file(QStringLiteral("secret"));
    ASSERT_TRUE(replaceFileAtomically(secret, "x", kOwnerOnly | QFileDevice::ReadGroup));
    EXPECT_EQ(ModeOf(secret), 0640u);
}

}  // namespace
