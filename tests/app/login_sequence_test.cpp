// The whole login, offscreen, with the program assembled as main() assembles it:
// the frame runs the login dialog, the operator types a demo account's name and
// password, the simulator answers, and the console comes up with the empty
// configuration.
#include "app/wiring.h"
#include "console/console_state.h"
#include "console/link_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/hash_string.h"
#include "foundation/link.h"
#include "foundation/password_digest.h"
#include "foundation/user_config_login_manager.h"
#include "shell/config_file.h"
#include "shell/config_page_recorder.h"
#include "shell/message_box_style.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/splash_wnd.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "simulator/simulator_globals.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/program_session_fixture.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <cstddef>
#include <utility>
#include <vector>

using shell::CMainFrame;

namespace {

const char kSequenceUser[] = "BRISKHOLLOWS";
const char kSequencePassword[] = "amber-lattice-42";

class LoginSequenceTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        MakeProgram(kSequenceUser, kSequencePassword, false);
        if (HasFatalFailure())
            return;
    }

    // Picks the list's first entry, the empty configuration, with a double click.
    static void PickEmptyConfiguration(QWidget* dialog) {
        auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
        QTreeWidgetItem* item = list->topLevelItem(0);
        testsupport::DoubleClickItem(list, item);
    }
    void RunPosted() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // The login as the program starts it, with the demo account and the empty configuration.
    void LogInToEmptyConfiguration() {
        testsupport::WhenModal([&](QWidget* dialog) {
            TypeAndLogin(dialog, kSequenceUser, kSequencePassword);
            PickEmptyConfiguration(dialog);
        });
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
    }
    QByteArray ExpectedRequest() const {
        QByteArray request = QByteArray(kSequenceUser);
        request += ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kSequencePassword));
        request += '\0';
        return request;
    }
};

TEST_F(LoginSequenceTest, DemoAccountLogsInAndTheConsoleComesUp) {
    QString listFirstItem;
    testsupport::WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog, g_pLoginDialog);
        EXPECT_FALSE(frame->isVisible());
        TypeAndLogin(dialog, kSequenceUser, kSequencePassword);
        // Accepted, no configuration remembered for the user: the list is offered.
        auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
        listFirstItem = list->topLevelItem(0)->text(0);
        PickEmptyConfiguration(dialog);
    });
    shell::PostWindowMessage(frame, WM_STARTLOGIN);
    RunPosted();

    ASSERT_FALSE(spy.sent.empty());
    EXPECT_EQ(spy.sent[0].type, PCCOP_LOGIN);
    EXPECT_EQ(spy.sent[0].payload, ExpectedRequest());
    EXPECT_EQ(listFirstItem, QStringLiteral("empty configuration (not a file)"));

    EXPECT_EQ(g_pLoginDialog, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(g_ConfigState, 3);
    EXPECT_EQ(g_csUserName, QString::fromLatin1(kSequenceUser));
    EXPECT_EQ(g_csConfigFileName, QStringLiteral("empty configuration (not a file)"));
    EXPECT_EQ(frame->windowTitle(),
              QStringLiteral(
                  "Tavro Veyra - [Empty configuration created (No configuration file loaded)]  DEMO MODE  "));
    EXPECT_EQ(frame->StatusBar()->PaneText(shell::kStatusMessagePane), QStringLiteral("Ready."));
    EXPECT_NE(g_demoSimulator, nullptr);
    // The empty configuration: one page, named "Page1" on its tab (no mnemonic underline).
    ASSERT_EQ(doc->PageCount(), 1);
    EXPECT_EQ(doc->GetCurrentPage()->GetName(), QStringLiteral("Page1"));
    EXPECT_EQ(doc->GetCurrentPage()->GetZoom(), 100);
    auto* view = qobject_cast<CMultiplePageView*>(frame->centralWidget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTabCount(), 1);
    EXPECT_EQ(view->TabBar()->tabText(0), QStringLiteral("Page1"));
    QAction* demo = frame->ToolsMenu()->actions().last();
    EXPECT_EQ(demo->data().toInt(), CMainFrame::kDemoCommand);

    // The login store remembers the choice for the next login.
    QString remembered;
    EXPECT_TRUE(g_pLoginManager->GetUserConfigFile(QString::fromLatin1(kSequenceUser), remembered, true));
    EXPECT_EQ(remembered, QStringLiteral("empty configuration (not a file)"));
    frame->grab().save(testsupport::buildDir() + QStringLiteral("/console_after_login.png"));

    // Logout from the Console menu: the back-end is told and the login comes back.
    spy.sent.clear();
    testsupport::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog, g_pLogoutDialog);
        QTest::mouseClick(static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
    bool loginAgain = false;
    frame->SetLoginRunner([&](QWidget*) {
        loginAgain = true;
        return LoginDialog::kResultExit;
    });
    QAction* logout = testsupport::FindMenuCommand(frame, ID_CONSOLE_LOGOUT);
    ASSERT_NE(logout, nullptr);
    logout->trigger();
    EXPECT_EQ(g_ConfigState, 0);
    EXPECT_EQ(spy.types(), (std::vector<int>{PCCAB_LOGOUT, PCCOP_LOGOUT}));
    RunPosted();
    EXPECT_TRUE(loginAgain);
    EXPECT_EQ(doc->PageCount(), 0);  // the session's pages went with it
}

// A forced logout (this console disabled by the back-end) with a layout change
// not saved: "Tavro Veyra Reset" shows its question and the save question
// whole, at a font larger than the one the dialog's template was drawn for.
TEST_F(LoginSequenceTest, TheResetBoxOfAForcedLogoutShowsItsTextsWhole) {
    const QFont font = QApplication::font();
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 1.25);  // 120 dots per inch
    QApplication::setFont(larger);
    LogInToEmptyConfiguration();
    ASSERT_EQ(g_ConfigState, 3);
    g_bAllowLayoutReconfig = 1;
    shell::SendWindowMessage(frame, WM_DOCKLETCHANGED);
    ASSERT_TRUE(doc->IsConfigModified());

    const auto whole = [](const QLabel* label) {
        const QSize room = label->size();
        return label->wordWrap()
                   ? label->minimumSizeHint().width() <= room.width() &&
                         label->heightForWidth(room.width()) <= room.height()
                   : label->sizeHint().width() <= room.width() && label->sizeHint().height() <= room.height();
    };
    bool asked = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* reset = qobject_cast<LogoutDialog*>(dialog);
        ASSERT_TRUE(reset && reset == g_pLogoutDialog);
        asked = true;
        EXPECT_EQ(reset->windowTitle(), QStringLiteral("Tavro Veyra Reset"));
        auto* question = reset->control<QLabel>(LogoutDialog::IDC_QUESTION_TEXT);
        auto* save = reset->control<QLabel>(LogoutDialog::IDC_SAVE_TEXT);
        EXPECT_EQ(question->text(), QStringLiteral("Tavro Veyra console is about to reset."));
        EXPECT_TRUE(whole(question)) << question->width() << " x " << question->height();
        EXPECT_TRUE(save->isVisible());
        EXPECT_TRUE(whole(save)) << save->width() << " x " << save->height();
        EXPECT_TRUE(reset->rect().contains(question->geometry()));
        QTest::mouseClick(reset->control(LogoutDialog::IDC_SAVE_NO), Qt::LeftButton);
    });
    frame->SetLoginRunner([](QWidget*) { return LoginDialog::kResultExit; });
    testsupport::BackEndSessionEnds()[2].message().Dispatch();
    RunPosted();
    QApplication::setFont(font);
    EXPECT_TRUE(asked);
    EXPECT_EQ(g_ConfigState, 0);
}

// Runs action on the modal dialog that open points at once it runs (another
// modal dialog may run until then).
void WhenOpen(QWidget* const& open, const std::function<void(QWidget*)>& action, int attempts = 200) {
    testsupport::WhenModal([&open, action, attempts](QWidget* modal) {
        if (modal != open && attempts > 0)
            WhenOpen(open, action, attempts - 1);
        else
            action(modal);
    });
}

// The reset box of a forced logout (the link lost with a layout change not
// saved) answers to its buttons' letters, with and without Alt: its Yes and No
// show them, the focus is on No, N answers "not saved" and the logout goes on; Y
// opens the Save As dialog, whose Cancel leaves the question open.
TEST_F(LoginSequenceTest, TheResetBoxAnswersToItsKeyLetters) {
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool saveFirst;
    } cases[] = {
        {"N", Qt::NoModifier, false},
        {"Alt+N", Qt::AltModifier, false},
        {"Y, Cancel, then N", Qt::NoModifier, true},
        {"Alt+Y, Cancel, then Alt+N", Qt::AltModifier, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogInToEmptyConfiguration();
        ASSERT_EQ(g_ConfigState, 3);
        g_bAllowLayoutReconfig = 1;
        shell::SendWindowMessage(frame, WM_DOCKLETCHANGED);
        ASSERT_TRUE(doc->IsConfigModified());

        bool asked = false;
        bool saveDialog = false;
        bool openAfterCancel = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            auto* reset = qobject_cast<LogoutDialog*>(dialog);
            ASSERT_TRUE(reset && reset->mode() == LogoutDialog::kResetMode);
            asked = true;
            auto* yes = static_cast<QPushButton*>(reset->control(LogoutDialog::IDC_SAVE_YES));
            auto* no = static_cast<QPushButton*>(reset->control(LogoutDialog::IDC_SAVE_NO));
            EXPECT_EQ(yes->text(), QStringLiteral("&Yes"));
            EXPECT_EQ(no->text(), QStringLiteral("&No"));
            ASSERT_EQ(reset->focusWidget(), no);
            const auto press = [&](Qt::Key key) {
                // Alt+letter goes through the active window's shortcuts: the box is
                // the active window once what the login and the Save As dialog
                // left to do is done.
                ASSERT_TRUE(QTest::qWaitFor([reset] {
                    reset->activateWindow();
                    return QApplication::activeWindow() == reset;
                }));
                QTest::keyClick(reset->focusWidget(), key, c.modifiers);
                // Alt+letter presses with the short animation.
                (void)QTest::qWaitFor([&] { return !reset->isVisible() || g_pOpenFileDialog; }, 300);
            };
            if (c.saveFirst) {
                // The Save As dialog opens inside the box's press: Escape cancels it.
                WhenOpen(g_pOpenFileDialog, [&](QWidget* save) {
                    saveDialog = save == g_pOpenFileDialog;
                    testsupport::PressKey(save, Qt::Key_Escape);
                });
                press(Qt::Key_Y);
                (void)QTest::qWaitFor([&] { return saveDialog; }, 1000);
                openAfterCancel = reset->isVisible() && !reset->answered();
            }
            press(Qt::Key_N);
            if (reset->isVisible()) {
                ADD_FAILURE() << "the letter did not answer";
                reset->reject();
            }
        });
        testsupport::StartLoginHeldBack nextLogin;
        frame->installEventFilter(&nextLogin);
        testsupport::BackEndSessionEnds()[1].message().Dispatch();
        RunPosted();
        frame->removeEventFilter(&nextLogin);
        EXPECT_TRUE(asked);
        EXPECT_EQ(saveDialog, c.saveFirst);
        EXPECT_EQ(openAfterCancel, c.saveFirst);
        EXPECT_TRUE(nextLogin.asked);
        EXPECT_EQ(g_ConfigState, 0);
        g_bAllowLayoutReconfig = 0;
    }
}

TEST_F(LoginSequenceTest, WrongPasswordShowsTheBoxAndSendsNothingMore) {
    testsupport::WhenModal([&](QWidget* dialog) {
        msgbox::QueueAnswer(1);
        TypeAndLogin(dialog, kSequenceUser, "not-the-password");
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1u);
        EXPECT_EQ(msgbox::AskedBoxes()[0].text,
                  QStringLiteral(
                      "The user name or password you entered is invalid.\n\nPlease type in another one."));
        EXPECT_TRUE(static_cast<QLineEdit*>(Control(dialog, LoginDialog::IDC_PASSWORD))->text().isEmpty());
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(Control(dialog, LoginDialog::IDC_EXIT), Qt::LeftButton);
    });
    shell::PostWindowMessage(frame, WM_STARTLOGIN);
    RunPosted();

    ASSERT_EQ(spy.sent.size(), 1u);
    EXPECT_EQ(spy.sent[0].type, PCCOP_LOGIN);
    EXPECT_NE(g_ConfigState, 3);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(g_demoSimulator, nullptr);  // Exit removed the back-end
}

}  // namespace

namespace {

TEST_F(LoginSequenceTest, LayoutChangesOfTheFrameReachTheDocument) {
    shell::SendWindowMessage(frame, WM_DOCKLETCHANGED);
    EXPECT_FALSE(doc->IsConfigModified());  // layout reconfiguration not allowed
    g_bAllowLayoutReconfig = 1;
    shell::SendWindowMessage(frame, WM_DOCKLETCHANGED);
    EXPECT_TRUE(doc->IsConfigModified());
}

}  // namespace

namespace {

// WM_COMMAND 57611, as the low-resources warning posts it, reaches the same
// command as the menu item: the logout dialog, the back-end told, the login again.
TEST_F(LoginSequenceTest, PostedLogoutCommandLogsOut) {
    LogInToEmptyConfiguration();
    ASSERT_EQ(g_ConfigState, 3);

    spy.sent.clear();
    bool logoutDialog = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        logoutDialog = dialog == g_pLogoutDialog;
        QTest::mouseClick(static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
    bool loginAgain = false;
    frame->SetLoginRunner([&](QWidget*) {
        loginAgain = true;
        return LoginDialog::kResultExit;
    });
    shell::PostWindowMessage(frame, WM_COMMAND, ID_CONSOLE_LOGOUT, 0);
    RunPosted();
    EXPECT_TRUE(logoutDialog);
    EXPECT_EQ(g_ConfigState, 0);
    EXPECT_EQ(spy.types(), (std::vector<int>{PCCAB_LOGOUT, PCCOP_LOGOUT}));
    EXPECT_TRUE(loginAgain);
}

}  // namespace

namespace {

// The logout question answers to its buttons' letters typed without Alt, as a
// standard message box: N keeps the session, Y ends it and the login window
// comes back.
TEST_F(LoginSequenceTest, PlainLettersAnswerTheLogoutQuestion) {
    LogInToEmptyConfiguration();
    ASSERT_EQ(g_ConfigState, 3);
    QAction* logout = testsupport::FindMenuCommand(frame, ID_CONSOLE_LOGOUT);
    ASSERT_NE(logout, nullptr);

    for (const Qt::Key key : {Qt::Key_N, Qt::Key_Y}) {
        SCOPED_TRACE(key == Qt::Key_N ? "N" : "Y");
        spy.sent.clear();
        bool asked = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            asked = dialog == g_pLogoutDialog;
            QWidget* focus = dialog->focusWidget();
            ASSERT_NE(qobject_cast<QPushButton*>(focus), nullptr);
            QTest::keyClick(focus, key);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the letter did not answer";
                static_cast<LogoutDialog*>(dialog)->reject();
            }
        });
        logout->trigger();
        EXPECT_TRUE(asked);
        if (key == Qt::Key_N) {
            EXPECT_EQ(g_ConfigState, 3);
            EXPECT_TRUE(spy.sent.empty());
            EXPECT_EQ(doc->PageCount(), 1);
            continue;
        }
        EXPECT_EQ(g_ConfigState, 0);
        EXPECT_EQ(spy.types(), (std::vector<int>{PCCAB_LOGOUT, PCCOP_LOGOUT}));
        bool loginWindow = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            loginWindow = qobject_cast<LoginDialog*>(dialog) != nullptr && dialog->isVisible();
            QTest::mouseClick(Control(dialog, LoginDialog::IDC_EXIT), Qt::LeftButton);
        });
        RunPosted();
        EXPECT_TRUE(loginWindow);
    }
}

}  // namespace

namespace {

// A second login start while the login dialog is open (two forced logouts in a
// row) leaves the dialog and the splash window it stands on: the dialog carries
// on, the operator logs in with it, and the splash goes at the end of that login.
TEST_F(LoginSequenceTest, SecondLoginStartWhileTheDialogIsOpenLeavesItWorking) {
    bool splashKept = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        CSplashWnd* splash = CSplashWnd::Current();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(dialog->parentWidget(), splash);
        const QPointer<QWidget> alive(dialog);
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        QCoreApplication::sendPostedEvents();
        splashKept = CSplashWnd::Current() == splash && splash->isVisible();
        ASSERT_TRUE(alive);
        EXPECT_EQ(g_pLoginDialog, dialog);
        EXPECT_TRUE(dialog->isVisible());
        TypeAndLogin(dialog, kSequenceUser, kSequencePassword);
        PickEmptyConfiguration(dialog);
    });
    shell::PostWindowMessage(frame, WM_STARTLOGIN);
    RunPosted();
    EXPECT_TRUE(splashKept);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(g_pLoginDialog, nullptr);
    EXPECT_EQ(g_ConfigState, 3);
    EXPECT_TRUE(frame->isVisible());
}

}  // namespace

namespace {

class LowResourcesLogoutTest : public LoginSequenceTest {
protected:
    void LogIn() {
        LogInToEmptyConfiguration();
        ASSERT_EQ(g_ConfigState, 3);
    }
    // Answers the logout dialog with Yes once it opens; true once it did.
    void ExpectLogoutDialog() {
        testsupport::WhenModal([this](QWidget* dialog) {
            logoutDialog = dialog == g_pLogoutDialog;
            QTest::mouseClick(static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_YES),
                              Qt::LeftButton);
        });
    }
    // After the logout the low-resources state ends the program with its box.
    void ExpectLoggedOutAndEnding() {
        EXPECT_TRUE(logoutDialog);
        EXPECT_EQ(g_ConfigState, 0);
        EXPECT_EQ(spy.types(), (std::vector<int>{PCCAB_LOGOUT, PCCOP_LOGOUT}));
        ASSERT_FALSE(msgbox::AskedBoxes().empty());
        EXPECT_EQ(msgbox::AskedBoxes().back().text,
                  QStringLiteral("Running out of system resources.\n\nExiting now..."));
        EXPECT_FALSE(frame->isVisible());
    }
    bool logoutDialog = false;
};

// Yes in the first low-resources warning opens the logout dialog of the frame.
TEST_F(LowResourcesLogoutTest, YesInTheWarningStartsTheLogoutDialog) {
    LogIn();
    spy.sent.clear();
    ExpectLogoutDialog();
    msgbox::QueueAnswer(IDYES);
    msgbox::QueueAnswer(IDOK);  // the box that ends the program at the next login
    shell::PostWindowMessage(frame, WM_LOWRESOURCES);
    RunPosted();
    ExpectLoggedOutAndEnding();
}

// No keeps the console; the five-minute reminder asks again, and Yes there logs out.
TEST_F(LowResourcesLogoutTest, YesInTheReminderStartsTheLogoutDialog) {
    LogIn();
    spy.sent.clear();
    msgbox::QueueAnswer(IDNO);
    shell::PostWindowMessage(frame, WM_LOWRESOURCES);
    RunPosted();
    EXPECT_EQ(msgbox::AskedBoxes().size(), 1u);
    EXPECT_EQ(g_ConfigState, 3);
    EXPECT_TRUE(spy.sent.empty());

    ExpectLogoutDialog();
    msgbox::QueueAnswer(IDYES);
    msgbox::QueueAnswer(IDOK);
    clock->advance(300000);
    RunPosted();
    EXPECT_EQ(msgbox::AskedBoxes()[1].text, msgbox::AskedBoxes()[0].text);
    ExpectLoggedOutAndEnding();
}

}  // namespace

namespace {

// Tools > Demo... opens the simulator's demo dialog without a parent; a posted
// command shows the hidden dialog again; the logout destroys it.
TEST_F(LoginSequenceTest, TheDemoCommandOpensTheDemoDialogUntilTheLogout) {
    LogInToEmptyConfiguration();
    ASSERT_EQ(g_ConfigState, 3);

    QAction* demo = frame->ToolsMenu()->actions().last();
    ASSERT_EQ(demo->data().toInt(), CMainFrame::kDemoCommand);
    frame->ToolsMenu()->aboutToShow();
    EXPECT_TRUE(demo->isEnabled());
    EXPECT_EQ(g_demoDialog, nullptr);
    demo->trigger();
    ASSERT_NE(g_demoDialog, nullptr);
    TavroDemoDialog* const opened = g_demoDialog;
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->parent(), frame);  // kept above the frame
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
    opened->grab().save(testsupport::buildDir() + QStringLiteral("/demo_dialog.png"));

    QTest::keyClick(opened, Qt::Key_Escape);
    EXPECT_FALSE(opened->isVisible());
    shell::PostWindowMessage(frame, WM_COMMAND, CMainFrame::kDemoCommand, 0);
    RunPosted();
    EXPECT_EQ(g_demoDialog, opened);
    EXPECT_TRUE(opened->isVisible());

    testsupport::AnswerNextLogoutYes();
    frame->SetLoginRunner([](QWidget*) { return LoginDialog::kResultExit; });
    shell::PostWindowMessage(frame, WM_COMMAND, ID_CONSOLE_LOGOUT, 0);
    RunPosted();
    EXPECT_EQ(g_demoDialog, nullptr);
    // Without a simulator the item is greyed.
    program.BackEnd().Remove();
    emit frame->ToolsMenu()->aboutToShow();
    EXPECT_FALSE(demo->isEnabled());
}

}  // namespace

namespace {

// Edit > Allow Layout Reconfiguration after a real login: the super user (level
// 1) switches it on and off; the demo user is asked for a supervisor's password
// first, and stays locked without one.
class LayoutUnlockTest : public LoginSequenceTest {
protected:
    static constexpr char kSuperUser[] = "QUARTZFENWAY";
    static constexpr char kSuperPassword[] = "slate-meadow-9";

    void LogInAs(const char* name, const char* password) {
        ASSERT_TRUE(::TavroDemoCOPSimulator::SaveDemoAccounts(
            dir.file("accounts.ini"),
            {{kSequenceUser,
              ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kSequencePassword)), false},
             {kSuperUser, ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kSuperPassword)),
              true}}));
        testsupport::WhenModal([&](QWidget* dialog) {
            TypeAndLogin(dialog, name, password);
            PickEmptyConfiguration(dialog);
        });
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
    }
    // The item as the Edit menu shows it when it opens.
    QAction* LayoutItem() {
        QAction* item = testsupport::FindMenuCommand(frame, ID_ALLOW_LAYOUT_RECONFIG);
        emit qobject_cast<QMenu*>(item->parent())->aboutToShow();
        return item;
    }
};

TEST_F(LayoutUnlockTest, SuperUserUnlocksAndLocks) {
    LogInAs(kSuperUser, kSuperPassword);
    EXPECT_EQ(g_UserLevel, 1);
    ASSERT_TRUE(LayoutItem()->isEnabled());
    LayoutItem()->trigger();
    EXPECT_EQ(g_bAllowLayoutReconfig, 1);
    EXPECT_TRUE(LayoutItem()->isChecked());
    doc->SetConfigModified(false);
    LayoutItem()->trigger();
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
    EXPECT_FALSE(LayoutItem()->isChecked());
}

TEST_F(LayoutUnlockTest, DemoUserIsAskedForASupervisor) {
    LogInAs(kSequenceUser, kSequencePassword);
    EXPECT_NE(g_UserLevel, 1);
    EXPECT_TRUE(LayoutItem()->isEnabled());
    bool asked = false;
    testsupport::WhenModal([&asked](QWidget* dialog) {
        asked = dialog == g_pUserPrefPasswordDlg;
        testsupport::PressKey(dialog, Qt::Key_Escape);
    });
    shell::PostWindowMessage(frame, WM_COMMAND, ID_ALLOW_LAYOUT_RECONFIG, 0);
    RunPosted();
    EXPECT_TRUE(asked);
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
}

}  // namespace

namespace {

// Logs in and picks a written file of three pages from the login dialog's
// list: the pages come up and the back-end is told what the console shows.
// For people: build/console_loaded_configuration.png.
TEST_F(LoginSequenceTest, APickedFileLoadsItsPagesAndTellsTheBackEnd) {
    shell::ConfigPageRecorder file;
    file.tabPages.push_back(
        {"North", 100, {{150, "0 5 5"}, {150, "1 75 5"}, {150, "2 5 70"}, {300, "0 145 5"}}});
    file.tabPages.push_back({"South", 100, {{150, "3 5 5"}, {175, "0 75 5"}}});
    file.tabPages.push_back({"West", 100, {}});
    const QString folder = GetConsoleFolder(kFolderConfigFiles);
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(shell::WriteConfigurationFile(folder + "/three.dmo", file));

    testsupport::WhenModal([&](QWidget* dialog) {
        TypeAndLogin(dialog, kSequenceUser, kSequencePassword);
        auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
        const QList<QTreeWidgetItem*> found = list->findItems("three.dmo", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        testsupport::DoubleClickItem(list, found[0]);
    });
    shell::PostWindowMessage(frame, WM_STARTLOGIN);
    RunPosted();

    ASSERT_EQ(g_ConfigState, 3);
    QStringList names;
    for (TabPage* page = doc->GetFirstPage(); page; page = doc->GetNextPage())
        names << page->GetName();
    EXPECT_EQ(names, QStringList({"North", "South", "West"}));
    EXPECT_FALSE(doc->IsConfigModified());
    EXPECT_EQ(g_csConfigFileName, "three.dmo");
    EXPECT_TRUE(frame->windowTitle().contains("three.dmo"));
    EXPECT_EQ(frame->size(), file.normalRect.size());  // the header's SIZE

    // From the settings (nine bytes) on: the CAB configuration, then the bit sets and
    // requests (the volume request may take several messages).
    std::vector<std::pair<int, int>> wire;
    bool settings = false;
    for (const testsupport::SentMsg& m : spy.sent) {
        if (m.type == PCCOP_CONSOLE_SETTINGS && m.payload.size() == 9)
            settings = true;
        else if (settings &&
                 !(m.type == PCCOP_CHANNEL_COMMAND && !wire.empty() && wire.back().first == m.type))
            wire.emplace_back(m.type, m.payload.isEmpty() || m.type == PCCAB_CALL_DIRECTOR
                                          ? 0
                                          : static_cast<unsigned char>(m.payload[0]));
    }
    ASSERT_TRUE(settings);
    const std::vector<std::pair<int, int>> expected = {{192, 3}, {192, 0}, {192, 1}, {192, 2}, {192, 4},
                                                       {41, 5},  {42, 3},  {41, 6},  {41, 4},  {201, 0},
                                                       {41, 9},  {41, 1},  {41, 2},  {41, 10}, {41, 11}};
    ASSERT_GE(wire.size(), expected.size());
    EXPECT_EQ(std::vector(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    RunPosted();
    frame->grab().save(testsupport::buildDir() + QStringLiteral("/console_loaded_configuration.png"));

    // Closing clears the console but tells the back-end of no session reset.
    spy.sent.clear();
    frame->CloseFromProgram();
    RunPosted();
    EXPECT_EQ(doc->PageCount(), 0);
    for (const testsupport::SentMsg& m : spy.sent)
        EXPECT_TRUE(m.type != PCCAB_LOGOUT && m.type != PCCOP_LOGOUT) << m.type;
}

}  // namespace

namespace {

// The configuration list by the keyboard alone: the row with the focus is the
// one chosen, so Return after the password and Return again logs in.
TEST_F(LoginSequenceTest, ReturnOpensTheRowWithTheFocusInTheConfigurationList) {
    const QString folder = GetConsoleFolder(kFolderConfigFiles);
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* what;
        bool withFile;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        QString opened;
    } cases[] = {
        {"the only entry, after Up on it",
         false,
         {{Qt::Key_Up, {}}},
         QStringLiteral("empty configuration (not a file)")},
        {"Down to the file", true, {{Qt::Key_Down, {}}}, QStringLiteral("three.dmo")},
        // Ctrl+Up moves the focus without choosing; Return opens where the focus is.
        {"the focus moved back without choosing",
         true,
         {{Qt::Key_Down, {}}, {Qt::Key_Up, Qt::ControlModifier}},
         QStringLiteral("empty configuration (not a file)")},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A login store that remembers nothing, so that the list is offered.
        g_pLoginManager =
            std::make_unique<UserConfigLoginManager>(dir.file(QStringLiteral("login%1.ini").arg(++round)));
        QFile::remove(folder + "/three.dmo");
        if (c.withFile) {
            shell::ConfigPageRecorder file;
            file.tabPages.push_back({"North", 100, {}});
            ASSERT_TRUE(shell::WriteConfigurationFile(folder + "/three.dmo", file));
        }
        testsupport::WhenModal([&](QWidget* dialog) {
            auto* password = static_cast<QLineEdit*>(Control(dialog, LoginDialog::IDC_PASSWORD));
            QTest::keyClicks(Control(dialog, LoginDialog::IDC_USER_NAME), QString::fromLatin1(kSequenceUser));
            QTest::keyClicks(password, QString::fromLatin1(kSequencePassword));
            QTest::keyClick(password, Qt::Key_Return);
            auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
            ASSERT_TRUE(list->isVisible());
            ASSERT_EQ(list->topLevelItemCount(), c.withFile ? 2 : 1);
            // The first row has the focus and looks chosen because it is: OK opens it.
            EXPECT_EQ(dialog->focusWidget(), list);
            EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(0)});
            EXPECT_TRUE(Control(dialog, LoginDialog::IDC_LOGIN)->isEnabled());
            for (const auto& [key, modifiers] : c.keys)
                QTest::keyClick(list, key, modifiers);
            QTest::keyClick(list, Qt::Key_Return);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "Return did not open the row";
                static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit);
            }
        });
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
        EXPECT_EQ(g_csConfigFileName, c.opened);
        // Logged out for the next case.
        doc->EndSession(0, 0, 0);
        RunPosted();
    }
}

}  // namespace

namespace {

// Reset in the configuration list gives the user name field back the focus, so
// that the name typed next goes into it (and not, with Space, to Exit), whether
// Reset was clicked or chosen by its key, Alt+T.
TEST_F(LoginSequenceTest, ResetFromTheConfigurationListPutsTheFocusInTheUserName) {
    const struct {
        const char* what;
        bool byKey;
    } cases[] = {{"a click on Reset", false}, {"Alt+T", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A login store that remembers nothing, so that the list is offered.
        g_pLoginManager = std::make_unique<UserConfigLoginManager>(
            dir.file(QStringLiteral("reset-%1.ini").arg(c.byKey ? "key" : "click")));
        testsupport::WhenModal([&](QWidget* dialog) {
            TypeAndLogin(dialog, kSequenceUser, kSequencePassword);
            auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
            ASSERT_TRUE(list->isVisible());
            QWidget* reset = Control(dialog, LoginDialog::IDC_EXIT);
            ASSERT_EQ(static_cast<QPushButton*>(reset)->text(), QStringLiteral("Rese&t"));
            if (c.byKey) {
                // A button's key letter works in the active window.
                dialog->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                QTest::keyClick(dialog->windowHandle(), Qt::Key_T, Qt::AltModifier);
                // The key letter presses the button as a short animated click.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
            } else
                QTest::mouseClick(reset, Qt::LeftButton);
            auto* name = static_cast<QLineEdit*>(Control(dialog, LoginDialog::IDC_USER_NAME));
            EXPECT_FALSE(list->isVisible());
            EXPECT_TRUE(name->isEnabled());
            EXPECT_EQ(dialog->focusWidget(), name);
            if (QWidget* focus = dialog->focusWidget())
                QTest::keyClicks(focus, QString::fromLatin1(kSequenceUser));
            EXPECT_EQ(name->text(), QString::fromLatin1(kSequenceUser));
            EXPECT_TRUE(dialog->isVisible());
            static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit);
        });
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
    }
}

}  // namespace
