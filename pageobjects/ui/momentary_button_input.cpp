#include "pageobjects/ui/momentary_button_input.h"

#include "pageobjects/pageobjects_globals.h"
#include "shell/window_message.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>

#include <utility>

MomentaryButtonInput::MomentaryButtonInput(int buttonId, Handler press, Handler release,
                                           std::function<void()> beginKeyPress)
    : m_buttonId(buttonId),
      m_press(std::move(press)),
      m_release(std::move(release)),
      m_beginKeyPress(std::move(beginKeyPress)) {}

bool MomentaryButtonInput::ViewEvent(QEvent* event) {
    shell::WindowMessage* message = shell::WindowMessage::from(event);
    if (!message)
        return false;
    switch (message->message()) {
        case WM_BUTTONPRESSED:
            // A press made with the space key was reported already.
            if (!m_spaceDown)
                m_press(static_cast<int>(message->wParam()));
            message->setResult(0);
            return true;
        case WM_BUTTONRELEASED:
            if (!m_spaceDown)
                m_release(static_cast<int>(message->wParam()));
            message->setResult(0);
            return true;
        default:
            return false;
    }
}

bool MomentaryButtonInput::ButtonEvent(QAbstractButton* button, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (g_pageObjectPressState != 0 && !(key->key() == Qt::Key_Space && m_spaceDown))
                return true;
            if (key->key() == Qt::Key_Space) {
                // The space key presses at once (without the button's hold-off), once however long it is
                // held.
                if (!key->isAutoRepeat() && !m_spaceDown) {
                    m_beginKeyPress();
                    m_spaceDown = true;
                    button->setDown(true);
                    m_press(m_buttonId);
                }
                return true;
            }
            return false;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && m_spaceDown) {
                if (!key->isAutoRepeat()) {
                    m_spaceDown = false;
                    button->setDown(false);
                    m_release(m_buttonId);
                }
                return true;
            }
            return g_pageObjectPressState == 2;
        }
        case QEvent::MouseButtonPress:
            return g_pageObjectPressState != 0;
        case QEvent::MouseButtonRelease:
            return g_pageObjectPressState == 1;
        case QEvent::ContextMenu:
            return g_pageObjectPressState != 0;
        default:
            return false;
    }
}

void MomentaryButtonInput::LetGo(QAbstractButton* button) {
    m_spaceDown = false;
    button->setDown(false);
    m_release(m_buttonId);
}
