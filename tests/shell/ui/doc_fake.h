#pragma once
// A recording console document for the login and logout dialogs.

#include "shell/console_doc_link.h"

#include <QtCore/QStringList>

#include <functional>

struct DocFake : shell::ConsoleDocLink {
    DocFake() { shell::SetConsoleDocLink(this); }
    ~DocFake() override { shell::SetConsoleDocLink(nullptr); }

    void SetConfigModified(bool m) override { modified = m; }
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

    bool modified = false;
    bool saveSucceeds = true;
    int saveAsCalls = 0;
    int sessionResets = 0;
    int logouts = 0;
    QStringList loaded;
    std::function<bool(const QString&)> loadResult;
};
