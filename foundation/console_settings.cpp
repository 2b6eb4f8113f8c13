// The console settings file: defaults, load with rewrite of what is missing,
// and save.
#include "foundation/console_settings.h"

#include "foundation/atomic_file.h"
#include "foundation/configparser.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/syserrx.h"
#include "foundation/winutils.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr char kVersionKey[] = "version";
constexpr char kLanguageLocaleKey[] = "Language Locale";
constexpr std::uint32_t kDefaultLanguageLocale = 1033;
constexpr char kConnectTimeoutKey[] = "DbmsConnectTimeout";
constexpr std::uint32_t kMaxConnectTimeout = 600;

// The text keys of section "CallerID", with their fields and defaults.
struct TextKey {
    const char* key;
    QString ConsoleSettings::*field;
    const char* defaultValue;
};
const TextKey kTextKeys[] = {
    {"Quorra Server", &ConsoleSettings::QuorraServer, ""},
    {"DbmsTcpPort", &ConsoleSettings::DbmsTcpPort, kCallerIdDefaultTcpPort},
    {"Authentication", &ConsoleSettings::Authentication, kCallerIdDefaultAuthentication},
    {"Backup", &ConsoleSettings::Backup, kCallerIdDefaultBackupFile},
    {"CallerIDDatabaseType", &ConsoleSettings::CallerIDDatabaseType, kCallerIdDefaultDbType},
    {"Local_FileName", &ConsoleSettings::LocalFileName, kCallerIdDefaultLocalFile},
    {"Password", &ConsoleSettings::Password, kCallerIdDefaultPassword},
    {"UserID", &ConsoleSettings::UserID, kCallerIdDefaultUserId},
};

// The flags of section "ConsoleOptions"; each defaults to true.
struct FlagKey {
    const char* key;
    bool ConsoleSettings::*field;
};
const FlagKey kFlagKeys[] = {
    {"CsleLog", &ConsoleSettings::CsleLog},
    {"SaveActLogToFile", &ConsoleSettings::SaveActLogToFile},
    {"SavePageHistToFile", &ConsoleSettings::SavePageHistToFile},
    {"Update Date And Time Bios", &ConsoleSettings::UpdateDateAndTimeBios},
};

}  // namespace

void ConsoleSettings::Reset() {
    version = kSettingsFileVersion;
    for (const TextKey& text : kTextKeys)
        this->*text.field = QString::fromLatin1(text.defaultValue);
    for (const FlagKey& flag : kFlagKeys)
        this->*flag.field = true;
    LanguageLocale = kDefaultLanguageLocale;
    DbmsConnectTimeout = kCallerIdDefaultServerTimeout;
}

void ScrubSecret(QString& text) {
    if (text.isDetached()) {
        QChar* characters = text.data();
        std::fill(characters, characters + text.size(), QChar());
        text.truncate(0);  // keeps the buffer, now zeros
    } else {
        text = QString();
    }
}

ConsoleSettingsParser::ConsoleSettingsParser(const QString& path)
    : m_path(path), m_parser(std::make_unique<ConfigParser>(true)) {
    // The file holds the database password: readable by its owner only.
    m_parser->set_file_permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

ConsoleSettingsParser::~ConsoleSettingsParser() = default;

bool ConsoleSettingsParser::Load(ConsoleSettings& settings) {
    settings.Reset();
    const bool read = m_parser->read(m_path);
    // A file that is there but could not be read, holds a duplicate section or
    // key, or has no section at all (another encoding, not an INI file) loses
    // values when the defaults are written: its bytes are kept beside it first,
    // and when that cannot be done it is left as it is.
    if (!read || m_parser->section_names().isEmpty()) {
        QString copy;
        if (!KeepBeforeReplacing(m_path, &copy)) {
            // The log cuts long records: the message comes before the path.
            TAVRO_LOG(
                QStringLiteral("Unusable settings file left as it is (no copy possible), defaults used: %1")
                    .arg(m_path));
            return false;
        }
        if (!copy.isEmpty())
            TAVRO_LOG(
                QStringLiteral("Unusable settings file written with the defaults, old content kept in %1")
                    .arg(copy));
    }
    if (!read) {
        // Missing, unreadable, or holding a duplicate section or key: every key
        // gets its default; what else the parser read stays in the file.
        Save(settings);
        return false;
    }

    bool complete = true;
    if (!m_parser->get_uint(kSettingsSectionFileInfo, kVersionKey, &settings.version)) {
        complete = false;
    } else if (settings.version != kSettingsFileVersion) {
        settings.version = kSettingsFileVersion;
        complete = false;
    }
    for (const TextKey& text : kTextKeys) {
        QByteArray value;
        if (m_parser->get(kSettingsSectionCallerId, text.key, &value))
            settings.*text.field = platform::Cp1252ToQString(value);
        else
            complete = false;
    }
    if (!m_parser->get_uint(kSettingsSectionConsoleOptions, kLanguageLocaleKey, &settings.LanguageLocale))
        complete = false;
    // Optional: a missing or unusable value keeps the default.
    std::uint32_t timeout = 0;
    if (m_parser->get_uint(kSettingsSectionCallerId, kConnectTimeoutKey, &timeout) && timeout >= 1 &&
        timeout <= kMaxConnectTimeout)
        settings.DbmsConnectTimeout = timeout;
    for (const FlagKey& flag : kFlagKeys)
        if (!m_parser->get_bool(kSettingsSectionConsoleOptions, flag.key, &(settings.*flag.field)))
            complete = false;

    if (complete)
        return true;
    Save(settings);
    return false;
}

bool ConsoleSettingsParser::Save(const ConsoleSettings& settings, const QString& path) {
    bool ok = m_parser->set_uint(kSettingsSectionFileInfo, kVersionKey, kSettingsFileVersion);
    for (const TextKey& text : kTextKeys)
        ok = m_parser->set_option(kSettingsSectionCallerId, text.key,
                                  platform::Cp1252FromQString(settings.*text.field)) &&
             ok;
    ok =
        m_parser->set_uint(kSettingsSectionConsoleOptions, kLanguageLocaleKey, settings.LanguageLocale) && ok;
    for (const FlagKey& flag : kFlagKeys)
        ok = m_parser->set_bool(kSettingsSectionConsoleOptions, flag.key, settings.*flag.field) && ok;

    // Another file is written whatever the parser's state; the own file
    // because the sets above made the parser dirty.
    const QString target = path.isEmpty() ? m_path : path;
    const bool written = m_parser->write(target, target != m_path);
    return written && ok;
}

QString ConsoleSettingsFilePath() {
    QString path = GetConsoleFolder(kFolderIniFiles);
    winutils::AppendPath(&path, QString::fromLatin1(kSettingsFileName), false);
    return path;
}

bool LoadConsoleSettingsFile() {
    g_pSettingsParser = std::make_unique<ConsoleSettingsParser>(ConsoleSettingsFilePath());
    return g_pSettingsParser->Load(g_consoleSettings);
}
