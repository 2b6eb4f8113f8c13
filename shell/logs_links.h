#pragma once
// What the shell asks of the activity log, the console log and the caller-ID
// database (the logs subsystem), one link per role (foundation/link.h). With
// none installed those parts do not exist and nothing happens.

#include <QtCore/QString>

namespace shell {

// The caller-ID database of the application: opened at start-up, deleted at exit.
class CallerIdDatabaseLink {
public:
    virtual ~CallerIdDatabaseLink() = default;
    // Replaces any caller-ID database with a new one and opens it.
    virtual void OpenCallerIdDatabase() {}
    // Deletes the caller-ID database when one exists.
    virtual void DeleteCallerIdDatabase() {}
    // A caller-ID database exists and is open.
    virtual bool IsCallerIdDatabaseOpen() const { return false; }
};

// The Activity Log Window, as the main frame's timers and refreshes reach it.
class ActLogWindowLink {
public:
    virtual ~ActLogWindowLink() = default;
    // ActLogWnd::OnTrailingIdTimeout / OnLeadingIdTimeout (the caller-ID time-outs).
    virtual void OnTrailingIdTimeout(int channel) { (void)channel; }
    virtual void OnLeadingIdTimeout(int channel) { (void)channel; }
    // The channel's picture in the log, when the log shows the channel.
    virtual void UpdateChannelPicture(int channel) { (void)channel; }
    // ActLogWnd::FocusInstantTxButton.
    virtual void FocusInstantTxButton() {}
    // WM_ACTLOGREQUEST (list, request) posted to the main window: 0 refreshes the shown entry.
    virtual void OnActLogRequest(int listId, int request) {
        (void)listId;
        (void)request;
    }
};

// The console log.
class ConsoleLogLink {
public:
    virtual ~ConsoleLogLink() = default;
    // CCsleLog::Open(TRUE), after a login when the settings ask for the log.
    virtual void OpenConsoleLog() {}
    // CCsleLog::LogOut: the "Log Out: " line, when the user confirms the logout.
    virtual void LogOut() {}
    // CCsleLog::Log: one operator-action line (nothing while logging is off).
    virtual void Log(const QString& action, const QString& resource) {
        (void)action;
        (void)resource;
    }
};

}  // namespace shell
