#include "shell/startup_work.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <memory>

namespace {

class StartupWorkTest : public ::testing::Test {
protected:
    void SetUp() override { shell::ResetStartupWork(); }
    void TearDown() override { shell::ResetStartupWork(); }
    // Queues a piece that notes its name when it runs.
    void Defer(const QString& name, QObject* owner = nullptr) {
        shell::DeferStartupWork(owner, [this, name] { ran << name; });
    }
    QStringList ran;
};

TEST_F(StartupWorkTest, WithoutTheHoldWorkRunsWhenAskedFor) {
    Defer("frame");
    EXPECT_EQ(ran, QStringList{"frame"});
    EXPECT_FALSE(shell::StartupWorkPending());
}

TEST_F(StartupWorkTest, HeldWorkRunsInItsOrderOnePiecePerTurnOnceTheLoginWindowIsShown) {
    shell::HoldStartupWork();
    Defer("activity log");
    Defer("dialogs");
    Defer("patches");
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ran.isEmpty());  // nothing runs before the login window asks
    EXPECT_TRUE(shell::StartupWorkPending());

    shell::RunStartupWorkWhenIdle();
    shell::RunStartupWorkWhenIdle();  // a second paint posts no second turn
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    EXPECT_EQ(ran, QStringList{"activity log"});
    // Work asked for while the queue runs goes behind it.
    Defer("docks");
    while (shell::StartupWorkPending())
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    EXPECT_EQ(ran, (QStringList{"activity log", "dialogs", "patches", "docks"}));
    // The queue ran dry: the hold is over.
    Defer("later");
    EXPECT_EQ(ran.last(), "later");
}

TEST_F(StartupWorkTest, CompletingRunsTheRestAtOnceAndWorkItAsksForGoesLast) {
    shell::HoldStartupWork();
    shell::DeferStartupWork(nullptr, [this] {
        ran << "dialogs";
        Defer("page history");
    });
    Defer("patches");
    shell::RunStartupWorkWhenIdle();
    shell::CompleteStartupWork();  // the OK comes before the posted turn
    EXPECT_EQ(ran, (QStringList{"dialogs", "patches", "page history"}));
    EXPECT_FALSE(shell::StartupWorkPending());
    // The turn posted before finds nothing to do.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ran.size(), 3);
    Defer("after");
    EXPECT_EQ(ran.last(), "after");
}

TEST_F(StartupWorkTest, WorkOfAnOwnerThatIsGoneOrDroppedNeverRuns) {
    auto gone = std::make_unique<QObject>();
    QObject dropped;
    QObject kept;
    shell::HoldStartupWork();
    Defer("gone", gone.get());
    Defer("dropped", &dropped);
    Defer("kept", &kept);
    Defer("no owner");
    gone.reset();
    shell::DropStartupWork(&dropped);
    shell::CompleteStartupWork();
    EXPECT_EQ(ran, (QStringList{"kept", "no owner"}));
}

TEST_F(StartupWorkTest, AResetDropsTheQueueAndTheTurnPostedBeforeIt) {
    shell::HoldStartupWork();
    Defer("dialogs");
    shell::RunStartupWorkWhenIdle();
    shell::ResetStartupWork();
    shell::HoldStartupWork();
    Defer("patches");
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(shell::StartupWorkPending());
}

}  // namespace
