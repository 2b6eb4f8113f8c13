#include "app/stale_key_filter.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace app {

namespace {

// The top-level window a key event is for: the platform's window gets it
// first, its widgets after.
QWidget* StaleKeyWindowOf(QObject* watched) {
    if (watched->isWidgetType())
        return static_cast<QWidget*>(watched)->window();
    if (auto* window = qobject_cast<QWindow*>(watched)) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == window)
                return widget;
        }
    }
    return nullptr;
}

}  // namespace

StaleKeyFilter::StaleKeyFilter() {
    QCoreApplication::instance()->installEventFilter(this);
}

StaleKeyFilter::~StaleKeyFilter() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

quint64 StaleKeyFilter::KeyboardTime(const QKeyEvent& key) {
    return key.nativeScanCode() != 0 ? key.timestamp() : 0;
}

quint64 StaleKeyFilter::KeyId(const QKeyEvent& key) {
    if (key.nativeScanCode() != 0)
        return (quint64{1} << 32) | key.nativeScanCode();
    return static_cast<quint32>(key.key());
}

void StaleKeyFilter::WindowLeft(const QWidget* window) {
    for (Key& key : m_keys) {
        if (key.window == window || !key.window)
            key.stale = true;
    }
}

bool StaleKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            // Sent to the window's own widgets too: the window itself counts.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
                WindowLeft(static_cast<QWidget*>(watched));
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            if (!Pressed(watched, *static_cast<QKeyEvent*>(event)))
                return false;
            // No shortcut runs for it either.
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            return true;
        }
        case QEvent::KeyRelease:
            return Released(*static_cast<QKeyEvent*>(event));
        default:
            return false;
    }
}

// A key event reaches the platform's window first, then the widget with the
// focus and its parents, and a press is preceded by the check for its shortcut:
// the answer is the same wherever it is asked (a press seen again is known by
// its time, where the keyboard gives one).
bool StaleKeyFilter::Pressed(QObject* watched, const QKeyEvent& key) {
    const quint64 id = KeyId(key);
    const quint64 at = KeyboardTime(key);
    const auto found = m_keys.find(id);
    if (found != m_keys.end()) {
        Key& seen = *found;
        if (seen.down && at != 0 && at == seen.pressedAt)
            return seen.stale;  // seen before
        if (key.isAutoRepeat() || (!seen.down && at != 0 && at == seen.releasedAt)) {
            seen.down = true;
            seen.pressedAt = at;
            return seen.stale;
        }
    } else if (key.isAutoRepeat()) {
        // Held since before any window of the program had the keyboard.
        m_keys.insert(id, Key{nullptr, true, true, at, 0});
        return true;
    }
    // A new press: it goes where it was typed.
    m_keys.insert(id, Key{StaleKeyWindowOf(watched), false, true, at, 0});
    return false;
}

bool StaleKeyFilter::Released(const QKeyEvent& key) {
    const quint64 id = KeyId(key);
    const quint64 at = KeyboardTime(key);
    auto found = m_keys.find(id);
    if (found == m_keys.end())
        found = m_keys.insert(id, Key{nullptr, true});  // never seen pressed
    found->down = false;
    found->releasedAt = at;
    return found->stale;
}

}  // namespace app
