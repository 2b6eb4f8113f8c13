#pragma once
// gen_cbutton: the push-button base of the console's own buttons. The left
// mouse button and the space key become two decisions, OnPress and OnRelease;
// the button pushes and clicks only when they allow it. It carries the state of
// an optional hold-off (after a release, presses are refused for a while),
// either its own or the shared transmit lock.

#include <QtWidgets/QAbstractButton>

class gen_cbutton : public QAbstractButton {
    Q_OBJECT

public:
    // ownState: the button keeps its own ready flag and hold-off; otherwise it
    // is attached to the shared transmit lock (g_transmitButtonReady, g_transmitButtonHoldOff).
    explicit gen_cbutton(bool ownState, QWidget* parent = nullptr);

    // The id the button reports to its parent with every notification.
    int controlId() const { return m_controlId; }
    void setControlId(int id) { m_controlId = id; }

    // A press was accepted and its release not yet seen (kept while a hold-off is in force).
    int m_bPressed = 0;
    // The ready flag and hold-off in force; an owner may point both at another pair.
    int* m_pReadyFlag;
    int* m_pHoldOff;
    int m_nOwnReady = 1;
    int m_nOwnHoldOff = 0;
    // The space key only pushes the button and clicks at its release, without
    // OnPress and OnRelease (so without the hold-off): for an owner that runs
    // its own press handling for the key.
    bool m_bPlainKeyPush = false;

    // Whether the default button handling (push, release, click) is to run.
    virtual bool OnRelease() { return true; }
    virtual bool OnPress() { return true; }
    // Its owner ended the press without the button (the owner went away while it was
    // held): the button is up again, and neither the key's nor the mouse's release of
    // that press reports anything.
    virtual void ForgetPress();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Ends a press made with the space key: its key release clicks, the loss of
    // the focus only releases.
    void EndKeyPress(bool click);

private:
    int m_controlId = 0;
    bool m_keyPress = false;  // the space key pushed the button
};
