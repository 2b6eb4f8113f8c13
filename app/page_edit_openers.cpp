/*
 * Opens the three page editing windows for the main frame; each opener first checks that the
 * widget it was given is the shell's main frame.
 */
#include "app/page_edit_openers.h"

#include "shell/message_box_style.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/edit_multiple_tab_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/out_of_page_dlg.h"
#include "shell/ui/resources_management.h"

namespace app {

int TabEditorOpener::Open(QWidget* frame) {
    if (auto* main = qobject_cast<shell::CMainFrame*>(frame); main && g_pConsoleDoc)
        shell::RunEditMultipleTabWindow(main, g_pConsoleDoc);
    // IDOK is the answer whether or not an editor was run.
    return IDOK;
}

int ResourcesOpener::Open(QWidget* frame) {
    if (auto* main = qobject_cast<shell::CMainFrame*>(frame))
        shell::RunResourcesManagement(main);
    return IDOK;
}

int NonVisibleResourcesOpener::Open(QWidget* frame) {
    if (auto* main = qobject_cast<shell::CMainFrame*>(frame))
        shell::OpenOutOfPageDlg(main);
    return 0;
}

// The flag is not passed on; with no such window there is nothing to tell.
void NonVisibleResourcesOpener::OnLayoutModeChanged(bool) {
    if (g_pOutOfPageDlg)
        g_pOutOfPageDlg->EnableMakeAllVisible();
}

}  // namespace app
