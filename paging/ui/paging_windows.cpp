/*
 * Builds the paging dialogs and the page history, then relays calls to them. The calls about
 * manual paging, formats and custom codes go through g_pManualPageDlg, those about the page list
 * through the installed console::PageListLink. PagingWindows holds no state of its own; with no
 * target installed a request is dropped and a question gets null, false, 0 or an empty string.
 */
#include "paging/ui/paging_windows.h"

#include "foundation/console_folders.h"
#include "foundation/link.h"
#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_hist_wnd.h"
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/spd_dial_dlg.h"
#include "shell/ui/main_frame.h"

namespace paging {

void PagingWindows::CreateHiddenDialogs(QWidget* frame) {
    // The result of new is not kept: the frame is passed as parent, and later calls find the
    // dialog through its g_p pointer, which also keeps a second call from making another.
    if (!g_pManualPageDlg)
        new CManualPageDlg(frame);
    if (!g_pSpdDialDlg)
        new SpdDialDlg(frame);
    if (!g_pPageListDlg)
        new PageListDlg(frame);
    // A frame of another class still gets the dialogs above, but no page history.
    auto* mainFrame = qobject_cast<shell::CMainFrame*>(frame);
    if (!mainFrame)
        return;
    // The history needs the docking bars. If they are not there yet, the signal starts it; with
    // mainFrame as the context object, the connection ends with the frame.
    if (mainFrame->DockingBarsCreated())
        CreatePageHistory(mainFrame);
    else
        QObject::connect(mainFrame, &shell::CMainFrame::DockingBarsReady, mainFrame,
                         [mainFrame] { CreatePageHistory(mainFrame); });
}

void PagingWindows::CreatePageHistory(QWidget* frame) {
    auto* mainFrame = qobject_cast<shell::CMainFrame*>(frame);
    // Once a page history is installed, a repeated call changes nothing.
    if (!mainFrame || tavro::InstalledLink<console::PageHistoryLink>())
        return;
    mainFrame->SetDockContent(shell::kDockPageHistory,
                              new PageHistWnd(GetConsoleFolder(kFolderPageHistory) + u'/'));
}

void PagingWindows::CloseModelessDialogs() {
    // Deleting a null pointer does nothing, so a dialog that does not exist needs no test.
    delete g_pPageListDlg;
    delete g_pManualPageDlg;
    delete g_pSpdDialDlg;
}

void PagingWindows::FillFrequencyCombo() {
    if (g_pManualPageDlg)
        g_pManualPageDlg->FillFrequencyCombo();
}

void PagingWindows::RevalidatePageList() {
    if (auto* list = tavro::InstalledLink<console::PageListLink>())
        list->RevalidatePageList();
}

void PagingWindows::LoadPageListFile() {
    if (auto* list = tavro::InstalledLink<console::PageListLink>())
        list->LoadPageListFile();
}

const PagingFormatTable* PagingWindows::Formats() const {
    // This is the address of the table the dialog hands out, not a copy: fetch it again for each
    // use rather than keep it past CloseModelessDialogs.
    return g_pManualPageDlg ? &g_pManualPageDlg->Table() : nullptr;
}

bool PagingWindows::HasManualPageDialog() const {
    return g_pManualPageDlg != nullptr;
}

void PagingWindows::LoadDemoPagingFormats() {
    if (g_pManualPageDlg)
        g_pManualPageDlg->LoadDemoPagingFormats();
}

void PagingWindows::LoadDemoCustomCodes() {
    if (g_pManualPageDlg)
        g_pManualPageDlg->LoadDemoCustomCodes();
}

int PagingWindows::ManualPagingState() const {
    return g_pManualPageDlg ? g_pManualPageDlg->GetPagingState() : 0;
}

int PagingWindows::PageListPagingState() const {
    const auto* list = tavro::InstalledLink<console::PageListLink>();
    return list ? list->GetPagingState() : 0;
}

void PagingWindows::SetManualPagingStatus(int kind, const QString& text) {
    if (g_pManualPageDlg)
        g_pManualPageDlg->SetPagingStatus(kind, text);
}

void PagingWindows::SetPageListPagingStatus(int kind, const QString& text) {
    if (auto* list = tavro::InstalledLink<console::PageListLink>())
        list->SetPagingStatus(kind, text);
}

bool PagingWindows::IsCustomCodeUsed(int index) const {
    // The sign is tested before the cast because -1 would turn into 4294967295 as a 32-bit
    // unsigned index. The three getters below keep the same rule and answer with an empty string
    // or 0.
    return g_pManualPageDlg && index >= 0 &&
           g_pManualPageDlg->Table().IsCustomCodeUsed(static_cast<unsigned>(index));
}

QString PagingWindows::GetCustomCode(int index) const {
    return g_pManualPageDlg && index >= 0
               ? g_pManualPageDlg->Table().GetCustomCode(static_cast<unsigned>(index))
               : QString();
}

int PagingWindows::GetCustomCodeOption(int index) const {
    return g_pManualPageDlg && index >= 0
               ? g_pManualPageDlg->Table().GetCustomCodeOption(static_cast<unsigned>(index))
               : 0;
}

int PagingWindows::GetFormatOption(int format) const {
    return g_pManualPageDlg && format >= 0
               ? g_pManualPageDlg->Table().GetFormatOption(static_cast<unsigned>(format))
               : 0;
}

}  // namespace paging
