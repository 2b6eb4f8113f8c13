#pragma once
// What the back-end's configuration and live-update messages ask of the windows
// that edit or show the configuration: which dialog is topmost, posting the
// live-update notices to it and to the paging and speed-dial dialogs, and the
// few direct changes they make in the paging, speed-dial and patch windows.
// The window layer implements the link; with none installed no such window is open.

namespace console {

// The notices of a live configuration update (window messages 0x847E-0x8480).
enum LiveUpdateNotice : unsigned {
    kLiveUpdateAdded = 0x847E,    // WM_LIVEUPDATE_ADDED
    kLiveUpdateRemoved = 0x847F,  // WM_LIVEUPDATE_REMOVED
    kLiveUpdateChanged = 0x8480,  // WM_LIVEUPDATE_CHANGED
};

// The topmost open dialog (FindTopmostDialog), as far as the notices care.
enum class TopDialog {
    None,
    ResourcesManagement,  // g_pResourcesManagement
    EnableDisable,        // g_pEnableDisableDlg
    ChannelConfig,        // g_pChannelConfigSheet
    EnterRac,             // g_pEnterRACDlg
    PageListEditEntry,    // pDlg_PageListEditEntryDlg_G
    SpdDialEntry,         // g_pSpdDialEntryDlg
    Other,                // any other dialog of the list
};

// Windows that receive some notices whatever the topmost dialog is.
enum class NoticeWindow {
    PageList,    // g_pPageListDlg
    ManualPage,  // g_pManualPageDlg
    SpeedDial,   // g_pSpdDialDlg
    CallerId,    // g_pCallerIDDialog (it passes channel notices on to its open search)
};

class ConfigWindowsLink {
public:
    virtual ~ConfigWindowsLink() = default;
    virtual TopDialog TopmostDialog() const { return TopDialog::None; }
    // Posts the window message to the topmost open dialog.
    virtual void PostToTopmostDialog(unsigned message, int wParam, int lParam) {
        (void)message;
        (void)wParam;
        (void)lParam;
    }
    // Posts the window message to the window when it exists; nothing otherwise.
    virtual void PostToWindow(NoticeWindow window, unsigned message, int wParam, int lParam) {
        (void)window;
        (void)message;
        (void)wParam;
        (void)lParam;
    }
    // CManualPageDlg::RemovePagingFormat / RemoveCustomCode, when the manual paging dialog exists.
    virtual void RemovePagingFormat(int format) { (void)format; }
    virtual void RemoveCustomCode(int codeIndex) { (void)codeIndex; }
    // SpdDialDlg::RefreshAllEntries, when the speed-dial dialog exists.
    virtual void RefreshSpeedDialEntries() {}
    // CTelecomGroup::UpdateMemberName (kind, index) for each patch 0-10 whose window exists.
    virtual void UpdatePatchMemberNames(int kind, int index) {
        (void)kind;
        (void)index;
    }
};

}  // namespace console
