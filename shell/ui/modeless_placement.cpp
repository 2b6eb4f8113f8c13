#include "shell/ui/modeless_placement.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdlib>

namespace shell {
namespace {

// The property that marks a window placed here, holding its key.
constexpr char kModelessKeyProperty[] = "tavroModelessKey";
// The property holding where it was last placed.
constexpr char kModelessPlacedProperty[] = "tavroModelessPlaced";
// A window passes at most this many others on its way down and right.
constexpr int kModelessCascadeLimit = 16;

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

// place, inside the work area of the screen it is on.
QRect InWorkArea(QRect place, const QWidget* window) {
    const QScreen* screen = QGuiApplication::screenAt(place.center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return place;
    const QRect area = screen->availableGeometry();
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

// Whether a window at place would stand over another at frame, or under it,
// so that one hides the other: the same centre (two windows centred on the
// same frame), give or take half a step, or the one inside the other.
bool OpensOver(const QRect& place, const QRect& frame) {
    const QPoint offset = place.center() - frame.center();
    const int near = kModelessCascadeStep / 2;
    return (std::abs(offset.x()) <= near && std::abs(offset.y()) <= near) || frame.contains(place) ||
           place.contains(frame);
}

// Centred on the owner's window, then past the open windows it would stand
// over or under.
QRect FirstPlace(const QWidget* window) {
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect area = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
    if (!area.isValid()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    QRect place(QPoint(), window->frameGeometry().size());
    place.moveCenter(area.center());
    place = InWorkArea(place, window);
    const QList<QWidget*> open = OpenModelessWindows(window);
    for (int step = 0; step < kModelessCascadeLimit; ++step) {
        const QWidget* covered = nullptr;
        for (const QWidget* other : open) {
            if (OpensOver(place, other->frameGeometry()))
                covered = other;
        }
        if (!covered)
            break;
        const QRect next = InWorkArea(place.translated(covered->frameGeometry().topLeft() - place.topLeft() +
                                                       QPoint(kModelessCascadeStep, kModelessCascadeStep)),
                                      window);
        if (next == place)
            break;  // the work area's corner: no room further down
        place = next;
    }
    return place;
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
    QRect place;
    if (moved != MovedModelessPlaces().cend())
        place = InWorkArea(QRect(*moved, window->frameGeometry().size()), window);
    else
        place = FirstPlace(window);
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
