/*
 * Carries numbered messages between objects as one custom Qt event type. Posting gives a heap
 * event to Qt's queue, while sending keeps the event on the caller's stack and reads the handler's
 * result from it. The main window's pointer is shared between threads and is read and written
 * under one mutex.
 */
#include "shell/window_message.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QThread>

namespace shell {
namespace {

// The QPointer turns null by itself when the window is destroyed.
struct MainTarget {
    QMutex lock;
    QPointer<QObject> target;
};

MainTarget& mainTarget() {
    static MainTarget m;
    return m;
}

}  // namespace

QEvent::Type WindowMessage::eventType() {
    // Each registerEventType call hands out a new number, so it is kept in a static; otherwise
    // from() would not recognise the events.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WindowMessage* WindowMessage::from(QEvent* event) {
    if (!event || event->type() != eventType())
        return nullptr;
    return static_cast<WindowMessage*>(event);
}

WindowMessage::WindowMessage(unsigned message, qintptr wParam, qintptr lParam,
                             std::unique_ptr<WindowMessagePayload> payload)
    : QEvent(eventType()),
      m_message(message),
      m_wParam(wParam),
      m_lParam(lParam),
      m_payload(std::move(payload)) {}

WindowMessage::~WindowMessage() = default;

bool PostWindowMessage(QObject* target, unsigned message, qintptr wParam, qintptr lParam,
                       std::unique_ptr<WindowMessagePayload> payload) {
    if (!target)
        return false;
    // postEvent takes the event and is safe from any thread.
    QCoreApplication::postEvent(target, new WindowMessage(message, wParam, lParam, std::move(payload)));
    // True means queued, not yet handled.
    return true;
}

qintptr SendWindowMessage(QObject* target, unsigned message, qintptr wParam, qintptr lParam,
                          std::unique_ptr<WindowMessagePayload> payload) {
    if (!target)
        return 0;
    WindowMessage event(message, wParam, lParam, std::move(payload));
    // A blocking queued call to the caller's own thread would deadlock, so that case is delivered
    // directly.
    if (target->thread() == QThread::currentThread()) {
        QCoreApplication::sendEvent(target, &event);
        return event.result();
    }
    // The lambda may refer to the stack event because this call returns only after the lambda has
    // run.
    QMetaObject::invokeMethod(
        target, [target, &event] { QCoreApplication::sendEvent(target, &event); },
        Qt::BlockingQueuedConnection);
    return event.result();
}

void SetMainWindowTarget(QObject* mainWindow) {
    MainTarget& m = mainTarget();
    QMutexLocker locker(&m.lock);
    m.target = mainWindow;
}

QObject* MainWindowTarget() {
    MainTarget& m = mainTarget();
    QMutexLocker locker(&m.lock);
    return m.target.data();
}

bool PostToMainWindow(unsigned message, qintptr wParam, qintptr lParam,
                      std::unique_ptr<WindowMessagePayload> payload) {
    MainTarget& m = mainTarget();
    // Held while posting so the main window cannot unregister and go away meanwhile.
    QMutexLocker locker(&m.lock);
    return PostWindowMessage(m.target.data(), message, wParam, lParam, std::move(payload));
}

}  // namespace shell
