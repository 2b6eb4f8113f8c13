#pragma once
// What start-up reaches in parts of the program the shell does not build: the
// main window with its document and view, and the keyboard shortcuts. The
// program installs the link (foundation/link.h); until then the main window is
// a plain QMainWindow and loading the shortcuts does nothing.

class QMainWindow;

namespace shell {

class AppStartupLinks {
public:
    virtual ~AppStartupLinks() = default;
    // Builds the main window (document, frame and view); nullptr when the frame
    // cannot be created.
    virtual QMainWindow* CreateMainFrame();
    // Loads the keyboard-shortcut table and applies it to the frame.
    virtual void LoadShortcuts(QMainWindow* frame) { (void)frame; }
};

}  // namespace shell
