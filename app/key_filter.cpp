#include "app/key_filter.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace app {

namespace {

// The top-level window a key event is for: the platform's window gets it
// first, its widgets after.
platform::KeyStrokes::Window KeyWindowOf(QObject* watched) {
    QWidget* window = nullptr;
    if (watched->isWidgetType()) {
        window = static_cast<QWidget*>(watched)->window();
    } else if (auto* handle = qobject_cast<QWindow*>(watched)) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == handle) {
                window = widget;
                break;
            }
        }
    }
    return reinterpret_cast<platform::KeyStrokes::Window>(window);
}

// A copy of the key event, with the repeat mark given.
std::unique_ptr<QKeyEvent> KeyEventLike(const QKeyEvent& key, QEvent::Type type, bool marked) {
    auto copy = std::make_unique<QKeyEvent>(type, key.key(), key.modifiers(), key.nativeScanCode(),
                                            key.nativeVirtualKey(), key.nativeModifiers(), key.text(), marked,
                                            static_cast<quint16>(key.count()), key.device());
    copy->setTimestamp(key.timestamp());
    return copy;
}

}  // namespace

KeyFilter::KeyFilter() {
    m_releaseWait.setSingleShot(true);
    m_releaseWait.setInterval(platform::KeyStrokes::kReleaseWaitMs);
    // The wait over, the release goes out once the events that arrived meanwhile
    // have been handled: a press of the key read in the same turn of the event
    // loop as the timer still takes it back.
    connect(&m_releaseWait, &QTimer::timeout, this, [this] {
        const quint64 number = m_heldNumber;
        QMetaObject::invokeMethod(
            this,
            [this, number] {
                if (number == m_heldNumber)
                    DeliverHeldRelease();
            },
            Qt::QueuedConnection);
    });
    QCoreApplication::instance()->installEventFilter(this);
    m_serverReports = StartServerKeyReports(*this);
}

KeyFilter::~KeyFilter() {
    m_serverReports.reset();  // while the filter is whole
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void KeyFilter::SetServerReportsPresses(bool reports) {
    DeliverHeldRelease();  // a release held by the other rule was real
    m_strokes.SetServer(reports ? platform::KeyStrokes::Server::PressesReported
                                : platform::KeyStrokes::Server::Pairs);
}

bool KeyFilter::ServerReportsPresses() const {
    return m_strokes.CurrentServer() == platform::KeyStrokes::Server::PressesReported;
}

void KeyFilter::ServerPressed(quint32 scanCode, quint64 time) {
    m_strokes.PressReported(KeyAt(scanCode), time);
}

quint64 KeyFilter::KeyAt(quint32 scanCode) {
    return (quint64{1} << 32) | scanCode;
}

platform::KeyStrokes::Stroke KeyFilter::StrokeOf(const QKeyEvent& key) {
    platform::KeyStrokes::Stroke stroke;
    // By the key's place on the keyboard where the platform says (the key code
    // changes with the modifiers between press and release), else by its code.
    const bool fromKeyboard = key.nativeScanCode() != 0;
    stroke.key = fromKeyboard ? KeyAt(key.nativeScanCode()) : static_cast<quint32>(key.key());
    // A key the program made has no time of the keyboard: its times may be alike
    // for different presses.
    stroke.time = fromKeyboard ? key.timestamp() : 0;
    stroke.marked = key.isAutoRepeat();
    return stroke;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            // Sent to the window's own widgets too: the window itself counts.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                m_strokes.WindowLeft(KeyWindowOf(watched));
                if (!m_strokes.HeldKey() && m_heldRelease) {
                    // The release held for it goes nowhere: the window's held buttons
                    // were let go as it left.
                    m_heldRelease.reset();
                    ++m_heldNumber;
                }
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            DeliverHeldRelease();  // it came first
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (std::find(m_own.begin(), m_own.end(), event) != m_own.end())
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            const bool press = event->type() != QEvent::KeyRelease;
            if (m_strokes.HeldReleaseGoesFirst(StrokeOf(*key), press))
                DeliverHeldRelease();  // another key, or a second tap: the held release came first
            return press ? Pressed(watched, *key) : Released(watched, *key);
        }
        default:
            return false;
    }
}

bool KeyFilter::Pressed(QObject* watched, QKeyEvent& key) {
    const bool held = m_strokes.HeldKey().has_value();
    const platform::KeyStrokes::Press answer = m_strokes.Pressed(StrokeOf(key), KeyWindowOf(watched));
    if (held && !m_strokes.HeldKey()) {
        // The press of the held release: the key never came up.
        m_heldRelease.reset();
        m_releaseWait.stop();
        ++m_heldNumber;
    }
    switch (answer) {
        case platform::KeyStrokes::Press::New:
            return false;
        case platform::KeyStrokes::Press::Dropped:
            // No shortcut runs for it either.
            if (key.type() == QEvent::ShortcutOverride)
                key.accept();
            return true;
        case platform::KeyStrokes::Press::Repeat:
            break;
    }
    // The shortcut's check goes on as it is (a shortcut repeats with its key).
    if (key.isAutoRepeat() || key.type() == QEvent::ShortcutOverride)
        return false;
    const std::unique_ptr<QKeyEvent> marked = KeyEventLike(key, QEvent::KeyPress, true);
    SendOwn(watched, *marked);
    key.setAccepted(marked->isAccepted());
    return true;
}

bool KeyFilter::Released(QObject* watched, const QKeyEvent& key) {
    switch (m_strokes.Released(StrokeOf(key))) {
        case platform::KeyStrokes::Release::Deliver:
            return false;
        case platform::KeyStrokes::Release::Drop:
            return true;
        case platform::KeyStrokes::Release::Hold:
            break;
    }
    m_heldRelease = KeyEventLike(key, QEvent::KeyRelease, false);
    m_heldReceiver = watched;
    ++m_heldNumber;
    m_releaseWait.start();
    return true;
}

void KeyFilter::DeliverHeldRelease() {
    if (!m_strokes.ReleaseHeld())
        return;
    m_releaseWait.stop();
    ++m_heldNumber;
    const std::unique_ptr<QKeyEvent> release = std::move(m_heldRelease);
    const QPointer<QObject> receiver = m_heldReceiver;
    m_heldReceiver = nullptr;
    if (release && receiver)
        SendOwn(receiver, *release);
}

void KeyFilter::SendOwn(QObject* receiver, QKeyEvent& event) {
    m_own.push_back(&event);
    QCoreApplication::sendEvent(receiver, &event);
    m_own.erase(std::find(m_own.begin(), m_own.end(), &event));
}

}  // namespace app
