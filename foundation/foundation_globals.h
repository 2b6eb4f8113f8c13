#pragma once
// Process-wide objects and constant strings of the foundation layer, with their
// start values. They exist before start-up and live until the process ends;
// ResetFoundationGlobals puts every one back to its start value (tests use it).
//
// The login and equipment texts live here, below the console and the shell,
// because both set or read them: the login and the document, the back-end's
// version messages and the console resets.

#include <QtCore/QString>

#include <memory>

struct ConsoleSettings;
class ConsoleSettingsParser;
class UserConfigLoginManager;

// Start values of the installation folders, before their set-up replaces them.
inline constexpr char kProgramFolderStart[] = ".";
inline constexpr char kIniFolderStart[] = "./Ini";
inline constexpr char kOutputFolderStart[] = "./Output";

// Texts of the current login and of the connected equipment, empty at start.
extern QString g_csUserName;          // name of the logged-in user
extern QString g_csConfigFileName;    // name of the console configuration file in use
extern QString g_CopSoftwareVersion;  // back-end (COP) software version
extern QString g_DatabaseRevision;    // back-end database revision
extern QString g_CabSoftwareVersion;  // CAB software version
extern QString g_CabHardwareVersion;  // CAB hardware version

// Caller-ID settings: the words the settings and the start-up compare with, and
// the defaults of the settings record's caller-ID keys.
inline constexpr char kCallerIdDbTypeNone[] = "None";
inline constexpr char kCallerIdDbTypeLocal[] = "Local";
inline constexpr char kCallerIdDbTypeServer[] = "Server";
inline constexpr char kCallerIdAuthDbms[] = "DBMS";
inline constexpr char kCallerIdAuthWindows[] = "Windows";
inline constexpr char kCallerIdDefaultDbType[] = "None";
inline constexpr char kCallerIdDefaultLocalFile[] = "callerIdLocal.xml";
inline constexpr char kCallerIdDefaultTcpPort[] = "52444";
inline constexpr char kCallerIdDefaultBackupFile[] = "callerIdServerBackup.xml";
inline constexpr char kCallerIdDefaultAuthentication[] = "DBMS";
inline constexpr char kCallerIdDefaultUserId[] = "QuorraDefaultDbUser";
// Default of the settings' database password: a setting, changed in the
// settings file; the file is private to its owner.
inline constexpr char kCallerIdDefaultPassword[] = "$Nab#qel";
// Seconds the console waits for the caller-ID server to connect ("DbmsConnectTimeout").
inline constexpr int kCallerIdDefaultServerTimeout = 5;

// The settings record (empty until start-up loads it from the settings file),
// the parser of the settings file and the login store. The application creates
// the two objects at start-up and releases them at exit.
extern ConsoleSettings g_consoleSettings;
extern std::unique_ptr<ConsoleSettingsParser> g_pSettingsParser;
extern std::unique_ptr<UserConfigLoginManager> g_pLoginManager;

// INI comment characters and the empty strings the INI parsers clear their
// line buffers with (narrow and wide).
inline constexpr char kIniCommentChars[] = "#;";
inline constexpr wchar_t kIniCommentCharsW[] = L"#;";
inline constexpr char kIniEmpty[] = "";
inline constexpr wchar_t kIniEmptyW[] = L"";

// Built-in demo user names: two settings of 12 upper-case letters each. The
// simulator's login check compares login requests with them.
inline constexpr char kDefaultDemoUserName[] = "BRISKHOLLOWS";
inline constexpr char kDefaultSuperUserName[] = "QUARTZFENWAY";
extern QString g_demoUserName;
extern QString g_superUserName;

// Registry store key and values that change the two names for a site.
inline constexpr char kDemoUsersKey[] = "SOFTWARE\\Quenby\\TavroVeyraDemo\\Demo";
inline constexpr char kDemoUserNameValue[] = "DemoUserName";
inline constexpr char kSuperUserNameValue[] = "SuperUserName";

// True for exactly 12 letters A-Z.
bool IsValidDemoUserName(const QString& name);
// Set one name; a name that is not 12 upper-case letters is refused (false).
bool SetDemoUserName(const QString& name);
bool SetSuperUserName(const QString& name);
// Reads both names from the registry store (kDemoUsersKey). A missing value
// keeps the current name; an unusable one or a damaged store is logged and
// keeps it too.
void LoadDemoUserNames();

// Puts every global of this header, and the installation folders, back to
// their start values (the settings record empty, the settings parser and the
// login store released).
void ResetFoundationGlobals();
