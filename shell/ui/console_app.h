#pragma once
// The console program's application object: claims the single-instance lock
// when constructed, brings the program up in a fixed order (InitInstance),
// releases the process-wide services at the end (ExitInstance), and owns the
// password hash tool behind HashPassword.

#include "foundation/hash_string.h"
#include "shell/locale_ids.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QMainWindow>

#include <memory>

// The command line as the framework reads it: switches start with '-' or '/'
// (an argument holding a second '/' is an absolute path, not a switch); the
// first argument that is not a switch names a configuration file to open.
struct CCommandLineInfo {
    bool m_bShowSplash = true;  // cleared by "nologo", "embedding" and "automation"
    QString m_strFileName;
};
CCommandLineInfo ParseFrameworkCommandLine(const QStringList& arguments);

// The console's own reading of the command line: the switch "simulator"
// (exact case) sets its flag; every other parameter is left alone.
class CConsoleCommandLine {
public:
    void ParseParam(const QString& text, bool isFlag, bool isLast);
    // Runs ParseParam over every argument.
    void Parse(const QStringList& arguments);
    bool m_bSimulator = false;
};

class CConsoleApp {
public:
    // The single-instance lock of every build that must exclude the others.
    static constexpr char kInstanceName[] =
        "Global\\Tavro Veyra Demo Console Application {6c1f3a52-8e0b-4d7a-9b21-0f4e5d6c7a89}";
    // The program's name, the base of the language library names.
    static constexpr char kExeName[] = "TavroVeyraDemo";
    // Tag of the current docking-layout section names in the workspace file.
    static constexpr char kWorkspaceTag[] = ".V2";

    // arguments: the command line without the program's own name.
    explicit CConsoleApp(const QStringList& arguments = {});
    ~CConsoleApp();
    CConsoleApp(const CConsoleApp&) = delete;
    CConsoleApp& operator=(const CConsoleApp&) = delete;

    // The one application object, while it exists.
    static CConsoleApp* instance();

    // Start-up; false ends the program before the message loop.
    bool InitInstance();
    // Shutdown; returns the exit code.
    int ExitInstance();
    // The whole life after construction: start-up, message loop, shutdown.
    int Run();
    // The main frame has closed for good: Run's message loop ends (when it runs).
    // A hidden frame's close does not count as the last window closing.
    static void EndMessageLoop();

    // The login digest of password into out (at least 32 bytes).
    bool HashPassword(const QString& password, unsigned char* out, unsigned outSize) const;

    // Chooses and loads the language library of the configured locale.
    void LoadLanguageResources();

    // Command ID_APP_ABOUT.
    void OnAppAbout();

    QMainWindow* mainWindow() const { return m_pMainWnd; }
    bool simulatorSwitch() const { return m_bSimulator; }
    // The workspace file: the profile file of every profile read and write.
    const QString& profileName() const { return m_profileName; }
    // The configuration file named on the command line (empty: none).
    const QString& documentPath() const { return m_documentPath; }
    bool hasHashTool() const { return m_hashTool != nullptr; }

    // Where the language choice learns the system's locales (tests install
    // their own; nullptr: this machine's). Not owned.
    void setLocaleSystem(const shell::LocaleSystem* locales) { m_locales = locales; }

private:
    // The settings file and the login store (start-up steps 1 and 9), and
    // their release at shutdown.
    void LoadSettings();
    void OpenLoginStore();
    void ReleaseSettings();
    quint32 ConfiguredLocale() const;
    QString CallerIdDatabaseType() const;
    bool OpenDocumentFile();
    void DestroyMainWindow();

    bool m_bSimulator = false;
    std::shared_ptr<winutils::HashString> m_hashTool;
    QStringList m_arguments;
    QString m_profileName;
    QString m_documentPath;
    QPointer<QMainWindow> m_pMainWnd;
    bool m_bOwnsMainTarget = false;
    bool m_bExited = false;
    int m_nExitCode = 0;
    const shell::LocaleSystem* m_locales = nullptr;
};
