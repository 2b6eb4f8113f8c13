/*
 * Puts the shell's shared state back to its starting point before and after a test, so nothing one
 * test leaves open or queued reaches the next.
 */
#include "shell_ui_fixture.h"

#include "shell/about_info.h"
#include "shell/message_box_style.h"
#include "shell/shell_globals.h"
#include "shell/ui/keyboard_dlg.h"
#include "shell/ui/main_window.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/splash_wnd.h"
#include "shell/window_message.h"

static void resetAll() {
    DestroyKeyboardDlg();
    shell::ResetMessageBoxes();
    shell::ResetOpenDialogPointers();
    shell::ResetMainWindowState();
    shell::ResetShellGlobals();
    shell::ResetAboutInfo();
    shell::SetMainWindowTarget(nullptr);
    msgbox::ResetAnswerQueue();
    CSplashWnd::Reset();
}

void ShellUiTest::SetUp() {
    clock = std::make_unique<testsupport::ManualTimerScheduler>();
    resetAll();
}

void ShellUiTest::TearDown() {
    // Reset while the manual clock still exists; it is released last.
    resetAll();
    clock.reset();
}
