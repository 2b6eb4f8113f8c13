#include "shell/ui/console_app.h"

#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "foundation/password_digest.h"
#include "foundation/single_application_instance.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/drag_delay.h"
#include "shell/language_library.h"
#include "shell/logs_links.h"
#include "shell/paging_links.h"
#include "shell/shell_globals.h"
#include "shell/startup_work.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/app_links.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/platform_message_box.h"
#include "shell/ui/session_windows.h"
#include "shell/ui/splash_wnd.h"
#include "shell/window_message.h"
#include "shell/workspace_ini.h"

#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

namespace {

CConsoleApp* g_theApp = nullptr;
bool s_bMessageLoopRunning = false;

// The framework's text when a file named on the command line cannot be opened.
constexpr char kFailedToOpenDocument[] = "Failed to open document.";

// A switch starts with '-' or '/'; an argument with a second '/' is a path
// ("/srv/consoles/a.cfg"), never a switch.
bool isSwitch(const QString& argument) {
    if (argument.size() < 2)
        return false;
    if (argument.startsWith(u'-'))
        return true;
    return argument.startsWith(u'/') && argument.indexOf(u'/', 1) < 0;
}

// One of the console's own boxes, with no parent, run to its end.
int runBox(const QString& text, quint32 style) {
    MessageBoxDlg* box = CreateMessageBox(text, QString(), style);
    const int result = box->DoModal();
    DestroyMessageBox(box);
    return result;
}

class LanguageBoxes final : public shell::LanguageNotices {
public:
    void ShowMessageBox(int stringId) override { runBox(resources::LoadString(stringId), MBX_OK); }
    void ShowPlatformMessageBox(int stringId, const QString& caption) override {
        shell::RunPlatformMessageBox(nullptr, resources::LoadString(stringId), caption,
                                     shell::PlatformBoxIcon::Information);
    }
};

// An Ini-folder file from the string that names it ("\name").
QString iniFile(int stringId) {
    QString name = resources::LoadString(stringId);
    while (name.startsWith(u'\\') || name.startsWith(u'/'))
        name.remove(0, 1);
    return GetConsoleFolder(kFolderIniFiles) + u'/' + name;
}

}  // namespace

CCommandLineInfo ParseFrameworkCommandLine(const QStringList& arguments) {
    CCommandLineInfo info;
    for (const QString& argument : arguments) {
        if (isSwitch(argument)) {
            const QString name = argument.mid(1);
            if (name.compare(u"nologo", Qt::CaseInsensitive) == 0 ||
                name.compare(u"embedding", Qt::CaseInsensitive) == 0 ||
                name.compare(u"automation", Qt::CaseInsensitive) == 0)
                info.m_bShowSplash = false;
        } else if (info.m_strFileName.isEmpty()) {
            info.m_strFileName = argument;
        }
    }
    return info;
}

void CConsoleCommandLine::ParseParam(const QString& text, bool isFlag, bool /*isLast*/) {
    if (isFlag && text == QLatin1String("simulator"))
        m_bSimulator = true;
}

void CConsoleCommandLine::Parse(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool flag = isSwitch(argument);
        ParseParam(flag ? argument.mid(1) : argument, flag, i + 1 == arguments.size());
    }
}

CConsoleApp::CConsoleApp(const QStringList& arguments) : m_arguments(arguments) {
    g_theApp = this;
    // A failed lock is found out by the instance check of start-up.
    CreateSingleApplicationInstance(QString::fromLatin1(kInstanceName), true);
    CSplashWnd::EnableSplashScreen(ParseFrameworkCommandLine(m_arguments).m_bShowSplash);
}

CConsoleApp::~CConsoleApp() {
    if (!m_bExited)
        ExitInstance();
    DestroyMainWindow();
    ReleaseSingleApplicationInstance();
    winutils::SetApplicationHashTool(nullptr);
    m_hashTool.reset();
    if (g_theApp == this)
        g_theApp = nullptr;
}

CConsoleApp* CConsoleApp::instance() {
    return g_theApp;
}

bool CConsoleApp::InitInstance() {
    // 1. Settings.
    LoadSettings();

    // 2. Language resources; never stops start-up.
    LoadLanguageResources();

    // 3. COM and OLE have no counterpart here and cannot fail.

    // 4. One console program at a time.
    if (!IsFirstApplicationInstance()) {
        runBox(resources::LoadString(IDS_ALREADY_RUNNING), MBX_ICONWARNING);
        return false;
    }

    // 5. The hash tool; without it no login digest can be made.
    m_hashTool = winutils::CreateWinHashString();
    if (!m_hashTool) {
        runBox(resources::LoadString(IDS_NO_HASH_TOOL), MBX_ICONSTOP);
        return false;
    }
    winutils::SetApplicationHashTool(m_hashTool);

    // 6. The grid control is part of the widget library: always present.
    // 7. Graphics need no start-up; the drag delay is checked.
    Registry::FixDragDelay();

    // 8. The workspace file is the profile of the application.
    m_profileName = iniFile(663);
    shell::ConvertWorkspaceIni(m_profileName, QString::fromLatin1(kWorkspaceTag));

    // 9. The login store.
    OpenLoginStore();

    // 10-12. Command line, then the document, the main frame and its view.
    // From here on the windows nobody can reach before the login is answered
    // are built once the login window is on the screen (or at its OK).
    shell::HoldStartupWork();
    CConsoleCommandLine consoleLine;
    consoleLine.Parse(m_arguments);
    m_bSimulator = consoleLine.m_bSimulator;
    m_pMainWnd = tavro::Link<shell::AppStartupLinks>().CreateMainFrame();
    if (!m_pMainWnd)
        return false;
    if (!shell::MainWindowTarget()) {
        shell::SetMainWindowTarget(m_pMainWnd);
        m_bOwnsMainTarget = true;
    }
    if (!OpenDocumentFile())
        return false;

    // 13. The main window stays hidden until a login is accepted: the login
    // hides it, and nothing half-built stands behind a question asked before
    // the login. Its window exists, as the owner of the login window.
    m_pMainWnd->winId();

    // 14. The tab control needs no registration.

    // 15. Keyboard shortcuts. They are the main window's, which shows only
    // after a login: read once the login window is on the screen, after the
    // menus they name.
    QMainWindow* const shortcutsFrame = m_pMainWnd;
    shell::DeferStartupWork(shortcutsFrame, [shortcutsFrame] {
        tavro::Link<shell::AppStartupLinks>().LoadShortcuts(shortcutsFrame);
    });

    // 16. The caller-ID database, unless the settings say there is none.
    if (CallerIdDatabaseType() != QLatin1String(kCallerIdDbTypeNone))
        tavro::Link<shell::CallerIdDatabaseLink>().OpenCallerIdDatabase();
    // The caller-ID database took what it needs of the database password.
    ScrubSecret(g_consoleSettings.Password);

    // 17. The login runs once the message loop starts.
    shell::PostWindowMessage(m_pMainWnd, WM_STARTLOGIN, 0, 0);

    // 18-19. Hidden paging dialogs and the patch windows.
    QMainWindow* frame = m_pMainWnd;
    shell::DeferStartupWork(frame,
                            [frame] { tavro::Link<shell::PagingWindowsLink>().CreateHiddenDialogs(frame); });
    shell::DeferStartupWork(frame, [] { tavro::Link<shell::PatchWindowsLink>().CreateAllPatches(); });
    return true;
}

bool CConsoleApp::OpenDocumentFile() {
    const CCommandLineInfo info = ParseFrameworkCommandLine(m_arguments);
    if (info.m_strFileName.isEmpty())
        return true;
    // The document has no content of its own to read; the file must open.
    QFile file(info.m_strFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        shell::RunPlatformMessageBox(nullptr, QString::fromLatin1(kFailedToOpenDocument),
                                     QString::fromLatin1(kMessageBoxTitle),
                                     shell::PlatformBoxIcon::Information);
        DestroyMainWindow();
        return false;
    }
    m_documentPath = info.m_strFileName;
    return true;
}

void CConsoleApp::DestroyMainWindow() {
    if (m_bOwnsMainTarget && shell::MainWindowTarget() == m_pMainWnd.data())
        shell::SetMainWindowTarget(nullptr);
    m_bOwnsMainTarget = false;
    delete m_pMainWnd.data();
    m_pMainWnd = nullptr;
}

int CConsoleApp::ExitInstance() {
    m_bExited = true;
    // Start-up work that never ran (the program ends at the login) is dropped.
    shell::ResetStartupWork();
    ReleaseSettings();
    tavro::Link<shell::CallerIdDatabaseLink>().DeleteCallerIdDatabase();
    return m_nExitCode;
}

void CConsoleApp::EndMessageLoop() {
    if (s_bMessageLoopRunning)
        QCoreApplication::exit(0);
}

int CConsoleApp::Run() {
    if (!InitInstance()) {
        DestroyMainWindow();
        return ExitInstance();
    }
    s_bMessageLoopRunning = true;
    {
        // The session's end knows the loops above this one as nested.
        const shell::MainLoopRun mainLoop;
        m_nExitCode = QApplication::exec();
    }
    s_bMessageLoopRunning = false;
    DestroyMainWindow();
    return ExitInstance();
}

bool CConsoleApp::HashPassword(const QString& password, unsigned char* out, unsigned outSize) const {
    return winutils::HashPasswordWith(m_hashTool.get(), password, out, outSize);
}

void CConsoleApp::LoadLanguageResources() {
    shell::LanguageChoiceInput input;
    input.locale = ConfiguredLocale();
    input.languageFolder = GetConsoleFolder(kFolderLanguage);
    input.programName = QString::fromLatin1(kExeName);
    input.programSpecialBuild = shell::ProgramSpecialBuild();
    const shell::HostLocaleSystem host;
    LanguageBoxes boxes;
    shell::LanguageChoice choice = ChooseLanguageLibrary(input, m_locales ? *m_locales : host, boxes);
    if (!choice.loaded)
        return;
    resources::SetLanguageTable(std::move(choice.strings));
    g_activeLanguageId = choice.activeLanguage;
}

void CConsoleApp::OnAppAbout() {
    RunAboutBox(m_pMainWnd);
}
