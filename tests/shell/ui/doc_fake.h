/*
 * Constructing the object makes it the document that shell code reaches through the console link,
 * and destroying it clears that link. Calls are counted or appended to public fields for a test to
 * compare, while saveSucceeds and loadResult let the test choose how saving and loading turn out.
 */
#pragma once
// A recording console document for the login and logout dialogs.

#include "shell/console_doc_link.h"

#include <QtCore/QStringList>

#include <array>
#include <functional>
#include <vector>

struct DocFake : shell::ConsoleDocLink {
    DocFake() { shell::SetConsoleDocLink(this); }
    ~DocFake() override { shell::SetConsoleDocLink(nullptr); }

    void SetConfigModified(bool m) override {
        modified = m;
        // Only calls with true count: true, false, true leaves marks at 2.
        marks += m ? 1 : 0;
    }
    bool IsConfigModified() const override { return modified; }
    void OnSaveConfigurationAs() override {
        ++saveAsCalls;
        if (saveSucceeds)
            modified = false;
    }
    bool LoadConfiguration(const QString& path) override {
        // Recorded before the outcome is decided, so failed loads are listed too.
        loaded << path;
        return loadResult ? loadResult(path) : true;
    }
    void SendSessionReset() override { ++sessionResets; }
    void LogOut() override { ++logouts; }
    void EndSession(int offerSave, int fullReset, int restartLogin) override {
        endSessions.push_back({offerSave, fullReset, restartLogin});
    }
    void UpdateFrameTitle(const QString& name) override { titles << name; }

    bool modified = false;
    int marks = 0;  // calls that marked the configuration modified
    bool saveSucceeds = true;
    int saveAsCalls = 0;
    int sessionResets = 0;
    int logouts = 0;
    QStringList loaded;
    QStringList titles;
    std::vector<std::array<int, 3>> endSessions;
    std::function<bool(const QString&)> loadResult;
};
