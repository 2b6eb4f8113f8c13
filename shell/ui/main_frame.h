#pragma once
// CMainFrame: the console's one top-level window. It owns the four docking
// windows (Toolbar, Miscellaneous Window, Activity Log Window, Page History),
// the status bar and the window timers; it publishes the page scaler and the
// enable/disable and cross-busy tables; it keeps the window layout while layout
// reconfiguration is not allowed; and it is the view refresh every record change
// goes through.
//
// The page framework plugs its pages in through SetDocumentPages and
// SetDockPage. The frame implements the console's links to the main window
// (view refresh, page objects, timers, forced logout, error pane, call display);
// the program installs them (app/).

#include "console/link_frame_target.h"
#include "console/main_frame_link.h"
#include "console/record_views.h"
#include "console/view_refresh.h"
#include "platform/timers.h"
#include "resources/menu_resources.h"
#include "shell/command_table.h"
#include "shell/dock_bar_rows.h"
#include "shell/dock_state.h"
#include "shell/help_topics.h"
#include "shell/main_frame_rules.h"
#include "shell/main_frame_timers.h"
#include "shell/page_model.h"
#include "shell/shortcut_table.h"
#include "shell/ui/cool_menu_manager.h"
#include "shell/view_router.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DigitalIndicator;
namespace console {
class CslKelcom;
}
class QAction;
class QDockWidget;
class QMenu;
class QShortcut;

namespace shell {

class ConsoleStatusBar;
class HelpWindow;
class FrameMessageHandlers;
class WindowMessage;

class CMainFrame : public QMainWindow,
                   public console::ViewRefreshSink,
                   public console::RecordViewHost,
                   public console::FrameTimerLink,
                   public console::ForcedLogoutLink,
                   public console::ErrorPaneLink,
                   public console::CallDisplayLink,
                   public console::StatusBarLink,
                   public console::LinkFrameTarget,
                   public AcceleratorTarget,
                   private MainFrameTimerHost {
    Q_OBJECT
public:
    // The row arithmetic of the frame's four dock areas.
    using CustomDockBar = ::shell::CustomDockBar;

    // The Demo command of the Tools menu, added after the first login.
    static constexpr int kDemoCommand = resources::kDemoMenuItem.commandId;
    // The title-bar control id of the activity log's docking window.
    static constexpr int kActLogTitleBarId = 1314;
    // The login dialog's run; the default runs LoginDialog modally. Tests may
    // replace it. parent is the frame itself (the splash window can go first).
    using LoginRunner = std::function<int(QWidget* parent)>;

    // Constructs and creates the frame: starts the clock and posts the creation
    // of the docking windows.
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;
    static CMainFrame* CreateInstance() { return new CMainFrame(); }

    // ---- Pages
    // The page view in the middle of the frame (the frame takes it; the old one goes).
    void SetView(QWidget* view);
    void SetDocumentPages(DocumentPages* pages) { m_documentPages = pages; }
    // The page of the Miscellaneous Window or the Toolbar (others are ignored).
    void SetDockPage(DockWindowKind which, PageModelPage* page);
    // GetDockWindowPage(0): the Miscellaneous Window's page; 1: the Toolbar's; else nullptr.
    PageModelPage* GetDockWindowPage(int which) const;
    QDockWidget* DockWindow(DockWindowKind which) const { return m_docks[which]; }
    // Puts the content of a docking window in place (the window keeps it).
    void SetDockContent(DockWindowKind which, QWidget* content);
    bool DockingBarsCreated() const { return m_docks[0] != nullptr; }
    // The screens the docking layout is clamped into (not owned; nullptr: the real ones).
    void SetScreenGeometry(const ScreenGeometry* screens) { m_screens = screens; }

    // ---- View refresh
    void UpdateViews(int index, int typeCode, int changeCode, int extra) override;
    void UpdatePageViews(PageModelPage* page, int index, int typeCode, int changeCode, int extra);
    void RefreshChannelViews(int channel) override;
    void RemovePageObjects(int index, int typeCode) override;
    void InvalidatePageObjects(int index, int typeCode) override;
    void InvalidateCurrentPage() override;
    void RemoveChannelFromLists(int channel);
    void RemoveDisabledResourceViews();
    bool ForEachPageObject(const ViewRouter::ObjectCallback& callback);
    void OnUpdateTabIndicators() override;
    // Before a forced logout: any open menu closes.
    void CloseOpenMenus() override;
    // Posts WM_FORCELOGOUT to the frame.
    void PostForceLogout(int offerLogoutDialog, int fullReset) override;

    // ---- Timers
    bool SetTimer(unsigned id, unsigned elapseMs) override;
    void KillTimer(unsigned id) override;
    platform::TimerTable& Timers() { return m_timers; }

    // ---- Layout
    void LockLayout();
    void UnlockLayout();
    void DockFloatingBars();
    // Brings the four docking windows home before a configuration is read: the
    // Toolbar on top, the Miscellaneous Window, Activity Log and Page History
    // stacked in that order on the left; each shown.
    void DockBarsHome();
    // Lays the docking windows and the page view out now, without the docks'
    // animation, as the geometry a load gave them asks; a hidden frame lays out
    // when it is shown, at the size it then has.
    void SettleLayout();
    void RefreshBarCaptions();
    // The placement a configuration gives the window: its normal rectangle
    // (kept when not valid), then maximised or not. The layout lock does not refuse it.
    void SetWindowPlacement(const QRect& normal, bool maximized);
    // The normal rectangle a configuration stores: the one it was placed with
    // while the window stays there, else the window's own.
    QRect PlacementToStore() const;
    // Moves the window so that its frame lies inside the screen's available area;
    // false while the window manager has not yet told the frame's size.
    bool FitIntoScreen();
    // The frame's system command (WM_SYSCOMMAND): false when refused.
    bool OnSysCommand(unsigned command);
    // Saves and loads the docking layout in the workspace file under profileName.
    bool SaveBarState(const QString& profileName);
    // The workspace file's bytes with the docking windows' layout as they stand
    // under profileName, the file's other layouts kept; nothing before the
    // docking windows are made, and nothing when the file is there but cannot
    // be read whole (why in *unreadable): written anew it would lose the
    // layouts of every other configuration and the rest it keeps.
    std::optional<QByteArray> DockLayoutFileBytes(const QString& profileName,
                                                  QString* unreadable = nullptr) const;
    void LoadBarState(const QString& profileName);
    void SetWorkspaceFile(const QString& path) { m_workspaceFile = path; }
    QString WorkspaceFile() const;

    // ---- Status bar
    ConsoleStatusBar* StatusBar() const { return m_statusBar; }
    // The framework's message text (the first pane).
    void SetMessageText(const QString& text);
    void SetMessageText(int stringId);
    void SetStatusText(const QString& text, bool beep) override;
    // console::StatusBarLink: the message pane (WM_SETMESSAGESTRING with a text).
    void SetMessageString(const QString& text) override { SetMessageText(text); }
    void SetClockText(const QString& text) override;
    // The CLEAR pane: the message line emptied with a beep, the back-end told (type 61).
    void AcknowledgeStatusMessage();

    // ---- Commands of the Edit, View and Tools menus
    // Edit > Allow Layout Reconfiguration (32964): a user whose level is not 1
    // needs supervisor access to switch it on.
    void OnAllowLayoutReconfiguration();
    void OnMultipleTabWindow();
    void OnResources();
    void OnPatchWindow(int commandId);
    // The four view toggles: show the docking window when hidden, hide it when shown.
    void OnViewDockWindow(DockWindowKind which);
    void OnFocusMultipleTabWindow();
    void OnFocusDockWindow(DockWindowKind which);
    bool DockWindowVisible(DockWindowKind which) const;

    // ---- Help
    // WM_HELPTOPIC: the help window at topic.
    void OnHelpTopic(int topic);
    // F1 over window (WM_HELP): the window's topic with the default 188; with
    // Shift held nothing opens. Always handled.
    void OnHelpInfo(QWidget* window, Qt::KeyboardModifiers modifiers);
    // widget lies in the frame or in one of its docking windows (a floating one too).
    bool IsHelpWindowOf(const QWidget* widget) const;
    // Help > Help Topics: the focused window's topic, else the contents.
    void OnHelpTopics();
    // Help > What's This?: the next click on the frame asks for the help of
    // what it hits (WinHelp with its id).
    void OnContextHelp();
    // Leaves What's This? mode, when it is on (the end of a session: the next
    // login's keys and clicks are the operator's, not a help request).
    void EndContextHelp();
    // The id of widget or of the first parent the help knows; 0 when none.
    int ContextHelpId(const QWidget* widget) const;
    // The framework's context help.
    void WinHelp(unsigned helpData, unsigned command);
    int GetHelpTopicForWindow(const QWidget* window, int defaultTopic) const;
    // The docking window or page view window lies in (its id), 0 when none.
    int GetDockingWindowId(const QWidget* window) const;
    // The control id the help knows a widget by (0: none).
    int HelpControlId(const QWidget* widget) const;
    QString GetHelpFilePath();
    // Opens the help at its contents (contents set) or at topic; false when
    // nothing could be shown.
    bool ShowHelp(const QString& path, int topic, bool contents);
    // The help window; nullptr until help was first shown.
    HelpWindow* GetHelpWindow() const;

    // ---- Flags
    int ExchangeHelpFileErrorShown(int value);
    int ExchangeHelpContextMissingShown(int value);
    int m_bSessionEnding = 0;
    QRect RectBeforeMinimise() const { return m_rectBeforeMinimise; }

    // Closes as the program does (not refused while logged in).
    void CloseFromProgram();

    // ---- Mouse messages before their widget sees them
    // Mouse input on the docking windows, the dock areas and the status bar,
    // seen by an application-wide filter: true when swallowed.
    bool PreTranslateMessage(QObject* receiver, QEvent* event);
    // 0, 128 while a menu is open, 59393 for a click on the status bar.
    int HelpContextId() const { return m_nHelpContextId; }
    // Caps each dock area to what the frame offers it (the dock bars' own
    // arithmetic) and keeps the page view its 50 pixels.
    void ApplyDockBarLimits();

    // ---- Link and login
    // WM_STARTLOGIN: hides the frame, runs the login dialog and shows the frame
    // again when the operator logged in, or closes it. One login runs at a time:
    // a start that comes while one runs (a request a loop of the running login
    // takes) runs nothing inside it; the running login answers it, or, when that
    // one ends without the console logged in, the next login starts after it.
    void OnStartLogin();
    void SetLoginRunner(LoginRunner runner) { m_runLogin = std::move(runner); }
    // The link adapter; its session thread runs from the frame's creation to its destruction.
    console::CslKelcom& LinkAdapter();
    // WM_LINKDATA: the adapter dispatches the frame's message.
    void OnLinkData(int length, const QByteArray& frame);
    // WM_LINKEXPRESSDATA: the link-sense record (3 bytes).
    void OnLinkExpressData(const QByteArray& record);
    // Switches indicators 0..level-1 on and level..14 off; above 15 nothing changes.
    void SetLinkSense(int level);
    void SetLinkSenseLed(int index, bool on);
    // WM_FORCELOGOUT: the document ends the session and the login starts again.
    void OnForceLogout(int offerLogoutDialog, int fullReset);
    // The link reset and the configuration request live in console/link_state.h.
    void StopLinkAndKeepAlive();
    void SetErrorIndicatorText(const QString& text);
    void UpdateErrorCountersText() override;
    // The channel's call display while a call is detected, and its caller texts.
    void SetChannelCallDetect(int channel, const QString& callText, const QString& callTypeText,
                              bool keepHeld) override;
    void ClearChannelCallDetect(int channel) override;
    void ShowChannelCallActivity(const ActLogEvent& event) override;
    // The menu bar's Tools menu (the fourth); it gains "Demo..." after a login.
    QMenu* ToolsMenu() const;

    // ---- Commands
    // The frame's commands by id. The menus and WM_COMMAND run them through
    // this table; the program registers the commands of other libraries' windows.
    CommandTable& Commands() { return m_commands; }
    // WM_COMMAND: runs the command when it is enabled; true when it ran.
    bool OnCommand(int commandId);
    // ---- Keyboard shortcuts and menu pictures
    // AcceleratorTarget: the frame's keys become table's; each key runs its
    // command as the menus do (the first record of a key counts).
    bool SetAccelerators(const AccelTable& table) override;
    const AccelTable& Accelerators() const { return m_accelerators; }
    CoolMenuManager& MenuManager() { return m_menuManager; }
    // Edit > Shortcuts...: the shortcut dialog; on OK with changes the file is
    // saved, the keys applied and the docking captions updated.
    void OnShortcuts();
    // Every command of the menus with its menu path ("Edit > Shortcuts...").
    QList<QPair<int, QString>> ShortcutCommandList() const;

    // console::LinkFrameTarget: posts WM_LINKEXPRESSDATA, WM_LINKDATA, WM_LINKCONNECTED,
    // WM_LINKDISCONNECTED.
    void PostLinkExpressData(const QByteArray& record) override;
    void PostLinkData(int length, const QByteArray& frame) override;
    void PostLinkConnected() override;
    void PostLinkDisconnected() override;

    // Showing the frame first completes the start-up work still queued (startup_work.h).
    void setVisible(bool visible) override;

signals:
    // The docking windows exist: their contents may be put in place (SetDockContent).
    void DockingBarsReady();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnCreateDockingBars();
    // The document's configuration-modified flag (console_doc_link.h).
    void MarkConfigModified();
    bool ConfigModified() const;
    void InstallPreTranslateFilter();
    // Page backgrounds of the Toolbar and the Miscellaneous Window from the colour settings.
    void ApplyDockPageColours();
    void RegisterCommands();
    void RegisterShortcutCommands();
    void InstallMenuManager();
    void CreateMenus();
    QAction* AddCommandItem(QMenu* menu, int commandId, int stringId);
    // Sets the menu's items enabled and checked from the command table before it opens.
    void UpdateMenu(QMenu* menu);
    void AddDemoMenuItem();
    // The login sequence of OnStartLogin; true when it answered the request for a
    // login: the console is logged in (and its session not ended since), the
    // program closes, or another login dialog answers it.
    bool RunLoginSequence();
    // The commands that open the dialogs of other libraries (frame_dialogs_link.h).
    void RegisterDialogCommands();
    // The commands of the View menu and the patch windows.
    void RegisterViewCommands();
    void OnDockletResized();
    // The docking window of a bar id of the workspace file, or null; its row.
    QDockWidget* DockOfBar(int barId) const;
    static const DockWindowInfo* RowOfBar(int barId);
    // The docked bars of a saved layout back in their dock bars in the saved
    // order, with the docked places of its floating bars among them (where they
    // dock again), then at their saved widths and heights.
    void PlaceDockedBars(const std::vector<SECControlBarInfoEx2>& bars);
    // The floating bars of a saved layout floated where they were saved, hidden.
    void FloatSavedBars(const std::vector<SECControlBarInfoEx2>& bars);
    void SizeDockedBars(const std::vector<SECControlBarInfoEx2>& bars);
    // A docking window the load left hidden takes its saved docked size when shown.
    void TakeSizeWhenShown(DockWindowKind kind);
    // A docking window docked gets size across its dock bar (side: a left or
    // right one) and along it, where the others of its line give up the room
    // it takes back in proportion to their lengths.
    void GiveDockedSize(QDockWidget* dock, QSize size, bool side, const std::vector<QDockWidget*>& line);
    // Notes where a docked window stands, and at what size, as it leaves its dock bar.
    void RememberDockedPlace(DockWindowKind kind);
    // The rectangle a floating window's docked place has among the windows docked
    // now (saved as its remembered docked rectangle): between the window it stood
    // after in its line and the one it stood before, so a load puts it back
    // between them. placing: the windows asked already (bits by kind).
    WinRect DockedPlaceNow(DockWindowKind kind, unsigned placing = 0) const;
    // A window the operator docks takes the size it had when it was last docked there.
    void TakeRememberedDockedSize(DockWindowKind kind, QSize horz, QSize vert);
    bool HandleWindowMessage(WindowMessage& message);
    PageSet Pages() const;
    bool LayoutAllowed() const;
    void RefuseLayoutChange();
    // A geometry change the frame makes itself, not refused by the lock.
    template <class F>
    void OwnGeometryChange(F change);

    // MainFrameTimerHost
    void OnLowResourcesTimer() override;
    void OnTrailingIdTimeout(int channel) override;
    void OnLeadingIdTimeout(int channel) override;
    void HidePatchMessage(int patch) override;

    std::unique_ptr<console::CslKelcom> m_link;
    CommandTable m_commands;
    AccelTable m_accelerators;
    QList<QShortcut*> m_acceleratorKeys;
    CoolMenuManager m_menuManager;
    std::array<QDockWidget*, kDockWindowCount> m_docks{};
    std::array<PageModelPage*, kDockWindowCount> m_dockPages{};
    // Contents given before the docking windows exist, placed when they are made.
    std::array<QPointer<QWidget>, kDockWindowCount> m_pendingDockContent{};
    std::array<bool, kDockWindowCount> m_lastFloating{};
    // The floating docking windows a load left to show with the hidden frame (LoadBarState).
    std::vector<QPointer<QDockWidget>> m_showWithFrame;
    // The saved docked size of each docking window a load left hidden (SizeDockedBars).
    struct SizeWhenShown {
        QSize size;
        bool side = false;                 // docked on a left or right dock bar
        std::vector<DockWindowKind> line;  // the other windows of its line as saved
    };
    std::array<std::optional<SizeWhenShown>, kDockWindowCount> m_sizeWhenShown{};
    // Where each docking window was last docked, and its size there on a top or
    // bottom dock bar and on a left or right one: kept while it floats (or is
    // docked on the other kind), saved with the layout, and taken again when the
    // operator docks it.
    struct DockedPlace {
        QSize horz{0, 0};
        QSize vert{0, 0};
        int dockBarId = 0;
        WinRect rect;  // on the screen
        // The windows docked before it and after it in its line, in order.
        std::vector<DockWindowKind> before;
        std::vector<DockWindowKind> after;
    };
    std::array<DockedPlace, kDockWindowCount> m_dockedPlace{};
    // The frame docks, floats or places the windows itself (a load, a session's end).
    int m_placingBars = 0;
    DocumentPages* m_documentPages = nullptr;
    const ScreenGeometry* m_screens = nullptr;
    ConsoleStatusBar* m_statusBar = nullptr;
    platform::TimerTable m_timers;
    MainFrameTimers m_frameTimers;
    ViewRouter m_router;
    std::unique_ptr<FrameMessageHandlers> m_handlers;
    QString m_workspaceFile;
    LoginRunner m_runLogin;
    // A login run is on the stack, and a login start came while it ran.
    bool m_loginRunning = false;
    bool m_loginAskedWhileRunning = false;
    QRect m_lockedGeometry;
    QRect m_placementStored;
    QRect m_placementFitted;
    // Set by a placement until the window's frame is known and the window fitted in the screen.
    bool m_fitPending = false;
    QRect m_rectBeforeMinimise;
    HelpFileLocator m_helpFile;
    QPointer<HelpWindow> m_helpWindow;
    int m_bHelpFileErrorShown = 0;
    int m_bHelpContextMissingShown = 0;
    int m_nHelpContextId = 0;
    int m_ownGeometryChange = 0;
    QObject* m_preTranslate = nullptr;
    DigitalIndicator* m_digitalIndicator = nullptr;
    std::array<bool, 4> m_dockRepositionPending{};
    bool m_programClose = false;
    bool m_closing = false;
    // A close waits for the end of the session that runs.
    bool m_closeAfterSessionEnd = false;
};

}  // namespace shell
