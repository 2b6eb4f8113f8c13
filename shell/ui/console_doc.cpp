#include "shell/ui/console_doc.h"

#include "shell/back_end_link.h"

#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "foundation/stdiofileex.h"
#include "foundation/syserrx.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/frame_title.h"
#include "shell/logs_links.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/dock_page.h"
#include "shell/ui/keyboard_dlg.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/page_object_factory_link.h"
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
    return ReadConfigurationFile(path);
}

// The document's pages as the reader fills them.
class CConsoleDoc::PageSink final : public ConfigPageSink {
public:
    explicit PageSink(CConsoleDoc& doc) : m_doc(doc) {}

    bool BeginTabPage(TextLineReader& file) override {
        m_current = m_doc.AddPage(QStringLiteral("    "));
        TabPage* page = qobject_cast<TabPage*>(m_current);
        if (!page)
            return false;
        page->ReadHeader(file);
        if (CMultiplePageView* view = m_doc.GetTabView())
            view->SetTabText(page->GetTabIndex(), page->GetName());
        page->SetFlags(ResourcePage::kAcceptsDrops | ResourcePage::kClickRestoresFocus);
        return true;
    }
    bool BeginDockPage(pageheader::DockPageKind kind, TextLineReader& file) override {
        const bool toolbar = kind == pageheader::DockPageKind::Toolbar;
        m_current = m_doc.m_frame
                        ? dynamic_cast<ResourcePage*>(m_doc.m_frame->GetDockWindowPage(toolbar ? 1 : 0))
                        : nullptr;
        if (!m_current)
            return false;
        CDockPage* dock = nullptr;
        for (QWidget* w = m_current->parentWidget(); w && !dock; w = w->parentWidget())
            dock = qobject_cast<CDockPage*>(w);
        if (dock) {
            dock->ReadHeader(file);
        } else if (const pageheader::DockPageHeader header = pageheader::ReadDockPageHeader(file);
                   header.zoom) {
            m_current->SetZoom(*header.zoom);
        }
        m_current->SetName(resources::LoadString(toolbar ? IDS_TOOLBAR : IDS_MISC_WINDOW));
        return true;
    }
    void EndPage() override { m_current = nullptr; }
    bool ObjectSection(int sectionId, TextLineReader& file) override {
        auto& factory = tavro::Link<PageObjectFactoryLink>();
        PageObject* object = factory.CreateForSection(sectionId, m_current);
        if (!object)
            return false;
        // The view reads its lines; one that cannot bind its record is dropped.
        if (m_current && factory.LoadLayout(object, file, sectionId)) {
            m_current->AddObject(object);
            object->show();
        } else {
            delete object;
        }
        return true;
    }

private:
    CConsoleDoc& m_doc;
    ResourcePage* m_current = nullptr;
};

// The document's window and pages as the writer asks for them.
class CConsoleDoc::WriteSource final : public ConfigWriteSource {
public:
    explicit WriteSource(CConsoleDoc& doc) : m_doc(doc) {}
    QRect NormalRect() const override { return m_doc.m_frame ? m_doc.m_frame->normalGeometry() : QRect(); }
    bool IsMaximized() const override { return m_doc.m_frame && m_doc.m_frame->isMaximized(); }
    void WriteTabPages(TextLineWriter& file) override {
        for (TabPage* page = m_doc.GetFirstPage(); page; page = m_doc.GetNextPage()) {
            pageheader::WriteTabPageHeader(file, page->GetName(), page->GetZoom());
            for (PageObject* object : page->Objects())
                object->WriteLayout(file);
            file.WriteString(QStringLiteral("[END PAGE]\n\n"));
        }
    }
    void WriteDockPages(TextLineWriter& file) override {
        if (!m_doc.m_frame)
            return;
        const struct {
            int which;
            pageheader::DockPageKind kind;
        } docks[] = {{0, pageheader::DockPageKind::MiscellaneousWindow},
                     {1, pageheader::DockPageKind::Toolbar}};
        for (const auto& dock : docks) {
            if (auto* page = dynamic_cast<ResourcePage*>(m_doc.m_frame->GetDockWindowPage(dock.which)))
                CDockPage::WritePage(file, page, pageheader::DockPageSectionLine(dock.kind));
        }
    }

private:
    CConsoleDoc& m_doc;
};

bool CConsoleDoc::ReadConfigurationFile(const QString& path) {
    {
        CStdioFileEx file;
        StdioFileLineReader lines(file);
        if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText) || !CheckHeader(lines)) {
            PostToMainWindow(WM_SHOWMESSAGEBOX, 0, IDS_NOT_A_CONFIG_FILE);
            return false;
        }
    }
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText))
        return false;
    StdioFileLineReader lines(file);
    ClearLayout();
    g_ReceiverColumn = 1;
    m_bLoading = 1;
    PageSink pages(*this);
    ReadConfiguration(lines, pages);
    m_bLoading = 0;

    m_path = path;
    g_csConfigFileName = QFileInfo(path).fileName();
    UpdateFrameTitle(g_csConfigFileName);
    m_bConfigPresent = 1;
    g_ConfigState = 3;
    for (TabPage* page = GetFirstPage(); page; page = GetNextPage())
        page->SetBackgroundColor(ToQColor(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL]));
    if (m_frame) {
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
        if (g_bAllowLayoutReconfig)
            m_frame->UnlockLayout();
        else
            m_frame->LockLayout();
    }
    Msg(PCCOP_CONSOLE_SETTINGS, console::ConsoleSettingsPayload()).Send();
    return true;
}

bool CConsoleDoc::WriteConfiguration(const QString& path, QString* error, const FileReplacer& replace) {
    if (!m_frame)
        return false;
    WriteSource source(*this);
    if (!WriteConfigurationFile(path, source, error, replace)) {
        syserr::Log(__FILE__, __LINE__,
                    error ? *error : QStringLiteral("Writing the configuration failed: ") + path);
        return false;
    }
    m_frame->SaveBarState(QFileInfo(path).fileName() + QStringLiteral(".V2"));
    m_bModified = 0;
    g_bConfigConverted = 0;
    return true;
}

void CConsoleDoc::LoadDefaultSettings() {
    console::LoadDefaultSettings();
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
