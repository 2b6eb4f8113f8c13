/*
 * Clicks and key presses are sent to a real logout dialog while it runs modally, and the tests
 * check what it shows, what it returns and what it asked of the document. Each test hands run() a
 * lambda. run() builds the dialog, schedules the lambda for when the modal loop is up, and returns
 * the result of DoModal(). The recording document and the global configuration name are the shared
 * inputs, so a test sets them before calling run(). Result 1 means the user logs out; 2 covers No,
 * Escape and the way reset mode ends.
 */
#include "shell/ui/logout_dialog.h"

#include "foundation/foundation_globals.h"
#include "modal_driver.h"
#include "shell/ui/open_dialogs.h"
#include "shell_ui_fixture.h"
#include "tests/support/shell_fakes.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

class LogoutDialogTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        // The dialog quotes this name on the first line of its save text, so the expected strings
        // below depend on it.
        g_csConfigFileName = "north.dmo";
    }
    void TearDown() override {
        // The name is a global and would otherwise carry over into the next test.
        g_csConfigFileName.clear();
        ShellUiTest::TearDown();
    }
    // Sends real mouse events, so a disabled button ignores the click just as it would for a user.
    static void click(LogoutDialog* dlg, int id) { QTest::mouseClick(dlg->control(id), Qt::LeftButton); }
    static QString saveText(LogoutDialog* dlg) {
        return static_cast<QLabel*>(dlg->control(LogoutDialog::IDC_SAVE_TEXT))->text();
    }
    // Runs a dialog of this mode, with action applied to it while it runs.
    int run(int mode, std::function<void(LogoutDialog*)> action) {
        LogoutDialog dlg(nullptr, mode);
        // Must be scheduled before DoModal(), which blocks until the dialog closes. The action has
        // to close the dialog, unless the dialog closes itself, or the test hangs.
        testsupport::WhenModal([&](QWidget*) {
            EXPECT_EQ(g_pLogoutDialog, &dlg);
            action(&dlg);
        });
        const int result = dlg.DoModal();
        EXPECT_EQ(g_pLogoutDialog, nullptr);
        return result;
    }
    // Counts logouts and Save As calls. The dialog gets no pointer to it from run(), yet its
    // requests arrive here.
    testsupport::RecordingDocument doc;
};

TEST_F(LogoutDialogTest, UnmodifiedYesLogsOutAndNoStays) {
    EXPECT_EQ(run(LogoutDialog::kLogoutMode,
                  [&](LogoutDialog* dlg) {
                      EXPECT_TRUE(dlg->control(LogoutDialog::IDC_YES)->isEnabled());
                      EXPECT_FALSE(dlg->control(LogoutDialog::IDC_SAVE_TEXT)->isVisible());
                      // Cut at the left edge of the save frame.
                      EXPECT_EQ(dlg->width(), dlg->control(LogoutDialog::IDC_SAVE_FRAME)->x());
                      click(dlg, LogoutDialog::IDC_YES);
                  }),
              1);
    EXPECT_EQ(doc.logouts, 1);
    // No and Escape both give 2 and leave the logout count at the 1 from the first run.
    EXPECT_EQ(run(LogoutDialog::kLogoutMode, [](LogoutDialog* dlg) { click(dlg, LogoutDialog::IDC_NO); }), 2);
    EXPECT_EQ(
        run(LogoutDialog::kLogoutMode, [](LogoutDialog* dlg) { testsupport::PressKey(dlg, Qt::Key_Escape); }),
        2);
    EXPECT_EQ(doc.logouts, 1);
}

TEST_F(LogoutDialogTest, ModifiedYesWaitsForTheSaveAnswer) {
    doc.modified = true;
    EXPECT_EQ(run(LogoutDialog::kLogoutMode,
                  [&](LogoutDialog* dlg) {
                      EXPECT_FALSE(dlg->control(LogoutDialog::IDC_YES)->isEnabled());
                      EXPECT_EQ(saveText(dlg),
                                QString("\"north.dmo\"\nSave changes to this configuration file?"));
                      click(dlg, LogoutDialog::IDC_YES);  // disabled: nothing happens
                      EXPECT_TRUE(dlg->isVisible());
                      // Answering No to the save question is enough to release Yes. Both save
                      // buttons then lock, so the answer cannot be changed.
                      click(dlg, LogoutDialog::IDC_SAVE_NO);
                      EXPECT_EQ(saveText(dlg), QString("\"north.dmo\"\nConfiguration file not saved."));
                      EXPECT_FALSE(dlg->control(LogoutDialog::IDC_SAVE_YES)->isEnabled());
                      EXPECT_FALSE(dlg->control(LogoutDialog::IDC_SAVE_NO)->isEnabled());
                      click(dlg, LogoutDialog::IDC_YES);
                  }),
              1);
    EXPECT_EQ(doc.saveAsCalls, 0);
    EXPECT_EQ(doc.logouts, 1);
}

TEST_F(LogoutDialogTest, CancelledSaveKeepsTheQuestionOpen) {
    doc.modified = true;
    doc.saveSucceeds = false;
    EXPECT_EQ(run(LogoutDialog::kLogoutMode,
                  [&](LogoutDialog* dlg) {
                      click(dlg, LogoutDialog::IDC_SAVE_YES);
                      EXPECT_EQ(doc.saveAsCalls, 1);
                      EXPECT_FALSE(dlg->answered());
                      EXPECT_FALSE(dlg->control(LogoutDialog::IDC_YES)->isEnabled());
                      EXPECT_TRUE(dlg->control(LogoutDialog::IDC_SAVE_YES)->isEnabled());
                      // Changed while the same dialog is still open, so the second click shows
                      // that a cancelled save can be retried.
                      doc.saveSucceeds = true;
                      click(dlg, LogoutDialog::IDC_SAVE_YES);
                      EXPECT_EQ(saveText(dlg), QString("\"north.dmo\"\nConfiguration file saved."));
                      EXPECT_TRUE(dlg->control(LogoutDialog::IDC_YES)->isEnabled());
                      // Leaving with No after a successful save still returns 2 and logs nobody
                      // out.
                      click(dlg, LogoutDialog::IDC_NO);
                  }),
              2);
    EXPECT_EQ(doc.logouts, 0);
}

TEST_F(LogoutDialogTest, EmptyConfigurationTexts) {
    doc.modified = true;
    // With this name the wording changes from "this configuration file" to "a configuration file",
    // and the refusal reads "No configuration file saved."
    g_csConfigFileName = "empty configuration (not a file)";
    run(LogoutDialog::kLogoutMode, [&](LogoutDialog* dlg) {
        EXPECT_EQ(saveText(dlg),
                  QString("\"empty configuration (not a file)\"\nSave changes to a configuration file?"));
        click(dlg, LogoutDialog::IDC_SAVE_NO);
        EXPECT_EQ(saveText(dlg),
                  QString("\"empty configuration (not a file)\"\nNo configuration file saved."));
        click(dlg, LogoutDialog::IDC_NO);
    });
}

TEST_F(LogoutDialogTest, ResetModeClosesItselfOnEitherSaveAnswer) {
    for (int answer : {LogoutDialog::IDC_SAVE_YES, LogoutDialog::IDC_SAVE_NO}) {
        // Set in every round, so the second answer also meets a modified document whatever the
        // first one left behind.
        doc.modified = true;
        EXPECT_EQ(run(LogoutDialog::kResetMode,
                      [&](LogoutDialog* dlg) {
                          EXPECT_EQ(dlg->windowTitle(), QString("Tavro Veyra Reset"));
                          EXPECT_EQ(
                              static_cast<QLabel*>(dlg->control(LogoutDialog::IDC_QUESTION_TEXT))->text(),
                              QString("Tavro Veyra console is about to reset."));
                          // With Yes and No hidden, the save answer itself has to end the dialog.
                          EXPECT_FALSE(dlg->control(LogoutDialog::IDC_YES)->isVisible());
                          EXPECT_FALSE(dlg->control(LogoutDialog::IDC_NO)->isVisible());
                          click(dlg, answer);
                      }),
                  2)
            << answer;
    }
    EXPECT_EQ(doc.logouts, 0);
}

TEST_F(LogoutDialogTest, ResetModeWithoutChangesClosesAfterTheFirstPaint) {
    EXPECT_EQ(run(LogoutDialog::kResetMode,
                  [&](LogoutDialog* dlg) {
                      // A paint only reaches a window that has been exposed.
                      ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
                      // Paints at once, so the closing delay is already running when the clock is
                      // moved.
                      dlg->repaint();
                      EXPECT_TRUE(dlg->isVisible());
                      // Checks both sides of the limit: still open one millisecond before
                      // kPromptDelayMs, closed when it is reached.
                      clock->advance(LogoutDialog::kPromptDelayMs - 1);
                      EXPECT_TRUE(dlg->isVisible());
                      clock->advance(1);
                      if (dlg->isVisible()) {  // fail instead of waiting forever
                          ADD_FAILURE() << "the dialog stayed open";
                          // Ends the modal loop by hand; -1 also differs from the expected 2.
                          dlg->done(-1);
                      }
                  }),
              2);
    EXPECT_EQ(clock->activeCount(), 0);
}

}  // namespace
