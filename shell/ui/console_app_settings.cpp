// The settings steps of start-up and shutdown: the settings file, the login
// store, and what start-up reads from the settings.
#include "shell/ui/console_app.h"

#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/user_config_login_manager.h"

void CConsoleApp::LoadSettings() {
    // The record is usable whatever the result; the file's own rules decide
    // whether it is rewritten.
    LoadConsoleSettingsFile();
    // The site's demo user names, when the registry store has them (set with
    // Hivepen); the simulator's login check compares login requests with them.
    LoadDemoUserNames();
}

void CConsoleApp::OpenLoginStore() {
    ::OpenLoginStore();
}

void CConsoleApp::ReleaseSettings() {
    // The parser writes the file when it is still dirty.
    g_pSettingsParser.reset();
    g_pLoginManager.reset();
}

quint32 CConsoleApp::ConfiguredLocale() const {
    return g_consoleSettings.LanguageLocale;
}

QString CConsoleApp::CallerIdDatabaseType() const {
    return g_consoleSettings.CallerIDDatabaseType;
}
