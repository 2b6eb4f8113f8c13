#pragma once
// HoldOffButton: a gen_cbutton that reports its presses and releases to its
// parent (WM_BUTTONPRESSED, WM_BUTTONRELEASED, posted) and its focus changes
// (WM_CHILDSETFOCUS posted, WM_CHILDKILLFOCUS sent), each with its control id
// in wParam. With a hold-off, the release locks the button (or every button on
// the shared transmit lock) for the hold-off; timer 1 of the released button
// ends the lock. A double click is a second press unless the button is locked.
// The picture button and the bitmap button are built on it.

#include "pageobjects/ui/gen_cbutton.h"
#include "platform/timers.h"

class HoldOffButton : public gen_cbutton {
    Q_OBJECT

public:
    static constexpr unsigned kHoldOffTimer = 1;

    explicit HoldOffButton(bool ownState, QWidget* parent = nullptr);
    ~HoldOffButton() override;  // ends a running lock

    bool OnPress() override;
    bool OnRelease() override;
    void OnTimer(unsigned id);

    bool IsHoldOffTimerRunning() const { return m_timers.IsActive(kHoldOffTimer); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Posts message to the parent with the control id (nothing without a parent).
    void Notify(unsigned message);

private:
    platform::TimerTable m_timers;
};
