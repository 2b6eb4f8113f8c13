// The login store: user name -> configuration file last used, in a UTF-16 INI
// file of version 2.
#include "foundation/user_config_login_manager.h"

#include "foundation/atomic_file.h"
#include "foundation/configparserw.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/syserrx.h"
#include "foundation/winutils.h"

namespace {

const QString kFileInfo = QString::fromLatin1(kLoginSectionFileInfo);
const QString kLoginFileVersionKey = QStringLiteral("version");

QString loginSection(bool demo) {
    return QString::fromLatin1(demo ? kLoginSectionDemo : kLoginSectionReal);
}

bool isIniBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

// No line break inside, no blank at either end: the reader would split or trim.
bool readsBackUnchanged(const QString& text) {
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        return false;
    return text.isEmpty() || (!isIniBlank(text.front()) && !isIniBlank(text.back()));
}

// A text for the error log: control characters shown as \xNN so that a name
// cannot break the log's line.
QString forLog(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

}  // namespace

UserConfigLoginManager::UserConfigLoginManager(const QString& path) : m_path(path) {
    try {
        m_parser = std::make_unique<ConfigParserW>(false);
        const bool read = m_parser->read(m_path);
        // A file that is there but could not be read, holds a duplicate, or has
        // no section at all (not a login file) would lose its logins when it is
        // written again: its bytes are kept beside it first, and when that
        // cannot be done it is left as it is.
        if (!read || m_parser->section_names().isEmpty()) {
            QString copy;
            if (!KeepBeforeReplacing(m_path, &copy)) {
                TAVRO_LOG(
                    QStringLiteral("Unusable login file left as it is (no copy possible): %1").arg(m_path));
                m_leaveFileAlone = true;
                return;
            }
            if (!copy.isEmpty())
                TAVRO_LOG(
                    QStringLiteral("Unusable login file written anew, old content kept in %1").arg(copy));
        }
        if (read) {
            std::uint32_t version = m_version;  // a value that is no number counts as ours
            if (m_parser->get_uint(kFileInfo, kLoginFileVersionKey, &version)) {
                if (version == kFileVersion)
                    return;
                if (version < kFileVersion) {
                    // Keep the old content beside the file, then start the login
                    // lists afresh. Without a backup nothing is dropped.
                    if (!m_parser->write(m_path + QStringLiteral(".bak"), true)) {
                        TAVRO_LOG(
                            QStringLiteral("Login file %1: backup could not be written; file not converted")
                                .arg(m_path));
                        return;
                    }
                    for (const bool demo : {true, false}) {
                        const QString section = loginSection(demo);
                        if (m_parser->has_section(section)) {
                            m_parser->delete_section(section);
                            m_parser->add_section(section);
                        }
                    }
                }
            }
        }
        // Missing, unreadable, unversioned, converted or of a later version.
        m_version = kFileVersion;
        m_parser->set_uint(kFileInfo, kLoginFileVersionKey, m_version);
        m_parser->write(m_path);
    } catch (...) {
        TAVRO_LOG(QStringLiteral("Login file %1: unexpected exception while opening").arg(m_path));
    }
}

UserConfigLoginManager::~UserConfigLoginManager() = default;

bool UserConfigLoginManager::GetUserConfigFile(const QString& userName, QString& fileName, bool demo) const {
    try {
        QString value;
        if (m_parser && m_parser->get(loginSection(demo), userName, &value)) {
            fileName = value;
            return true;
        }
    } catch (...) {
    }
    fileName.clear();
    return false;
}

bool UserConfigLoginManager::SetUserConfigFile(const QString& userName, const QString& fileName, bool demo) {
    if (!IsStorableUserName(userName)) {
        TAVRO_LOG(
            QStringLiteral("Login file: user name \"%1\" cannot be stored (holds \"=\", \":\" or a line "
                           "break, starts with \"#\", \";\" or \"[\", or has blanks at an end)")
                .arg(forLog(userName)));
        return false;
    }
    if (!IsStorableFileName(fileName)) {
        TAVRO_LOG(QStringLiteral("Login file: configuration file name \"%1\" of user \"%2\" cannot be stored "
                                 "(holds a line break or has blanks at an end)")
                      .arg(forLog(fileName), forLog(userName)));
        return false;
    }
    if (m_leaveFileAlone)
        return false;
    try {
        if (!m_parser || !m_parser->set_option(loginSection(demo), userName, fileName, true))
            return false;
        return m_parser->write(m_path);
    } catch (...) {
        return false;
    }
}

bool UserConfigLoginManager::IsStorableUserName(const QString& name) {
    if (name.contains(QLatin1Char('=')) || name.contains(QLatin1Char(':')))
        return false;
    if (name.startsWith(QLatin1Char('#')) || name.startsWith(QLatin1Char(';')) ||
        name.startsWith(QLatin1Char('[')))
        return false;
    return readsBackUnchanged(name);
}

bool UserConfigLoginManager::IsStorableFileName(const QString& name) {
    return readsBackUnchanged(name);
}

QString LoginFilePath() {
    QString path = GetConsoleFolder(kFolderIniFiles);
    winutils::AppendPath(&path, QString::fromLatin1(kLoginFileName), false);
    return path;
}

void OpenLoginStore() {
    g_pLoginManager = std::make_unique<UserConfigLoginManager>(LoginFilePath());
}
