/*
 * Shows the paging windows on request, either moving a visible dialog into the work area or
 * centring a hidden one. Dialogs are found through their global pointers, patch windows through
 * the patch database.
 */
#include "paging/ui/paging_windows_opener.h"

#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/patch_database.h"
#include "paging/ui/spd_dial_dlg.h"
#include "shell/ui/main_window.h"

namespace paging {

void PagingWindowsOpener::ShowManualPageDialog() {
    if (!g_pManualPageDlg)
        return;
    if (g_pManualPageDlg->isVisible())
        g_pManualPageDlg->BringIntoWorkArea();
    else
        g_pManualPageDlg->ShowCentered();
}

void PagingWindowsOpener::ShowSpeedDialDialog() {
    if (g_pSpdDialDlg)
        g_pSpdDialDlg->BringIntoWorkArea();
    else
        new SpdDialDlg(shell::MainWindow());
    // The new dialog is reached through g_pSpdDialDlg, so its constructor must have set that
    // pointer by now.
    g_pSpdDialDlg->ShowCentered(true);
}

void PagingWindowsOpener::ShowPageListDialog() {
    if (!g_pPageListDlg)
        return;
    if (g_pPageListDlg->isVisible()) {
        g_pPageListDlg->BringIntoWorkArea();
    } else {
        g_pPageListDlg->Core().RevalidatePageList();
        g_pPageListDlg->ShowCentered();
    }
}

void PagingWindowsOpener::ShowPatchWindow(int patch) {
    // GetOrCreatePatch tests no range: without this check, id 11 would add a patch outside 0-10.
    if (patch < kFirstPatch || patch > kLastPatch)
        return;
    m_patches.GetOrCreatePatch(patch)->ShowGroupWindow();
}

}  // namespace paging
