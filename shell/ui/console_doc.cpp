#include "shell/ui/console_doc.h"

#include "shell/back_end_link.h"

#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "foundation/syserrx.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/frame_title.h"
#include "shell/logs_links.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/keyboard_dlg.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QDialog>

shell::CConsoleDoc* g_pConsoleDoc = nullptr;

namespace shell {
namespace {

constexpr int kEndOfLoginResult = 12021;

void EndDialog(QWidget* dialog, int result) {
    if (auto* modal = qobject_cast<QDialog*>(dialog))
        modal->done(result);
}

// Ends the dialogs of this build that may be open when a session ends.
void CloseOpenDialogs() {
    DestroyKeyboardDlg();
    EndDialog(g_pAboutDlg, 1);
    EndDialog(g_pLoginDialog, kEndOfLoginResult);
    EndDialog(g_pLogoutDialog, 2);
    tavro::Link<DemoBackEndLink>().CloseDemoDialog();
}

void NotifySupervisoryOff() {
    if (auto* record = dynamic_cast<FBSupervisoryDbase*>(g_resourceDbase.FindRecord(RT_SUPERVISORY, 0)))
        record->HandleEvent(2, false);
}

}  // namespace

CConsoleDoc::CConsoleDoc(CMainFrame* frame) : m_frame(frame) {
    g_pConsoleDoc = this;
}

std::unique_ptr<CConsoleDoc> CConsoleDoc::CreateWithView(CMainFrame* frame) {
    auto document = std::make_unique<CConsoleDoc>(frame);
    auto* view = new CMultiplePageView(frame);
    frame->SetView(view);
    view->SetDocument(document.get());
    frame->SetDocumentPages(document.get());
    return document;
}

CConsoleDoc::~CConsoleDoc() {
    tavro::UninstallLink<ConsoleDocLink>(this);
    if (g_pConsoleDoc == this)
        g_pConsoleDoc = nullptr;
}

void CConsoleDoc::SetConfigModified(bool modified) {
    if (!modified)
        m_bModified = 0;
    else if (!m_bLoading && g_bAllowLayoutReconfig)
        m_bModified = 1;
}

void CConsoleDoc::UpdateFrameTitle(const QString& name) {
    if (m_frame)
        m_frame->setWindowTitle(FrameTitleFor(name));
}

bool CConsoleDoc::LoadConfiguration(const QString& path) {
    if (!QFileInfo::exists(path)) {
        // No file of that name (the "empty configuration" entry): a fresh console.
        CreateEmptyConfiguration();
        return true;
    }
    // Configuration files cannot be read by this build.
    syserr::Log(__FILE__, __LINE__, QStringLiteral("Reading configuration files is not supported: ") + path);
    return false;
}

void CConsoleDoc::CreateEmptyConfiguration() {
    m_path =
        GetConsoleFolder(kFolderNewConfigEntry) + QLatin1Char('/') + resources::LoadString(IDS_EMPTY_CONFIG);
    g_csConfigFileName = resources::LoadString(IDS_EMPTY_CONFIG);
    UpdateFrameTitle(resources::LoadString(IDS_EMPTY_CONFIG_CREATED));
    m_bConfigPresent = 1;
    g_ConfigState = 3;

    // One page, accepting drops and restoring its focus object on a click.
    if (TabPage* page = AddPage(QStringLiteral("    "))) {
        page->SetName(resources::LoadString(IDS_FIRST_PAGE));
        page->SetZoom(100);
        if (CMultiplePageView* view = GetTabView())
            view->SetTabText(page->GetTabIndex(), page->GetName());
        page->SetFlags(ResourcePage::kAcceptsDrops | ResourcePage::kClickRestoresFocus);
    }
    NameDockPage(0, IDS_MISC_WINDOW);
    NameDockPage(1, IDS_TOOLBAR);
    for (TabPage* page = GetFirstPage(); page; page = GetNextPage())
        page->SetBackgroundColor(ToQColor(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL]));

    if (m_frame) {
        m_frame->update();
        if (TabPage* current = GetCurrentPage()) {
            current->RestoreFocus();
            current->show();
        }
        if (g_bAllowLayoutReconfig)
            m_frame->UnlockLayout();
        else
            m_frame->LockLayout();
    }
}

void CConsoleDoc::NameDockPage(int which, int nameString) {
    if (!m_frame)
        return;
    if (auto* page = dynamic_cast<ResourcePage*>(m_frame->GetDockWindowPage(which))) {
        page->SetName(resources::LoadString(nameString));
        page->SetZoom(100);
    }
}

void CConsoleDoc::ClearLayout() {
    RemoveAllPages();
    if (CMultiplePageView* view = GetTabView())
        view->RefreshTabs();
    if (!m_frame)
        return;
    for (int which : {0, 1}) {
        if (auto* page = dynamic_cast<ResourcePage*>(m_frame->GetDockWindowPage(which)))
            page->DestroyAllObjects();
    }
}

void CConsoleDoc::SendSessionReset() {
    Msg(PCCAB_LOGOUT).Send();
    Msg(PCCOP_LOGOUT).Send();
}

void CConsoleDoc::LogOut() {
    tavro::Link<ConsoleLogLink>().LogOut();
}

void CConsoleDoc::OnLogout() {
    if (g_pLogoutDialog || !m_frame)
        return;
    int result = 0;
    {
        LogoutDialog dialog(m_frame, LogoutDialog::kLogoutMode);
        result = dialog.DoModal();
    }
    if (result != 1)
        return;
    g_ConfigState = 0;
    m_frame->setUpdatesEnabled(false);
    EndSession(0, 0, 1);
    m_frame->setUpdatesEnabled(true);
    SendSessionReset();
}

void CConsoleDoc::EndSession(int offerSave, int fullReset, int restartLogin) {
    if (!m_frame || m_frame->m_bSessionEnding)
        return;
    m_frame->m_bSessionEnding = 1;

    CloseAllMessageBoxes();
    CloseOpenDialogs();
    if (offerSave && !g_pLogoutDialog && m_bModified && g_ConfigState == 3) {
        LogoutDialog dialog(m_frame, LogoutDialog::kResetMode);
        dialog.DoModal();
    }
    ClearLayout();
    m_frame->DockFloatingBars();
    m_frame->SetLinkSense(0);
    m_frame->SetMessageText(IDS_BLANK);
    if (fullReset)
        ResetConsoleSettings();
    else
        ResetConsoleStatus();
    NotifySupervisoryOff();
    m_frame->ExchangeHelpFileErrorShown(0);
    m_frame->ExchangeHelpContextMissingShown(0);
    if (g_bAllowLayoutReconfig)
        m_frame->UnlockLayout();
    else
        m_frame->LockLayout();
    const struct {
        int which;
        ColorSetting colour;
    } dockPages[] = {{0, MISC_WINDOW_COL}, {1, TOOLBAR_COL}};
    for (const auto& dock : dockPages) {
        if (auto* page = dynamic_cast<ResourcePage*>(m_frame->GetDockWindowPage(dock.which))) {
            page->SetBackgroundColor(ToQColor(g_ColorSettings[dock.colour]));
            page->update();
        }
    }
    if (fullReset)
        g_resourceDbase.Clear();
    else
        g_resourceDbase.ResetAllRunTimeState();
    m_path.clear();
    m_bConfigPresent = 0;
    m_bModified = 0;
    if (restartLogin)
        PostWindowMessage(m_frame, WM_STARTLOGIN);
    m_frame->m_bSessionEnding = 0;
}

}  // namespace shell
