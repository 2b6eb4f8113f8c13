// Windows open while the back-end changes the session, through the assembled
// program logged in with the simulator: a session the back-end ends while a
// dialog is open ends that dialog before the next login replaces every record,
// and a live update reaches the editing dialog on top.

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/login_dialog_link.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/system_dialogs_link.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/user_pref_password_dlg.h"
#include "pageobjects/channel_layout.h"
#include "pageobjects/ui/channel_object_view.h"
#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/keyboard_dlg.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resources_management.h"
#include "shell/ui/shortcut_dlg.h"
#include "shell/window_message.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/logged_in_program.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/program_login.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>

#include <functional>
#include <memory>

namespace {

using SessionEnd = testsupport::BackEndSessionEnd;

class OpenWindowsProgramTest : public LoggedInProgramTest {
protected:
    void SetUp() override {
        LoggedInProgramTest::SetUp();
        shell::ConfigPageRecorder file;
        file.tabPages.push_back({"Ops", 100, {{150, "5 10 20"}}});
        UseConfiguration(file);
        ASSERT_TRUE(LogIn());
        AllowLayout();
    }
    void TearDown() override {
        msgbox::ResetAnswerQueue();
        LoggedInProgramTest::TearDown();
    }
    void AllowLayout() {
        g_bAllowLayoutReconfig = 1;
        doc->SetConfigModified(false);
    }
    // Runs the menu command with action inside the modal dialog it opens.
    void RunCommand(int command, const std::function<void(QWidget*)>& action) {
        QAction* item = testsupport::FindMenuCommand(frame, command);
        ASSERT_NE(item, nullptr);
        for (QObject* menu : item->associatedObjects()) {
            if (auto* popup = qobject_cast<QMenu*>(menu))
                emit popup->aboutToShow();
        }
        ASSERT_TRUE(item->isEnabled());
        bool ran = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            ran = true;
            action(dialog);
        });
        item->trigger();
        EXPECT_TRUE(ran);
    }
    // Ends the session from inside the dialog's modal loop: the dialog (and any
    // dialog over it) is over before the next login runs.
    void EndSessionFrom(const SessionEnd& end, const QList<QWidget*>& open) {
        // The login the session end asks for is held back: it is not part of these tests.
        testsupport::StartLoginHeldBack catcher;
        frame->installEventFilter(&catcher);
        const Msg message = end.message();
        message.Dispatch();
        RunPosted();
        frame->removeEventFilter(&catcher);
        EXPECT_TRUE(catcher.asked) << end.name;
        for (QWidget* dialog : open) {
            EXPECT_FALSE(dialog->isVisible()) << end.name << ": " << dialog->metaObject()->className();
            // Left open it holds the old session's records: leave it without touching them.
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
        }
    }
};

// Each way the back-end ends the session, from inside the dialog's modal loop.
class SessionEndProgramTest : public OpenWindowsProgramTest, public testing::WithParamInterface<int> {
protected:
    SessionEnd End() const { return testsupport::BackEndSessionEnds()[static_cast<std::size_t>(GetParam())]; }
};

TEST_P(SessionEndProgramTest, EndsTheResourcesDialog) {
    ASSERT_GE(g_ConsoleNodeId, 0);
    const SessionEnd end = End();
    RunCommand(ID_RESOURCES, [&](QWidget* dialog) {
        ASSERT_EQ(g_pResourcesManagement, dialog);
        EndSessionFrom(end, {dialog});
    });
    EXPECT_EQ(g_pResourcesManagement, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(SessionEndProgramTest, EndsTheShortcutDialogAndItsKeyDialog) {
    ASSERT_GE(g_ConsoleNodeId, 0);
    const SessionEnd end = End();
    RunCommand(ID_SHORTCUTS, [&](QWidget* dialog) {
        ASSERT_EQ(g_pShortcutDlg, dialog);
        auto* shortcuts = static_cast<shell::SECShortcutDlgEx*>(dialog);
        auto* commands = shortcuts->control<QListWidget>(shell::SECShortcutDlgEx::IDC_COMMANDS);
        commands->setCurrentRow(0);
        bool keyDialog = false;
        testsupport::WhenModal([&](QWidget* assign) {
            keyDialog = qobject_cast<shell::SECAssignKeyDlgEx*>(assign) != nullptr;
            EndSessionFrom(end, {assign, dialog});
        });
        QTest::mouseClick(shortcuts->control(shell::SECShortcutDlgEx::IDC_ASSIGN), Qt::LeftButton);
        EXPECT_TRUE(keyDialog);
    });
    EXPECT_EQ(g_pShortcutDlg, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Tools > Enter RAC...: the dialog ends, and no answer of the back-end reaches it any more.
TEST_P(SessionEndProgramTest, EndsTheRacDialog) {
    ASSERT_GE(g_ConsoleNodeId, 0);
    const SessionEnd end = End();
    RunCommand(ID_ENTER_RAC, [&](QWidget* dialog) {
        ASSERT_EQ(g_pEnterRACDlg, dialog);
        EndSessionFrom(end, {dialog});
        EXPECT_EQ(g_pEnterRACDlg, nullptr);
    });
    EXPECT_EQ(g_pEnterRACDlg, nullptr);
    EXPECT_EQ(tavro::InstalledLink<console::EnterRacDlgLink>(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Allow Layout Reconfiguration asks an operator for the supervisor password: the
// dialog and the on-screen keyboard it opened end, and nothing is granted. The
// keyboard is hidden at once and goes once the dialog's loop has returned.
TEST_P(SessionEndProgramTest, EndsTheSupervisorPasswordDialogAndItsKeyboard) {
    ASSERT_GE(g_ConsoleNodeId, 0);
    ASSERT_NE(g_UserLevel, 1);
    const SessionEnd end = End();
    g_bAllowLayoutReconfig = 0;
    QPointer<QWidget> keyboard;
    RunCommand(ID_ALLOW_LAYOUT_RECONFIG, [&](QWidget* dialog) {
        ASSERT_EQ(g_pUserPrefPasswordDlg, dialog);
        auto* password = static_cast<dialogs::UserPrefPasswordDlg*>(dialog);
        QTest::mouseClick(password->control(dialogs::UserPrefPasswordDlg::IDC_KEYBOARD), Qt::LeftButton);
        keyboard = g_pKeyboardDlg;
        ASSERT_FALSE(keyboard.isNull());
        EXPECT_TRUE(keyboard->isVisible());
        EndSessionFrom(end, {dialog});
        EXPECT_TRUE(keyboard.isNull() || !keyboard->isVisible());
        EXPECT_EQ(g_pKeyboardDlg, nullptr);
        EXPECT_EQ(g_pUserPrefPasswordDlg, nullptr);
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(keyboard.isNull());
    EXPECT_EQ(g_pUserPrefPasswordDlg, nullptr);
    EXPECT_EQ(tavro::InstalledLink<console::SupervisorAccessLink>(), nullptr);
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BackEnd, SessionEndProgramTest, testing::Range(0, 3));

// A live update of what the open dialog edits reaches it through the dispatcher:
// its notice asks, and the answer ends the dialog. No editing dialog open: nothing asks.
TEST_F(OpenWindowsProgramTest, ALiveUpdateReachesTheEditingDialogOnTop) {
    const struct {
        const char* name;
        int command;
        QByteArray update;
        int answer;
    } cases[] = {
        {"an intercom added, in the Resources dialog", ID_RESOURCES, testsupport::PayloadBytes({4, 2, 1}),
         IDNO},
        {"a channel changed, in the channel configuration sheet", ID_CHANNELS_CONFIGURATION,
         testsupport::PayloadBytes({11, 5, 1}), IDYES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunCommand(c.command, [&](QWidget* dialog) {
            msgbox::ResetAnswerQueue();
            msgbox::QueueAnswer(c.answer);
            Msg(COPPC_LIVE_UPDATE, c.update).Dispatch();
            RunPosted();
            ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
            EXPECT_EQ(msgbox::AskedBoxes()[0].caption, QStringLiteral("Live Update Message Received"));
            EXPECT_FALSE(dialog->isVisible());
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
        });
        EXPECT_EQ(FindTopmostDialog(), nullptr);
    }
    msgbox::ResetAnswerQueue();
    Msg(COPPC_LIVE_UPDATE, testsupport::PayloadBytes({11, 5, 1})).Dispatch();
    RunPosted();
    EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
}

// The back-end resets a channel while the forced end of the session asks to
// save: its features popup closes and does not open again.
TEST_F(OpenWindowsProgramTest, APopupClosedWhileTheSessionEndsIsNotReopened) {
    auto* view = ViewOn<ChannelObjectView>(0, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Channel() && view->Channel()->IsOperational());
    windowinput::Click(view, view->LayoutRects()[CHAN_POS_ROW2_1].toQRect().center());
    const QPointer<QWidget> popup = view->FeaturesPopup();
    ASSERT_NE(popup, nullptr);
    doc->SetConfigModified(true);
    bool asked = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* logout = qobject_cast<LogoutDialog*>(dialog);
        asked = logout != nullptr;
        if (!logout)
            return;
        Msg(COPPC_CHANNEL, testsupport::PayloadBytes({CHAN_STAT_RESET, 5})).Dispatch();
        RunPosted();
        EXPECT_TRUE(popup.isNull() || !popup->isVisible());
        EXPECT_EQ(view->FeaturesPopup(), nullptr);
        clock->advance(LogoutDialog::kPromptDelayMs);
        QTest::mouseClick(logout->control(LogoutDialog::IDC_SAVE_NO), Qt::LeftButton);
    });
    testsupport::StartLoginHeldBack catcher;
    frame->installEventFilter(&catcher);
    Msg(COPPC_LIVE_UPDATE, testsupport::PayloadBytes({3, g_ConsoleNodeId, 1})).Dispatch();
    RunPosted();
    frame->removeEventFilter(&catcher);
    EXPECT_TRUE(asked);
}

}  // namespace
