// Hivepen's failures: each has its exit code and leaves the store as it was.
#include "tests/hivepen/hivepen_fixture.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using hivepentest::HivepenTest;
using platform::RegistryStore;
using platform::RegStatus;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

constexpr auto kOpen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr auto kReadOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                           QFile::ReadOther | QFile::ExeOther;

}  // namespace

TEST_F(HivepenTest, BadArgumentsTouchNothing) {
    const struct {
        const char* what;
        QList<QByteArray> args;
        int code;
    } cases[] = {
        {"no argument", {}, 87},
        {"key only", {"K"}, 87},
        {"write without data", {"K", "w"}, 87},
        {"write spelt out, without data", {"K", "write"}, 87},
        {"key not UTF-8", {"K\xff", "d"}, 87},
        {"key cut in a character", {"K\xc3", "w", "v"}, 87},
        {"mode not UTF-8", {"K", "w\x80", "v"}, 87},
        {"mode an overlong slash", {"K", "\xc0\xaf"}, 87},
        {"data a surrogate", {"K", "w", "\xed\xa0\x80"}, 87},
        {"name to write not UTF-8", {"K", "w", "v", "N\xfe"}, 87},
        {"name to delete cut short", {"K", "d", "\xe2\x82"}, 87},
        {"empty key", {"", "w", "v"}, 161},
        {"leading backslash", {"\\K", "w", "v"}, 161},
        {"trailing backslash", {"K\\", "d"}, 161},
        {"empty component", {"A\\\\B", "w", "v"}, 161},
        {"backslash alone", {"\\", "delete", "v"}, 161},
    };
    RegistryStore setUp(store());
    ASSERT_EQ(setUp.writeString("K", {}, "v"), RegStatus::Ok);
    ASSERT_EQ(setUp.writeString("K", "N", "w"), RegStatus::Ok);
    const QByteArray before = storeBytes();
    const QString missing = m_dir.file("none/registry");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hivepen(c.args), c.code);
        EXPECT_EQ(storeBytes(), before);
        EXPECT_EQ(listing(m_dir.file("etc")), QStringList{"registry"});
        // Without a store, not even its folder is made.
        EXPECT_EQ(check(hivepentest::runHivepen(c.args, missing)), c.code);
        EXPECT_FALSE(QFileInfo::exists(m_dir.file("none")));
    }
}

TEST_F(HivepenTest, DamagedStoreIsLeftForAPerson) {
    const QByteArray damaged = "TavroRegistry 1\nkey \"K\"\nstr \"\" \"v\"\n";  // cut before "end"
    ASSERT_TRUE(QDir().mkpath(m_dir.file("etc")));
    ASSERT_TRUE(writeFile(store(), damaged));
    const QList<QList<QByteArray>> commands{{"K", "w", "new"}, {"K", "d"}, {"Other", "d", "x"}};
    for (const QList<QByteArray>& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(hivepen(args), 13);
        EXPECT_EQ(storeBytes(), damaged);
        EXPECT_EQ(listing(m_dir.file("etc")), QStringList{"registry"});
    }
}

// Permission bits do not stop root: as root, hivepen runs as user nobody.
TEST_F(HivepenTest, NoPermissionIsAccessDenied) {
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), kOpen));
    QString program = hivepentest::hivepenPath();
    if (hivepentest::runningAsRoot()) {
        program = hivepentest::copyHivepenTo(m_dir.path());
        ASSERT_FALSE(program.isEmpty());
    }
    auto run = [&](const QList<QByteArray>& args, const QString& registry) {
        return check(hivepentest::runningAsRoot() ? hivepentest::runHivepenAsNobody(program, args, registry)
                                                  : hivepentest::runHivepen(args, registry));
    };
    // Each store: key K with one value, in a folder of its own.
    auto makeStore = [&](const char* folder) {
        const QString path = m_dir.file(QString::fromLatin1(folder) + "/registry");
        EXPECT_EQ(RegistryStore(path).writeString("K", {}, "v"), RegStatus::Ok);
        return path;
    };
    const QString inLockedFolder = makeStore("locked");
    ASSERT_TRUE(QFile::setPermissions(m_dir.file("locked"), kReadOnly));
    const QString readOnlyFile = makeStore("open");
    ASSERT_TRUE(QFile::setPermissions(m_dir.file("open"), kOpen | QFile::WriteGroup | QFile::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(readOnlyFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    const struct {
        const char* what;
        QString registry;
        QList<QByteArray> args;
    } cases[] = {
        {"write in a folder without write permission", inLockedFolder, {"K", "w", "new"}},
        {"delete in a folder without write permission", inLockedFolder, {"K", "d"}},
        {"new key in a folder without write permission", inLockedFolder, {"New", "d", "x"}},
        {"folder that cannot be made", m_dir.file("locked/sub/registry"), {"K", "w", "new"}},
        {"store file without write permission", readOnlyFile, {"K", "w", "new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = QFileInfo(c.registry).path();
        const QStringList files = listing(folder);
        const QByteArray bytes = readFile(c.registry);
        EXPECT_EQ(run(c.args, c.registry), 5);
        EXPECT_EQ(readFile(c.registry), bytes);
        EXPECT_EQ(listing(folder), files);
    }
    EXPECT_FALSE(QFileInfo::exists(m_dir.file("locked/sub")));
    QFile::setPermissions(m_dir.file("locked"), kOpen);
}

TEST_F(HivepenTest, LockHeldLongerThanTheWaitIsBusy) {
    ASSERT_EQ(RegistryStore(store()).writeString("K", {}, "before"), RegStatus::Ok);
    const QByteArray before = storeBytes();
    const QByteArray lockPath = QFile::encodeName(store() + ".lock");
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(hivepen({"K", "w", "after"}), 170);
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(listing(m_dir.file("etc")), (QStringList{"registry", "registry.lock"}));

    // A lock file left by a writer that is gone does not block the next one.
    ::close(fd);
    EXPECT_EQ(hivepen({"K", "w", "after"}), 0);
    EXPECT_EQ(storeBytes(), "TavroRegistry 1\nkey \"K\"\nstr \"\" \"after\"\nend\n");
    EXPECT_EQ(listing(m_dir.file("etc")), QStringList{"registry"});
}

// A full disk needs a small file system of its own: a tmpfs mounted in a mount
// namespace of the test's own (as root, or in a user namespace otherwise).
TEST_F(HivepenTest, FullDiskIsReportedAndTheStoreKept) {
    ASSERT_EQ(RegistryStore(m_dir.file("before")).writeString("K", {}, "before"), RegStatus::Ok);
    ASSERT_TRUE(QDir().mkpath(m_dir.file("mnt")));
    const char* script =
        "mount -t tmpfs -o size=16k tavro \"$1\" || exit\n"
        "touch \"$2/mounted\"\n"
        "cp \"$2/before\" \"$1/registry\"\n"
        "head -c 1048576 /dev/zero > \"$1/fill\" 2>/dev/null\n"
        "\"$3\" K w \"a value that needs one more block\" > \"$2/output\" 2>&1\n"
        "code=$?\n"
        "cp \"$1/registry\" \"$2/after\"\n"
        "ls -A \"$1\" > \"$2/listing\"\n"
        "exit $code\n";
    // As root a mount namespace is enough; other users need a user namespace too.
    QList<QByteArray> argv{"unshare", "--mount"};
    if (!hivepentest::runningAsRoot())
        argv += QList<QByteArray>{"--user", "--map-root-user"};
    argv += QList<QByteArray>{"sh",
                              "-c",
                              script,
                              "sh",
                              QFile::encodeName(m_dir.file("mnt")),
                              QFile::encodeName(m_dir.path()),
                              QFile::encodeName(hivepentest::hivepenPath())};
    const hivepentest::HivepenRun run = hivepentest::runCommand(argv, m_dir.file("mnt/registry"));
    if (!QFileInfo::exists(m_dir.file("mounted")))
        GTEST_SKIP() << "cannot mount a small file system here: " << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 112);
    EXPECT_EQ(readFile(m_dir.file("output")), QByteArray());
    EXPECT_EQ(readFile(m_dir.file("after")), readFile(m_dir.file("before")));
    EXPECT_EQ(readFile(m_dir.file("listing")), "fill\nregistry\n");
}

// The readers take stores of up to 16 MiB: no write may leave a larger one, and
// a store that an older writer left larger can still be repaired by deleting.
TEST_F(HivepenTest, StoreNeverGrowsPastWhatItsReadersTake) {
    constexpr qsizetype kLimit = 16 * 1024 * 1024;
    // A store of one key "K" with the value "Big", of the given total size.
    auto storeOfSize = [](qsizetype size) {
        const QByteArray head = "TavroRegistry 1\nkey \"K\"\nstr \"Big\" \"";
        const QByteArray tail = "\"\nend\n";
        return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
    };
    ASSERT_TRUE(QDir().mkpath(m_dir.file("etc")));
    const QByteArray nearLimit = storeOfSize(kLimit - 1000);
    ASSERT_TRUE(writeFile(store(), nearLimit));
    EXPECT_EQ(hivepen({"K", "w", QByteArray(2000, 'v'), "More"}), 29);
    EXPECT_EQ(storeBytes(), nearLimit);
    EXPECT_EQ(listing(m_dir.file("etc")), QStringList{"registry"});

    // Left beyond the limit: unreadable, growing refused, deleting repairs it.
    const QByteArray overLimit = storeOfSize(kLimit + 1000);
    ASSERT_TRUE(writeFile(store(), overLimit));
    QString read;
    EXPECT_EQ(RegistryStore(store()).readString("K", "Big", &read), RegStatus::Damaged);
    EXPECT_EQ(hivepen({"K", "w", "more"}), 29);
    EXPECT_EQ(storeBytes(), overLimit);
    EXPECT_EQ(hivepen({"K", "d", "Big"}), 0);
    EXPECT_EQ(storeBytes(), "TavroRegistry 1\nkey \"K\"\nend\n");
}

// Root may write any file; a store its owner made read-only stays so for root too.
TEST_F(HivepenTest, StoreWithoutItsOwnersWritePermissionIsAccessDenied) {
    ASSERT_EQ(RegistryStore(store()).writeString("K", {}, "v"), RegStatus::Ok);
    const QByteArray before = storeBytes();
    ASSERT_TRUE(QFile::setPermissions(store(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(hivepen({"K", "w", "new"}), 5);
    EXPECT_EQ(hivepen({"K", "d"}), 5);
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(listing(m_dir.file("etc")), QStringList{"registry"});
}
