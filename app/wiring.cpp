/*
 * Ties the program's parts together: Program owns the service objects and registers each as the
 * answer to one or more links, through which other parts reach them. The constructor installs the
 * links that need no window; CreateMainFrame then makes the frame and its document and installs
 * theirs, and leaves the activity log to deferred start-up work. The destructor goes the other
 * way: frame, document and back-end end first, while the constructor's links still answer, then
 * those links are taken out. The small classes before Program mostly forward a link's call to a
 * global object, which may not exist yet.
 */
#include "app/wiring.h"

#include "console/actlog_link.h"
#include "console/call_text_formatter.h"
#include "console/main_frame_link.h"
#include "console/message_box_service.h"
#include "console/record_views.h"
#include "console/view_refresh.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "logs/caller_id_db.h"
#include "logs/logs_globals.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "paging/paging_globals.h"
#include "paging/ui/spd_dial_dlg.h"
#include "shell/console_doc_link.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/shortcut_table.h"
#include "shell/startup_work.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_window.h"
#include "shell/window_message.h"
#include "simulator/ui/tavro_demo_dialog.h"

namespace app {

void SenseStatePoster::PostLinkExpressData(const QByteArray& record) {
    shell::PostToMainWindow(WM_LINKEXPRESSDATA, 0, 0, shell::MakePayload(record));
}

void ConsoleLogService::OpenConsoleLog() {
    theConsoleLog.Open(true);
}

void ConsoleLogService::LogOut() {
    theConsoleLog.LogOut();
}

void ConsoleLogService::Log(const QString& action, const QString& resource) {
    theConsoleLog.Log(action, resource);
}

// The leading :: picks the global function; without it the name would find this member and call
// itself without end. The same holds for the delete below.
void CallerIdDatabaseService::OpenCallerIdDatabase() {
    ::OpenCallerIdDatabase();
}

void CallerIdDatabaseService::DeleteCallerIdDatabase() {
    ::DeleteCallerIdDatabase();
}

bool CallerIdDatabaseService::IsCallerIdDatabaseOpen() const {
    return g_pCallerIDDB && g_pCallerIDDB->IsOpen();
}

// The new values are read from the globals here, so a setting must be stored before its change is
// announced. An id not tested below has no effect, and a window or scaler that does not exist is
// passed over.
void ConfigSettingTargets::SettingChanged(int id) {
    if (id == console::kGridSizeSetting && g_pPageScaler)
        g_pPageScaler->SetGridSize(static_cast<int>(g_GridSize));
    // The menu pictures follow the menu items size.
    if (id == console::kMenuItemsSizeSetting) {
        // The cast gives null for no main window or one of another class; the patch icons below
        // are updated even then.
        if (auto* frame = qobject_cast<shell::CMainFrame*>(shell::MainWindow()))
            frame->MenuManager().Refresh(true);
        m_patches.UpdateIconSize();
    }
    // The patch windows take the patch zoom and fit their buttons to it.
    if (id == console::kPatchZoomSetting) {
        // The zoom goes first because ResizeAll fits the buttons to it; the other way round they
        // would be fitted to the old zoom.
        m_patches.SetZoom(static_cast<int>(g_PatchZoom));
        m_patches.ResizeAll();
    }
    if (id == console::kDialListWidthsSetting && g_pSpdDialDlg)
        g_pSpdDialDlg->ApplyColumnWidthsToCurrentTab();
}

// More than a question: when the dialog exists its column widths are saved before the answer, so a
// caller that gets true can rely on the save having been asked for.
bool ConfigSettingTargets::SpeedDialDialogExists() {
    if (!g_pSpdDialDlg)
        return false;
    g_pSpdDialDlg->SaveColumnWidths();
    return true;
}

bool FrameSessionState::IsEndingSession() {
    // The frame is looked up at each call, so this can be installed before any frame exists; with
    // none the cast gives null and the answer is false.
    const auto* frame = qobject_cast<const shell::CMainFrame*>(m_frame.data());
    return frame && frame->m_bSessionEnding != 0;
}

// Only addresses are registered, and the members are complete before this body runs. Every link
// installed here needs its counterpart in the destructor, with the same object, or it would go on
// pointing at a member that is gone.
Program::Program() {
    tavro::InstallLink<shell::AppStartupLinks>(this);
    tavro::InstallLink<console::MessageBoxService>(&m_messageBoxes);
    tavro::InstallLink<console::CallTextFormatter>(&m_callTexts);
    tavro::InstallLink<shell::ConsoleLogLink>(&m_consoleLog);
    tavro::InstallLink<shell::CallerIdDatabaseLink>(&m_callerIdDatabase);
    tavro::InstallLink<console::ActLogLink>(&m_callerIdAliases);
    tavro::InstallLink<foundation::SystemClock>(&m_clock);
    tavro::InstallLink<shell::DemoBackEndLink>(&m_backEnd);
    tavro::InstallLink<TavroDemoCOPSimulator::SimulatorFrameLink>(&m_sensePoster);
    tavro::InstallLink<shell::AboutInfoSource>(&m_aboutInfo);
    tavro::InstallLink<TavroDemoCOPSimulator::SoundOutputSource>(&m_sound);
    tavro::InstallLink<shell::PageObjectFactoryLink>(&m_pageObjects);
    tavro::InstallLink<pageobjects::ChannelFeaturesPopupLink>(&m_featuresPopups);
    tavro::InstallLink<pageobjects::ChannelKeypadLink>(&m_keypadPopups);
    tavro::InstallLink<pageobjects::LineKeypadLink>(&m_keypadPopups);
    tavro::InstallLink<shell::FrameDialogOpener<shell::FrameDialog::MultipleTabEditor>>(&m_tabEditor);
    tavro::InstallLink<shell::FrameDialogOpener<shell::FrameDialog::Resources>>(&m_resources);
    tavro::InstallLink<shell::FrameDialogOpener<shell::FrameDialog::NonVisibleResources>>(
        &m_nonVisibleResources);
    tavro::InstallLink<shell::FrameDialogOpener<shell::FrameDialog::ChannelsConfiguration>>(&m_channelConfig);
    tavro::InstallLink<shell::FrameDialogOpener<shell::FrameDialog::EnableDisable>>(&m_enableDisable);
    tavro::InstallLink<shell::FrameDialogOpener<shell::FrameDialog::EnterRac>>(&m_enterRac);
    tavro::InstallLink<shell::FrameDialogOpener<shell::FrameDialog::SystemSettings>>(&m_systemSettings);
    tavro::InstallLink<shell::FrameDialogOpener<shell::FrameDialog::SupervisorAccess>>(&m_supervisorAccess);
    tavro::InstallLink<shell::FrameDialogOpener<shell::FrameDialog::UserPreferences>>(&m_userPrefs);
    tavro::InstallLink<console::ConfigSettingsLink>(&m_settingTargets);
    tavro::InstallLink<shell::FrameDialogOpener<shell::FrameDialog::CallerId>>(&m_callerIdOpener);
    // One object answers four paging links, each registered under its own type, so each must also
    // be taken out separately.
    tavro::InstallLink<shell::PagingWindowsLink>(&m_pagingWindows);
    tavro::InstallLink<console::PagingLink>(&m_pagingWindows);
    tavro::InstallLink<TavroDemoCOPSimulator::SimPagingLink>(&m_pagingWindows);
    tavro::InstallLink<paging::PagingTablesLink>(&m_pagingWindows);
    tavro::InstallLink<console::PagingWindowsOpenerLink>(&m_pagingOpener);
    tavro::InstallLink<shell::PatchWindowsLink>(&m_patches);
    tavro::InstallLink<console::PatchWindowLink>(&m_patches.Answers());
    tavro::InstallLink<shell::ActLogTraceSwitch>(&m_actLogTrace);
    tavro::InstallLink<console::ConfigWindowsLink>(&m_configWindows);
    tavro::InstallLink<pageobjects::FrameSessionLink>(&m_frameSession);
}

// The order matters down to the back-end's removal: the frame's links are taken out while frame
// and document both exist, and the frame goes while the members its destroyed handlers use are
// still alive.
Program::~Program() {
    if (shell::CMainFrame* frame = Frame())
        UninstallFrame(frame);
    // With no frame this deletes null, which does nothing. Otherwise the destroyed handlers
    // connected in CreateMainFrame and CreateActivityLog run inside this statement.
    delete m_frame.data();
    m_document.reset();
    m_backEnd.Remove();
    tavro::UninstallLink<pageobjects::FrameSessionLink>(&m_frameSession);
    tavro::UninstallLink<console::ConfigWindowsLink>(&m_configWindows);
    // Usually the frame's end has done this already, and a second call finds nothing left to
    // remove.
    RemoveActivityLog();
    tavro::UninstallLink<shell::ActLogTraceSwitch>(&m_actLogTrace);
    tavro::UninstallLink<console::PatchWindowLink>(&m_patches.Answers());
    tavro::UninstallLink<shell::PatchWindowsLink>(&m_patches);
    tavro::UninstallLink<shell::FrameDialogOpener<shell::FrameDialog::CallerId>>(&m_callerIdOpener);
    tavro::UninstallLink<console::PagingWindowsOpenerLink>(&m_pagingOpener);
    tavro::UninstallLink<paging::PagingTablesLink>(&m_pagingWindows);
    tavro::UninstallLink<TavroDemoCOPSimulator::SimPagingLink>(&m_pagingWindows);
    tavro::UninstallLink<console::PagingLink>(&m_pagingWindows);
    tavro::UninstallLink<shell::PagingWindowsLink>(&m_pagingWindows);
    tavro::UninstallLink<console::ConfigSettingsLink>(&m_settingTargets);
    tavro::UninstallLink<shell::FrameDialogOpener<shell::FrameDialog::ChannelsConfiguration>>(
        &m_channelConfig);
    tavro::UninstallLink<shell::FrameDialogOpener<shell::FrameDialog::SystemSettings>>(&m_systemSettings);
    tavro::UninstallLink<shell::FrameDialogOpener<shell::FrameDialog::EnterRac>>(&m_enterRac);
    tavro::UninstallLink<shell::FrameDialogOpener<shell::FrameDialog::EnableDisable>>(&m_enableDisable);
    tavro::UninstallLink<shell::FrameDialogOpener<shell::FrameDialog::UserPreferences>>(&m_userPrefs);
    tavro::UninstallLink<shell::FrameDialogOpener<shell::FrameDialog::SupervisorAccess>>(&m_supervisorAccess);
    tavro::UninstallLink<pageobjects::ChannelFeaturesPopupLink>(&m_featuresPopups);
    tavro::UninstallLink<pageobjects::ChannelKeypadLink>(&m_keypadPopups);
    tavro::UninstallLink<pageobjects::LineKeypadLink>(&m_keypadPopups);
    tavro::UninstallLink<shell::FrameDialogOpener<shell::FrameDialog::MultipleTabEditor>>(&m_tabEditor);
    tavro::UninstallLink<shell::FrameDialogOpener<shell::FrameDialog::Resources>>(&m_resources);
    tavro::UninstallLink<shell::FrameDialogOpener<shell::FrameDialog::NonVisibleResources>>(
        &m_nonVisibleResources);
    tavro::UninstallLink<shell::PageObjectFactoryLink>(&m_pageObjects);
    tavro::UninstallLink<TavroDemoCOPSimulator::SoundOutputSource>(&m_sound);
    tavro::UninstallLink<shell::AboutInfoSource>(&m_aboutInfo);
    tavro::UninstallLink<TavroDemoCOPSimulator::SimulatorFrameLink>(&m_sensePoster);
    tavro::UninstallLink<shell::DemoBackEndLink>(&m_backEnd);
    tavro::UninstallLink<foundation::SystemClock>(&m_clock);
    tavro::UninstallLink<console::ActLogLink>(&m_callerIdAliases);
    tavro::UninstallLink<shell::CallerIdDatabaseLink>(&m_callerIdDatabase);
    tavro::UninstallLink<shell::ConsoleLogLink>(&m_consoleLog);
    tavro::UninstallLink<console::CallTextFormatter>(&m_callTexts);
    tavro::UninstallLink<console::MessageBoxService>(&m_messageBoxes);
    tavro::UninstallLink<shell::AppStartupLinks>(this);
}

// The table lives only for this call; when it cannot be loaded, the frame's shortcuts are left as
// they are.
void Program::LoadShortcuts(QMainWindow* frame) {
    shell::SECShortcutTableEx table;
    if (table.Load())
        table.Apply(qobject_cast<shell::CMainFrame*>(frame));
}

// Null until CreateMainFrame has run. The unchecked cast relies on m_frame being given nothing but
// a CMainFrame.
shell::CMainFrame* Program::Frame() const {
    return static_cast<shell::CMainFrame*>(m_frame.data());
}

QMainWindow* Program::CreateMainFrame() {
    // The document and its frame, as the document template makes them.
    auto* frame = new shell::CMainFrame();
    m_frame = frame;
    m_document = shell::CConsoleDoc::CreateWithView(frame);
    // Must follow the document's creation, since the document's own link is installed here from
    // m_document.
    InstallFrame(frame);
    // Tools > Demo... opens the simulator's demo dialog while a back-end exists.
    frame->Commands().Register(
        shell::CMainFrame::kDemoCommand, [frame] { OnDemoDialog(frame); },
        [this] {
            // The back-end is asked each time the state is wanted, so the command follows its
            // coming and going.
            return shell::CommandState{m_backEnd.Exists(), false};
        });
    // The page-object pictures live as long as the frame. No page object exists
    // before a login: the picture folder is listed after the login window is on
    // the screen (or at once, where nothing holds start-up work back).
    shell::DeferStartupWork(frame, [] { PageObjectImageStore::Instance(); });
    // A widget deletes its children before destroyed is emitted, so the frame's child widgets are
    // gone when the pictures go.
    QObject::connect(frame, &QObject::destroyed, [] { DestroyPageObjectImageStore(); });
    // The activity log's window is the content of a docking window: start-up
    // makes it with them, after the login window is shown.
    shell::DeferStartupWork(frame, [this, frame] { CreateActivityLog(frame); });
    // The activity log may not exist yet at this point; its creation may still be waiting among
    // the deferred work.
    return frame;
}

void Program::CreateActivityLog(shell::CMainFrame* frame) {
    // An earlier log and window must be gone before new ones are linked: the old window's
    // destroyed handler clears the refresh callback whatever it holds, and would wipe out the new
    // one.
    RemoveActivityLog();
    m_actLog = std::make_unique<ActLog>(g_consoleSettings.SaveActLogToFile);
    auto* window = new ActLogWnd(*m_actLog, frame);
    // Qt shows a child along with its parent unless it was hidden explicitly.
    window->hide();
    m_actLogWnd = window;
    frame->SetDockContent(shell::kDockActLogWindow, window);
    tavro::InstallLink<console::ActLogEventsLink>(m_actLog.get());
    tavro::InstallLink<shell::ActLogWindowLink>(window);
    // The callback holds a bare pointer to the window, so it has to be cleared whenever the window
    // goes, both in the handler below and in RemoveActivityLog.
    m_callerIdAliases.refresh = [window](int channel) { window->RefreshIfChannelShown(channel); };
    // The window goes with the frame's children, the log with the frame.
    QObject::connect(window, &QObject::destroyed, [this, window] {
        tavro::UninstallLink<shell::ActLogWindowLink>(window);
        m_callerIdAliases.refresh = nullptr;
    });
    // The handler uses this Program, which therefore has to outlive the frame; the destructor sees
    // to that by deleting the frame itself.
    QObject::connect(frame, &QObject::destroyed, [this] { RemoveActivityLog(); });
}

// Copes with any state: log and window both there, the window already deleted with the frame, or
// neither.
void Program::RemoveActivityLog() {
    if (ActLogWnd* window = m_actLogWnd.data()) {
        tavro::UninstallLink<shell::ActLogWindowLink>(window);
        m_callerIdAliases.refresh = nullptr;
    }
    if (m_actLog) {
        tavro::UninstallLink<console::ActLogEventsLink>(m_actLog.get());
        // Moving the log out empties m_actLog first, so a nested call during the deletions below
        // would not remove it twice.
        std::unique_ptr<ActLog> log = std::move(m_actLog);
        if (ActLogWnd* window = m_actLogWnd.data())
            delete window;
        // The window was built on a reference to the log, so the log goes after it.
        log.reset();
    }
}

// The frame itself answers seven of these links and the document the eighth. UninstallFrame must
// name the same ones.
void Program::InstallFrame(shell::CMainFrame* frame) {
    tavro::InstallLink<console::ViewRefreshSink>(frame);
    tavro::InstallLink<console::RecordViewHost>(frame);
    tavro::InstallLink<console::FrameTimerLink>(frame);
    tavro::InstallLink<console::ForcedLogoutLink>(frame);
    tavro::InstallLink<console::ErrorPaneLink>(frame);
    tavro::InstallLink<console::CallDisplayLink>(frame);
    tavro::InstallLink<console::StatusBarLink>(frame);
    tavro::InstallLink<shell::ConsoleDocLink>(m_document.get());
}

// Needs m_document still set: the link is taken out by the document's address, so this comes
// before the document is reset.
void Program::UninstallFrame(shell::CMainFrame* frame) {
    tavro::UninstallLink<shell::ConsoleDocLink>(m_document.get());
    tavro::UninstallLink<console::ViewRefreshSink>(frame);
    tavro::UninstallLink<console::RecordViewHost>(frame);
    tavro::UninstallLink<console::FrameTimerLink>(frame);
    tavro::UninstallLink<console::ForcedLogoutLink>(frame);
    tavro::UninstallLink<console::ErrorPaneLink>(frame);
    tavro::UninstallLink<console::CallDisplayLink>(frame);
    tavro::UninstallLink<console::StatusBarLink>(frame);
}

}  // namespace app
