// The settings steps of start-up and shutdown.
#include "shell/ui/console_app.h"

#include "foundation/foundation_globals.h"

void CConsoleApp::LoadSettings() {}

void CConsoleApp::OpenLoginStore() {}

void CConsoleApp::ReleaseSettings() {}

quint32 CConsoleApp::ConfiguredLocale() const {
    return shell::kLocaleEnglishUs;
}

QString CConsoleApp::CallerIdDatabaseType() const {
    return QString::fromLatin1(kCallerIdDbTypeNone);
}
