#pragma once
// Recording fakes of the shell's links (foundation/link.h): the console
// document, the demonstration back-end and the sense-state poster.

#include "foundation/link.h"
#include "shell/back_end_link.h"
#include "shell/console_doc_link.h"
#include "shell/logs_links.h"

#include <QtCore/QStringList>

#include <array>
#include <functional>
#include <vector>

namespace testsupport {

// The console log: each line as "<action>|<resource>".
class RecordingConsoleLog : public shell::ConsoleLogLink {
public:
    void Log(const QString& action, const QString& resource) override {
        lines.push_back(action + "|" + resource);
    }
    QStringList lines;
};

// The console document, installed for its lifetime.
class RecordingDocument : public shell::ConsoleDocLink {
public:
    void SetConfigModified(bool m) override {
        modified = m;
        marks += m ? 1 : 0;
    }
    bool IsConfigModified() const override { return modified; }
    void OnSaveConfigurationAs() override {
        ++saveAsCalls;
        if (saveSucceeds)
            modified = false;
    }
    bool LoadConfiguration(const QString& path) override {
        loaded << path;
        return loadResult ? loadResult(path) : true;
    }
    void SendSessionReset() override { ++sessionResets; }
    void LogOut() override { ++logouts; }
    void EndSession(int offerSave, int fullReset, int restartLogin) override {
        endSessions.push_back({offerSave, fullReset, restartLogin});
    }
    void OnLogout() override { ++logoutCommands; }
    void OnLoadConfiguration() override { ++loadCommands; }
    void OnSaveConfiguration() override { ++saveCommands; }
    bool CanSaveConfiguration() const override { return canSave; }
    void UpdateFrameTitle(const QString& name) override { titles << name; }
    QString ConfigFileName() const override { return fileName; }
    void RefreshPages() override { ++pageRefreshes; }

    bool modified = false;
    int marks = 0;  // calls that marked the configuration modified
    bool saveSucceeds = true;
    int saveAsCalls = 0;
    int sessionResets = 0;
    int logouts = 0;
    int logoutCommands = 0;
    int loadCommands = 0;
    int saveCommands = 0;
    bool canSave = false;
    QString fileName;  // the configuration file in use; empty: none known
    int pageRefreshes = 0;
    QStringList loaded;
    QStringList titles;
    std::vector<std::array<int, 3>> endSessions;
    std::function<bool(const QString&)> loadResult;

private:
    tavro::ScopedLink<shell::ConsoleDocLink> m_installed{this};
};

// The demonstration back-end: counts what the login dialog asks of it and runs
// onRecreate / onRemove (the place to install a test back-end).
class RecordingBackEndMaker : public shell::DemoBackEndLink {
public:
    void Recreate() override {
        ++recreated;
        exists = true;
        if (onRecreate)
            onRecreate();
    }
    void Remove() override {
        ++removed;
        exists = false;
        if (onRemove)
            onRemove();
    }
    bool Exists() const override { return exists; }
    void CloseDemoDialog() override {
        ++demoDialogClosed;
        if (onCloseDemoDialog)
            onCloseDemoDialog();
    }
    void EndSession() override {
        ++sessionsEnded;
        if (onEndSession)
            onEndSession();
    }

    int recreated = 0;
    int removed = 0;
    int demoDialogClosed = 0;
    int sessionsEnded = 0;
    bool exists = false;
    std::function<void()> onRecreate;
    std::function<void()> onRemove;
    std::function<void()> onCloseDemoDialog;
    std::function<void()> onEndSession;

private:
    tavro::ScopedLink<shell::DemoBackEndLink> m_installed{this};
};

}  // namespace testsupport
