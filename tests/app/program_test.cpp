// The program as main() assembles it (app/wiring.h): the application object,
// the real frame with its document, the login dialog with the demonstration
// back-end, and the message loop.
#include "app/wiring.h"
#include "console/console_state.h"
#include "console/main_frame_link.h"
#include "console/msg_types.h"
#include "console/paging_link.h"
#include "console/record_views.h"
#include "console/view_refresh.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "logs/ui/actlog_wnd.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "paging/paging_globals.h"
#include "paging/patch_members.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/spd_dial_dlg.h"
#include "platform/registry_store.h"
#include "resources/menu_resources.h"
#include "shell/back_end_link.h"
#include "shell/console_doc_link.h"
#include "shell/logs_links.h"
#include "shell/message_box_style.h"
#include "shell/shortcut_table.h"
#include "shell/startup_work.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/console_app.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/splash_wnd.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "simulator/sense_state.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/ui/qt_sound_output.h"
#include "tests/app/program_back_end_spy.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/program_login.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <functional>

using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

class ProgramTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetFoundationGlobals();
        ResetConsoleStateForTests();
        ASSERT_EQ(
            platform::RegistryStore(m_dir.file("registry")).writeString(kExePathKey, {}, m_dir.file("prog")),
            platform::RegStatus::Ok);
    }
    void TearDown() override {
        ResetFoundationGlobals();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }

    TempDir m_dir;
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
};

TEST_F(ProgramTest, DemoUserLogsInLogsOutAndExitsThroughTheProgram) {
    EnvOverride accounts{"TAVRO_DEMO_ACCOUNTS", m_dir.file("accounts.ini").toLocal8Bit()};
    ASSERT_TRUE(::TavroDemoCOPSimulator::SaveDemoAccounts(
        m_dir.file("accounts.ini"),
        {{"BRISKHOLLOWS", ::TavroDemoCOPSimulator::DemoPasswordDigest("amber-42"), false}}));
    app::Program program;
    auto login = [](QWidget* dialog, const char* name, const char* password) {
        auto* d = static_cast<LoginDialog*>(dialog);
        QTest::keyClicks(d->control(LoginDialog::IDC_USER_NAME), QString::fromLatin1(name));
        QTest::keyClicks(d->control(LoginDialog::IDC_PASSWORD), QString::fromLatin1(password));
        QTest::mouseClick(d->control(LoginDialog::IDC_LOGIN), Qt::LeftButton);
    };
    QStringList seen;
    // First login: no file remembered, the empty configuration is picked.
    testsupport::WhenModal([&](QWidget* dialog) {
        login(dialog, "BRISKHOLLOWS", "amber-42");
        auto* list =
            static_cast<QTreeWidget*>(static_cast<LoginDialog*>(dialog)->control(LoginDialog::IDC_FILE_LIST));
        testsupport::DoubleClickItem(list, list->topLevelItem(0));
    });
    // Once the console is up: Console > Logout, answered Yes.
    QPointer<shell::CMainFrame> frame;
    QTimer consoleUp;
    QObject::connect(&consoleUp, &QTimer::timeout, [&] {
        frame = program.Frame();
        if (!frame || !frame->isVisible() || g_pLoginDialog || g_ConfigState != 3)
            return;
        consoleUp.stop();
        seen << QStringLiteral("up %1 pages %2").arg(g_ConfigState).arg(program.Document()->PageCount());
        {
            // The About box shows what the back-end reported for this login.
            CAboutDlg about;
            seen << QStringLiteral("about %1 %2 %3")
                        .arg(about.control<QLabel>(CAboutDlg::IDC_USER_NAME)->text(),
                             about.control<QLabel>(CAboutDlg::IDC_CONSOLE_NUMBER)->text(),
                             about.control<QLabel>(CAboutDlg::IDC_MASTER_SLAVE)->text());
        }
        testsupport::WhenModal([&](QWidget* logout) {
            QTest::mouseClick(static_cast<LogoutDialog*>(logout)->control(LogoutDialog::IDC_YES),
                              Qt::LeftButton);
            // The login comes back; Exit ends the program.
            testsupport::WhenModal([&](QWidget* again) {
                seen << QStringLiteral("login again");
                QTest::mouseClick(static_cast<LoginDialog*>(again)->control(LoginDialog::IDC_EXIT),
                                  Qt::LeftButton);
            });
        });
        testsupport::FindMenuCommand(frame, ID_CONSOLE_LOGOUT)->trigger();
    });
    consoleUp.start(0);
    CConsoleApp app;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(seen, (QStringList{"up 3 pages 1", "about BRISKHOLLOWS 0 Slave console",
                                 "login again"}));  // and Run returned
    EXPECT_FALSE(frame);
    EXPECT_EQ(g_demoSimulator, nullptr);
}

TEST_F(ProgramTest, TheFrameAndItsDocumentAreInstalledBehindTheLinks) {
    app::Program program;
    EXPECT_EQ(tavro::InstalledLink<shell::AppStartupLinks>(), &program);
    EXPECT_EQ(tavro::InstalledLink<shell::DemoBackEndLink>(), &program.BackEnd());
    // The simulator's tones play on the machine's sound output.
    EXPECT_NE(dynamic_cast<::TavroDemoCOPSimulator::QtSoundOutputSource*>(
                  tavro::InstalledLink<::TavroDemoCOPSimulator::SoundOutputSource>()),
              nullptr);
    QMainWindow* created = program.CreateMainFrame();
    shell::CMainFrame* frame = program.Frame();
    ASSERT_EQ(created, frame);
    EXPECT_EQ(tavro::InstalledLink<console::ViewRefreshSink>(), frame);
    EXPECT_EQ(tavro::InstalledLink<console::RecordViewHost>(), frame);
    EXPECT_EQ(tavro::InstalledLink<console::FrameTimerLink>(), frame);
    EXPECT_EQ(tavro::InstalledLink<console::ForcedLogoutLink>(), frame);
    EXPECT_EQ(tavro::InstalledLink<console::ErrorPaneLink>(), frame);
    EXPECT_EQ(tavro::InstalledLink<console::CallDisplayLink>(), frame);
    EXPECT_EQ(tavro::InstalledLink<shell::ConsoleDocLink>(), program.Document());
    EXPECT_EQ(shell::MainWindowTarget(), frame);
    // A frame that goes takes its links with it; the document stays installed.
    delete frame;
    EXPECT_EQ(tavro::InstalledLink<console::ViewRefreshSink>(), nullptr);
    EXPECT_EQ(tavro::InstalledLink<console::FrameTimerLink>(), nullptr);
    EXPECT_EQ(program.Frame(), nullptr);
}

TEST_F(ProgramTest, SimulatedSenseStateReachesTheFramesIndicators) {
    app::Program program;
    QPointer<shell::CMainFrame> frame = static_cast<shell::CMainFrame*>(program.CreateMainFrame());
    QCoreApplication::sendPostedEvents();
    ::TavroDemoCOPSimulator::PostSimulatedSenseState(11);
    QCoreApplication::sendPostedEvents();
    int lit = 0;
    for (int i = 0; i < 15; ++i)
        lit += frame->StatusBar()->PaneColor(shell::kStatusFirstLightPane + i).has_value() ? 1 : 0;
    EXPECT_EQ(lit, 11);
    delete frame.data();
}

constexpr char kStartupUser[] = "BRISKHOLLOWS";
constexpr char kStartupPassword[] = "amber-42";

// Calls seen each time watched gets an event of type (until watched is gone).
class EventSpy final : public QObject {
public:
    EventSpy(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : QObject(watched), m_type(type), m_seen(std::move(seen)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// Start-up as main() runs it: the windows nobody can reach before the login is
// answered (the paging dialogs, the patch windows, the docking windows, the
// activity log's window, and the frame's menus with their pictures) are built
// once the login window is shown, or at its
// OK when the operator is quicker, and always before the login's first message
// leaves; the main frame stays hidden until a login is accepted, also while
// start-up asks a question before the login.
class StartupProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(::TavroDemoCOPSimulator::SaveDemoAccounts(
            m_dir.file("accounts.ini"),
            {{kStartupUser, ::TavroDemoCOPSimulator::DemoPasswordDigest(kStartupPassword), false}}));
        testsupport::WatchProgramBackEnd(m_program, m_backEndMaker, m_spy);
        // The simulator answers each message; before the first one leaves, what
        // start-up has not built yet is noted.
        std::function<void()> recreate = m_backEndMaker.onRecreate;
        m_backEndMaker.onRecreate = [this, recreate] {
            recreate();
            std::function<void(const Msg&)> simulator = m_spy.answer;
            m_spy.answer = [this, simulator](const Msg& message) {
                if (m_spy.sent.size() == 1)
                    m_missingAtFirstMessage = MissingHiddenWindows();
                simulator(message);
            };
        };
    }
    // What start-up builds hidden and is not there (or not hidden) now.
    QStringList MissingHiddenWindows() const {
        QStringList missing;
        auto hiddenWindow = [&](const QWidget* window, const QString& name) {
            if (!window || window->isVisible())
                missing << name;
        };
        hiddenWindow(g_pManualPageDlg, "manual paging dialog");
        hiddenWindow(g_pPageListDlg, "page list dialog");
        hiddenWindow(g_pSpdDialDlg, "speed-dial dialog");
        for (int patch = paging::kFirstPatch; patch <= paging::kLastPatch; ++patch) {
            if (!const_cast<app::Program&>(m_program).Patches().FindPatch(patch))
                missing << QStringLiteral("patch window %1").arg(patch);
        }
        shell::CMainFrame* frame = m_program.Frame();
        for (int kind = 0; kind < shell::kDockWindowCount; ++kind) {
            if (!frame || !frame->DockWindow(static_cast<shell::DockWindowKind>(kind)))
                missing << QStringLiteral("docking window %1").arg(kind);
        }
        if (!frame || !frame->StatusBar()->HasPanes())
            missing << "status bar panes";
        // The menus hold every command of the menu table, with the menu pictures loaded.
        // (menuWidget(), not menuBar(): looking makes no menu bar.)
        if (!frame || !frame->menuWidget()) {
            missing << "menus";
        } else {
            for (const resources::MainMenuItem& item : resources::MainMenuItems()) {
                if (item.commandId != 0 && !testsupport::FindMenuCommand(frame, item.commandId)) {
                    missing << QStringLiteral("menu command %1").arg(item.commandId);
                    break;
                }
            }
        }
        if (!frame || frame->MenuManager().ToolbarIds().isEmpty())
            missing << "menu pictures";
        ActLogWnd* actLog = m_program.ActivityLogWindow();
        if (!actLog || tavro::InstalledLink<shell::ActLogWindowLink>() != actLog)
            missing << "activity log window";
        if (!tavro::InstalledLink<console::PageHistoryLink>())
            missing << "page history window";
        if (!PageObjectImageStoreExists())
            missing << "page-object pictures";
        return missing;
    }

    static void TypeNameAndPassword(LoginDialog* login) {
        QTest::keyClicks(login->control(LoginDialog::IDC_USER_NAME), QString::fromLatin1(kStartupUser));
        QTest::keyClicks(login->control(LoginDialog::IDC_PASSWORD), QString::fromLatin1(kStartupPassword));
    }
    static void Press(QWidget* login, int id) {
        QTest::mouseClick(static_cast<LoginDialog*>(login)->control(id), Qt::LeftButton);
    }
    // Once the console is up after the login: whenUp, then Console > Logout, Yes,
    // then Exit at the login.
    void LogOutAndExitOnceUp(std::function<void(shell::CMainFrame*)> whenUp = {}) {
        m_consoleUp.disconnect();
        QObject::connect(&m_consoleUp, &QTimer::timeout, [this, whenUp] {
            shell::CMainFrame* frame = m_program.Frame();
            if (!frame || !frame->isVisible() || g_pLoginDialog || g_ConfigState != 3)
                return;
            m_consoleUp.stop();
            m_loggedIn = true;
            if (whenUp)
                whenUp(frame);
            testsupport::WhenModal([](QWidget* logout) {
                QTest::mouseClick(static_cast<LogoutDialog*>(logout)->control(LogoutDialog::IDC_YES),
                                  Qt::LeftButton);
                testsupport::WhenModal([](QWidget* again) { Press(again, LoginDialog::IDC_EXIT); });
            });
            testsupport::FindMenuCommand(frame, ID_CONSOLE_LOGOUT)->trigger();
        });
        m_consoleUp.start(0);
    }

    EnvOverride m_accounts{"TAVRO_DEMO_ACCOUNTS", m_dir.file("accounts.ini").toLocal8Bit()};
    app::Program m_program;
    testsupport::RecordingBackEndMaker m_backEndMaker;
    testsupport::RecordingBackEnd m_spy;
    QStringList m_missingAtFirstMessage{"no message was sent"};
    QTimer m_consoleUp;
    bool m_loggedIn = false;
};

TEST_F(StartupProgramTest, AnOkPressedAtOnceFindsEveryHiddenWindowBuiltBeforeTheLoginMessage) {
    DestroyPageObjectImageStore();  // one an earlier test of this process made
    QStringList missingWhenShown;
    bool frameShownAtLogin = true;
    // What is missing when the frame first shows (none of it may be).
    QStringList missingWhenFrameShown{"the frame was not shown"};
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* login = qobject_cast<LoginDialog*>(dialog);
        ASSERT_NE(login, nullptr);
        missingWhenShown = MissingHiddenWindows();
        new EventSpy(m_program.Frame(), QEvent::Show, [&] {
            if (missingWhenFrameShown == QStringList{"the frame was not shown"})
                missingWhenFrameShown = MissingHiddenWindows();
        });
        frameShownAtLogin = m_program.Frame()->isVisible();
        // The operator is quicker than start-up: OK before the idle work ran.
        TypeNameAndPassword(login);
        Press(login, LoginDialog::IDC_LOGIN);
        // No file remembered for the user: the empty configuration is picked.
        auto* list = static_cast<QTreeWidget*>(login->control(LoginDialog::IDC_FILE_LIST));
        ASSERT_TRUE(list->isVisible());
        testsupport::DoubleClickItem(list, list->topLevelItem(0));
    });
    LogOutAndExitOnceUp();
    CConsoleApp app;
    EXPECT_EQ(app.Run(), 0);

    // The login window came before the hidden windows, and the frame stayed hidden behind it.
    EXPECT_TRUE(missingWhenShown.contains("manual paging dialog"))
        << missingWhenShown.join(", ").toStdString();
    EXPECT_TRUE(missingWhenShown.contains("docking window 0"));
    EXPECT_TRUE(missingWhenShown.contains("activity log window"));
    EXPECT_TRUE(missingWhenShown.contains("menus"));
    EXPECT_TRUE(missingWhenShown.contains("menu pictures"));
    EXPECT_TRUE(missingWhenShown.contains("page-object pictures"));
    EXPECT_FALSE(frameShownAtLogin);
    // The menus and everything else were there when the frame showed.
    EXPECT_EQ(missingWhenFrameShown, QStringList{});
    // Everything was there before the login message left.
    ASSERT_FALSE(m_spy.sent.empty());
    EXPECT_EQ(m_spy.sent.front().type, PCCOP_LOGIN);
    EXPECT_EQ(m_missingAtFirstMessage, QStringList{});
    EXPECT_TRUE(m_loggedIn);
}

TEST_F(StartupProgramTest, AShortcutFileOfOneKeyIsAppliedAtStartUpAndItsKeyRunsItsCommand) {
    // What the shortcut dialog writes for one key: F8 for Help > About....
    ASSERT_TRUE(QDir().mkpath(GetConsoleFolder(kFolderShortcuts)));
    shell::SECShortcutTableEx file;
    file.Records() = {{shell::FVIRTKEY, 119, ID_APP_ABOUT}};
    ASSERT_TRUE(file.Save());
    testsupport::WhenModal([](QWidget* login) {
        TypeNameAndPassword(static_cast<LoginDialog*>(login));
        Press(login, LoginDialog::IDC_LOGIN);
        auto* list =
            static_cast<QTreeWidget*>(static_cast<LoginDialog*>(login)->control(LoginDialog::IDC_FILE_LIST));
        testsupport::DoubleClickItem(list, list->topLevelItem(0));
    });
    QString shown;
    bool keyRan = false;
    LogOutAndExitOnceUp([&](shell::CMainFrame* frame) {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        testsupport::WhenModal([&](QWidget* dialog) {
            shown = dialog->metaObject()->className();
            static_cast<QDialog*>(dialog)->reject();
        });
        QTest::keyClick(frame, Qt::Key_F8);
        keyRan = !shown.isEmpty();
        if (!keyRan)
            frame->OnCommand(ID_APP_ABOUT);  // the box the key did not open takes the waiting answer
    });
    CConsoleApp app;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(m_loggedIn);
    EXPECT_TRUE(keyRan);
    EXPECT_EQ(shown, QStringLiteral("CAboutDlg"));
}

TEST_F(StartupProgramTest, TheHiddenWindowsAreBuiltWhileTheLoginWindowWaits) {
    QStringList missingWhenShown;
    QStringList missingWhileWaiting{"not looked at"};
    bool loginStillShown = false;
    bool frameShown = true;
    testsupport::WhenModal([&](QWidget* dialog) {
        missingWhenShown = MissingHiddenWindows();
        // Nobody touches the login window: start-up finishes behind it.
        EXPECT_TRUE(QTest::qWaitFor([] { return !shell::StartupWorkPending(); }, 5000));
        missingWhileWaiting = MissingHiddenWindows();
        loginStillShown = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
        frameShown = m_program.Frame()->isVisible();
        Press(dialog, LoginDialog::IDC_EXIT);
    });
    CConsoleApp app;
    EXPECT_EQ(app.Run(), 0);

    EXPECT_FALSE(missingWhenShown.isEmpty());
    EXPECT_EQ(missingWhileWaiting, QStringList{});
    EXPECT_TRUE(loginStillShown);
    EXPECT_FALSE(frameShown);
    // Nothing was sent: the back-end is made at the login's OK.
    EXPECT_TRUE(m_spy.sent.empty());
}

TEST_F(StartupProgramTest, NoHalfBuiltFrameStandsBehindTheCallerIdQuestion) {
    // A local caller-ID database whose file is not there yet: start-up asks whether to make it.
    ConsoleSettings settings;
    settings.Reset();
    settings.CallerIDDatabaseType = QString::fromLatin1(kCallerIdDbTypeLocal);
    ASSERT_TRUE(ConsoleSettingsParser(ConsoleSettingsFilePath()).Save(settings));
    ResetFoundationGlobals();

    QString question;
    bool frameShown = true;
    QStringList shownWindows;
    testsupport::WhenModal([&](QWidget* dialog) {
        auto* box = qobject_cast<MessageBoxDlg*>(dialog);
        ASSERT_NE(box, nullptr);
        question = box->message();
        frameShown = m_program.Frame()->isVisible();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window != dialog)
                shownWindows << (dynamic_cast<CSplashWnd*>(window) ? QStringLiteral("splash")
                                                                   : window->metaObject()->className());
        }
        QTest::mouseClick(box->button(IDNO), Qt::LeftButton);
        testsupport::WhenModal([](QWidget* login) { Press(login, LoginDialog::IDC_EXIT); });
    });
    CConsoleApp app;
    EXPECT_EQ(app.Run(), 0);

    EXPECT_TRUE(question.contains("callerIdLocal.xml")) << question.toStdString();
    EXPECT_FALSE(frameShown);
    // Only the splash window covers start-up behind the question.
    EXPECT_EQ(shownWindows, QStringList{"splash"});
}

}  // namespace
