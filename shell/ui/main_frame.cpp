#include "shell/ui/main_frame.h"

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/csl_kelcom.h"
#include "console/enable_disable_data.h"
#include "console/msg.h"
#include "console/resource_types.h"
#include "foundation/atomic_file.h"
#include "foundation/configparser.h"
#include "foundation/console_folders.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/console_doc_link.h"
#include "shell/logs_links.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/paging_links.h"
#include "shell/startup_work.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/console_app.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/digital_indicator.h"
#include "shell/ui/dock_page.h"
#include "shell/ui/docklet.h"
#include "shell/ui/frame_message_handlers.h"
#include "shell/ui/main_window.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/page_object.h"
#include "shell/ui/qt_screen_geometry.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/splash_wnd.h"
#include "shell/ui/tab_indicator_pictures.h"
#include "shell/window_message.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <optional>
#include <utility>

namespace shell {
namespace {

Qt::DockWidgetArea AreaOfDockBar(int dockBarId, bool horz) {
    switch (dockBarId) {
        case kDockBarTop:
            return Qt::TopDockWidgetArea;
        case kDockBarBottom:
            return Qt::BottomDockWidgetArea;
        case kDockBarLeft:
            return Qt::LeftDockWidgetArea;
        case kDockBarRight:
            return Qt::RightDockWidgetArea;
        default:
            return horz ? Qt::TopDockWidgetArea : Qt::LeftDockWidgetArea;
    }
}

int DockBarOfArea(Qt::DockWidgetArea area) {
    switch (area) {
        case Qt::BottomDockWidgetArea:
            return kDockBarBottom;
        case Qt::LeftDockWidgetArea:
            return kDockBarLeft;
        case Qt::RightDockWidgetArea:
            return kDockBarRight;
        default:
            return kDockBarTop;
    }
}

Qt::DockWidgetArea StartArea(DockWindowKind kind) {
    switch (kind) {
        case kDockToolbar:
            return Qt::TopDockWidgetArea;
        case kDockMiscWindow:
            return Qt::LeftDockWidgetArea;
        default:
            return Qt::BottomDockWidgetArea;
    }
}

// A configuration with no docking layout saved yet (a first run): each docked
// window gets room for what it holds instead of the docking area's minimum. The
// Miscellaneous Window is as wide and as tall as its objects; the windows at the
// bottom share a quarter of the frame's height.
void GiveDocksFirstRunSizes(CMainFrame& frame) {
    constexpr int kMargin = 8;
    if (QDockWidget* misc = frame.DockWindow(kDockMiscWindow); misc && !misc->isFloating()) {
        QRect used;
        if (auto* page = dynamic_cast<ResourcePage*>(frame.GetDockWindowPage(0))) {
            for (const PageObject* object : page->Objects())
                used |= object->geometry();
        }
        const int width = std::clamp(used.right() + 2 * kMargin, 220, std::max(220, frame.width() / 3));
        frame.resizeDocks({misc}, {width}, Qt::Horizontal);
        // Tall enough for every object below the title band. The geometry of a
        // window just docked again is not laid out yet: the band is the docklet's own.
        const auto* docklet = qobject_cast<const CslCmn::Docklet*>(misc);
        const int title = docklet && docklet->IsTitleShown() ? docklet->GetTitleHeight() : 0;
        const int height =
            std::clamp(used.bottom() + 1 + 2 * kMargin + title, 150, std::max(150, frame.height() * 2 / 3));
        // The other windows of its side ask for no more than their minimum height:
        // the room left over is shared out among them all, while a shortfall would
        // be taken from each alike and cut the Miscellaneous Window's objects.
        QList<QDockWidget*> side{misc};
        QList<int> heights{height};
        for (DockWindowKind kind : {kDockActLogWindow, kDockPageHistory}) {
            QDockWidget* dock = frame.DockWindow(kind);
            if (dock && !dock->isFloating() && !dock->isHidden() &&
                frame.dockWidgetArea(dock) == frame.dockWidgetArea(misc)) {
                side.append(dock);
                heights.append(dock->minimumSizeHint().expandedTo(dock->minimumSize()).height());
            }
        }
        frame.resizeDocks(side, heights, Qt::Vertical);
    }
    QList<QDockWidget*> bottom;
    for (DockWindowKind kind : {kDockActLogWindow, kDockPageHistory}) {
        QDockWidget* dock = frame.DockWindow(kind);
        if (dock && !dock->isFloating() && frame.dockWidgetArea(dock) == Qt::BottomDockWidgetArea)
            bottom.append(dock);
    }
    if (!bottom.isEmpty()) {
        const int height = std::clamp(frame.height() / 4, 150, 280);
        frame.resizeDocks(bottom, QList<int>(bottom.size(), height), Qt::Vertical);
    }
}

// A docking window that floats is a window of its own, outside the frame's
// painting. Turning the frame's updates off (a login, a load) turns them off in
// its children; a docking window floated while they were off was a child then
// and keeps them off, and turning the frame's on again does not reach a window:
// it would be mapped and never painted. Its own updates come back at once.
void FreeFromFramesUpdateLock(QWidget* window) {
    if (window->testAttribute(Qt::WA_UpdatesDisabled) && !window->testAttribute(Qt::WA_ForceUpdatesDisabled))
        window->setUpdatesEnabled(true);
}

// A floating docking window placed before it is mapped is framed by the window
// manager where it was placed, but the platform may read its place while the
// window manager has taken it into a frame it has not yet moved there (openbox:
// 0,0), and no later notice corrects that when the frame then stands where the
// window asked to be. Once the window is on the screen (its first exposure, which
// comes after that reading), the place is given again: the window manager answers
// with the place it has, and the program paints and places it there.
class PlaceOnceExposed : public QObject {
public:
    PlaceOnceExposed(QWidget* window, QPoint place) : QObject(window), m_window(window), m_place(place) {
        setObjectName(QStringLiteral("placeOnceExposed"));
        // Its native window may be made only when it is shown.
        window->installEventFilter(this);
        if (QWindow* handle = window->windowHandle())
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window) {
            // Docked first, it is placed by the frame's layout.
            if ((event->type() == QEvent::Show || event->type() == QEvent::ParentChange) &&
                !m_window->isWindow()) {
                m_window->removeEventFilter(this);
                deleteLater();
            } else if (event->type() == QEvent::Show && m_window->windowHandle()) {
                m_window->windowHandle()->installEventFilter(this);
            }
        } else if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            if (m_window->isWindow() && m_window->pos() != m_place)
                m_window->move(m_place);
            watched->removeEventFilter(this);
            m_window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_window;
    QPoint m_place;
};

void PlaceWhenExposed(QWidget* window, QPoint place) {
    // The latest place given holds.
    for (QObject* earlier :
         window->findChildren<QObject*>(QStringLiteral("placeOnceExposed"), Qt::FindDirectChildrenOnly))
        delete earlier;
    new PlaceOnceExposed(window, place);
}

// The frame moves the docking windows itself for as long as it lives.
class PlacingBars {
public:
    explicit PlacingBars(int& count) : m_count(count) { ++m_count; }
    ~PlacingBars() { --m_count; }
    PlacingBars(const PlacingBars&) = delete;
    PlacingBars& operator=(const PlacingBars&) = delete;

private:
    int& m_count;
};

bool IsSideArea(Qt::DockWidgetArea area) {
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent),
      m_timers([this](unsigned id) { m_frameTimers.OnTimer(id); }),
      m_frameTimers(m_timers, *this),
      m_router([this] { return Pages(); }) {
    m_link = std::make_unique<console::CslKelcom>(*this);
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QString::fromLatin1(kMessageBoxTitle));
    // The Close item of the system menu is greyed from creation on: no close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint);
    setMinimumSize(kMinTrackSize);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks |
                   QMainWindow::AllowTabbedDocks);

    m_statusBar = new ConsoleStatusBar(this);
    setStatusBar(m_statusBar);
    connect(m_statusBar, &ConsoleStatusBar::clearClicked, this, &CMainFrame::AcknowledgeStatusMessage);
    m_handlers = std::make_unique<FrameMessageHandlers>(this, m_timers);
    m_handlers->setStatusText([this](const QString& text) { SetMessageText(text); });
    m_handlers->setStatusTextReader([this] {
        const QLabel* pane = m_statusBar->Pane(kStatusMessagePane);
        return pane ? pane->text() : m_statusBar->currentMessage();
    });

    SetView(new QWidget(this));
    m_statusBar->setProperty("controlId", kStatusBarHelpId);
    m_digitalIndicator = new DigitalIndicator();
    g_pDigitalIndicator = m_digitalIndicator;
    InstallPreTranslateFilter();

    SetMainWindowTarget(this);
    RegisterCommands();
    // The tab pictures, the menu pictures and the menus are seen only once the
    // frame is shown: at the application's start-up they are built after the
    // login window is on the screen, and always before the frame shows.
    DeferStartupWork(this, [this] {
        LoadTabIndicatorPictures();
        InstallMenuManager();
        CreateMenus();
    });

    // Creation.
    CSplashWnd::ShowSplashScreen(this);
    OwnGeometryChange([this] {
        resize(kMinTrackSize);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), kMinTrackSize);
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    });
    m_lockedGeometry = geometry();
    PostWindowMessage(this, WM_CREATEDOCKINGBARS);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSizeF mm = screen->physicalSize();
        g_pPageScaler =
            new PageCoordinateScaler(screen->size(), QSize(qRound(mm.width()), qRound(mm.height())));
    }
    g_EnableDisableData = new EnableDisableData();
    g_CrossBusyInfo = new CrossBusyInfo();
    m_frameTimers.Start();
    m_bHelpFileErrorShown = 0;
    m_bHelpContextMissingShown = 0;
    m_nHelpContextId = 0;
}

CMainFrame::~CMainFrame() {
    // The link's thread ends first: its calls reach this frame.
    m_link.reset();
    delete m_preTranslate;
    m_preTranslate = nullptr;
    if (g_pDigitalIndicator == m_digitalIndicator)
        g_pDigitalIndicator = nullptr;
    delete m_digitalIndicator;
    m_frameTimers.KillAll();
    m_timers.KillAll();
    tavro::UninstallLink<console::ViewRefreshSink>(this);
    tavro::UninstallLink<console::RecordViewHost>(this);
    tavro::UninstallLink<console::FrameTimerLink>(this);
    tavro::UninstallLink<console::ForcedLogoutLink>(this);
    tavro::UninstallLink<console::ErrorPaneLink>(this);
    tavro::UninstallLink<console::CallDisplayLink>(this);
    tavro::UninstallLink<console::StatusBarLink>(this);
    if (MainWindowTarget() == this)
        SetMainWindowTarget(nullptr);
    delete g_pPageScaler;
    g_pPageScaler = nullptr;
    delete g_EnableDisableData;
    g_EnableDisableData = nullptr;
    delete g_CrossBusyInfo;
    g_CrossBusyInfo = nullptr;
}

template <class F>
void CMainFrame::OwnGeometryChange(F change) {
    ++m_ownGeometryChange;
    change();
    --m_ownGeometryChange;
}

// ---- Docking windows

void CMainFrame::OnCreateDockingBars() {
    if (DockingBarsCreated())
        return;
    m_statusBar->CreatePanes();
    for (const DockWindowInfo& row : DockWindowTable()) {
        const QString title = resources::LoadString(row.titleId);
        QDockWidget* dock = nullptr;
        // The Toolbar and the Miscellaneous Window hold a page of objects.
        CDockPage* dockPage = nullptr;
        if (row.kind == kDockToolbar)
            dockPage = new CDockPageObjToolBar(title, this);
        else if (row.kind == kDockMiscWindow)
            dockPage = new CDockPage(title, this);
        if (dockPage) {
            dock = dockPage;
            m_dockPages[row.kind] = dockPage->GetPage();
        } else if (row.kind == kDockActLogWindow) {
            // The activity log's window is placed in it by the program (SetDockContent).
            auto* docklet = new CslCmn::Docklet(kActLogTitleBarId, title, this);
            docklet->SetMinimumSizes(150, 175, 150, 150);
            dock = docklet;
        } else {
            dock = new QDockWidget(title, this);
            auto* content = new QWidget(dock);
            content->setObjectName(QStringLiteral("content%1").arg(row.controlId));
            content->setMinimumSize(120, 60);
            dock->setWidget(content);
        }
        dock->setObjectName(QStringLiteral("dock%1").arg(row.controlId));
        dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        addDockWidget(StartArea(row.kind), dock);
        m_docks[row.kind] = dock;
        connect(dock, &QDockWidget::topLevelChanged, this, [this, dock, kind = row.kind](bool floating) {
            if (floating)
                FreeFromFramesUpdateLock(dock);
            else if (!m_placingBars) {
                // Docked by the operator: at the size it had docked, once the layout has placed it.
                const DockedPlace place = m_dockedPlace[kind];
                QMetaObject::invokeMethod(
                    this, [this, kind, place] { TakeRememberedDockedSize(kind, place.horz, place.vert); },
                    Qt::QueuedConnection);
            }
            OnDockletResized();
        });
        connect(dock, &QDockWidget::dockLocationChanged, this, [this] { MarkConfigModified(); });
        // Its close box: the tabs may now show what the window showed.
        connect(dock, &QDockWidget::visibilityChanged, this, [this, dock, kind = row.kind](bool visible) {
            // A window leaves its dock bar hidden first (to float it too): its docked place is kept.
            if (!visible && !dock->isFloating() && isVisible() && !m_placingBars)
                RememberDockedPlace(kind);
            if (!visible)
                PostWindowMessage(this, WM_UPDATETABINDICATORS);
            else if (m_sizeWhenShown[kind])  // once the layout has made room for it
                QMetaObject::invokeMethod(
                    this, [this, kind] { TakeSizeWhenShown(kind); }, Qt::QueuedConnection);
        });
    }
    for (DockWindowKind kind : {kDockActLogWindow, kDockPageHistory}) {
        if (QWidget* content = m_pendingDockContent[kind])
            SetDockContent(kind, content);
        m_pendingDockContent[kind] = nullptr;
    }
    ApplyDockPageColours();
    // The Miscellaneous Window and the Activity Log Window show their title while
    // docked (the Toolbar its gripper): each is taken by it to be moved.
    for (DockWindowKind kind : {kDockMiscWindow, kDockActLogWindow}) {
        if (auto* docklet = qobject_cast<CslCmn::Docklet*>(m_docks[kind]))
            docklet->ShowTitle(true);
    }
    for (QDockWidget* dock : m_docks) {
        if (auto* docklet = qobject_cast<CslCmn::Docklet*>(dock))
            docklet->LayoutContents();
    }
    if (g_bAllowLayoutReconfig)
        UnlockLayout();
    else
        LockLayout();
    RefreshBarCaptions();
    emit DockingBarsReady();
}

void CMainFrame::SetDockPage(DockWindowKind which, PageModelPage* page) {
    if (which == kDockMiscWindow || which == kDockToolbar)
        m_dockPages[which] = page;
}

void CMainFrame::SetView(QWidget* view) {
    view->setObjectName(QStringLiteral("view"));
    // The dock bars always leave the page view this much.
    view->setMinimumSize(CustomDockBar::kViewReserve, CustomDockBar::kViewReserve);
    setCentralWidget(view);
}

void CMainFrame::MarkConfigModified() {
    tavro::Link<ConsoleDocLink>().SetConfigModified(true);
}

bool CMainFrame::ConfigModified() const {
    return tavro::Link<ConsoleDocLink>().IsConfigModified();
}

PageModelPage* CMainFrame::GetDockWindowPage(int which) const {
    if (which == 0)
        return m_dockPages[kDockMiscWindow];
    if (which == 1)
        return m_dockPages[kDockToolbar];
    return nullptr;
}

void CMainFrame::SetDockContent(DockWindowKind which, QWidget* content) {
    QDockWidget* dock = m_docks[which];
    if (!dock) {
        // Kept until the docking windows are made.
        m_pendingDockContent[which] = content;
        return;
    }
    if (auto* docklet = qobject_cast<CslCmn::Docklet*>(dock)) {
        docklet->SetContent(content);
        return;
    }
    delete dock->widget();
    dock->setWidget(content);
}

void CMainFrame::OnDockletResized() {
    // In the order Miscellaneous Window, Toolbar, Activity Log Window, Page History.
    for (DockWindowKind kind : {kDockMiscWindow, kDockToolbar, kDockActLogWindow, kDockPageHistory}) {
        if (QDockWidget* dock = m_docks[kind]) {
            if (dock->isFloating() != m_lastFloating[kind]) {
                m_lastFloating[kind] = dock->isFloating();
                if (QWidget* content = dock->widget())
                    content->updateGeometry();
            }
        }
    }
    if (m_docks[kDockMiscWindow] && !m_docks[kDockMiscWindow]->isVisible())
        OnUpdateTabIndicators();
}

namespace {

// The window manager decorates a shown window a moment later, and says so without
// moving the client: look again every 50 ms, for at most two seconds.
void FitOnceFramed(QPointer<CMainFrame> frame, int attemptsLeft) {
    if (!frame || frame->FitIntoScreen() || attemptsLeft <= 0)
        return;
    QTimer::singleShot(50, frame, [frame, attemptsLeft] { FitOnceFramed(frame, attemptsLeft - 1); });
}

}  // namespace

void CMainFrame::SetWindowPlacement(const QRect& normal, bool maximized) {
    OwnGeometryChange([&] {
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        if (normal.isValid())
            setGeometry(normal);
        if (maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
    });
    m_lockedGeometry = normalGeometry();
    m_placementStored = normal;
    m_placementFitted = normalGeometry();
    m_fitPending = true;
    FitOnceFramed(this, isVisible() ? 40 : 0);
}

bool CMainFrame::FitIntoScreen() {
    if (isMaximized() || isMinimized() || isFullScreen())
        return true;
    QScreen* shown = screen();
    if (!shown)
        return true;
    // The offscreen platform's screen and frame are make-believe: nobody sees them.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        m_fitPending = false;
        return true;
    }
    // The window manager tells the frame's size only once the window is shown;
    // without one (or before) there is no title bar to keep on the screen.
    const QMargins margins = windowHandle() && isVisible() ? windowHandle()->frameMargins() : QMargins();
    if (margins.isNull())
        return false;
    m_fitPending = false;
    const QRect fitted = FitClientIntoArea(geometry(), margins, shown->availableGeometry());
    if (fitted == geometry())
        return true;
    const bool atPlacement = normalGeometry() == m_placementFitted;
    OwnGeometryChange([&] { setGeometry(fitted); });
    m_lockedGeometry = geometry();
    if (atPlacement)
        m_placementFitted = normalGeometry();
    return true;
}

void CMainFrame::setVisible(bool visible) {
    // Nothing start-up builds behind the login may be missing once the frame is seen.
    if (visible && StartupWorkPending())
        CompleteStartupWork();
    QMainWindow::setVisible(visible);
    // The floating docking windows go on the screen after their owner (LoadBarState).
    if (visible) {
        for (const QPointer<QDockWidget>& dock : std::exchange(m_showWithFrame, {})) {
            if (dock && dock->isFloating())
                dock->show();
        }
    }
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_fitPending)
        QTimer::singleShot(0, this, [this] { FitOnceFramed(this, 40); });
}

QRect CMainFrame::PlacementToStore() const {
    // The place a configuration was read with, while the window stays there.
    const QRect normal = normalGeometry();
    return m_placementStored.isValid() && normal == m_placementFitted ? m_placementStored : normal;
}

void CMainFrame::LockLayout() {
    m_lockedGeometry = geometry();
    for (DockWindowKind kind : {kDockMiscWindow, kDockToolbar, kDockActLogWindow, kDockPageHistory}) {
        QDockWidget* dock = m_docks[kind];
        if (!dock)
            continue;
        dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        if (dock->isFloating())
            dock->setAllowedAreas(Qt::NoDockWidgetArea);
    }
}

void CMainFrame::UnlockLayout() {
    for (DockWindowKind kind : {kDockMiscWindow, kDockToolbar, kDockActLogWindow, kDockPageHistory}) {
        QDockWidget* dock = m_docks[kind];
        if (!dock)
            continue;
        dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                          QDockWidget::DockWidgetClosable);
    }
}

void CMainFrame::DockFloatingBars() {
    const PlacingBars placing(m_placingBars);
    for (DockWindowKind kind : {kDockMiscWindow, kDockToolbar, kDockActLogWindow, kDockPageHistory}) {
        if (QDockWidget* dock = m_docks[kind]; dock && dock->isFloating())
            dock->setFloating(false);
    }
}

void CMainFrame::DockBarsHome() {
    const PlacingBars placing(m_placingBars);
    const struct {
        DockWindowKind kind;
        Qt::DockWidgetArea area;
    } homes[] = {{kDockToolbar, Qt::TopDockWidgetArea},
                 {kDockMiscWindow, Qt::LeftDockWidgetArea},
                 {kDockActLogWindow, Qt::LeftDockWidgetArea},
                 {kDockPageHistory, Qt::LeftDockWidgetArea}};
    for (const auto& home : homes) {
        QDockWidget* dock = m_docks[home.kind];
        if (!dock)
            continue;
        if (dock->isFloating()) {
            dock->hide();
            dock->setFloating(false);
        }
        // Re-adding in order stacks the left windows top to bottom.
        addDockWidget(home.area, dock, Qt::Vertical);
        dock->show();
    }
}

void CMainFrame::SettleLayout() {
    if (!isVisible())
        return;
    const bool animated = isAnimated();
    setAnimated(false);
    // A layout may ask for another (a dock sized again lays out its contents).
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    setAnimated(animated);
}

void CMainFrame::RefreshBarCaptions() {
    // A floating window's frame shows the window's own title (with its key, if any).
    for (const DockWindowInfo& row : DockWindowTable()) {
        if (QDockWidget* dock = m_docks[row.kind]; dock && dock->isFloating()) {
            dock->update();
        }
    }
}

// ---- View refresh

PageSet CMainFrame::Pages() const {
    PageSet set;
    set.document = m_documentPages;
    set.misc = m_dockPages[kDockMiscWindow];
    set.miscVisible = m_docks[kDockMiscWindow] && m_docks[kDockMiscWindow]->isVisible();
    set.toolbar = m_dockPages[kDockToolbar];
    return set;
}

void CMainFrame::UpdateViews(int index, int typeCode, int changeCode, int extra) {
    m_router.UpdateViews(index, typeCode, changeCode, extra);
}

void CMainFrame::UpdatePageViews(PageModelPage* page, int index, int typeCode, int changeCode, int extra) {
    ViewRouter::UpdatePageViews(page, index, typeCode, changeCode, extra);
}

void CMainFrame::RefreshChannelViews(int channel) {
    UpdateViews(channel, RT_CHANNEL, 1, -1);
    tavro::Link<ActLogWindowLink>().UpdateChannelPicture(channel);
}

void CMainFrame::RemovePageObjects(int index, int typeCode) {
    m_router.RemovePageObjects(index, typeCode);
}

void CMainFrame::InvalidatePageObjects(int index, int typeCode) {
    m_router.InvalidatePageObjects(index, typeCode);
}

void CMainFrame::InvalidateCurrentPage() {
    m_router.InvalidateCurrentPage();
}

void CMainFrame::RemoveChannelFromLists(int channel) {
    m_router.RemoveChannelFromLists(channel);
}

void CMainFrame::RemoveDisabledResourceViews() {
    m_router.RemoveDisabledResourceViews();
}

bool CMainFrame::ForEachPageObject(const ViewRouter::ObjectCallback& callback) {
    return m_router.ForEachPageObject(callback);
}

void CMainFrame::OnUpdateTabIndicators() {
    m_router.OnUpdateTabIndicators(FromQColor(palette().color(QPalette::Button)));
}

void CMainFrame::CloseOpenMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close())
            break;
    }
}

void CMainFrame::PostForceLogout(int offerLogoutDialog, int fullReset) {
    PostWindowMessage(this, WM_FORCELOGOUT, offerLogoutDialog, fullReset);
}

// ---- Timers

bool CMainFrame::SetTimer(unsigned id, unsigned elapseMs) {
    m_timers.SetTimer(id, elapseMs);
    return true;
}

void CMainFrame::KillTimer(unsigned id) {
    m_timers.KillTimer(id);
}

void CMainFrame::OnLowResourcesTimer() {
    m_handlers->OnLowResourcesTimer();
}

void CMainFrame::OnTrailingIdTimeout(int channel) {
    tavro::Link<ActLogWindowLink>().OnTrailingIdTimeout(channel);
}

void CMainFrame::OnLeadingIdTimeout(int channel) {
    tavro::Link<ActLogWindowLink>().OnLeadingIdTimeout(channel);
}

void CMainFrame::HidePatchMessage(int patch) {
    tavro::Link<PatchWindowsLink>().HidePatchMessage(patch);
}

// ---- Status bar

void CMainFrame::SetMessageText(const QString& text) {
    if (QLabel* pane = m_statusBar->Pane(kStatusMessagePane))
        pane->setText(text);
    else
        m_statusBar->showMessage(text);
}

void CMainFrame::SetMessageText(int stringId) {
    SetMessageText(resources::LoadString(stringId));
}

void CMainFrame::SetStatusText(const QString& text, bool beep) {
    m_statusBar->SetMessageText(text, beep);
}

void CMainFrame::SetClockText(const QString& text) {
    m_statusBar->SetTimeText(text);
}

void CMainFrame::AcknowledgeStatusMessage() {
    m_statusBar->SetMessageText(resources::LoadString(IDS_BLANK), true);
    Msg(static_cast<std::uint8_t>(OutboundMsgType::PCCOP_STATUS_TEXT_CLEAR)).Send();
}

// ---- Flags

int CMainFrame::ExchangeHelpFileErrorShown(int value) {
    return std::exchange(m_bHelpFileErrorShown, value);
}

int CMainFrame::ExchangeHelpContextMissingShown(int value) {
    return std::exchange(m_bHelpContextMissingShown, value);
}

// ---- Layout lock and system commands

bool CMainFrame::LayoutAllowed() const {
    return g_bAllowLayoutReconfig != 0;
}

void CMainFrame::RefuseLayoutChange() {
    SetMessageText(IDS_LAYOUT_LOCKED);
}

bool CMainFrame::OnSysCommand(unsigned command) {
    const SysCommandVerdict verdict =
        JudgeSysCommand(command, LayoutAllowed(), isMaximized(), isMinimized(), g_ConfigState == 3);
    switch (verdict) {
        case SysCommandVerdict::RefuseLocked:
            RefuseLayoutChange();
            return false;
        case SysCommandVerdict::RefuseLoggedIn: {
            MessageBoxDlg* box = CreateMessageBoxFromId(IDS_STILL_LOGGED_IN, QString(), 0x800, 0, this);
            box->DoModal();
            DestroyMessageBox(box);
            return false;
        }
        case SysCommandVerdict::ProceedModified:
            MarkConfigModified();
            break;
        case SysCommandVerdict::ProceedMinimise:
            m_rectBeforeMinimise = geometry();
            SetRectBeforeMinimise(m_rectBeforeMinimise);
            break;
        case SysCommandVerdict::Proceed:
            break;
    }
    switch (command & 0xFFF0) {
        case SC_MAXIMIZE:
            OwnGeometryChange([this] { showMaximized(); });
            break;
        case SC_MINIMIZE:
            showMinimized();
            break;
        case SC_RESTORE:
            OwnGeometryChange([this] { showNormal(); });
            break;
        case SC_CLOSE:
            CloseFromProgram();
            break;
        default:
            break;  // moving and sizing run in the window manager
    }
    return true;
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (m_ownGeometryChange || !isVisible() || isMinimized() || isMaximized())
        return;
    if (!LayoutAllowed()) {
        // The window manager cannot be told to refuse: put the frame back.
        if (pos() != m_lockedGeometry.topLeft()) {
            RefuseLayoutChange();
            OwnGeometryChange([this] { move(m_lockedGeometry.topLeft()); });
        }
        return;
    }
    if (pos() != m_lockedGeometry.topLeft())
        MarkConfigModified();
    m_lockedGeometry.moveTopLeft(pos());
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ApplyDockBarLimits();
    if (m_ownGeometryChange || !isVisible() || isMinimized() || isMaximized())
        return;
    if (!LayoutAllowed()) {
        if (size() != m_lockedGeometry.size()) {
            RefuseLayoutChange();
            OwnGeometryChange([this] { resize(m_lockedGeometry.size()); });
        }
        return;
    }
    if (size() != m_lockedGeometry.size())
        MarkConfigModified();
    m_lockedGeometry.setSize(size());
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (isMinimized()) {
        if (!(change->oldState() & Qt::WindowMinimized)) {
            if (!(change->oldState() & Qt::WindowMaximized) && m_rectBeforeMinimise.isNull()) {
                m_rectBeforeMinimise = m_lockedGeometry;
                SetRectBeforeMinimise(m_rectBeforeMinimise);
            }
            // Menus and drags end; the Toolbar is left alone.
            for (DockWindowKind kind : {kDockMiscWindow, kDockActLogWindow, kDockPageHistory})
                PostWindowMessage(m_docks[kind], WM_CANCELMODE);
            PostWindowMessage(this, WM_CANCELMODE);
        }
        return;
    }
    if (m_ownGeometryChange)
        return;
    const bool wasMaximised = change->oldState() & Qt::WindowMaximized;
    if (isMaximized() != wasMaximised && !(change->oldState() & Qt::WindowMinimized) && !LayoutAllowed()) {
        RefuseLayoutChange();
        OwnGeometryChange([this, wasMaximised] {
            if (wasMaximised)
                showMaximized();
            else
                showNormal();
        });
    }
}

// ---- Close

void CMainFrame::CloseFromProgram() {
    m_programClose = true;
    close();
    m_programClose = false;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        // WM_DESTROY: every timer but the patch messages stops.
        m_frameTimers.KillAll();
        QMainWindow::closeEvent(event);
        // The frame may close while hidden (Exit at the login): the program ends here.
        CConsoleApp::EndMessageLoop();
        return;
    }
    event->ignore();
    if (!m_programClose && g_ConfigState == 3) {
        OnSysCommand(SC_CLOSE);  // refused with the box
        return;
    }
    // Closed at the login before start-up built its hidden windows: they are not built now.
    DropStartupWork(this);
    auto& document = tavro::Link<ConsoleDocLink>();
    document.EndSession(0, 1, 0);
    // An end that was running already (its question to save up) ends with this
    // close's full reset and starts no login; the close goes on once it has ended.
    if (std::exchange(m_closeAfterSessionEnd, true))
        return;
    document.AfterSessionEnd([frame = QPointer<CMainFrame>(this)] {
        if (!frame)
            return;
        frame->m_closeAfterSessionEnd = false;
        tavro::Link<PagingWindowsLink>().CloseModelessDialogs();
        tavro::Link<PatchWindowsLink>().DestroyAll();
        frame->StopLinkAndKeepAlive();
        PostWindowMessage(frame, WM_CLOSEFRAME);
    });
}

// ---- Window messages

bool CMainFrame::event(QEvent* event) {
    if (WindowMessage* message = WindowMessage::from(event)) {
        HandleWindowMessage(*message);
        return true;
    }
    return QMainWindow::event(event);
}

bool CMainFrame::HandleWindowMessage(WindowMessage& message) {
    switch (message.message()) {
        case WM_CREATEDOCKINGBARS:
            // At the application's start-up they are built once the login window is shown.
            DeferStartupWork(this, [this] { OnCreateDockingBars(); });
            return true;
        case WM_CLOSEFRAME:
            m_closing = true;
            close();
            return true;
        case WM_UPDATETABINDICATORS:
            OnUpdateTabIndicators();
            return true;
        case WM_DOCKLETRESIZED:
            OnDockletResized();
            return true;
        case WM_DOCKLETCHANGED:
            MarkConfigModified();
            return true;
        case WM_REPOSITIONBARS:
            ApplyDockBarLimits();
            return true;
        case WM_SYSCOMMAND:
            message.setResult(OnSysCommand(static_cast<unsigned>(message.wParam())) ? 0 : 1);
            return true;
        case WM_COMMAND:
            OnCommand(static_cast<int>(message.wParam()));
            return true;
        case WM_HELPTOPIC:
            OnHelpTopic(static_cast<int>(message.wParam()));
            return true;
        case WM_SETMESSAGESTRING:
            SetMessageText(static_cast<int>(message.wParam()));
            return true;
        case WM_CANCELMODE:
            return true;
        case WM_STARTLOGIN:
            OnStartLogin();
            return true;
        case WM_LINKEXPRESSDATA:
            if (std::optional<QByteArray> record = message.takePayload<QByteArray>())
                OnLinkExpressData(*record);
            return true;
        case WM_FORCELOGOUT:
            OnForceLogout(static_cast<int>(message.wParam()), static_cast<int>(message.lParam()));
            return true;
        case WM_LINKDATA:
            if (std::optional<QByteArray> frame = message.takePayload<QByteArray>())
                OnLinkData(static_cast<int>(message.wParam()), *frame);
            return true;
        case WM_ACTLOGREQUEST:
            tavro::Link<ActLogWindowLink>().OnActLogRequest(static_cast<int>(message.wParam()),
                                                            static_cast<int>(message.lParam()));
            return true;
        case WM_LINKCONNECTED:  // the back-end's own messages drive the link state
        case WM_LINKDISCONNECTED:
            return true;
        default:
            return m_handlers->Handle(message);
    }
}

// ---- Docking layout persistence

QString CMainFrame::WorkspaceFile() const {
    if (!m_workspaceFile.isEmpty())
        return m_workspaceFile;
    return QDir(GetConsoleFolder(kFolderIniFiles)).filePath(QStringLiteral("TavroVeyraDemoWorkspace.INI"));
}

bool CMainFrame::SaveBarState(const QString& profileName) {
    const std::optional<QByteArray> bytes = DockLayoutFileBytes(profileName);
    return bytes && replaceFileAtomically(WorkspaceFile(), *bytes);
}

std::optional<QByteArray> CMainFrame::DockLayoutFileBytes(const QString& profileName,
                                                          QString* unreadable) const {
    if (!DockingBarsCreated())
        return std::nullopt;
    // The file keeps what was read of it: a file that is there and was not read
    // whole is never written over (a missing one starts empty).
    ConfigParser profile;
    profile.read(WorkspaceFile());
    if (!profile.read_failure().isEmpty()) {
        if (unreadable)
            *unreadable = profile.read_failure();
        return std::nullopt;
    }
    QtScreenGeometry realScreens;
    const ScreenGeometry& screens = m_screens ? *m_screens : realScreens;
    SECDockStateEx state(screens, {});
    for (const DockWindowInfo& row : DockWindowTable()) {
        QDockWidget* dock = m_docks[row.kind];
        SECControlBarInfoEx2 info;
        info.barId = row.controlId;
        info.visible = !dock->isHidden();
        info.floating = dock->isFloating();
        const Qt::DockWidgetArea area = dockWidgetArea(dock);
        info.horz = info.floating ? dock->width() >= dock->height()
                                  : (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea);
        info.style = static_cast<int>(row.barStyle);
        info.exStyle = static_cast<int>(LayoutAllowed() ? row.exStyle : row.lockedExStyle);
        info.docking = true;
        info.mruDockId = DockBarOfArea(area);
        // The sizes it had docked on either kind of dock bar, for when it is docked again.
        const DockedPlace& place = m_dockedPlace[row.kind];
        info.mruHorzDock = place.horz;
        info.mruVertDock = place.vert;
        if (info.floating) {
            info.pos = dock->pos();
            info.mruFloatPos = dock->pos();
            info.mruFloat = dock->size();
            if (place.dockBarId)
                info.mruDockId = place.dockBarId;
            info.mruDockRect = DockedPlaceNow(row.kind);
        } else {
            const QPoint topLeft = dock->mapToGlobal(QPoint(0, 0));
            info.mruDockRect = {topLeft.x(), topLeft.y(), topLeft.x() + dock->width(),
                                topLeft.y() + dock->height()};
            (info.horz ? info.mruHorzDock : info.mruVertDock) = dock->size();
        }
        state.bars.push_back(info);
    }
    state.SaveState(profile, profileName);
    // The caller writes the bytes (or does not): never the parser on its own.
    const QByteArray bytes = profile.file_bytes();
    profile.mark_written();
    return bytes;
}

void CMainFrame::LoadBarState(const QString& profileName) {
    ConfigParser profile;
    profile.read(WorkspaceFile());
    QtScreenGeometry realScreens;
    const ScreenGeometry& screens = m_screens ? *m_screens : realScreens;
    SECDockStateEx state(screens, [](const QString& text) {
        MessageBoxDlg* box = CreateMessageBox(text, QString(), 0x101);
        box->DoModal();
        DestroyMessageBox(box);
    });
    state.LoadState(profile, profileName);
    if (!MainWindowTarget())
        SetMainWindowTarget(this);
    const PlacingBars placing(m_placingBars);
    // Where each window was docked, and its sizes there: a window saved floating
    // takes them again when the operator docks it.
    for (const SECControlBarInfoEx2& info : state.bars) {
        if (const DockWindowInfo* row = RowOfBar(info.barId))
            m_dockedPlace[row->kind] = {info.mruHorzDock,
                                        info.mruVertDock,
                                        info.docking ? DockBarOfSavedBar(info) : 0,
                                        info.docking ? info.mruDockRect : WinRect{},
                                        {},
                                        {}};
    }
    // A floating window's neighbours in the line it was docked in.
    for (int dockBarId : {kDockBarTop, kDockBarBottom, kDockBarLeft, kDockBarRight}) {
        for (const std::vector<std::size_t>& line : BarLinesWithDockedPlaces(state.bars, dockBarId)) {
            for (std::size_t at = 0; at < line.size(); ++at) {
                const DockWindowInfo* row = RowOfBar(state.bars[line[at]].barId);
                if (!row || !state.bars[line[at]].floating)
                    continue;
                DockedPlace& place = m_dockedPlace[row->kind];
                for (std::size_t other = 0; other < line.size(); ++other) {
                    if (const DockWindowInfo* otherRow = RowOfBar(state.bars[line[other]].barId);
                        otherRow && other != at)
                        (other < at ? place.before : place.after).push_back(otherRow->kind);
                }
            }
        }
    }
    if (state.bars.empty())
        GiveDocksFirstRunSizes(*this);
    PlaceDockedBars(state.bars);
    FloatSavedBars(state.bars);
    // A floating docking window is a transient of the frame, and the window manager
    // reads whose transient a window is when it is mapped (openbox only then): one
    // mapped while the frame is hidden (the login's load) is taken for a window of
    // its own, and the frame shown after it stands above it from then on. Such a
    // window is shown once the frame is (setVisible).
    m_showWithFrame.clear();
    for (const SECControlBarInfoEx2& info : state.bars) {
        QDockWidget* dock = DockOfBar(info.barId);
        if (!dock)
            continue;
        const bool withFrame = info.visible && info.floating && !isVisible();
        dock->setVisible(info.visible && !withFrame);
        if (withFrame)
            m_showWithFrame.push_back(dock);
    }
    SizeDockedBars(state.bars);
    if (!g_bAllowLayoutReconfig)
        LockLayout();
}

QDockWidget* CMainFrame::DockOfBar(int barId) const {
    const DockWindowInfo* row = RowOfBar(barId);
    return row ? m_docks[row->kind] : nullptr;
}

const DockWindowInfo* CMainFrame::RowOfBar(int barId) {
    for (const DockWindowInfo& row : DockWindowTable()) {
        if (row.controlId == barId)
            return &row;
    }
    return nullptr;
}

namespace {

constexpr int kDockBarIds[] = {kDockBarTop, kDockBarBottom, kDockBarLeft, kDockBarRight};

bool IsSideDockBar(int dockBarId) {
    return dockBarId == kDockBarLeft || dockBarId == kDockBarRight;
}

}  // namespace

void CMainFrame::PlaceDockedBars(const std::vector<SECControlBarInfoEx2>& bars) {
    // Each bar of the layout leaves the frame's layout first, so that the bars go
    // back in the saved order: the docked ones, and among them the place of each
    // bar to float, where a double click docks it again (a floating bar's place
    // takes no room while it floats).
    for (const SECControlBarInfoEx2& info : bars) {
        QDockWidget* dock = DockOfBar(info.barId);
        if (!dock)
            continue;
        if (!info.floating && dock->isFloating())
            dock->setFloating(false);
        if (!dock->isFloating())
            removeDockWidget(dock);
    }
    for (int dockBarId : kDockBarIds) {
        const Qt::DockWidgetArea area = AreaOfDockBar(dockBarId, true);
        // A side dock bar holds columns of bars one above the other; the top and
        // bottom ones rows of bars side by side.
        const Qt::Orientation across = IsSideDockBar(dockBarId) ? Qt::Horizontal : Qt::Vertical;
        const Qt::Orientation along = IsSideDockBar(dockBarId) ? Qt::Vertical : Qt::Horizontal;
        for (const std::vector<std::size_t>& line : BarLinesWithDockedPlaces(bars, dockBarId)) {
            QDockWidget* previous = nullptr;
            for (std::size_t index : line) {
                QDockWidget* dock = DockOfBar(bars[index].barId);
                if (!dock)
                    continue;
                if (previous)
                    splitDockWidget(previous, dock, along);
                else
                    addDockWidget(area, dock, across);
                previous = dock;
            }
        }
    }
}

void CMainFrame::FloatSavedBars(const std::vector<SECControlBarInfoEx2>& bars) {
    for (const SECControlBarInfoEx2& info : bars) {
        QDockWidget* dock = DockOfBar(info.barId);
        if (!dock || !info.floating)
            continue;
        if (!dock->isFloating()) {
            // Its docked place among the docked bars is laid out (PlaceDockedBars).
            // Floated hidden (the layout took it out hidden): its window is mapped
            // once, when it is to be seen (LoadBarState). A window shown, hidden and
            // shown again before the window manager has framed it may be left
            // unmapped by it (openbox now and then) while the program takes it for shown.
            dock->hide();
            dock->setFloating(true);
        }
        if (!info.mruFloat.isEmpty())
            dock->resize(info.mruFloat);
        dock->move(info.pos);
        if (dock->isHidden())
            PlaceWhenExposed(dock, info.pos);
    }
}

void CMainFrame::SizeDockedBars(const std::vector<SECControlBarInfoEx2>& bars) {
    m_sizeWhenShown = {};
    for (int dockBarId : kDockBarIds) {
        const bool side = IsSideDockBar(dockBarId);
        for (const std::vector<std::size_t>& line : DockedBarLines(bars, dockBarId)) {
            // The line's thickness across the dock bar, and each bar's length along it.
            QList<QDockWidget*> docks;
            QList<int> across;
            QList<int> along;
            for (std::size_t index : line) {
                QDockWidget* dock = DockOfBar(bars[index].barId);
                const QSize saved = side ? bars[index].mruVertDock : bars[index].mruHorzDock;
                if (!dock || saved.isEmpty())
                    continue;
                // A hidden window is not in the layout: it takes its size when shown.
                if (dock->isHidden()) {
                    if (const DockWindowInfo* row = RowOfBar(bars[index].barId)) {
                        SizeWhenShown& pending =
                            m_sizeWhenShown[row->kind].emplace(SizeWhenShown{saved, side, {}});
                        for (std::size_t other : line) {
                            if (const DockWindowInfo* otherRow = RowOfBar(bars[other].barId))
                                pending.line.push_back(otherRow->kind);
                        }
                    }
                    continue;
                }
                docks.append(dock);
                across.append(side ? saved.width() : saved.height());
                along.append(side ? saved.height() : saved.width());
            }
            if (docks.isEmpty())
                continue;
            resizeDocks(docks, across, side ? Qt::Horizontal : Qt::Vertical);
            if (docks.size() > 1)
                resizeDocks(docks, along, side ? Qt::Vertical : Qt::Horizontal);
        }
    }
}

void CMainFrame::TakeSizeWhenShown(DockWindowKind kind) {
    const std::optional<SizeWhenShown> pending = std::exchange(m_sizeWhenShown[kind], std::nullopt);
    QDockWidget* dock = m_docks[kind];
    if (!pending || !dock || dock->isHidden() || dock->isFloating())
        return;
    std::vector<QDockWidget*> line;
    for (DockWindowKind otherKind : pending->line)
        line.push_back(m_docks[otherKind]);
    GiveDockedSize(dock, pending->size, pending->side, line);
}

void CMainFrame::GiveDockedSize(QDockWidget* dock, QSize size, bool side,
                                const std::vector<QDockWidget*>& line) {
    const Qt::Orientation across = side ? Qt::Horizontal : Qt::Vertical;
    const Qt::Orientation along = side ? Qt::Vertical : Qt::Horizontal;
    const auto length = [side](const QDockWidget* d) { return side ? d->height() : d->width(); };
    // Across its dock bar (a side one's width), then along it (its height there):
    // the other shown windows of its line give up the room it takes back in
    // proportion to their lengths.
    resizeDocks({dock}, {side ? size.width() : size.height()}, across);
    const int wanted = side ? size.height() : size.width();
    QList<QDockWidget*> docks{dock};
    int total = length(dock);
    int others = 0;
    for (QDockWidget* other : line) {
        if (other && other != dock && !other->isHidden() && !other->isFloating() &&
            dockWidgetArea(other) == dockWidgetArea(dock)) {
            docks.append(other);
            total += length(other);
            others += length(other);
        }
    }
    if (docks.size() < 2 || others <= 0 || wanted >= total)
        return;
    QList<int> lengths{wanted};
    for (qsizetype i = 1; i < docks.size(); ++i)
        lengths.append(
            static_cast<int>(static_cast<long long>(length(docks[i])) * (total - wanted) / others));
    resizeDocks(docks, lengths, along);
}

void CMainFrame::RememberDockedPlace(DockWindowKind kind) {
    QDockWidget* dock = m_docks[kind];
    const Qt::DockWidgetArea area = dock ? dockWidgetArea(dock) : Qt::NoDockWidgetArea;
    if (area == Qt::NoDockWidgetArea)
        return;
    DockedPlace& place = m_dockedPlace[kind];
    (IsSideArea(area) ? place.vert : place.horz) = dock->size();
    place.dockBarId = DockBarOfArea(area);
    const QPoint topLeft = dock->mapToGlobal(QPoint(0, 0));
    place.rect = {topLeft.x(), topLeft.y(), topLeft.x() + dock->width(), topLeft.y() + dock->height()};
    // Its neighbours in its line (a column of a side dock bar, a row of a top or
    // bottom one); a hidden one where it stood, as the layout saves it.
    const bool side = IsSideArea(area);
    std::vector<std::pair<int, DockWindowKind>> line;
    for (const DockWindowInfo& row : DockWindowTable()) {
        QDockWidget* other = m_docks[row.kind];
        if (other && other != dock && !other->isFloating() && dockWidgetArea(other) == area &&
            (side ? other->x() == dock->x() : other->y() == dock->y()))
            line.emplace_back(side ? other->y() : other->x(), row.kind);
    }
    std::sort(line.begin(), line.end());
    place.before.clear();
    place.after.clear();
    for (const auto& [along, otherKind] : line)
        (along < (side ? dock->y() : dock->x()) ? place.before : place.after).push_back(otherKind);
    // The floating windows whose places lie next to it there stay next to it.
    for (const DockWindowInfo& row : DockWindowTable()) {
        const DockedPlace& other = m_dockedPlace[row.kind];
        if (row.kind == kind || !m_docks[row.kind] || !m_docks[row.kind]->isFloating() ||
            other.dockBarId != place.dockBarId)
            continue;
        if (std::find(other.before.begin(), other.before.end(), kind) != other.before.end())
            place.after.insert(place.after.begin(), row.kind);
        else if (std::find(other.after.begin(), other.after.end(), kind) != other.after.end())
            place.before.push_back(row.kind);
    }
}

WinRect CMainFrame::DockedPlaceNow(DockWindowKind kind, unsigned placing) const {
    const DockedPlace& place = m_dockedPlace[kind];
    if (!place.dockBarId)
        return place.rect;
    placing |= 1u << kind;
    const Qt::DockWidgetArea area = AreaOfDockBar(place.dockBarId, true);
    const bool side = IsSideDockBar(place.dockBarId);
    const auto start = [side](const WinRect& r) { return side ? r.top : r.left; };
    // Where a neighbour stands now: docked there (a hidden one where it stood,
    // as the layout saves it), or a floating one at its own docked place (each
    // window asked once on the way).
    const auto placeOf = [&](DockWindowKind other) -> std::optional<WinRect> {
        QDockWidget* dock = m_docks[other];
        if (!dock)
            return std::nullopt;
        if (!dock->isFloating()) {
            if (dockWidgetArea(dock) != area)
                return std::nullopt;
            const QPoint topLeft = dock->mapToGlobal(QPoint(0, 0));
            return WinRect::fromQRect(QRect(topLeft, dock->size()));
        }
        if ((placing & (1u << other)) || m_dockedPlace[other].dockBarId != place.dockBarId)
            return std::nullopt;
        return DockedPlaceNow(other, placing);
    };
    // It starts where the nearest docked window after it starts, a pixel before a
    // floating one's place; else in the middle of the nearest docked one before
    // it, a pixel after a floating one's place. (Where that one ends may lie at
    // the screen's edge, where the load moves a rectangle into the screen.)
    std::optional<WinRect> neighbour;
    int from = 0;
    for (DockWindowKind other : place.after) {
        if ((neighbour = placeOf(other))) {
            from = start(*neighbour) - (m_docks[other]->isFloating() ? 1 : 0);
            break;
        }
    }
    for (auto other = place.before.rbegin(); !neighbour && other != place.before.rend(); ++other) {
        if ((neighbour = placeOf(*other)))
            from = start(*neighbour) +
                   (m_docks[*other]->isFloating()
                        ? 1
                        : std::max((side ? neighbour->height() : neighbour->width()) / 2, 1));
    }
    if (!neighbour)
        return place.rect;
    // Across the dock bar the neighbour's line; along it the place's own length.
    const int length = std::max(side ? place.rect.height() : place.rect.width(), 1);
    return side ? WinRect{neighbour->left, from, neighbour->right, from + length}
                : WinRect{from, neighbour->top, from + length, neighbour->bottom};
}

void CMainFrame::TakeRememberedDockedSize(DockWindowKind kind, QSize horz, QSize vert) {
    QDockWidget* dock = m_docks[kind];
    if (!dock || dock->isHidden() || dock->isFloating())
        return;
    SettleLayout();
    const Qt::DockWidgetArea area = dockWidgetArea(dock);
    const bool side = IsSideArea(area);
    const QSize size = side ? vert : horz;
    if (size.isEmpty())
        return;
    // Its line: the windows docked beside it across the dock bar (a column of a
    // side one, a row of a top or bottom one).
    std::vector<QDockWidget*> line;
    for (QDockWidget* other : m_docks) {
        if (other && other != dock && !other->isHidden() && !other->isFloating() &&
            dockWidgetArea(other) == area && (side ? other->x() == dock->x() : other->y() == dock->y()))
            line.push_back(other);
    }
    GiveDockedSize(dock, size, side, line);
}

}  // namespace shell
