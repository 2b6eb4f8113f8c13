#include "shell/ui/open_dialogs.h"

#include "shell/ui/about_dlg.h"

QWidget* g_pOpenFileDialog = nullptr;
QWidget* g_pSpdDialEntryDlg = nullptr;
QWidget* g_pSpdDialTabDlg = nullptr;
QWidget* g_pPageRenameDlg = nullptr;
CAboutDlg* g_pAboutDlg = nullptr;
QWidget* g_pResourcesManagement = nullptr;
QWidget* g_pLoginDialog = nullptr;
QWidget* g_pUserPrefsSheet = nullptr;
QWidget* g_pEditMultipleTabDlg = nullptr;
QWidget* g_pShortcutDlg = nullptr;
QWidget* g_pColorDialog = nullptr;
QWidget* g_pLogoutDialog = nullptr;
QWidget* g_pUserPrefPasswordDlg = nullptr;
QWidget* g_pSystemPrefsheet = nullptr;
QWidget* g_pChannelConfigSheet = nullptr;
QWidget* g_pEnableDisableDlg = nullptr;
QWidget* g_pEnterRACDlg = nullptr;
QWidget* g_pEditCallerIDDlg = nullptr;
QWidget* g_pPageListEditTabDlg = nullptr;
QWidget* pDlg_PageListEditEntryDlg_G = nullptr;
QWidget* pDlg_PageListEditGroupDlg_G = nullptr;
QWidget* g_pLoadingConfig = nullptr;
shell::OutOfPageDlg* g_pOutOfPageDlg = nullptr;
QWidget* g_pCallerIDDialog = nullptr;

QWidget* FindTopmostDialog() {
    QWidget* const order[] = {g_pOpenFileDialog,
                              g_pSpdDialEntryDlg,
                              g_pSpdDialTabDlg,
                              g_pPageRenameDlg,
                              g_pAboutDlg,
                              g_pResourcesManagement,
                              g_pLoginDialog,
                              g_pUserPrefsSheet,
                              g_pEditMultipleTabDlg,
                              g_pShortcutDlg,
                              g_pColorDialog,
                              g_pLogoutDialog,
                              g_pUserPrefPasswordDlg,
                              g_pSystemPrefsheet,
                              g_pChannelConfigSheet,
                              g_pEnableDisableDlg,
                              g_pEnterRACDlg,
                              g_pEditCallerIDDlg,
                              g_pPageListEditTabDlg,
                              pDlg_PageListEditEntryDlg_G,
                              pDlg_PageListEditGroupDlg_G,
                              g_pLoadingConfig};
    for (QWidget* dialog : order) {
        if (dialog)
            return dialog;
    }
    return nullptr;
}

namespace shell {

void ResetOpenDialogPointers() {
    for (QWidget** p : {&g_pOpenFileDialog,
                        &g_pSpdDialEntryDlg,
                        &g_pSpdDialTabDlg,
                        &g_pPageRenameDlg,
                        &g_pResourcesManagement,
                        &g_pLoginDialog,
                        &g_pUserPrefsSheet,
                        &g_pEditMultipleTabDlg,
                        &g_pShortcutDlg,
                        &g_pColorDialog,
                        &g_pLogoutDialog,
                        &g_pUserPrefPasswordDlg,
                        &g_pSystemPrefsheet,
                        &g_pChannelConfigSheet,
                        &g_pEnableDisableDlg,
                        &g_pEnterRACDlg,
                        &g_pEditCallerIDDlg,
                        &g_pPageListEditTabDlg,
                        &pDlg_PageListEditEntryDlg_G,
                        &pDlg_PageListEditGroupDlg_G,
                        &g_pLoadingConfig})
        *p = nullptr;
    g_pAboutDlg = nullptr;
    g_pOutOfPageDlg = nullptr;
    g_pCallerIDDialog = nullptr;
}

}  // namespace shell
