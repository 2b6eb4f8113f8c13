/*
 * Builds the whole program for a test around one demo account and takes it down again. SetUp
 * clears the global state, saves the account, then creates the program and its frame; tests reach
 * the document and pages through that frame. A test that needs a particular configuration calls
 * UseConfiguration before LogIn, since the login looks up the file remembered for the user.
 * WatchBackEnd can slip a recorder in front of the installed back-end at any point after SetUp.
 */
#include "tests/app/logged_in_program.h"

#include "console/console_state.h"
#include "console/link_state.h"
#include "console/resource_dbase.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/hash_string.h"
#include "foundation/password_digest.h"
#include "foundation/user_config_login_manager.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/support/program_login.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

namespace {

constexpr char kConfigurationName[] = "session.dmo";

}  // namespace

void LoggedInProgramTest::SetUp() {
    ShellUiTest::SetUp();
    ResetFoundationGlobals();
    ResetConsoleStateForTests();
    console::ResetLinkStateForTests();
    ResetResourceDbaseGlobals();
    ResetConsoleFolders();
    pageobjects::ResetPageObjectGlobals();
    // The same path that the fixture's TAVRO_DEMO_ACCOUNTS override names.
    ASSERT_TRUE(testsupport::SaveDemoAccount(dir.file("accounts.ini"), QString::fromLatin1(kUser),
                                             QString::fromLatin1(kPassword)));
    g_pLoginManager = std::make_unique<UserConfigLoginManager>(dir.file("login.ini"));
    winutils::SetApplicationHashTool(winutils::CreateWinHashString());
    program = std::make_unique<app::Program>();
    frame = static_cast<shell::CMainFrame*>(program->CreateMainFrame());
    doc = program->Document();
    frame->SetWorkspaceFile(dir.file("TavroVeyraDemoWorkspace.INI"));
    // The pictures committed with the sources stand for the program folder's.
    PageObjectImageStore::Instance()->LoadAllFrom(
        testsupport::sourcePath(QStringLiteral("resources/pictures/svg")));
    QCoreApplication::sendPostedEvents();
}

void LoggedInProgramTest::TearDown() {
    // The spy's link goes first, while the back-end it was laid over is still installed.
    m_spyLink.reset();
    DestroyDemoDialog();
    // The frame is held by a plain pointer, so it is deleted by hand, and before the program that
    // created it.
    delete frame;
    program->BackEnd().Remove();
    program.reset();
    winutils::SetApplicationHashTool(nullptr);
    g_pLoginManager.reset();
    g_csUserName.clear();
    g_csConfigFileName.clear();
    pageobjects::ResetPageObjectGlobals();
    ResetConsoleFolders();
    ResetResourceDbaseGlobals();
    console::ResetLinkStateForTests();
    ResetConsoleStateForTests();
    ResetFoundationGlobals();
    ShellUiTest::TearDown();
}

void LoggedInProgramTest::UseConfiguration(const shell::ConfigPageRecorder& pages) {
    const QString folder = GetConsoleFolder(kFolderConfigFiles);
    ASSERT_TRUE(QDir().mkpath(folder));
    shell::ConfigPageRecorder file = pages;
    ASSERT_TRUE(
        shell::WriteConfigurationFile(folder + QLatin1Char('/') + QLatin1String(kConfigurationName), file));
    // Only the bare file name is remembered, without the folder, so it must match the name just
    // written.
    ASSERT_TRUE(g_pLoginManager->SetUserConfigFile(QString::fromLatin1(kUser),
                                                   QString::fromLatin1(kConfigurationName), true));
}

bool LoggedInProgramTest::LogIn() {
    // The answer is prepared before the message is posted, because the login dialog opens while
    // RunPosted is still running.
    testsupport::AnswerNextLogin(QString::fromLatin1(kUser), QString::fromLatin1(kPassword));
    shell::PostWindowMessage(frame, WM_STARTLOGIN);
    RunPosted();
    return g_ConfigState == 3 && frame->isVisible() && !g_pLoginDialog;
}

void LoggedInProgramTest::WatchBackEnd() {
    // Looked up before the spy is installed; afterwards the lookup would find the spy, which would
    // then answer by calling itself. With no back-end installed, messages are recorded but go
    // unanswered.
    MsgBackEnd* simulator = tavro::InstalledLink<MsgBackEnd>();
    spy.answer = [simulator](const Msg& message) {
        if (simulator)
            simulator->ReceiveFromPc(message);
    };
    m_spyLink = std::make_unique<tavro::ScopedLink<MsgBackEnd>>(&spy);
}

void LoggedInProgramTest::RunPosted() {
    // A fixed four passes over the posted events, not a wait: sendPostedEvents itself fires no
    // timers.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents();
}

CMultiplePageView* LoggedInProgramTest::PageView() const {
    return qobject_cast<CMultiplePageView*>(frame->centralWidget());
}

TabPage* LoggedInProgramTest::Page(int index) const {
    CMultiplePageView* view = PageView();
    return view ? view->GetTabPage(index) : nullptr;
}

PageObject* LoggedInProgramTest::ObjectOn(int page, int index) const {
    TabPage* tab = Page(page);
    // With three objects, index 2 gives the last one, while 3 or -1 gives null.
    if (!tab || index < 0 || index >= tab->Objects().size())
        return nullptr;
    return tab->Objects()[index];
}
