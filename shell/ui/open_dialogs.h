#pragma once
// Dialogs that other code must find while they are open. Each pointer is set by
// the code that opens its dialog and cleared when it closes, or at once when the
// end of the session ends it (shell/ui/session_windows.h).

class QWidget;
class CAboutDlg;
namespace shell {
class OutOfPageDlg;
}

extern QWidget* g_pOpenFileDialog;
extern QWidget* g_pSpdDialEntryDlg;
extern QWidget* g_pSpdDialTabDlg;
extern QWidget* g_pPageRenameDlg;
extern CAboutDlg* g_pAboutDlg;
extern QWidget* g_pResourcesManagement;
extern QWidget* g_pLoginDialog;
extern QWidget* g_pUserPrefsSheet;
extern QWidget* g_pEditMultipleTabDlg;
extern QWidget* g_pShortcutDlg;
extern QWidget* g_pColorDialog;
extern QWidget* g_pLogoutDialog;
extern QWidget* g_pUserPrefPasswordDlg;
extern QWidget* g_pSystemPrefsheet;
extern QWidget* g_pChannelConfigSheet;
extern QWidget* g_pEnableDisableDlg;
extern QWidget* g_pEnterRACDlg;
extern QWidget* g_pEditCallerIDDlg;
extern QWidget* g_pPageListEditTabDlg;
extern QWidget* pDlg_PageListEditEntryDlg_G;
extern QWidget* pDlg_PageListEditGroupDlg_G;
extern QWidget* g_pLoadingConfig;
// The open non-visible resources dialog (modeless; not one of the dialogs above).
extern shell::OutOfPageDlg* g_pOutOfPageDlg;
// The open caller-ID window (modeless; CallerIDDialog of logs/ui).
extern QWidget* g_pCallerIDDialog;

// The first open dialog of the list above, in that order, or nullptr.
QWidget* FindTopmostDialog();

namespace shell {
// Clears every pointer above (tests).
void ResetOpenDialogPointers();
}  // namespace shell
