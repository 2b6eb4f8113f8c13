// The frame's look at mouse input before the widgets under the cursor get it:
// while the layout is locked the docking windows cannot be dragged, sized or
// double-clicked into floating, and the dock area separators do not move; while
// it is allowed the first such change marks the configuration modified.

#include "resources/string_ids.h"
#include "shell/ui/focus_moves.h"
#include "shell/ui/main_frame.h"

#include "foundation/link.h"
#include "shell/logs_links.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/docklet.h"
#include "shell/ui/page_object.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace shell {
namespace {

constexpr int kHelpContextMenu = 128;
constexpr int kHelpContextStatusBar = 59393;

// Forwards the application's events to the frame.
class PreTranslateFilter : public QObject {
public:
    explicit PreTranslateFilter(CMainFrame* frame) : QObject(frame), m_frame(frame) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: {
                // A message the widget left unhandled goes on to its parents as
                // copies: the frame looks at it once, where it first landed.
                const auto* mouse = static_cast<QMouseEvent*>(event);
                const Seen seen{event->type(), mouse->button(), mouse->timestamp(), mouse->globalPosition()};
                if (seen == m_lastSeen)
                    return false;
                m_lastSeen = seen;
                return m_frame->PreTranslateMessage(watched, event);
            }
            case QEvent::KeyPress: {
                // F1 over the frame or one of its docking windows (WM_HELP);
                // dialogs answer their own.
                const auto* key = static_cast<QKeyEvent*>(event);
                auto* widget = qobject_cast<QWidget*>(watched);
                if (key->key() != Qt::Key_F1 || !widget || !m_frame->IsHelpWindowOf(widget))
                    return false;
                if (qobject_cast<QMenu*>(widget->window())) {
                    m_frame->CloseOpenMenus();
                    widget = m_frame->menuBar();
                }
                m_frame->OnHelpInfo(widget, key->modifiers());
                return true;
            }
            case QEvent::MouseMove:
            case QEvent::HoverMove:
            case QEvent::Show:
            case QEvent::WindowActivate:
                return m_frame->PreTranslateMessage(watched, event);
            default:
                return false;
        }
    }

private:
    struct Seen {
        QEvent::Type type = QEvent::None;
        Qt::MouseButton button = Qt::NoButton;
        quint64 timestamp = 0;
        QPointF global;
        bool operator==(const Seen&) const = default;
    };
    CMainFrame* m_frame;
    Seen m_lastSeen;
};

bool IsInside(const QWidget* widget, const QWidget* container) {
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// Where a mouse message lands, as the frame sees it.
struct MouseHit {
    int dock = -1;             // the docking window (DockWindowKind) it belongs to
    bool nonClient = false;    // its caption: title bar, title buttons, floating frame
    bool closeBox = false;     // its close box
    bool onBarItself = false;  // the docking window itself, not one of its controls
    bool onDockArea = false;   // the frame's own surface: a dock area or a separator
    bool onStatusBar = false;
};

// The widget is the frame or lies inside it (floating docking windows included).
bool BelongsTo(const QWidget* widget, const QWidget* frame) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == frame)
            return true;
    }
    return false;
}

// The close box of a docking window's caption: Qt's own, or a docklet's.
bool IsCloseBox(const QWidget* widget) {
    return widget->objectName() == QLatin1String("qt_dockwidget_closebutton") ||
           widget->objectName() == QLatin1String("dockletCloseButton");
}

bool IsTitleWidget(const QWidget* widget, const QDockWidget* dock) {
    for (const QWidget* w = widget; w && w != dock; w = w->parentWidget()) {
        if (w == dock->titleBarWidget() || qobject_cast<const CslCmn::DockletTitleBar*>(w))
            return true;
        if (IsCloseBox(w) || w->objectName() == QLatin1String("qt_dockwidget_floatbutton"))
            return true;
    }
    return false;
}

}  // namespace

bool CMainFrame::IsHelpWindowOf(const QWidget* widget) const {
    const QWidget* window = widget->window();
    if (window == this)
        return true;
    // An open menu of the menu bar asks for the menu bar's help.
    if (qobject_cast<const QMenu*>(window)) {
        for (const QWidget* w = window; w; w = w->parentWidget()) {
            if (w == this)
                return true;
        }
    }
    for (QDockWidget* dock : m_docks) {
        if (dock && window == dock)
            return true;
    }
    return false;
}

void CMainFrame::InstallPreTranslateFilter() {
    if (m_preTranslate || !qApp)
        return;
    m_preTranslate = new PreTranslateFilter(this);
    qApp->installEventFilter(m_preTranslate);
}

bool CMainFrame::PreTranslateMessage(QObject* receiver, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    if (event->type() == QEvent::WindowActivate) {
        if (widget == this)
            m_nHelpContextId = 0;
        return false;
    }
    if (event->type() == QEvent::Show) {
        // One of the frame's menus opens: help is for the menu.
        if (qobject_cast<QMenu*>(widget) && BelongsTo(widget, this))
            m_nHelpContextId = kHelpContextMenu;
        return false;
    }
    const bool moving = event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove;
    if (moving && widget != this)
        return false;  // only the separators care where the mouse moves
    auto* mouse = static_cast<QSinglePointEvent*>(event);
    const QPoint pos = mouse->position().toPoint();

    MouseHit hit;
    hit.onStatusBar = IsInside(widget, m_statusBar);
    hit.onDockArea = widget == this && !childAt(pos);
    for (int kind = 0; kind < kDockWindowCount; ++kind) {
        QDockWidget* dock = m_docks[static_cast<std::size_t>(kind)];
        if (!IsInside(widget, dock))
            continue;
        hit.dock = kind;
        hit.closeBox = IsCloseBox(widget);
        hit.nonClient = IsTitleWidget(widget, dock) ||
                        (widget == dock && dock->widget() && !dock->widget()->geometry().contains(pos));
        hit.onBarItself = !hit.nonClient && (widget == dock || widget == dock->widget());
        break;
    }
    if (hit.dock < 0 && !BelongsTo(widget, this))
        return false;

    const bool locked = !LayoutAllowed();
    const auto type = event->type();
    const bool leftPress = type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton;
    const bool rightPress = type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton;
    const bool leftRelease = type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton;
    const bool doubleClick = type == QEvent::MouseButtonDblClick;
    const bool onDock = hit.dock >= 0;

    // The separators between docked bars: no sizing cursor and no drag while locked.
    if (locked && hit.onDockArea && moving) {
        if (cursor().shape() != Qt::ArrowCursor)
            setCursor(Qt::ArrowCursor);
        return true;
    }

    // The first layout change marks the configuration modified.
    if (!ConfigModified() && !locked && leftPress && onDock && (hit.nonClient || hit.onBarItself))
        MarkConfigModified();

    if (onDock && hit.nonClient) {
        // A press on a caption: refused while locked; a click on the close box
        // lets the tabs show what the window showed.
        if (leftPress) {
            if (locked) {
                SetMessageText(IDS_LAYOUT_LOCKED);
                return true;
            }
            if (hit.closeBox)
                PostWindowMessage(this, WM_UPDATETABINDICATORS);
        }
        // Its release puts the message line back.
        if (leftRelease && locked)
            SetMessageText(IDS_READY);
        // No caption menu while locked.
        if (rightPress && locked)
            return true;
        // The window's remembered control takes the focus.
        if (leftPress) {
            if (hit.dock == kDockMiscWindow) {
                if (auto* page = dynamic_cast<ResourcePage*>(m_dockPages[kDockMiscWindow])) {
                    if (PageObject* object = page->GetFocusObject()) {
                        if (!IsInside(QApplication::focusWidget(), object))
                            shell::MoveFocus(object, Qt::MouseFocusReason);
                    }
                }
            } else if (hit.dock == kDockActLogWindow) {
                tavro::Link<ActLogWindowLink>().FocusInstantTxButton();
            }
        }
    }

    // While locked: no press on the dock areas, no double click on a
    // caption, no press or double click on a docking window itself.
    if (locked) {
        if (leftPress && hit.onDockArea)
            return true;
        if (doubleClick && onDock && hit.nonClient)
            return true;
        if ((leftPress || doubleClick) && onDock && hit.onBarItself)
            return true;
    }

    // Help follows the click.
    if (leftPress || doubleClick)
        m_nHelpContextId = hit.onStatusBar ? kHelpContextStatusBar : 0;
    return false;
}

}  // namespace shell
