#pragma once
// What the shell's windows ask of the console document: mark the configuration
// modified when a docking page is resized, and what the login and logout
// dialogs need (load a configuration, save it, tell the back-end of a session
// reset, log the logout). The document implements the link (foundation/link.h);
// without a document the do-nothing defaults apply.

#include <QtCore/QString>

#include <functional>

namespace shell {

class ConsoleDocLink {
public:
    virtual ~ConsoleDocLink() = default;
    virtual void SetConfigModified(bool modified) { (void)modified; }
    // The configuration has unsaved changes.
    virtual bool IsConfigModified() const { return false; }
    // The "Save configuration as" command; the user may cancel it.
    virtual void OnSaveConfigurationAs() {}
    // The Load, Save and Save As commands of the Console menu (Save only when enabled).
    virtual void OnLoadConfiguration() {}
    virtual void OnSaveConfiguration() {}
    virtual bool CanSaveConfiguration() const { return false; }
    // Loads the configuration file at path; false when it failed, or when the
    // session ended while the load waited (it then stopped where it was).
    virtual bool LoadConfiguration(const QString& path) {
        (void)path;
        return false;
    }
    // Tells the back-end the session ended (types 193 and 27).
    virtual void SendSessionReset() {}
    // The console log records the logout.
    virtual void LogOut() {}
    // The end of a console session (logout, forced logout, close): flags 0/1.
    virtual void EndSession(int offerSave, int fullReset, int restartLogin) {
        (void)offerSave;
        (void)fullReset;
        (void)restartLogin;
    }
    // Runs work once the end of the session that runs has finished; at once when none runs.
    virtual void AfterSessionEnd(std::function<void()> work) {
        if (work)
            work();
    }
    // The Logout command of the Console menu.
    virtual void OnLogout() {}
    // The name of the configuration file in use; empty when none is known (also
    // for the empty configuration, which has no file).
    virtual QString ConfigFileName() const { return {}; }
    // After the pages were edited (the multiple-tab editor): every view
    // updated and every page given the multiple-tab-window colour.
    virtual void RefreshPages() {}
    // The main window's title for the configuration name (empty: none).
    virtual void UpdateFrameTitle(const QString& name) { (void)name; }
    // The docking windows' captions show the keys of their View commands, as
    // the shortcut file holds them.
    virtual void UpdateBarCaptionShortcuts() {}
};

}  // namespace shell
