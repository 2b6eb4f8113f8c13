// The program as main() assembles it (app/wiring.h): the application object,
// the real frame with its document, the login dialog with the demonstration
// back-end, and the message loop.
#include "app/wiring.h"
#include "console/console_state.h"
#include "console/main_frame_link.h"
#include "console/record_views.h"
#include "console/view_refresh.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "platform/registry_store.h"
#include "shell/back_end_link.h"
#include "shell/console_doc_link.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/console_app.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "simulator/sense_state.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "simulator/ui/qt_sound_output.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/program_login.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTreeWidget>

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

}  // namespace
