#include "shell/ui/modeless_placement.h"

#include "shell/modeless_place.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <vector>

namespace shell {
namespace {

// The property that marks a window placed here, holding its key.
constexpr char kModelessKeyProperty[] = "tavroModelessKey";
// The property holding where it was last placed.
constexpr char kModelessPlacedProperty[] = "tavroModelessPlaced";

// The places the dispatcher moved the windows to in this session, by key.
QHash<QString, QPoint>& MovedModelessPlaces() {
    static QHash<QString, QPoint> places;
    return places;
}

// The window being moved here (its moves are not the dispatcher's).
QPointer<QWidget> g_placingModeless;

// Keeps, for its window, where the dispatcher moves it while it is shown.
class ModelessMoveWatcher final : public QObject {
public:
    explicit ModelessMoveWatcher(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isVisible() && window != g_placingModeless) {
                const QString key = window->property(kModelessKeyProperty).toString();
                // Back where it opened is no place of its own.
                if (window->pos() == window->property(kModelessPlacedProperty).toPoint())
                    MovedModelessPlaces().remove(key);
                else
                    MovedModelessPlaces().insert(key, window->pos());
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QString ModelessKeyOf(const QWidget* window) {
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// The other modeless windows on the screen.
QList<QWidget*> OpenModelessWindows(const QWidget* except) {
    QList<QWidget*> open;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != except && top->isVisible() && top->property(kModelessKeyProperty).isValid())
            open << top;
    }
    return open;
}

// The work area of the screen at point (of window's screen when none is there).
QRect WorkAreaAt(QPoint point, const QWidget* window) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// place, inside the work area of the screen it is on.
QRect InWorkArea(QRect place, const QWidget* window) {
    const QRect area = WorkAreaAt(place.center(), window);
    if (!area.isValid())
        return place;
    if (place.right() > area.right())
        place.moveRight(area.right());
    if (place.bottom() > area.bottom())
        place.moveBottom(area.bottom());
    if (place.left() < area.left())
        place.moveLeft(area.left());
    if (place.top() < area.top())
        place.moveTop(area.top());
    return place;
}

// The window window opens over, when it is shown.
const QWidget* OwnerOf(const QWidget* window) {
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

// The size of window's frame. A window never shown has no frame yet: it gets
// the margins of a shown window (one of the open ones, else its owner), which
// the window manager gives the same.
QSize FrameSizeOf(const QWidget* window, const QWidget* owner, const QList<QWidget*>& open) {
    const QRect frame = window->frameGeometry();
    if (frame != window->geometry())
        return frame.size();
    QList<const QWidget*> shown(open.cbegin(), open.cend());
    if (owner)
        shown << owner;
    for (const QWidget* other : shown) {
        const QRect outer = other->frameGeometry();
        const QRect inner = other->geometry();
        if (outer != inner)
            return frame.size() + (outer.size() - inner.size());
    }
    return frame.size();
}

// Whether widget is a control the operator acts on as one piece: a button
// (push, check, radio, tool), a field, a combo or spin box, a slider, a list,
// table or text area, a size grip. A tab bar is not one: each of its tabs is.
bool IsWholeControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QSizeGrip*>(widget);
}

// The controls inside widget that are on the screen: each one once, the parts
// of a control (a combo box's field, a list's scroll bars) within it.
void AddShownControls(const QWidget* widget, std::vector<QRect>& controls) {
    for (const QObject* child : widget->children()) {
        const auto* inner = qobject_cast<const QWidget*>(child);
        if (!inner || inner->isWindow() || !inner->isVisible())
            continue;
        const QPoint origin = inner->mapToGlobal(QPoint(0, 0));
        if (IsWholeControl(inner)) {
            controls.emplace_back(origin, inner->size());
            continue;
        }
        if (const auto* tabs = qobject_cast<const QTabBar*>(inner)) {
            for (int index = 0; index < tabs->count(); ++index) {
                const QRect tab = tabs->tabRect(index).intersected(tabs->rect());
                if (tabs->isTabVisible(index) && !tab.isEmpty())
                    controls.push_back(tab.translated(origin));
            }
        }
        AddShownControls(inner, controls);
    }
}

// Centred on the owner's window when nothing else is open; else where it
// covers the least of the open windows, their controls in sight, nearest that
// centre.
QRect FirstPlace(const QWidget* window, const QSize& frameSize, const QList<QWidget*>& open) {
    const QWidget* owner = OwnerOf(window);
    QRect area = owner ? owner->frameGeometry() : QRect();
    if (!area.isValid()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    QRect place(QPoint(), frameSize);
    place.moveCenter(area.center());
    const QRect workArea = WorkAreaAt(place.center(), window);
    if (!workArea.isValid())
        return place;
    std::vector<QRect> frames;
    std::vector<QRect> controls;
    for (const QWidget* other : open) {
        frames.push_back(other->frameGeometry());
        AddShownControls(other, controls);
    }
    return LeastCoveringPlace(workArea, frames, frameSize, area.center(), controls);
}

}  // namespace

void PlaceModeless(QWidget* window) {
    if (!window)
        return;
    const QString key = ModelessKeyOf(window);
    if (!window->property(kModelessKeyProperty).isValid()) {
        window->setProperty(kModelessKeyProperty, key);
        new ModelessMoveWatcher(window);
    }
    // Shown already (its command chosen again): it stays where it is.
    if (window->isVisible())
        return;
    const auto moved = MovedModelessPlaces().constFind(key);
    const QList<QWidget*> open = OpenModelessWindows(window);
    const QSize frameSize = FrameSizeOf(window, OwnerOf(window), open);
    QRect place;
    if (moved != MovedModelessPlaces().cend())
        place = InWorkArea(QRect(*moved, frameSize), window);
    else
        place = FirstPlace(window, frameSize, open);
    g_placingModeless = window;
    window->move(place.topLeft());
    g_placingModeless = nullptr;
    if (moved == MovedModelessPlaces().cend())
        window->setProperty(kModelessPlacedProperty, place.topLeft());
}

void ShowModeless(QWidget* window) {
    if (!window)
        return;
    PlaceModeless(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void ForgetModelessPlaces() {
    MovedModelessPlaces().clear();
}

}  // namespace shell
