#include "app/config_windows.h"

#include "console/paging_link.h"
#include "foundation/link.h"
#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/patch_database.h"
#include "paging/ui/spd_dial_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"

#include <QtWidgets/QWidget>

namespace app {
namespace {

using console::NoticeWindow;
using console::TopDialog;

// The dialogs that edit what a live update changes, by the pointer that names
// each while it is open. Any other open dialog of the list is TopDialog::Other.
const struct {
    QWidget* const* dialog;
    TopDialog kind;
} kEditors[] = {
    {&g_pResourcesManagement, TopDialog::ResourcesManagement},
    {&g_pEnableDisableDlg, TopDialog::EnableDisable},
    {&g_pChannelConfigSheet, TopDialog::ChannelConfig},
    {&g_pEnterRACDlg, TopDialog::EnterRac},
    {&pDlg_PageListEditEntryDlg_G, TopDialog::PageListEditEntry},
    {&g_pSpdDialEntryDlg, TopDialog::SpdDialEntry},
};

// The window that receives the notices meant for window, or null while it does
// not exist.
QObject* NoticeWindowOf(NoticeWindow window) {
    switch (window) {
        case NoticeWindow::ManualPage:
            return g_pManualPageDlg;
        case NoticeWindow::PageList:
            return g_pPageListDlg;
        case NoticeWindow::SpeedDial:
            return g_pSpdDialDlg;
        case NoticeWindow::CallerId:
            return g_pCallerIDDialog;
    }
    return nullptr;
}

}  // namespace

TopDialog ConfigWindows::TopmostDialog() const {
    const QWidget* top = FindTopmostDialog();
    if (!top)
        return TopDialog::None;
    for (const auto& editor : kEditors) {
        if (*editor.dialog == top)
            return editor.kind;
    }
    return TopDialog::Other;
}

void ConfigWindows::PostToTopmostDialog(unsigned message, int wParam, int lParam) {
    if (QWidget* top = FindTopmostDialog())
        shell::PostWindowMessage(top, message, wParam, lParam);
}

void ConfigWindows::PostToWindow(NoticeWindow window, unsigned message, int wParam, int lParam) {
    if (QObject* target = NoticeWindowOf(window))
        shell::PostWindowMessage(target, message, wParam, lParam);
}

void ConfigWindows::RemovePagingFormat(int format) {
    if (g_pManualPageDlg)
        g_pManualPageDlg->RemovePagingFormat(format);
}

void ConfigWindows::RemoveCustomCode(int codeIndex) {
    if (g_pManualPageDlg)
        g_pManualPageDlg->RemoveCustomCode(codeIndex);
}

// SpdDialDlg::RefreshAllEntries, through the link the speed-dial dialog installs while it exists.
void ConfigWindows::RefreshSpeedDialEntries() {
    if (auto* speedDial = tavro::InstalledLink<console::SpeedDialLink>())
        speedDial->RefreshAllEntries();
}

// CTelecomGroup::UpdateMemberName in each patch window.
void ConfigWindows::UpdatePatchMemberNames(int kind, int index) {
    m_patches.UpdateMemberNames(kind, index);
}

}  // namespace app
