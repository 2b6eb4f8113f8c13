#pragma once
// The console settings file "TavroVeyraDemoSettings.INI" in the Ini folder: how
// to reach the caller-ID database and five console options.
//
// The file is an 8-bit INI file (Windows-1252 text). It is written only when it
// is missing, unreadable, incomplete or of another version; a complete file is
// never rewritten. It holds the database password, so every write leaves it
// readable and writable by its owner only (0600), and the password is never
// logged.

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class ConfigParser;

// The settings file's name, joined to the Ini folder (folder kind 11).
inline constexpr char kSettingsFileName[] = "TavroVeyraDemoSettings.INI";

// Section and key names of the settings file.
inline constexpr char kSettingsSectionFileInfo[] = "FileInfo";
inline constexpr char kSettingsSectionCallerId[] = "CallerID";
inline constexpr char kSettingsSectionConsoleOptions[] = "ConsoleOptions";

// The one version of the settings file this program reads and writes.
inline constexpr std::uint32_t kSettingsFileVersion = 1;

// The settings record. A default-constructed record is empty (texts empty,
// numbers and flags 0), as the global is before start-up; Reset gives the
// defaults of the settings file.
struct ConsoleSettings {
    std::uint32_t version = 0;
    // "CallerID"
    QString QuorraServer;          // "Quorra Server": the caller-ID database server
    QString DbmsTcpPort;           // "DbmsTcpPort": its TCP port
    QString Authentication;        // "Authentication": "DBMS" or "Windows"
    QString Backup;                // "Backup": local backup file of the server mode
    QString CallerIDDatabaseType;  // "CallerIDDatabaseType": "None", "Local" or "Server"
    QString LocalFileName;         // "Local_FileName": the local database file
    QString Password;              // "Password": database login password (never logged)
    QString UserID;                // "UserID": database login user
    // "DbmsConnectTimeout": seconds to wait for the server to connect (1-600);
    // optional, never written: a file without it is complete.
    std::uint32_t DbmsConnectTimeout = 0;
    // "ConsoleOptions"
    bool CsleLog = false;                // "CsleLog": write the console log
    std::uint32_t LanguageLocale = 0;    // "Language Locale": user-interface language code
    bool SaveActLogToFile = false;       // "SaveActLogToFile": activity log daily files
    bool SavePageHistToFile = false;     // "SavePageHistToFile": page history daily files
    bool UpdateDateAndTimeBios = false;  // "Update Date And Time Bios": back-end sets the clock

    // Sets every field to the default of the settings file.
    void Reset();

    bool operator==(const ConsoleSettings&) const = default;
};

// Reads and writes the settings file. One parser object keeps what it read, so
// a rewrite keeps comments, unknown keys and other sections of the file.
class ConsoleSettingsParser {
public:
    // path: the settings file (empty: none; Save then needs a path).
    explicit ConsoleSettingsParser(const QString& path = QString());
    // Destroys the INI parser, which writes the file when it is still dirty.
    ~ConsoleSettingsParser();
    ConsoleSettingsParser(const ConsoleSettingsParser&) = delete;
    ConsoleSettingsParser& operator=(const ConsoleSettingsParser&) = delete;

    // Resets settings to the defaults, then reads every key. True when the file
    // was read, is of version 1 and holds every key. Otherwise the record holds
    // the values read plus the defaults of what is missing, that is written back
    // to the file, and the result is false. The record is usable in every case.
    bool Load(ConsoleSettings& settings);

    // Sets every key from settings ("version" always 1) and writes the file to
    // path, or to the parser's own path when path is empty. True only when every
    // key was set and the file written.
    bool Save(const ConsoleSettings& settings, const QString& path = QString());

    const QString& path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<ConfigParser> m_parser;
};

// Overwrites the text's characters with zeros and empties it, keeping the
// scrubbed buffer: for a password, once it is no longer needed. A text that
// shares its characters with another copy is only emptied (scrubbing would
// write a copy of its own).
void ScrubSecret(QString& text);

// The settings file's full path: the Ini folder (kind 11) and kSettingsFileName.
QString ConsoleSettingsFilePath();

// The start-up step for the settings: creates g_pSettingsParser for
// ConsoleSettingsFilePath() (replacing one that exists) and loads
// g_consoleSettings with it. Returns Load's result, which start-up may ignore.
bool LoadConsoleSettingsFile();
