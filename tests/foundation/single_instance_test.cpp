/*
 * Checks the one-instance guard between real processes and, for the naming rules, inside one
 * process. The process tests start a helper program through runProbe, read the one line it answers
 * ("first" or "second") and compare that with what the free functions report here. Those functions
 * work on a single guard per process, so the fixture gives it up after each test. The naming tests
 * build SingleApplicationInstance objects directly and look at name, lock path and creation
 * result.
 */
#include "foundation/single_application_instance.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace {

const QString kName = QStringLiteral("Global\\Tavro Veyra Demo Console Application ") +
                      QStringLiteral("{6c1f3a52-8e0b-4d7a-9b21-0f4e5d6c7a89}");

// Starts the probe; with hold it keeps the guard until its input closes.
QString runProbe(QProcess* process, bool hold) {
    process->start(QStringLiteral(TAVRO_INSTANCE_PROBE), {kName, hold ? QStringLiteral("hold") : QString()});
    // Both waits end after ten seconds, so a probe that does not start or stays silent gives a
    // text that matches neither answer, and the test fails instead of hanging.
    if (!process->waitForStarted(10000) || !process->waitForReadyRead(10000))
        return QStringLiteral("<no answer>");
    return QString::fromLatin1(process->readLine()).trimmed();
}

class SingleInstance : public ::testing::Test {
protected:
    // Runs also when an ASSERT leaves the test body early, so a guard still held cannot make the
    // next test come second.
    ~SingleInstance() override { ReleaseSingleApplicationInstance(); }
};

TEST_F(SingleInstance, SecondProcessLearnsAnotherHoldsTheGuardUntilItEnds) {
    QProcess holder;
    ASSERT_EQ(runProbe(&holder, true), QStringLiteral("first"));

    // This process comes second while the holder runs.
    ASSERT_TRUE(CreateSingleApplicationInstance(kName, true));
    EXPECT_FALSE(IsFirstApplicationInstance());
    // A process that has a guard is refused another, so this one is given up before the create at
    // the end of the test.
    ReleaseSingleApplicationInstance();
    QProcess other;
    EXPECT_EQ(runProbe(&other, false), QStringLiteral("second"));
    other.waitForFinished(10000);

    // Killed, not closed: the lock goes with the process.
    holder.kill();
    // kill only sends the signal; the lock is held until the process is really gone, so the next
    // probe must wait for that.
    holder.waitForFinished(10000);
    QProcess after;
    EXPECT_EQ(runProbe(&after, false), QStringLiteral("first"));
    after.waitForFinished(10000);
    ASSERT_TRUE(CreateSingleApplicationInstance(kName, true));
    EXPECT_TRUE(IsFirstApplicationInstance());
}

TEST_F(SingleInstance, ReleasedGuardLetsTheNextProcessBeFirst) {
    ASSERT_TRUE(CreateSingleApplicationInstance(kName, true));
    EXPECT_TRUE(IsFirstApplicationInstance());
    EXPECT_FALSE(CreateSingleApplicationInstance(QStringLiteral("another"), true));  // one guard per process
    QProcess probe;
    // The refused create above leaves the first guard in force, so the probe still comes second.
    EXPECT_EQ(runProbe(&probe, false), QStringLiteral("second"));
    probe.waitForFinished(10000);
    ReleaseSingleApplicationInstance();
    EXPECT_FALSE(IsFirstApplicationInstance());
    QProcess next;
    EXPECT_EQ(runProbe(&next, false), QStringLiteral("first"));
    next.waitForFinished(10000);
}

TEST_F(SingleInstance, NamesAndRefusals) {
    EXPECT_FALSE(IsFirstApplicationInstance());
    EXPECT_FALSE(CreateSingleApplicationInstance(QString(), true));
    EXPECT_FALSE(IsFirstApplicationInstance());

    SingleApplicationInstance prefixed(QStringLiteral("Demo"), true);
    EXPECT_EQ(prefixed.Name(), QStringLiteral("Global\\Demo"));
    SingleApplicationInstance kept(QStringLiteral("Global\\Demo2"), true);
    EXPECT_EQ(kept.Name(), QStringLiteral("Global\\Demo2"));
    SingleApplicationInstance local(QStringLiteral("Demo3"), false);
    EXPECT_EQ(local.Name(), QStringLiteral("Demo3"));
    // The prefix is matched with case, so "global\" is not recognised and the real prefix goes in
    // front of it.
    SingleApplicationInstance lowerCase(QStringLiteral("global\\Demo4"), true);
    EXPECT_EQ(lowerCase.Name(), QStringLiteral("Global\\global\\Demo4"));

    // The lock file sits in the runtime folder under one file name.
    const QFileInfo lock(prefixed.LockPath());
    EXPECT_EQ(lock.absolutePath(), QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).absoluteFilePath());
    EXPECT_EQ(lock.fileName(), QStringLiteral("Global_Demo.lock"));
    EXPECT_EQ(prefixed.CreationResult(), 0u);
    // prefixed is still alive and holds the lock, so a second object of that name is turned away
    // even within one process.
    SingleApplicationInstance again(QStringLiteral("Demo"), true);  // flock is per open file
    EXPECT_EQ(again.CreationResult(), kErrorAlreadyExists);
}

TEST_F(SingleInstance, LockFileIsNeverOpenedThroughASymbolicLink) {
    testsupport::TempDir dir;
    const QString target = dir.file("target");
    testsupport::writeFile(target, "keep");
    // "Global\Linked" here and "Linked" with the prefix switched on below lead to the same path,
    // so the guard meets the link.
    const QString lockPath = SingleInstanceLockPath(QStringLiteral("Global\\Linked"));
    ASSERT_TRUE(QFile::link(target, lockPath));
    SingleApplicationInstance guard(QStringLiteral("Linked"), true);
    EXPECT_NE(guard.CreationResult(), 0u);
    EXPECT_NE(guard.CreationResult(), kErrorAlreadyExists);  // counts as the first instance
    EXPECT_EQ(testsupport::readFile(target), "keep");
    // The link lies in the runtime folder and not in dir, so it is removed by hand; left behind,
    // it would make QFile::link fail on the next run.
    QFile::remove(lockPath);
}

}  // namespace
