// Every window the operator can open ends with the session that opened it: a
// table over every command of the frame's command table and every kind of
// function button that brings up a window, each run through the assembled
// program logged in with "all-resources.dmo". A row opens its window (and one
// editor inside it, where the window has one), the back-end ends the session
// in each of its three ways, the operator logs in again, and whatever is still
// shown is acted on (Enter). Nothing of the old session may be shown then, no
// dialog pointer set and no dialog left in the session; a command that opens
// no window just runs.

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/system_dialogs_link.h"
#include "dialogs/ui/system_prefsheet.h"
#include "dialogs/ui/user_pref_pages.h"
#include "dialogs/ui/user_prefs_sheet.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "logs/caller_id_db.h"
#include "logs/caller_id_table.h"
#include "logs/logs_globals.h"
#include "logs/recordset_xml.h"
#include "logs/ui/caller_id_dialog.h"
#include "pageobjects/function_button_processing.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/metafile_button.h"
#include "paging/paging_globals.h"
#include "paging/ui/page_list_box.h"
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/spd_dial_dlg.h"
#include "paging/ui/spd_dial_editors.h"
#include "shell/command_table.h"
#include "shell/logs_links.h"
#include "shell/message_box_style.h"
#include "shell/ui/edit_multiple_tab_dlg.h"
#include "shell/ui/help_window.h"
#include "shell/ui/keyboard_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/session_windows.h"
#include "shell/ui/shortcut_dlg.h"
#include "shell/ui/splash_wnd.h"
#include "shell/window_message.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/session_window_rows.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/support/program_login.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <functional>
#include <set>
#include <string>

namespace {

constexpr char kAllResourcesFile[] = "all-resources.dmo";
// The Volume page of the system settings.
constexpr int kVolumePageIndex = 1;

using sessionwindows::InsideModalOrAfter;
using sessionwindows::OpenEditorOf;
using sessionwindows::SessionWindowRow;
using sessionwindows::ShownSessionWindows;

std::string Describe(const QWidget* window) {
    return std::string(window->metaObject()->className()) + " \"" + window->windowTitle().toStdString() + '"';
}

class SessionEndProgramTest : public democonsole::DemoConsoleTest {
protected:
    bool LogsInAsSupervisor() const override { return true; }

    void SetUp() override {
        DemoConsoleTest::SetUp();
        if (HasFatalFailure())
            return;
        // The caller-ID window needs its database: the local file, as start-up opens it.
        g_consoleSettings.Reset();
        g_consoleSettings.CallerIDDatabaseType = QString::fromLatin1(kCallerIdDbTypeLocal);
        ASSERT_TRUE(testsupport::writeFile(GetConsoleFolder(kFolderCallerId) + "/callerIdLocal.xml",
                                           recordset::Write(CallerIdTable().ToDocument())));
        tavro::Link<shell::CallerIdDatabaseLink>().OpenCallerIdDatabase();
        ASSERT_TRUE(g_pCallerIDDB && g_pCallerIDDB->IsOpen());
        // Every login dialog that runs is answered, in whichever loop it runs.
        loginAnswerer.setInterval(0);
        QObject::connect(&loginAnswerer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!qobject_cast<LoginDialog*>(modal) || modal == answeredLogin)
                return;
            answeredLogin = modal;
            if (atLogin)
                atLogin();
            QObject::connect(static_cast<QDialog*>(modal), &QDialog::finished,
                             [this](int result) { loginResults.push_back(result); });
            // The login's own loop runs what enabling the console posts.
            if (testsupport::EnableThisConsoleIfDisabled())
                return;
            testsupport::AnswerLogin(modal, QString::fromLatin1(democonsole::kUser),
                                     QString::fromLatin1(democonsole::kPassword),
                                     QString::fromLatin1(kAllResourcesFile));
        });
        loginAnswerer.start();
        LogIn();
        ASSERT_EQ(g_ConfigState, 3);
        baseline = ShownSessionWindows(frame);
    }

    void AnswerBoxes() {
        msgbox::ResetAnswerQueue();
        for (int i = 0; i < 64; ++i)
            msgbox::QueueAnswer(IDOK);
    }
    void TearDown() override {
        loginAnswerer.stop();
        delete g_pCallerIDDialog;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DemoConsoleTest::TearDown();
        tavro::Link<shell::CallerIdDatabaseLink>().DeleteCallerIdDatabase();
        ResetLogsGlobals();
        g_consoleSettings.Reset();
    }
    void LogIn() {
        AnswerBoxes();
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
    }

    std::vector<SessionWindowRow> Rows() const { return sessionwindows::SessionWindowRows(frame); }
    void Open(const SessionWindowRow& row) { sessionwindows::OpenRow(frame, doc, row, *clock); }

    // The session ends the way end says, from where the operator is (inside the
    // open dialogs); the operator logs in again, afterLogin runs, and whatever is
    // still shown gets an Enter.
    void EndAndLogInAgain(const testsupport::BackEndSessionEnd& end, const std::string& name,
                          const std::function<void()>& afterLogin = {}) {
        AnswerBoxes();
        // A row that shows or hides a docking window resizes the others, which marks the
        // layout modified; the save a modified configuration offers is not this test's.
        doc->SetConfigModified(false);
        const Msg message = end.message();
        message.Dispatch();
        RunPosted();
        RunPosted();
        EXPECT_EQ(g_ConfigState, 3) << name << ": not logged in again";
        if (afterLogin)
            afterLogin();
        for (QWidget* window : ShownSessionWindows(frame)) {
            if (baseline.count(window))
                continue;
            ADD_FAILURE() << name << ": still shown after the next login: " << Describe(window);
            QWidget* target = window->focusWidget() ? window->focusWidget() : window;
            QTest::keyClick(target, Qt::Key_Return);
        }
    }

    // Once every old dialog has returned: nothing of the old session shown, no
    // dialog pointer set, no dialog left in the session, and logged in.
    void ExpectNothingLeftOfTheOldSession() {
        RunPosted();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(g_ConfigState, 3);
        for (QWidget* window : ShownSessionWindows(frame)) {
            if (!baseline.count(window))
                ADD_FAILURE() << "shown once the old dialogs returned: " << Describe(window);
        }
        EXPECT_EQ(FindTopmostDialog(), nullptr);
        EXPECT_EQ(g_pOutOfPageDlg, nullptr);
        EXPECT_EQ(g_pCallerIDDialog, nullptr);
        EXPECT_EQ(g_pKeyboardDlg, nullptr);
        EXPECT_EQ(g_demoDialog, nullptr);
        for (QDialog* dialog : shell::OpenSessionDialogs())
            ADD_FAILURE() << "still in the session: " << Describe(dialog);
    }

    void RunRow(const SessionWindowRow& row, const testsupport::BackEndSessionEnd& end) {
        SCOPED_TRACE(row.name);
        AnswerBoxes();
        AllowLayout();
        const std::set<QWidget*> before = ShownSessionWindows(frame);
        // Nothing of the old session is shown over the next login either.
        atLogin = [&] {
            for (QWidget* window : ShownSessionWindows(frame)) {
                if (!before.count(window) && !qobject_cast<LoginDialog*>(window) &&
                    !dynamic_cast<CSplashWnd*>(window))
                    ADD_FAILURE() << row.name << ": shown over the next login: " << Describe(window);
            }
        };
        InsideModalOrAfter([&] { Open(row); },
                           [&](QWidget* modal) {
                               QWidget* window = modal;
                               for (QWidget* shown : ShownSessionWindows(frame)) {
                                   if (!window && !before.count(shown))
                                       window = shown;
                               }
                               bool editor = false;
                               InsideModalOrAfter([&] { editor = window && OpenEditorOf(window); },
                                                  [&](QWidget* opened) {
                                                      EXPECT_TRUE(!editor || opened)
                                                          << "no editor opened in " << Describe(window);
                                                      EndAndLogInAgain(end, row.name);
                                                  });
                           });
        atLogin = nullptr;
        ExpectNothingLeftOfTheOldSession();
    }

    QTimer loginAnswerer;
    QPointer<QWidget> answeredLogin;
    // The results the login dialogs ended with, in order.
    std::vector<int> loginResults;
    // Runs when a login dialog shows, before it is answered.
    std::function<void()> atLogin;
    std::set<QWidget*> baseline;
};

// Each way the back-end ends the session, over every row of the table.
class SessionEndTableTest : public SessionEndProgramTest, public testing::WithParamInterface<int> {
protected:
    testsupport::BackEndSessionEnd End() const {
        return testsupport::BackEndSessionEnds()[static_cast<std::size_t>(GetParam())];
    }
};

TEST_P(SessionEndTableTest, EveryWindowEndsWithTheSession) {
    for (const SessionWindowRow& row : Rows())
        RunRow(row, End());
}

INSTANTIATE_TEST_SUITE_P(BackEnd, SessionEndTableTest, testing::Range(0, 3));

// A dialog the session's end ends returns the result its kind ends with: the
// About box 1, the others 2 (Cancel). The login a restart of the back-end's
// ends returns 12021.
TEST_F(SessionEndProgramTest, EachDialogEndsWithItsOwnResult) {
    const struct {
        int command;
        int result;
    } cases[] = {
        {ID_APP_ABOUT, 1},
        {ID_RESOURCES, 2},
        {ID_ENTER_RAC, 2},
        {ID_SYSTEM_SETTINGS, 2},
    };
    const testsupport::BackEndSessionEnd end = testsupport::BackEndSessionEnds()[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        AllowLayout();
        int result = -1;
        InsideModalOrAfter([&] { ShownMenuItem(c.command)->trigger(); },
                           [&](QWidget* dialog) {
                               ASSERT_NE(dialog, nullptr);
                               QObject::connect(static_cast<QDialog*>(dialog), &QDialog::finished,
                                                [&](int r) { result = r; });
                               EndAndLogInAgain(end, end.name);
                           });
        EXPECT_EQ(result, c.result);
        ExpectNothingLeftOfTheOldSession();
    }
    // The disabled console's login ends when the back-end enables it again; the next one logs in.
    loginResults.clear();
    EndAndLogInAgain(testsupport::BackEndSessionEnds()[2], "this console disabled at the console");
    EXPECT_EQ(loginResults, (std::vector<int>{LoginDialog::kResultEndOfLogin, LoginDialog::kResultLoggedIn}));
}

// The speed dial's tab editor is open while the session ends: it ends before the
// dialog resets, and the name typed into it reaches no list of the next session.
TEST_F(SessionEndProgramTest, TheSpeedDialEndsItsOpenEditorBeforeItResets) {
    for (const testsupport::BackEndSessionEnd& end : testsupport::BackEndSessionEnds()) {
        SCOPED_TRACE(end.name);
        AllowLayout();
        ShownMenuItem(ID_SPEED_DIAL)->trigger();
        RunPosted();
        ASSERT_NE(g_pSpdDialDlg, nullptr);
        ASSERT_TRUE(g_pSpdDialDlg->isVisible());
        const int tabs = g_pSpdDialDlg->TabCount();
        bool ran = false;
        InsideModalOrAfter(
            [&] { QTest::mouseClick(g_pSpdDialDlg->control(SpdDialDlg::IDC_TAB_INSERT), Qt::LeftButton); },
            [&](QWidget* editor) {
                ran = qobject_cast<SpdDialTabDlg*>(editor) != nullptr;
                ASSERT_TRUE(ran);
                QTest::keyClicks(static_cast<SpdDialTabDlg*>(editor)->control(SpdDialTabDlg::IDC_TAB_NAME),
                                 QStringLiteral("Old session"));
                EndAndLogInAgain(end, end.name);
                EXPECT_EQ(g_pSpdDialTabDlg, nullptr);
            });
        EXPECT_TRUE(ran);
        ExpectNothingLeftOfTheOldSession();
        EXPECT_EQ(g_pSpdDialDlg->TabCount(), tabs);
        for (int i = 0; i < g_pSpdDialDlg->TabCount(); ++i)
            EXPECT_NE(g_pSpdDialDlg->control<QTabBar>(SpdDialDlg::IDC_TABS)->tabText(i),
                      QStringLiteral("Old session"));
    }
}

// The speed dial's keypad, open on the line the operator took, while the
// session ends: it goes with the session, before the next login replaces the
// line records (its closing would read the old one), and nothing of it is shown after.
TEST_F(SessionEndProgramTest, TheSpeedDialsLineKeypadEndsWithTheSession) {
    for (const testsupport::BackEndSessionEnd& end : testsupport::BackEndSessionEnds()) {
        SCOPED_TRACE(end.name);
        LineObjectView* line = nullptr;
        for (TabPage* page = doc->GetFirstPage(); page && !line; page = doc->GetNextPage())
            line = qobject_cast<LineObjectView*>(page->FindObject(RT_PHONE_LINE, 0));
        ASSERT_NE(line, nullptr);
        ShowPage(qobject_cast<TabPage*>(line->parentWidget()));
        windowinput::Click(line->Button(), line->Button()->rect().center());
        RunPosted();
        ShownMenuItem(ID_SPEED_DIAL)->trigger();
        RunPosted();
        ASSERT_NE(g_pSpdDialDlg, nullptr);
        ASSERT_TRUE(g_pSpdDialDlg->control(SpdDialDlg::IDC_KEYPAD)->isEnabled());
        QTest::mouseClick(g_pSpdDialDlg->control(SpdDialDlg::IDC_KEYPAD), Qt::LeftButton);
        RunPosted();
        const QPointer<QWidget> keypad = g_pSpdDialDlg->Keypad();
        ASSERT_FALSE(keypad.isNull());
        ASSERT_TRUE(keypad->isVisible());
        // Gone before the next login replaces the line record it shows.
        bool keypadAtLogin = false;
        atLogin = [&] { keypadAtLogin = keypadAtLogin || !keypad.isNull(); };
        EndAndLogInAgain(end, end.name);
        atLogin = nullptr;
        EXPECT_FALSE(keypadAtLogin);
        ExpectNothingLeftOfTheOldSession();
        EXPECT_TRUE(keypad.isNull());
        EXPECT_EQ(g_pSpdDialDlg->Keypad(), nullptr);
    }
}

// System Settings open while the session ends: the sheet is hidden and ends as
// Cancel does with the old session (the volumes it opened with go back to the
// back-end), and nothing of it reaches the next session's volumes or back-end.
TEST_F(SessionEndProgramTest, TheSystemSettingsSheetEndsAndWritesNothingIntoTheNextSession) {
    for (const testsupport::BackEndSessionEnd& end : testsupport::BackEndSessionEnds()) {
        SCOPED_TRACE(end.name);
        AllowLayout();
        std::uint32_t grant = 0;
        bool ran = false;
        std::vector<bool> cancelledHidden;
        InsideModalOrAfter(
            [&] { ShownMenuItem(ID_SYSTEM_SETTINGS)->trigger(); },
            [&](QWidget* dialog) {
                auto* sheet = qobject_cast<dialogs::SystemPrefsheet*>(dialog);
                ran = sheet != nullptr;
                ASSERT_TRUE(ran);
                // A louder grant tone chosen on the Volume page, not applied.
                auto* tabs = sheet->findChild<QTabBar*>();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kVolumePageIndex).center());
                QTest::mouseClick(
                    sheet->GetPage(kVolumePageIndex)->control(dialogs::SystemVolumeDlg::IDC_GRANT_LOUD),
                    Qt::LeftButton);
                // Cancel sends the volumes back; the sheet is hidden by then.
                const auto answer = spy.answer;
                spy.answer = [&, answer](const Msg& m) {
                    if (m.Type() == PCCOP_VOLUME_SETTINGS)
                        cancelledHidden.push_back(!sheet->isVisible());
                    if (answer)
                        answer(m);
                };
                EndAndLogInAgain(end, end.name, [&] {
                    grant = g_GrantToneVolume;
                    spy.sent.clear();
                });
            });
        EXPECT_TRUE(ran);
        EXPECT_EQ(cancelledHidden, std::vector<bool>{true});
        ExpectNothingLeftOfTheOldSession();
        EXPECT_EQ(g_pSystemPrefsheet, nullptr);
        EXPECT_EQ(tavro::InstalledLink<console::SystemPrefsLink>(), nullptr);
        EXPECT_EQ(g_GrantToneVolume, grant);
        for (const testsupport::SentMsg& sent : spy.sent) {
            EXPECT_NE(static_cast<int>(sent.type), PCCOP_VOLUME_SETTINGS);
            EXPECT_NE(static_cast<int>(sent.type), PCCAB_VOLUME_SETTINGS);
        }
    }
}

// Help asked in a dialog (F1) is open while the session ends: it closes with the
// session's other windows, and nothing of it is shown over the next login.
TEST_F(SessionEndProgramTest, TheHelpWindowClosesWithTheSession) {
    for (const testsupport::BackEndSessionEnd& end : testsupport::BackEndSessionEnds()) {
        SCOPED_TRACE(end.name);
        AllowLayout();
        bool helpShown = false;
        bool helpAtLogin = false;
        atLogin = [&] { helpAtLogin = frame->GetHelpWindow() && frame->GetHelpWindow()->isVisible(); };
        InsideModalOrAfter([&] { ShownMenuItem(ID_SYSTEM_SETTINGS)->trigger(); },
                           [&](QWidget* dialog) {
                               ASSERT_NE(dialog, nullptr);
                               QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog,
                                               Qt::Key_F1);
                               RunPosted();
                               helpShown = frame->GetHelpWindow() && frame->GetHelpWindow()->isVisible();
                               EndAndLogInAgain(end, end.name);
                           });
        atLogin = nullptr;
        EXPECT_TRUE(helpShown);
        EXPECT_FALSE(helpAtLogin);
        ExpectNothingLeftOfTheOldSession();
        ASSERT_NE(frame->GetHelpWindow(), nullptr);
        EXPECT_FALSE(frame->GetHelpWindow()->isVisible());
    }
}

// The platform's message box (a real QMessageBox, which no queued answer
// answers) is left open in the shortcut dialog while the session ends: it ends
// before the dialog, and nothing of either is shown after the next login.
TEST_F(SessionEndProgramTest, APlatformBoxLeftOpenInADialogEndsBeforeTheDialog) {
    const auto shownBoxes = [] {
        int shown = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            shown += qobject_cast<QMessageBox*>(window) && window->isVisible() ? 1 : 0;
        return shown;
    };
    for (const testsupport::BackEndSessionEnd& end : testsupport::BackEndSessionEnds()) {
        SCOPED_TRACE(end.name);
        AllowLayout();
        bool boxRan = false;
        int boxesShownAtDialogEnd = -1;
        InsideModalOrAfter(
            [&] { ShownMenuItem(ID_SHORTCUTS)->trigger(); },
            [&](QWidget* dialog) {
                auto* shortcuts = qobject_cast<shell::SECShortcutDlgEx*>(dialog);
                ASSERT_NE(shortcuts, nullptr);
                QObject::connect(shortcuts, &QDialog::finished,
                                 [&](int) { boxesShownAtDialogEnd = shownBoxes(); });
                // Remove with no shortcut chosen: the platform box says to choose one first.
                shortcuts->control<QListWidget>(shell::SECShortcutDlgEx::IDC_KEYS)->clearSelection();
                msgbox::ResetAnswerQueue();
                InsideModalOrAfter(
                    [&] {
                        QTest::mouseClick(shortcuts->control(shell::SECShortcutDlgEx::IDC_REMOVE),
                                          Qt::LeftButton);
                    },
                    [&](QWidget* box) {
                        boxRan = qobject_cast<QMessageBox*>(box) != nullptr;
                        ASSERT_TRUE(boxRan);
                        EndAndLogInAgain(end, end.name);
                    });
            });
        EXPECT_TRUE(boxRan);
        EXPECT_EQ(boxesShownAtDialogEnd, 0);
        ExpectNothingLeftOfTheOldSession();
        EXPECT_EQ(shownBoxes(), 0);
    }
}

}  // namespace
