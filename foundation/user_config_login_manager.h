#pragma once
// The login store "TavroVeyraDemoLogin.INI" in the Ini folder: for each user
// name, the console configuration file that user last loaded or saved.
//
// A UTF-16 INI file of version 2:
//   [FileInfo]   version = 2
//   [DemoLogins] <user name> = <configuration file name>   (demonstration logins)
//   [Logins]     <user name> = <configuration file name>   (real logins)
// Files of version 0 or 1 are copied to "<path>.bak" and their login sections
// emptied. Nothing about passwords is stored.

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class ConfigParserW;

// The login file's name, joined to the Ini folder (folder kind 11).
inline constexpr char kLoginFileName[] = "TavroVeyraDemoLogin.INI";

// Section names of the login file.
inline constexpr char kLoginSectionFileInfo[] = "FileInfo";
inline constexpr char kLoginSectionDemo[] = "DemoLogins";
inline constexpr char kLoginSectionReal[] = "Logins";

// This build keeps its users' configuration names in the demonstration list.
inline constexpr bool kDemoLogins = true;

class UserConfigLoginManager {
public:
    // The file format version this program writes.
    static constexpr std::uint32_t kFileVersion = 2;

    // Opens the login file at path (empty: none), converts an old version and
    // writes the file when it was missing, unversioned or of another version.
    // Never throws; the object is usable in every case.
    explicit UserConfigLoginManager(const QString& path = QString());
    // Destroys the INI parser, which writes the file when it is still dirty.
    ~UserConfigLoginManager();
    UserConfigLoginManager(const UserConfigLoginManager&) = delete;
    UserConfigLoginManager& operator=(const UserConfigLoginManager&) = delete;

    // The configuration file last used by userName in the demonstration list
    // (demo set) or the real one. False, and fileName emptied, when none.
    bool GetUserConfigFile(const QString& userName, QString& fileName, bool demo) const;

    // Remembers fileName for userName and writes the file. A user name or file
    // name that the file could not give back unchanged is refused (false) and
    // reported to the error log; see IsStorableUserName and IsStorableFileName.
    bool SetUserConfigFile(const QString& userName, const QString& fileName, bool demo);

    // True when name reads back unchanged as an option name: not containing "="
    // or ":" or a line break, not starting with "#", ";" or "[", and without
    // blanks at either end.
    static bool IsStorableUserName(const QString& name);
    // True when name reads back unchanged as a value: no line break, and no
    // blanks at either end.
    static bool IsStorableFileName(const QString& name);

    std::uint32_t version() const { return m_version; }
    const QString& path() const { return m_path; }

private:
    std::uint32_t m_version = kFileVersion;
    QString m_path;
    std::unique_ptr<ConfigParserW> m_parser;
    // Set when the file could not be used nor kept aside: it is never written.
    bool m_leaveFileAlone = false;
};

// The login file's full path: the Ini folder (kind 11) and kLoginFileName.
QString LoginFilePath();

// The start-up step for the login store: creates g_pLoginManager for
// LoginFilePath(), replacing one that exists.
void OpenLoginStore();
