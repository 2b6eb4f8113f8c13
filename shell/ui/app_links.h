#pragma once
// What start-up and shutdown reach in windows and services that other parts of
// the program build: the main window (through a factory the program
// installs), the workspace conversion, the keyboard shortcuts, the caller-ID
// database, the hidden paging dialogs and the patch windows.
//
// Until those parts install their own, the main window is a plain QMainWindow
// and every other step does nothing; start-up keeps its order either way.

#include <QtCore/QString>

#include <functional>

class QMainWindow;

namespace shell {

// Builds the main window (document, frame and view). Returns nullptr when the
// frame cannot be created.
using MainFrameFactory = std::function<QMainWindow*()>;

// Installs the factory (an empty one: a plain QMainWindow).
void SetMainFrameFactory(MainFrameFactory factory);
QMainWindow* CreateMainFrame();

class AppStartupLinks {
public:
    virtual ~AppStartupLinks() = default;
    // Converts an older workspace file once, keeping a backup.
    virtual void ConvertWorkspaceIni(const QString& path, const QString& tag);
    // Loads the keyboard-shortcut table and applies it to the frame.
    virtual void LoadShortcuts(QMainWindow* frame);
    // Replaces any caller-ID database with a new one and opens it.
    virtual void OpenCallerIdDatabase();
    // Deletes the caller-ID database when one exists.
    virtual void DeleteCallerIdDatabase();
    // Creates the manual paging, page list and speed-dial dialogs hidden.
    virtual void CreateHiddenDialogs(QMainWindow* frame);
    // Creates the patch windows.
    virtual void CreateAllPatches();
};

// Installs the links (nullptr: the do-nothing links). Not owned.
void SetAppStartupLinks(AppStartupLinks* links);
AppStartupLinks& GetAppStartupLinks();

}  // namespace shell
