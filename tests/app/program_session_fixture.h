#pragma once
// The program as main() assembles it, with its frame made and its back-end
// watched, before anyone logs in: the login itself is each test's own (typed
// into the program's login dialog). A temporary folder holds the registry
// store, the data folder and the demonstration accounts file.

#include "app/wiring.h"
#include "console/console_state.h"
#include "console/link_state.h"
#include "console/resource_dbase.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/hash_string.h"
#include "foundation/password_digest.h"
#include "foundation/user_config_login_manager.h"
#include "platform/registry_store.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/main_frame.h"
#include "simulator/demo_accounts.h"
#include "tests/app/program_back_end_spy.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <functional>
#include <memory>
#include <type_traits>

class ProgramSessionTest : public ShellUiTest {
protected:
    // The console's globals reset; a subclass then prepares its folders and
    // calls MakeProgram.
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetConsoleStateForTests();
        console::ResetLinkStateForTests();
        ResetResourceDbaseGlobals();
        ResetConsoleFolders();
    }
    // The registry store names the data folder, in the temporary folder, and the
    // built program's folder, whose EMF folder holds the pictures; the data
    // folder's configuration folder is made.
    void PrepareFolders() {
        platform::RegistryStore store(dir.file("registry"));
        ASSERT_EQ(store.writeString(kDataPathKey, {}, dir.file("data")), platform::RegStatus::Ok);
        ASSERT_EQ(store.writeString(kExePathKey, {}, testsupport::buildDir() + QStringLiteral("/app")),
                  platform::RegStatus::Ok);
        ASSERT_TRUE(GetConsoleFolder(kFolderConfigFiles).startsWith(dir.file("data")));
        ASSERT_TRUE(QDir().mkpath(GetConsoleFolder(kFolderConfigFiles)));
    }
    // Writes the accounts file with one account, makes the login store and the
    // frame, with the recording back-end between the console and the simulator.
    void MakeProgram(const char* user, const char* password, bool supervisor) {
        ASSERT_TRUE(::TavroDemoCOPSimulator::SaveDemoAccounts(
            dir.file("accounts.ini"),
            {{user, ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(password)),
              supervisor}}));
        g_pLoginManager = std::make_unique<UserConfigLoginManager>(dir.file("login.ini"));
        winutils::SetApplicationHashTool(winutils::CreateWinHashString());
        testsupport::WatchProgramBackEnd(program, backEndSpy, spy);
        frame = static_cast<shell::CMainFrame*>(program.CreateMainFrame());
        doc = program.Document();
        frame->SetWorkspaceFile(dir.file("TavroVeyraDemoWorkspace.INI"));
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override {
        if (frame)
            windowinput::ReleaseHeldButton(frame);
        // The views go before the records they count themselves on.
        if (doc)
            doc->ClearLayout();
        delete frame;
        program.BackEnd().Remove();
        winutils::SetApplicationHashTool(nullptr);
        g_pLoginManager.reset();
        g_csUserName.clear();
        g_csConfigFileName.clear();
        ResetConsoleFolders();
        ResetResourceDbaseGlobals();
        console::ResetLinkStateForTests();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }

    static QWidget* Control(QWidget* dialog, int id) {
        return static_cast<LoginDialog*>(dialog)->control(id);
    }
    // Types the name and the password into the login dialog and presses Login.
    static void TypeAndLogin(QWidget* dialog, const char* name, const char* password) {
        QTest::keyClicks(Control(dialog, LoginDialog::IDC_USER_NAME), QString::fromLatin1(name));
        QTest::keyClicks(Control(dialog, LoginDialog::IDC_PASSWORD), QString::fromLatin1(password));
        QTest::mouseClick(Control(dialog, LoginDialog::IDC_LOGIN), Qt::LeftButton);
    }

    // The command's menu item as its menu shows it (the states are asked as it opens).
    QAction* ShownMenuItem(int command) const { return testsupport::ShownMenuItem(frame, command); }
    // Runs the command from its menu item, with action inside the modal Dialog it
    // opens; open is the global that points at the dialog while it runs.
    template <class Dialog>
    void RunDialogCommand(int command, QWidget* const& open,
                          const std::function<void(std::type_identity_t<Dialog>*)>& action) {
        QAction* item = ShownMenuItem(command);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        bool ran = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            ran = true;
            auto* shown = qobject_cast<Dialog*>(dialog);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(open, dialog);
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            action(shown);
        });
        item->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(open, nullptr);
    }

    testsupport::TempDir dir;
    testsupport::EnvOverride registry{"TAVRO_REGISTRY", dir.file("registry").toLocal8Bit()};
    testsupport::EnvOverride xdg{"XDG_DATA_HOME", dir.file("data").toLocal8Bit()};
    testsupport::EnvOverride accounts{"TAVRO_DEMO_ACCOUNTS", dir.file("accounts.ini").toLocal8Bit()};
    app::Program program;
    testsupport::RecordingBackEndMaker backEndSpy;
    testsupport::RecordingBackEnd spy;
    shell::CMainFrame* frame = nullptr;
    shell::CConsoleDoc* doc = nullptr;
};
