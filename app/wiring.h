#pragma once
// The program assembled: the one place that creates the real services and
// installs them behind the links of every subsystem (foundation/link.h).
//
// A Program exists for the whole run (main() makes one before the application
// object); its constructor installs what exists before the main window, its
// CreateMainFrame (the application's start-up step) makes the frame, its
// document and page view and installs their links, and its destructor takes
// everything out again. Tests assemble the program the same way, and may then
// replace single links with fakes (tavro::ScopedLink).

#include "app/config_windows.h"
#include "app/demo_back_end.h"
#include "app/key_filter.h"
#include "app/page_edit_openers.h"
#include "console/config_setting_table.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/channel_features_popups.h"
#include "dialogs/ui/enable_disable_dlg.h"
#include "dialogs/ui/enter_rac_dlg.h"
#include "dialogs/ui/keypad_popups.h"
#include "dialogs/ui/system_prefsheet.h"
#include "dialogs/ui/user_pref_password_dlg.h"
#include "dialogs/ui/user_prefs_sheet.h"
#include "foundation/system_clock.h"
#include "logs/actlog_texts.h"
#include "logs/caller_id_db.h"
#include "logs/ui/actlog_wnd.h"
#include "logs/ui/caller_id_dialog.h"
#include "pageobjects/ui/channel_popups.h"
#include "pageobjects/ui/page_object_factory.h"
#include "paging/ui/paging_windows.h"
#include "paging/ui/paging_windows_opener.h"
#include "paging/ui/patch_database.h"
#include "shell/about_info.h"
#include "shell/logs_links.h"
#include "shell/ui/app_links.h"
#include "shell/ui/console_message_boxes.h"
#include "shell/ui/focus_moves.h"
#include "simulator/sense_state.h"
#include "simulator/ui/qt_sound_output.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

#include <memory>

namespace shell {
class CConsoleDoc;
class CMainFrame;
}  // namespace shell

namespace app {

// The simulator's link-sense records, posted to the main window.
class SenseStatePoster final : public TavroDemoCOPSimulator::SimulatorFrameLink {
public:
    void PostLinkExpressData(const QByteArray& record) override;
};

// The console log of the logs subsystem (theConsoleLog), as the shell reaches it.
class ConsoleLogService final : public shell::ConsoleLogLink {
public:
    void OpenConsoleLog() override;
    void LogOut() override;
    void Log(const QString& action, const QString& resource) override;
};

// The caller-ID database of the logs subsystem (g_pCallerIDDB), made and
// deleted at the application's start-up and exit.
class CallerIdDatabaseService final : public shell::CallerIdDatabaseLink {
public:
    void OpenCallerIdDatabase() override;
    void DeleteCallerIdDatabase() override;
    bool IsCallerIdDatabaseOpen() const override;
};

// The configuration settings that other parts keep: the grid goes to the page
// scaler, the menu items size to the frame's menu pictures and the patch
// windows' icons, the patch zoom to the patch windows, the dial list's column
// widths to the speed-dial dialog, which exists from start-up on.
class ConfigSettingTargets final : public console::ConfigSettingsLink {
public:
    explicit ConfigSettingTargets(paging::CPatchDatabase& patches) : m_patches(patches) {}
    void SettingChanged(int id) override;
    // Asked before the widths are written: the dialog's current widths are stored first.
    bool SpeedDialDialogExists() override;

private:
    paging::CPatchDatabase& m_patches;
};

// Whether the frame is inside CConsoleDoc::EndSession (popups closed then are not reopened).
class FrameSessionState final : public pageobjects::FrameSessionLink {
public:
    explicit FrameSessionState(const QPointer<QMainWindow>& frame) : m_frame(frame) {}
    bool IsEndingSession() override;

private:
    const QPointer<QMainWindow>& m_frame;
};

class Program final : public shell::AppStartupLinks {
public:
    Program();
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // shell::AppStartupLinks: the frame with its document and view, their links installed.
    QMainWindow* CreateMainFrame() override;
    // shell::AppStartupLinks: the shortcut file's keys become the frame's.
    void LoadShortcuts(QMainWindow* frame) override;

    // The frame CreateMainFrame made, while it exists.
    shell::CMainFrame* Frame() const;
    shell::CConsoleDoc* Document() const { return m_document.get(); }
    DemoBackEnd& BackEnd() { return m_backEnd; }
    paging::CPatchDatabase& Patches() { return m_patches; }
    // The activity log and its window, made with the frame (at the application's
    // start-up once the login window is shown) and installed while it exists;
    // made again (with the settings as they are now) when called again.
    void CreateActivityLog(shell::CMainFrame* frame);
    ActLogWnd* ActivityLogWindow() const { return m_actLogWnd.data(); }
    // The keyboard's filter (tests tell it what the platform's server reports).
    KeyFilter& Keys() { return m_keys; }

private:
    void InstallFrame(shell::CMainFrame* frame);
    void UninstallFrame(shell::CMainFrame* frame);
    void RemoveActivityLog();

    // The keyboard as the controls take it: repeats marked, one real release, nothing
    // typed into a window shown while the key is held.
    KeyFilter m_keys;
    // Whether a focus the program moves answers the keyboard (shell::MoveFocus).
    shell::InputKindWatcher m_inputKinds;
    DemoBackEnd m_backEnd;
    SenseStatePoster m_sensePoster;
    shell::ConsoleMessageBoxes m_messageBoxes;
    ActLogTextFormatter m_callTexts;
    ConsoleLogService m_consoleLog;
    pageobjects::PageObjectFactory m_pageObjects;
    dialogs::ChannelFeaturesPopups m_featuresPopups;
    dialogs::KeypadPopups m_keypadPopups;
    dialogs::ChannelConfigOpener m_channelConfig;
    dialogs::EnableDisableOpener m_enableDisable;
    dialogs::EnterRacOpener m_enterRac;
    dialogs::SystemSettingsOpener m_systemSettings;
    dialogs::SupervisorAccessOpener m_supervisorAccess;
    dialogs::UserPrefsOpener m_userPrefs;
    TabEditorOpener m_tabEditor;
    ResourcesOpener m_resources;
    NonVisibleResourcesOpener m_nonVisibleResources;
    paging::CPatchDatabase m_patches;
    ConfigSettingTargets m_settingTargets{m_patches};
    ConfigWindows m_configWindows{m_patches};
    CallerIdDatabaseService m_callerIdDatabase;
    foundation::LinuxSystemClock m_clock;
    CallerIdAliasLink m_callerIdAliases;
    CallerIdOpener m_callerIdOpener;
    paging::PagingWindows m_pagingWindows;
    paging::PagingWindowsOpener m_pagingOpener{m_patches};
    // The activity log lives with the main frame; its window is the frame's docking window's content.
    std::unique_ptr<ActLog> m_actLog;
    QPointer<ActLogWnd> m_actLogWnd;
    ActLogTraceService m_actLogTrace;
    shell::ConsoleStateAboutInfo m_aboutInfo;
    TavroDemoCOPSimulator::QtSoundOutputSource m_sound;
    QPointer<QMainWindow> m_frame;
    FrameSessionState m_frameSession{m_frame};
    std::unique_ptr<shell::CConsoleDoc> m_document;
};

}  // namespace app
