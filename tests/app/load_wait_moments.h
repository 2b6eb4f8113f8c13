#pragma once
// Moments of a configuration load and of a login, caught as they happen in the
// program's own event loops: the first tab a speed-dial load's walk delivers
// (its loading dialog is up), and each time a window of a class is shown (the
// next login dialog, a message box the load shows).

#include "shell/window_message.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtWidgets/QApplication>

#include <functional>
#include <utility>

namespace testsupport {

// Runs action once, when the first tab a speed-dial load's walk read arrives.
class AtFirstTabLoaded : public QObject {
public:
    explicit AtFirstTabLoaded(std::function<void()> action) : m_action(std::move(action)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const shell::WindowMessage* message = shell::WindowMessage::from(event);
        if (m_action && message && message->message() == WM_SPEEDDIAL_TAB_LOADED)
            std::exchange(m_action, nullptr)();
        return QObject::eventFilter(watched, event);
    }
    bool Ran() const { return !m_action; }

private:
    std::function<void()> m_action;
};

// Runs action(window) each time a window of class W is shown, as it is shown:
// before anything answers it.
template <class W>
class EachShown : public QObject {
public:
    explicit EachShown(std::function<void(W*)> action) : m_action(std::move(action)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<W*>(watched); window && window->isWindow())
                m_action(window);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(W*)> m_action;
};

}  // namespace testsupport
