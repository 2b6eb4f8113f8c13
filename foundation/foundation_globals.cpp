// The foundation layer's process-wide texts and the built-in demo user names.
#include "foundation/foundation_globals.h"

#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/syserrx.h"
#include "foundation/user_config_login_manager.h"
#include "platform/registry_store.h"

QString g_csUserName;
QString g_csConfigFileName;
QString g_CopSoftwareVersion;
QString g_DatabaseRevision;
QString g_CabSoftwareVersion;
QString g_CabHardwareVersion;

ConsoleSettings g_consoleSettings;
// The two pointers are destroyed from this file, so it needs the full class definitions and not
// just the header's forward declarations.
std::unique_ptr<ConsoleSettingsParser> g_pSettingsParser;
std::unique_ptr<UserConfigLoginManager> g_pLoginManager;

// Built from constexpr text, so these two do not depend on the order in which other files' globals
// are constructed.
QString g_demoUserName = QString::fromLatin1(kDefaultDemoUserName);
QString g_superUserName = QString::fromLatin1(kDefaultSuperUserName);

bool IsValidDemoUserName(const QString& name) {
    if (name.size() != 12)
        return false;
    for (const QChar c : name)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    return true;
}

bool SetDemoUserName(const QString& name) {
    if (!IsValidDemoUserName(name))
        return false;
    g_demoUserName = name;
    return true;
}

bool SetSuperUserName(const QString& name) {
    if (!IsValidDemoUserName(name))
        return false;
    g_superUserName = name;
    return true;
}

namespace {
// Applies one registry value through set, which checks the text and returns false without changing
// the name. A missing key or value returns silently. A value that is not a string never reaches
// set, because the || stops before the call, and is logged like a refused text.
void loadOne(const platform::RegistryData& data, const char* valueName, bool (*set)(const QString&)) {
    const platform::RegKey* key = data.findKey(QString::fromLatin1(kDemoUsersKey));
    const platform::RegValue* value =
        key ? platform::RegistryData::findValue(*key, QString::fromLatin1(valueName)) : nullptr;
    if (!value)
        return;
    if (value->kind != platform::RegValue::Kind::String || !set(value->text))
        TAVRO_LOG(QStringLiteral("Registry value %1\\%2 is not 12 upper-case letters; name kept")
                      .arg(QLatin1String(kDemoUsersKey), QLatin1String(valueName)));
}
}  // namespace

// Both names come from one read of the store but are applied separately, so an unusable demo name
// does not keep the super user name from being set.
void LoadDemoUserNames() {
    platform::RegistryData data;
    QString error;
    if (platform::RegistryStore().readAll(&data, &error) != platform::RegStatus::Ok) {
        TAVRO_LOG(QStringLiteral("Registry store unreadable, demo user names kept: %1").arg(error));
        return;
    }
    loadOne(data, kDemoUserNameValue, &SetDemoUserName);
    loadOne(data, kSuperUserNameValue, &SetSuperUserName);
}

void ResetFoundationGlobals() {
    g_csUserName.clear();
    g_csConfigFileName.clear();
    g_CopSoftwareVersion.clear();
    g_DatabaseRevision.clear();
    g_CabSoftwareVersion.clear();
    g_CabHardwareVersion.clear();
    g_demoUserName = QString::fromLatin1(kDefaultDemoUserName);
    g_superUserName = QString::fromLatin1(kDefaultSuperUserName);
    // Destroying the settings parser writes its file when changes are still unsaved, so this reset
    // can touch the disk.
    g_pSettingsParser.reset();
    g_pLoginManager.reset();
    g_consoleSettings = ConsoleSettings();
    ResetConsoleFolders();
}
