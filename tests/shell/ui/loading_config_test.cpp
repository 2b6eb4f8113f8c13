#include "shell/ui/loading_config.h"

#include "modal_driver.h"
#include "shell/ui/open_dialogs.h"
#include "shell_ui_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>

#include <atomic>
#include <functional>
#include <semaphore>

using shell::LoadingConfig;

namespace {

class LoadingConfigTest : public ShellUiTest {};

TEST_F(LoadingConfigTest, EndsWithOneWhenTheJobIsDone) {
    std::atomic_int runs{0};
    LoadingConfig dialog(
        0, [&] { ++runs; }, nullptr);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(g_pLoadingConfig, nullptr);
}

TEST_F(LoadingConfigTest, ARefusedQueueEndsAtOnceAndTheJobNeverRuns) {
    bool ran = false;
    LoadingConfig dialog(
        0, [&] { ran = true; }, nullptr, [](std::function<void()>) { return false; });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_FALSE(ran);
}

// The operator cannot dismiss it: Escape and the close button leave it up while
// the job runs, and it ends with 1 when the job is done.
TEST_F(LoadingConfigTest, EscapeAndTheCloseButtonDoNotEndIt) {
    std::binary_semaphore release(0);
    LoadingConfig dialog(
        0, [&] { release.acquire(); }, nullptr);
    bool stayed = false;
    testsupport::WhenModal([&](QWidget* d) {
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        stayed = d->isVisible();
        release.release();
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(stayed);
}

// Closed from outside while the job still runs: the job's end delivers nothing,
// even after the dialog is gone.
TEST_F(LoadingConfigTest, AJobEndingAfterTheDialogClosedPostsNothing) {
    std::binary_semaphore release(0);
    std::atomic_bool finished{false};
    int result = 0;
    {
        LoadingConfig dialog(
            0,
            [&] {
                release.acquire();
                finished = true;
            },
            nullptr);
        testsupport::WhenModal([&](QWidget* d) {
            EXPECT_EQ(d, g_pLoadingConfig);
            static_cast<QDialog*>(d)->done(2);  // as the session end closes it
        });
        result = dialog.DoModal();
    }
    EXPECT_EQ(result, 2);
    release.release();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(finished.load());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace
