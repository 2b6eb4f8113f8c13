#pragma once
// The input of a view with one momentary button (the general I/O view, the
// call director): the space key presses at once, once however long it is held,
// and releases when let go; while another view holds the shared press state
// (g_pageObjectPressState: 1 the space key, 2 the mouse) the button takes no
// other key or mouse press. The view's own button messages (WM_BUTTONPRESSED,
// WM_BUTTONRELEASED) are passed on unless the space key made the press.

#include <functional>

class QAbstractButton;
class QEvent;

class MomentaryButtonInput {
public:
    using Handler = std::function<void(int controlId)>;

    // beginKeyPress takes the shared press state for a press of the space key (the
    // view's, which ends it when it goes away), before press runs.
    MomentaryButtonInput(int buttonId, Handler press, Handler release, std::function<void()> beginKeyPress);

    // The view's event: true when it was a button message (answered).
    bool ViewEvent(QEvent* event);
    // The button's event: true when it is eaten. Tool tips are left to the caller.
    bool ButtonEvent(QAbstractButton* button, QEvent* event);
    // A held button let go without its key (the focus went elsewhere).
    void LetGo(QAbstractButton* button);
    // The view ended the press itself (it went away): the key's release is not awaited.
    void Forget() { m_spaceDown = false; }

    bool SpaceDown() const { return m_spaceDown; }

private:
    int m_buttonId;
    Handler m_press;
    Handler m_release;
    std::function<void()> m_beginKeyPress;
    bool m_spaceDown = false;
};
