#include "shell/ui/console_doc.h"
#include "shell/ui/console_view.h"

#include "shell/back_end_link.h"

#include "console/actlog_link.h"
#include "console/channel_object_dbase.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/paging_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/shown_resources_send.h"
#include "console/summary_list_dbase.h"
#include "foundation/console_folders.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "foundation/replace_files_together.h"
#include "foundation/stdiofileex.h"
#include "foundation/syserrx.h"
#include "foundation/text_lines.h"
#include "foundation/user_config_login_manager.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/config_backup.h"
#include "shell/console_doc_rules.h"
#include "shell/frame_title.h"
#include "shell/held_press.h"
#include "shell/logs_links.h"
#include "shell/main_frame_rules.h"
#include "shell/message_box_style.h"
#include "shell/mnemonic_text.h"
#include "shell/paging_links.h"
#include "shell/shell_globals.h"
#include "shell/shortcut_table.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/dock_page.h"
#include "shell/ui/keyboard_dlg.h"
#include "shell/ui/loading_config.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/modeless_placement.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/open_file_dialog.h"
#include "shell/ui/out_of_page_dlg.h"
#include "shell/ui/page_object_factory_link.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/session_loops.h"
#include "shell/ui/session_windows.h"
#include "shell/window_message.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <chrono>
#include <future>
#include <optional>
#include <utility>

shell::CConsoleDoc* g_pConsoleDoc = nullptr;

namespace shell {
namespace {

constexpr int kEndOfLoginResult = 12021;
// The icon beside every configuration file in the file dialog.
constexpr int kConfigFileIcon = 161;
constexpr int kChannelRecords = 128;
constexpr int kPhoneLineRecords = 72;
// The view change code that redraws everything of the record.
constexpr int kRefreshAllChangeCode = 255;

// The button state of the all-mute, supervisory and ring records (-1: another record).
int FunctionButtonState(const PageObjectDbase* record) {
    if (auto* allMute = dynamic_cast<const FBAllMuteDbase*>(record))
        return allMute->m_nState;
    if (auto* ring = dynamic_cast<const FBRingDbase*>(record))
        return ring->m_nState;
    if (auto* supervisory = dynamic_cast<const FBSupervisoryDbase*>(record))
        return supervisory->m_nShownState;
    return -1;
}

// The paging dialogs stay alive over the end of a session, reset and hidden;
// each lets its open editors go first.
void ResetPageListDialog() {
    if (auto* pageList = tavro::InstalledLink<console::PageListLink>())
        pageList->ResetAndHide();
}

void ResetManualPageDialog() {
    if (auto* manualPage = tavro::InstalledLink<console::ManualPageLink>())
        manualPage->ResetAndHide();
}

void ResetSpeedDialDialog() {
    if (auto* speedDial = tavro::InstalledLink<console::SpeedDialLink>())
        speedDial->ResetAndHide();
}

void CloseDemoDialog() {
    tavro::Link<DemoBackEndLink>().CloseDemoDialog();
}

// The modeless windows the end destroys go as soon as no code of theirs can wait
// further up the stack (DeleteAfterSessionDialogs); their pointers are cleared at once.
void DestroyKeyboard() {
    DeletePublishedAfterSessionDialogs(g_pKeyboardDlg);
}

void DestroyOutOfPageDlg() {
    DeletePublishedAfterSessionDialogs(g_pOutOfPageDlg);
}

// The caller-ID window may be running its search's loop: it goes once that has returned.
void DestroyCallerIdDialog() {
    if (QWidget* callerId = std::exchange(g_pCallerIDDialog, nullptr)) {
        callerId->hide();
        DeleteAfterSessionDialogs(callerId);
    }
}

// The end of a session, step by step: the modeless windows by their own action,
// the modal dialogs by the pointer they are published in, with their result.
// Every modal dialog is a member of the session (RunModal), so one that no row
// names still ends, with 2, after these.
constexpr SessionEndStep kSessionEndSteps[] = {
    // Every button still held sends its release first, while the records it names exist.
    {.run = shell::HeldPress::LetGoOfAll},
    // A drag or a menu still running ends; its code returns once the end has run.
    {.run = EndSessionLoops},
    {.run = ResetPageListDialog},
    {.run = ResetManualPageDialog},
    {.run = ResetSpeedDialDialog},
    {.published = &g_pPageListEditTabDlg, .result = 2},
    {.published = &pDlg_PageListEditEntryDlg_G, .result = 2},
    {.published = &pDlg_PageListEditGroupDlg_G, .result = 2},
    {.run = DestroyKeyboard},
    {.run = CloseDemoDialog},
    {.run = DestroyOutOfPageDlg},
    {.published = &g_pEditCallerIDDlg, .result = 2},
    {.run = DestroyCallerIdDialog},
    // The next session opens every modeless window at its first place again.
    {.run = ForgetModelessPlaces},
    {.published = &g_pSpdDialEntryDlg, .result = 2},
    {.published = &g_pSpdDialTabDlg, .result = 2},
    {.published = &g_pAboutDlg, .result = 1},
    {.published = &g_pLoginDialog, .result = kEndOfLoginResult},
    {.published = &g_pResourcesManagement, .result = 2},
    {.published = &g_pUserPrefPasswordDlg, .result = 2},
    {.published = &g_pColorDialog, .result = 2},
    // The preference sheet puts its pages' settings back as Cancel does; the sheets are hidden first.
    {.published = &g_pUserPrefsSheet, .result = 2},
    {.published = &g_pChannelConfigSheet, .result = 2},
    {.published = &g_pPageRenameDlg, .result = 2},
    {.published = &g_pEditMultipleTabDlg, .result = 2},
    {.published = &g_pShortcutDlg, .result = 2},
    {.published = &g_pOpenFileDialog, .result = 2},
    {.published = &g_pLogoutDialog, .result = 2},
    {.published = &g_pSystemPrefsheet, .result = 2},
    {.published = &g_pEnableDisableDlg, .result = 2},
    {.published = &g_pEnterRACDlg, .result = 2},
    {.published = &g_pLoadingConfig, .result = 2},
};

// Ends the windows of the session before the console is cleared.
void CloseOpenDialogs() {
    EndSessionDialogs(kSessionEndSteps);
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
    auto* view = new CConsoleView(frame);
    frame->SetView(view);
    view->SetDocument(document.get());
    frame->SetDocumentPages(document.get());
    // The pages of the Toolbar and the Miscellaneous Window are not among the
    // document's tab pages, but drops on them go to this document all the same:
    // their drop targets ask it what may land there.
    CConsoleDoc* doc = document.get();
    const auto bindDockPages = [frame, doc] {
        for (int which : {0, 1}) {
            if (auto* page = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(which)))
                page->SetDocument(doc);
        }
    };
    bindDockPages();
    QObject::connect(frame, &CMainFrame::DockingBarsReady, doc, bindDockPages);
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
    const console::ChannelUse before = console::ChannelsInUse();
    // The old-format mark belongs to the file read now, never to an earlier one.
    g_bConfigConverted = 0;
    struct LoadingFlag {
        int& flag;
        explicit LoadingFlag(int& f) : flag(f) { flag = 1; }
        ~LoadingFlag() { flag = 0; }
        LoadingFlag(const LoadingFlag&) = delete;
        LoadingFlag& operator=(const LoadingFlag&) = delete;
    } loading(m_bLoading);

    if (m_frame)
        m_frame->DockBarsHome();
    bool loaded = true;
    if (!QFileInfo::exists(path)) {
        // No file of that name (or no such folder): a fresh console, in place of any other.
        if (m_bConfigPresent)
            ClearLayout();
        CreateEmptyConfiguration();
    } else {
        loaded = ReadConfigurationFile(path, before);
    }
    // The docking windows take the places and sizes the load gave them while it
    // still runs: the resizing that follows is the file's, not the operator's.
    if (m_frame)
        m_frame->SettleLayout();
    return loaded;
}

CConsoleDoc::LinesRead CConsoleDoc::ReadLinesBehindLoadingDialog(const QString& path, QStringList* lines) {
    const SessionTicket session;
    struct Result {
        bool opened = false;
        QStringList lines;
    };
    // The reading owns its share of the result: it may outlive a dialog closed from outside.
    auto result = std::make_shared<Result>();
    const std::shared_future<void> reading =
        std::async(std::launch::async, [path, result] {
            CStdioFileEx file;
            if (QFileInfo(path).isDir() || !file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText))
                return;
            result->opened = true;
            QString line;
            while (file.ReadString(line))
                result->lines.append(line);
            file.Close();
        }).share();
    // The wait dialog shows only when the file takes a while: a quick read
    // would only flash it (and a shown modal dialog costs more than the read).
    if (reading.wait_for(std::chrono::milliseconds(kLoadingDialogDelayMs)) != std::future_status::ready) {
        LoadingConfig dialog(
            0, [reading] { reading.wait(); }, m_frame);
        if (dialog.DoModal() != 1 || session.Ended())
            return LinesRead::Abandoned;
    }
    reading.wait();
    if (!result->opened)
        return LinesRead::OpenFailed;
    *lines = std::move(result->lines);
    return LinesRead::Read;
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
    QRect NormalRect() const override { return m_doc.m_frame ? m_doc.m_frame->PlacementToStore() : QRect(); }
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

bool CConsoleDoc::ReadConfigurationFile(const QString& path, const console::ChannelUse& before) {
    // The lists' loads may wait (a loading dialog, a message box), and the
    // session may end in the wait: the load then stops where it is.
    const SessionTicket session;
    QStringList text;
    switch (ReadLinesBehindLoadingDialog(path, &text)) {
        case LinesRead::Read:
            break;
        case LinesRead::OpenFailed:
            PostToMainWindow(WM_SHOWMESSAGEBOX, 0, IDS_FAILED_TO_OPEN_DOCUMENT);
            return false;
        case LinesRead::Abandoned:
            // The session ended while the file was read: nothing is loaded.
            return false;
    }
    const int cutOffLine = ConfigCutOffLine(text);
    // The reader starts again from the first line, where it finds the header's values.
    StringListLineReader lines(text);
    {
        StringListLineReader header(std::move(text));
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const bool accepted = CheckHeader(header);
        QGuiApplication::restoreOverrideCursor();
        if (!accepted) {
            // The previous configuration stays as it was.
            PostRefusal(path, resources::LoadString(IDS_CONFIG_HEADER_REFUSED));
            return false;
        }
    }
    // A file cut off after its header would leave a console without its pages.
    if (cutOffLine != 0) {
        PostRefusal(path, resources::LoadString(IDS_CONFIG_CUT_OFF)
                              .replace(QLatin1String("%d"), QString::number(cutOffLine)));
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int wasLoading = m_bLoading;
    m_bLoading = 1;
    // Stops the load after a wait in which the session ended: nothing is built,
    // sent or written, and the old-format mark of this file goes with it.
    const auto sessionEnded = [&] {
        if (!session.Ended())
            return false;
        g_bConfigConverted = 0;
        m_bLoading = wasLoading;
        QGuiApplication::restoreOverrideCursor();
        return true;
    };
    UpdateBarCaptionShortcuts();

    // The tab bar lays out its tabs once for the whole load.
    CMultiplePageView::TabBatch tabs(GetTabView());
    if (m_bConfigPresent)
        ClearLayout();
    tavro::Link<console::PagingLink>().LoadPageListFile();
    if (sessionEnded())
        return false;
    if (auto* speedDial = tavro::InstalledLink<console::SpeedDialLink>())
        speedDial->LoadSpeedDialFile();
    if (sessionEnded())
        return false;
    if (auto* summary = dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0)))
        summary->RemoveAllChannels();
    for (int id = 0; id < kChannelRecords; ++id) {
        if (auto* channel = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id)))
            channel->ResetAliasesToDefaults();
    }
    g_ReceiverColumn = 1;
    ResetSharedPopupPositions();

    PageSink pages(*this);
    const ConfigReadResult read = ReadConfiguration(lines, pages);
    if (sessionEnded())
        return false;
    ApplyReadTail(path, read.header);
    tabs.End();

    tavro::Link<console::PagingLink>().RevalidatePageList();
    g_ConfigState = 3;
    m_path = path;
    g_csConfigFileName = QFileInfo(path).fileName();
    m_bConfigPresent = 1;
    if (m_frame)
        m_frame->MenuManager().Refresh(true);
    UpdateFrameTitle(g_csConfigFileName);
    if (TabPage* current = GetCurrentPage()) {
        current->RestoreFocus();
        current->show();
    }
    // The back-end answers inside each send: a session ended by then gets no
    // more of the load, nor a rewritten file.
    SendShownResources();
    if (sessionEnded())
        return false;

    // The activity log follows the channels that came and went.
    console::ReportChannelUseChanges(before, console::ChannelsInUse());
    tavro::Link<console::ActLogEventsLink>().ApplySettings(0);
    if (m_frame) {
        for (int line = 0; line < kPhoneLineRecords; ++line)
            m_frame->UpdateViews(line, RT_PHONE_LINE, kRefreshAllChangeCode, -1);
    }
    SetConfigModified(false);
    if (auto* speedDial = tavro::InstalledLink<console::SpeedDialLink>())
        speedDial->RefreshAllEntries();
    m_bLoading = wasLoading;
    QGuiApplication::restoreOverrideCursor();

    if (g_bConfigConverted)
        BackupOldFormatFile(path);
    return true;
}

void CConsoleDoc::PostRefusal(const QString& path, const QString& reason) {
    // Posted: the box opens after the load, naming the file and what is wrong with it.
    PostToMainWindow(WM_SHOWMESSAGEBOX, 1, 0,
                     MakePayload(resources::LoadString(IDS_NOT_A_CONFIG_FILE) + QStringLiteral("\n\n") +
                                 QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason));
}

void CConsoleDoc::ApplyReadTail(const QString& path, const ConfigFileHeader& header) {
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
        m_frame->update();
        m_frame->RemoveDisabledResourceViews();
        // The Toolbar's objects stand edge to edge along the bar, whatever the file said.
        if (CDockPageObjToolBar* toolbar =
                ToolbarOf(dynamic_cast<ResourcePage*>(m_frame->GetDockWindowPage(1)))) {
            toolbar->RecalcExtent();
            toolbar->RecalcSize();
            toolbar->RepackObjects();
        }
        m_frame->OnUpdateTabIndicators();
        ApplyWindowPlacement(header);
        m_frame->LoadBarState(QFileInfo(path).fileName() + QStringLiteral(".V2"));
        if (g_bAllowLayoutReconfig)
            m_frame->UnlockLayout();
        else
            m_frame->LockLayout();
        m_frame->activateWindow();
    }
    Msg(PCCOP_CONSOLE_SETTINGS, console::ConsoleSettingsPayload()).Send();
}

void CConsoleDoc::ApplyWindowPlacement(const ConfigFileHeader& header) {
    if (!m_frame || !header.found)
        return;
    const bool maximized =
        header.state.trimmed().compare(QLatin1String("MAXIMIZED"), Qt::CaseInsensitive) == 0;
    m_frame->SetWindowPlacement(header.normalRect, maximized);
}

void CConsoleDoc::SendFunctionButtonStates() {
    // A function button that no view of this console shows is switched off when active.
    const struct {
        int typeCode;
        int message;
    } buttons[] = {{RT_ALL_MUTE, PCCOP_ALL_MUTE}, {RT_SUPERVISORY, PCCOP_SUPERVISORY}, {RT_RING, PCCOP_RING}};
    for (const auto& button : buttons) {
        auto* record = dynamic_cast<PageObjectDbase*>(g_resourceDbase.FindRecord(button.typeCode, 0));
        if (!record || record->IsShown())
            continue;
        const int state = FunctionButtonState(record);
        const bool active = button.typeCode == RT_SUPERVISORY ? state == 1 : state > 0;
        if (active)
            Msg(button.message).Send();
    }
}

void CConsoleDoc::SendShownResources() {
    SendShownResourcesAfterLoad([this] { SendFunctionButtonStates(); });
}

void CConsoleDoc::BackupOldFormatFile(const QString& path) {
    if (path.isEmpty())
        return;
    const ConfigBackupResult backup = BackupConfigFile(path);
    // A shipped default file is write-protected: lift it for the re-save and set it again.
    const bool isDefault = IsDefaultConfigFile(path);
    QFile file(path);
    const auto protect = [&file] {
        file.setPermissions(file.permissions() & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                   QFileDevice::WriteGroup | QFileDevice::WriteOther));
    };
    if (isDefault && file.exists())
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    // The conversion changes the file's format, not the layout: the docking
    // windows are not laid out yet at a login, nor after a load before the
    // frame's next layout pass, so the workspace file keeps the layout it holds
    // for the file, which is the one the session shows (or, with none saved,
    // the first-run layout that the next login makes alike).
    const SaveOutcome outcome = SaveFiles(path, DockLayoutSave::AsStored);
    // A failed re-save leaves the original where it was: the renamed file goes
    // back, so the file the login store names still exists in its old format.
    if (!outcome.saved && backup.renamed && !file.exists())
        QFile::rename(backup.backupPath, path);
    if (isDefault && file.exists())
        protect();
    g_bConfigConverted = 0;
    if (outcome.saved)
        PostToMainWindow(WM_SHOWMESSAGEBOX, 1, 0, MakePayload(backup.message));
    else
        ReportSaveRefused(outcome.failedFile);
}

bool CConsoleDoc::WriteConfiguration(const QString& path, QString* error, DockLayoutSave layout) {
    const SaveOutcome outcome = SaveFiles(path, layout);
    if (!outcome.saved && error)
        *error = outcome.error;
    return outcome.saved;
}

CConsoleDoc::SaveOutcome CConsoleDoc::SaveFiles(const QString& path, DockLayoutSave layout) {
    if (!m_frame)
        return {false, path, QStringLiteral("No main window to save the configuration of: ") + path};
    WriteSource source(*this);
    std::vector<FileReplacement> files{{path, ConfigurationFileBytes(ConfigurationText(source))}};
    // The docking layout is kept under the file's name without its folder.
    if (layout == DockLayoutSave::FromWindows) {
        QString unreadable;
        if (std::optional<QByteArray> bytes = m_frame->DockLayoutFileBytes(
                QFileInfo(path).fileName() + QStringLiteral(".V2"), &unreadable)) {
            files.push_back({m_frame->WorkspaceFile(), *bytes});
        } else if (!unreadable.isEmpty()) {
            // Written anew it would hold this layout alone: every other one would be lost.
            const QString workspace = m_frame->WorkspaceFile();
            const QString error =
                QStringLiteral("The configuration was not saved, and neither of its files changed: ") +
                QDir::toNativeSeparators(workspace) +
                QStringLiteral(
                    ": it cannot be read, and written anew it would lose the other layouts "
                    "it keeps (") +
                unreadable + QStringLiteral(")");
            syserr::Log(__FILE__, __LINE__, error);
            return {false, workspace, error};
        }
    }
    // Both files or neither: a configuration never goes with another one's layout.
    const FilesReplaced written = ReplaceFilesTogether(files);
    if (!written.Replaced()) {
        const QString failed = files[static_cast<std::size_t>(written.failed)].path;
        const QString error =
            QStringLiteral("The configuration was not saved, and neither of its files changed: ") +
            FileNotWrittenText(failed, written);
        syserr::Log(__FILE__, __LINE__, error);
        return {false, failed, error};
    }
    m_bModified = 0;
    g_bConfigConverted = 0;
    return {true, {}, {}};
}

void CConsoleDoc::UpdateBarCaptionShortcuts() {
    SECShortcutTableEx table;
    if (!m_frame || !table.Load())
        return;
    for (const DockWindowInfo& row : DockWindowTable()) {
        if (QDockWidget* dock = m_frame->DockWindow(row.kind)) {
            dock->setWindowTitle(
                CaptionWithShortcut(dock->windowTitle(), FirstAccelName(row.viewCommand, table.Records())));
        }
    }
}

void CConsoleDoc::LoadDefaultSettings() {
    console::LoadDefaultSettings();
}

void CConsoleDoc::CreateEmptyConfiguration() {
    UpdateBarCaptionShortcuts();
    m_path =
        GetConsoleFolder(kFolderNewConfigEntry) + QLatin1Char('/') + resources::LoadString(IDS_EMPTY_CONFIG);
    g_csConfigFileName = resources::LoadString(IDS_EMPTY_CONFIG);
    UpdateFrameTitle(resources::LoadString(IDS_EMPTY_CONFIG_CREATED));
    m_bConfigPresent = 1;
    g_ConfigState = 3;
    if (m_frame)
        m_frame->MenuManager().Refresh(true);

    // One page, accepting drops and restoring its focus object on a click.
    if (TabPage* page = AddPage(QStringLiteral("    "))) {
        // The string marks a mnemonic; the page's name is the text its tab shows.
        page->SetName(shell::StripMnemonics(resources::LoadString(IDS_FIRST_PAGE)));
        page->SetZoom(100);
        if (CMultiplePageView* view = GetTabView())
            view->SetTabText(page->GetTabIndex(), page->GetName());
        page->SetFlags(ResourcePage::kAcceptsDrops | ResourcePage::kClickRestoresFocus);
    }
    NameDockPage(0, IDS_MISC_WINDOW);
    NameDockPage(1, IDS_TOOLBAR);
    for (TabPage* page = GetFirstPage(); page; page = GetNextPage())
        page->SetBackgroundColor(ToQColor(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL]));
    if (m_frame)
        m_frame->update();
    FinishEmptyConfiguration();
}

void CConsoleDoc::FinishEmptyConfiguration() {
    LoadDefaultSettings();
    if (m_frame) {
        // The normal place is the work area less a tenth on each side; the window opens maximised.
        QScreen* screen = m_frame->screen() ? m_frame->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            m_frame->SetWindowPlacement(EmptyConfigurationNormalRect(screen->availableGeometry()), true);
            if (m_frame->isVisible())
                m_frame->raise();
        }
        if (TabPage* current = GetCurrentPage()) {
            current->RestoreFocus();
            current->show();
        }
        if (g_bAllowLayoutReconfig)
            m_frame->UnlockLayout();
        else
            m_frame->LockLayout();
    }
    tavro::Link<console::ActLogEventsLink>().ApplySettings(3);
    for (int id = 0; id < kChannelRecords; ++id) {
        if (auto* channel = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id)))
            channel->ResetAliasesToDefaults();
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

CDockPageObjToolBar* CConsoleDoc::ToolbarOf(const ResourcePage* page) const {
    for (QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* bar = qobject_cast<CDockPageObjToolBar*>(w))
            return bar;
    }
    return nullptr;
}

bool CConsoleDoc::CanDropPageObject(PageObject* object, ResourcePage* target, ResourcePage* source) {
    if (!object || !target)
        return false;
    if (target == source)
        return true;
    if (!target->IsDropTarget())
        return false;
    const int type = object->GetObjectType();
    const int id = object->GetObjectId();
    if (ToolbarOf(target) && !ToolbarAcceptsRecord(g_resourceDbase.FindRecord(type, id)))
        return false;
    return target->FindObject(type, id) == nullptr;
}

PageObject* CConsoleDoc::DropPageObject(PageObject* object, ResourcePage* target, ResourcePage* source) {
    return DropPageObjectAt(object, target, source, 5, 5);
}

PageObject* CConsoleDoc::DropPageObjectAt(PageObject* object, ResourcePage* target, ResourcePage* source,
                                          int xMm, int yMm) {
    if (!object || !CanDropPageObject(object, target, source))
        return nullptr;
    if (!g_bAllowLayoutReconfig) {
        object->Activate();
        return nullptr;
    }
    object->SetPageName(target);
    const QPoint at(xMm, yMm);
    CDockPageObjToolBar* targetBar = ToolbarOf(target);
    if (target == source) {
        const bool moved = object->GetLogicalPosition() != at;
        if (targetBar) {
            if (!moved)
                return object;
            targetBar->InsertObjectAt(object, xMm, yMm);
            targetBar->RepackObjects();
            target->update();
        } else {
            object->SetLogicalPosition(at);
            object->raise();
            object->show();
            if (!moved) {
                object->Activate();
                return object;
            }
        }
    } else {
        if (target->FindObject(object->GetObjectType(), object->GetObjectId())) {
            if (m_frame)
                m_frame->SetStatusText(resources::LoadString(IDS_OBJECT_ALREADY_THERE), true);
            return nullptr;
        }
        CDockPageObjToolBar* sourceBar = ToolbarOf(source);
        if (targetBar) {
            if (source)
                source->RemoveObject(object);
            targetBar->AddDroppedObject(object, xMm, yMm);
            targetBar->RepackObjects();
        } else if (sourceBar) {
            sourceBar->RemoveObjectAndCloseGap(object);
            if (sourceBar->isFloating())
                sourceBar->RecalcControlBarFrame();
        } else if (source) {
            source->RemoveObject(object);
        }
        if (!targetBar) {
            target->AddObject(object);
            object->hide();
            object->setParent(target);
            object->RecalcLayout();
            object->SetLogicalPosition(at);
            target->SetFocusObject(object);
            target->RestoreFocus();
        }
        object->raise();
        object->show();
    }
    if (m_frame)
        PostWindowMessage(m_frame, WM_SETMESSAGESTRING, IDS_OBJECT_MOVED);
    SetConfigModified(true);
    return object;
}

bool CConsoleDoc::CanSaveConfiguration() const {
    return g_bAllowLayoutReconfig && !ConfigFileName().isEmpty();
}

void CConsoleDoc::RefreshPages() {
    // The pages repaint once, after every one has its colour.
    if (m_frame)
        m_frame->setUpdatesEnabled(false);
    for (TabPage* page = GetFirstPage(); page; page = GetNextPage()) {
        page->SetBackgroundColor(ToQColor(g_ColorSettings[MULTIPLE_TAB_WINDOW_COL]));
        page->InvalidatePage();
    }
    if (CMultiplePageView* view = GetTabView())
        view->update();
    if (m_frame) {
        m_frame->setUpdatesEnabled(true);
        m_frame->update();
    }
}

QString CConsoleDoc::ConfigFileName() const {
    if (g_csConfigFileName == resources::LoadString(IDS_EMPTY_CONFIG))
        return {};
    return g_csConfigFileName;
}

void CConsoleDoc::ReportSaved(const QString& path, const QString& name) {
    m_bConfigPresent = 1;
    UpdateFrameTitle(QFileInfo(path).fileName());
    if (m_frame)
        m_frame->SetMessageText(name + resources::LoadString(IDS_FILE_SAVED));
}

void CConsoleDoc::ReportSaveRefused(const QString& failedFile) {
    // The caption names the file that was not written (Save As names the chosen one so).
    MessageBoxDlg* box = CreateMessageBox(resources::LoadString(IDS_ERROR_CAPTION) + QLatin1Char('\n') +
                                              resources::LoadString(IDS_CONFIG_ACCESS_REFUSED),
                                          QFileInfo(failedFile).fileName(), MBX_ICONSTOP, 0, m_frame);
    box->DoModal();
    DestroyMessageBox(box);
}

void CConsoleDoc::RememberConfigFile(const QString& name) {
    if (g_pLoginManager)
        g_pLoginManager->SetUserConfigFile(g_csUserName, name, kDemoLogins);
    tavro::Link<ConsoleLogLink>().Log(resources::LoadString(IDS_CONFIG_CHANGED_TO), name);
}

void CConsoleDoc::OnSaveConfiguration() {
    if (m_path.isEmpty())
        return;
    const SaveOutcome outcome = SaveFiles(m_path, DockLayoutSave::FromWindows);
    if (outcome.saved) {
        ReportSaved(m_path, g_csConfigFileName);
        return;
    }
    ReportSaveRefused(outcome.failedFile);
}

void CConsoleDoc::OnSaveConfigurationAs() {
    SaveConfigurationAs();
}

bool CConsoleDoc::SaveConfigurationAs() {
    QWidget* parent = g_pLogoutDialog ? g_pLogoutDialog : static_cast<QWidget*>(m_frame.data());
    const SessionTicket session;
    OpenFileDialog dialog(GetConsoleFolder(kFolderConfigFiles), QStringLiteral("DMO"), kConfigFileIcon,
                          g_csConfigFileName, false, parent);
    if (dialog.DoModal() != IDOK || session.Ended())
        return false;
    const QString path = dialog.GetFullPath();
    const QString name = QFileInfo(path).fileName();
    const SaveOutcome outcome = SaveFiles(path, DockLayoutSave::FromWindows);
    if (!outcome.saved) {
        ReportSaveRefused(outcome.failedFile);
        return false;
    }
    m_path = path;
    g_csConfigFileName = name;
    ReportSaved(path, name);
    RememberConfigFile(name);
    return true;
}

void CConsoleDoc::OnLoadConfiguration() {
    // Each question, the file dialog and the load wait: a session ended in one ends the command.
    const SessionTicket session;
    if (m_bModified) {
        MessageBoxDlg* box = CreateMessageBox(resources::LoadString(IDS_SAVE_CHANGES_TO) +
                                                  EscapeMnemonics(g_csConfigFileName) + QLatin1Char('?'),
                                              QString(), MBX_YESNOCANCEL | MBX_ICONQUESTION, 0, m_frame);
        const int answer = box->DoModal();
        DestroyMessageBox(box);
        if (answer == IDCANCEL || session.Ended())
            return;
        // The load would discard the changes: it goes on only once they are saved.
        if (answer == IDYES && (!SaveConfigurationAs() || session.Ended()))
            return;
    }
    OpenFileDialog dialog(GetConsoleFolder(kFolderConfigFiles), QStringLiteral("DMO"), kConfigFileIcon,
                          QString(), true, m_frame);
    if (dialog.DoModal() != IDOK || session.Ended())
        return;
    const QString path = dialog.GetFullPath();
    if (m_frame)
        m_frame->setUpdatesEnabled(false);
    LoadDefaultSettings();
    // Neither the login store nor the console log hears of a load its session's end stopped.
    if (LoadConfiguration(path) && !session.Ended()) {
        g_csConfigFileName = QFileInfo(path).fileName();
        RememberConfigFile(g_csConfigFileName);
        // The status bar names the file the console now shows, in place of
        // what it said of the one before ("... - file saved").
        if (m_frame)
            m_frame->SetMessageText(g_csConfigFileName + resources::LoadString(IDS_FILE_LOADED));
    }
    if (m_frame)
        m_frame->setUpdatesEnabled(true);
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
    const SessionTicket session;
    int result = 0;
    {
        LogoutDialog dialog(m_frame, LogoutDialog::kLogoutMode);
        result = dialog.DoModal();
    }
    if (result != 1 || session.Ended())
        return;
    g_ConfigState = 0;
    m_frame->setUpdatesEnabled(false);
    EndSession(0, 0, 1);
    AfterSessionEnd([this] {
        if (m_frame)
            m_frame->setUpdatesEnabled(true);
        SendSessionReset();
    });
}

void CConsoleDoc::EndSession(int offerSave, int fullReset, int restartLogin) {
    if (!m_frame)
        return;
    if (m_frame->m_bSessionEnding) {
        // The end does not run twice. One asked for while it runs (the link lost
        // while its question to save is up, the main window closed) adds what it
        // asks for: a full reset, and no new login when it asks for none.
        m_endAsked.fullReset = m_endAsked.fullReset || fullReset != 0;
        m_endAsked.restartLogin = m_endAsked.restartLogin && restartLogin != 0;
        return;
    }
    m_frame->m_bSessionEnding = 1;
    m_endAsked = {fullReset != 0, restartLogin != 0};

    CloseAllMessageBoxes();
    m_frame->EndContextHelp();
    CloseOpenDialogs();
    if (offerSave && !g_pLogoutDialog && m_bModified && g_ConfigState == 3) {
        LogoutDialog dialog(m_frame, LogoutDialog::kResetMode);
        dialog.DoModal();
    }
    // Inside a loop of Qt's own (a scroll bar's menu) the code of a window the
    // clearing deletes (a page object, a patch window) may wait further up the
    // stack: the console is cleared once that loop has returned.
    RunOutsideForeignLoops(this, [this] { ClearSession(); });
}

void CConsoleDoc::AfterSessionEnd(std::function<void()> work) {
    if (!work)
        return;
    if (m_frame && m_frame->m_bSessionEnding) {
        m_afterEnd.push_back(std::move(work));
        return;
    }
    work();
}

void CConsoleDoc::ClearSession() {
    if (!m_frame)
        return;
    const bool fullReset = m_endAsked.fullReset;
    ClearLayout();
    m_frame->DockFloatingBars();
    auto& log = tavro::Link<console::ActLogEventsLink>();
    log.ClearAll();
    log.ResetLogFileErrorShown();
    if (fullReset)
        log.ClearStoredEmergencies();
    auto& history = tavro::Link<console::PageHistoryLink>();
    history.ClearHistory();
    history.ResetLogFileErrors();
    // Every patch window starts empty again.
    tavro::Link<PatchWindowsLink>().RecreateAll();
    // Nothing the session left running at the back-end drives the link lights any more.
    tavro::Link<DemoBackEndLink>().EndSession();
    m_frame->SetLinkSense(0);
    m_frame->SetMessageText(IDS_BLANK);
    if (fullReset)
        ResetConsoleSettings();
    else
        ResetConsoleStatus();
    NotifySupervisoryOff();
    m_frame->ExchangeHelpFileErrorShown(0);
    m_frame->ExchangeHelpContextMissingShown(0);
    if (auto* manualPage = tavro::InstalledLink<console::ManualPageLink>()) {
        if (fullReset)
            manualPage->ClearFormatsAndReset();
        else
            manualPage->ResetDialog();
    }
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
    if (m_endAsked.restartLogin)
        PostWindowMessage(m_frame, WM_STARTLOGIN);
    m_frame->m_bSessionEnding = 0;
    for (const std::function<void()>& work : std::exchange(m_afterEnd, {}))
        work();
}

}  // namespace shell
