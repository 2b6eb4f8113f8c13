// The console log as the program writes it: a demo user logs in and out through
// the real login and logout dialogs, with the simulator as back-end, in the
// program as main() assembles it.
#include "app/wiring.h"
#include "console/console_state.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "logs/logs_globals.h"
#include "platform/registry_store.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/ui/console_app.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "simulator/demo_accounts.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/program_login.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTreeWidget>

using testsupport::EnvOverride;
using testsupport::TempDir;

namespace {

// Runs the whole program from login to exit and then judges it by the files left in the console
// log folder. Environment overrides point the registry, data folder and demo accounts into one
// temporary directory. A test saves the settings first, then runs the session, which blocks until
// the program exits, so every dialog answer is arranged beforehand. It checks m_loggedIn before
// the log files, because a session that never logged in would also leave no log.
class ConsoleLogProgramTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetFoundationGlobals();
        ResetLogsGlobals();
        // The digest is of the same password that RunLoginAndLogout types, so the two must change
        // together.
        ASSERT_TRUE(::TavroDemoCOPSimulator::SaveDemoAccounts(
            m_dir.file("accounts.ini"),
            {{"BRISKHOLLOWS", ::TavroDemoCOPSimulator::DemoPasswordDigest("amber-42"), false}}));
    }
    void TearDown() override {
        ResetLogsGlobals();
        ResetFoundationGlobals();
        ShellUiTest::TearDown();
    }

    // A failed assertion here ends only this helper, not the test that called it.
    void WriteSettings(bool consoleLog) {
        ConsoleSettings settings;
        settings.Reset();
        settings.CsleLog = consoleLog;
        ASSERT_TRUE(ConsoleSettingsParser(ConsoleSettingsFilePath()).Save(settings));
        // Reset after the save, so the program starts from fresh globals with the file already in
        // place.
        ResetFoundationGlobals();
    }

    // Logs in with the login dialog (the empty configuration), then Console >
    // Logout answered Yes, then Exit at the login that comes back.
    void RunLoginAndLogout() {
        // Queued before Run(), which does not return while the login dialog waits for an answer.
        testsupport::WhenModal([](QWidget* dialog) {
            auto* login = static_cast<LoginDialog*>(dialog);
            QTest::keyClicks(login->control(LoginDialog::IDC_USER_NAME), "BRISKHOLLOWS");
            QTest::keyClicks(login->control(LoginDialog::IDC_PASSWORD), "amber-42");
            QTest::mouseClick(login->control(LoginDialog::IDC_LOGIN), Qt::LeftButton);
            // A successful login leaves the same dialog open with its file list; row 0 is the
            // empty configuration, whose name the log entries must carry.
            auto* list = static_cast<QTreeWidget*>(login->control(LoginDialog::IDC_FILE_LIST));
            testsupport::DoubleClickItem(list, list->topLevelItem(0));
        });
        QTimer consoleUp;
        QObject::connect(&consoleUp, &QTimer::timeout, [&] {
            shell::CMainFrame* frame = m_program.Frame();
            // The timer also fires inside the login dialog's own event loop, so a visible frame is
            // not enough: the login must be gone and the configuration state must have reached 3.
            if (!frame || !frame->isVisible() || g_pLoginDialog || g_ConfigState != 3)
                return;
            // Stopped before the logout is triggered, or the modal logout dialog's event loop
            // would fire this handler again.
            consoleUp.stop();
            m_loggedIn = true;
            testsupport::WhenModal([](QWidget* logout) {
                QTest::mouseClick(static_cast<LogoutDialog*>(logout)->control(LogoutDialog::IDC_YES),
                                  Qt::LeftButton);
                // Queued after the click on Yes, so it meets the login dialog that follows the
                // logout.
                testsupport::WhenModal([](QWidget* again) {
                    QTest::mouseClick(static_cast<LoginDialog*>(again)->control(LoginDialog::IDC_EXIT),
                                      Qt::LeftButton);
                });
            });
            testsupport::FindMenuCommand(frame, ID_CONSOLE_LOGOUT)->trigger();
        });
        // An interval of 0 polls on each pass of the event loop, which starts only in Run().
        consoleUp.start(0);
        CConsoleApp app;
        EXPECT_EQ(app.Run(), 0);
    }

    // A folder that does not exist gives an empty list, just as one without logs does.
    QStringList LogFiles() const {
        return QDir(GetConsoleFolder(kFolderConsoleLog)).entryList({"*.log"}, QDir::Files);
    }

    TempDir m_dir;
    // The overrides use m_dir, and m_program must be built after them and destroyed before them,
    // so the order of these members matters.
    EnvOverride m_registry{"TAVRO_REGISTRY", m_dir.file("registry").toLocal8Bit()};
    EnvOverride m_xdg{"XDG_DATA_HOME", m_dir.file("data").toLocal8Bit()};
    EnvOverride m_accounts{"TAVRO_DEMO_ACCOUNTS", m_dir.file("accounts.ini").toLocal8Bit()};
    app::Program m_program;
    bool m_loggedIn = false;
};

}  // namespace

TEST_F(ConsoleLogProgramTest, LoginAndLogoutAreLoggedWhenTheSettingsSayCsleLog) {
    WriteSettings(true);
    const QDateTime started = QDateTime::currentDateTime();
    RunLoginAndLogout();
    ASSERT_TRUE(m_loggedIn);

    const QStringList files = LogFiles();
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    // Named after the day of the login (a run across midnight may have moved on).
    const QString today = started.toString("yyMMdd") + "00.log";
    // Year 31, month 03, day 05 give "31030500.log".
    EXPECT_TRUE(files[0] == today || started.date() != QDate::currentDate()) << files[0].toStdString();

    CStdioFileEx file;
    ASSERT_TRUE(file.Open(GetConsoleFolder(kFolderConsoleLog) + u'/' + files[0], CStdioFileEx::modeRead));
    QStringList lines;
    QString line;
    while (file.ReadString(line))
        lines << line;
    // Eight heading lines (0 to 7) and one entry each for login and logout (8 and 9); the
    // assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 10) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], GetConsoleFolder(kFolderConsoleLog) + u'/' + files[0]);
    EXPECT_TRUE(lines[2].startsWith("File created at: "));
    EXPECT_EQ(lines[5], "Time\t\t\tActions      \t\t\tRessources");
    const QString configuration = resources::LoadString(IDS_EMPTY_CONFIG);
    // Only the time may vary; the configuration's name is escaped so that its punctuation is
    // matched literally.
    const QRegularExpression logIn("^\\d\\d:\\d\\d:\\d\\d\t\tLog In: BRISKHOLLOWS\t\t\t" +
                                   QRegularExpression::escape(configuration) + "$");
    const QRegularExpression logOut("^\\d\\d:\\d\\d:\\d\\d\t\tLog Out: BRISKHOLLOWS\t\t\t" +
                                    QRegularExpression::escape(configuration) + "$");
    EXPECT_TRUE(logIn.match(lines[8]).hasMatch()) << lines[8].toStdString();
    EXPECT_TRUE(logOut.match(lines[9]).hasMatch()) << lines[9].toStdString();
    EXPECT_EQ(theConsoleLog.IsLogging(), 1);
}

TEST_F(ConsoleLogProgramTest, NothingIsLoggedWhenTheSettingsTurnTheLogOff) {
    WriteSettings(false);
    RunLoginAndLogout();
    // Without this, a failed login would pass the empty-folder check below.
    ASSERT_TRUE(m_loggedIn);
    EXPECT_TRUE(LogFiles().isEmpty());
    EXPECT_EQ(theConsoleLog.IsLogging(), 0);
}
