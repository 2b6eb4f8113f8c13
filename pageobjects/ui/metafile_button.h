#pragma once
// MetafileButton: the 3-D push button that shows a picture of the picture store.
// It reports its presses and releases to its parent (WM_BUTTONPRESSED,
// WM_BUTTONRELEASED, posted) and its focus changes (WM_CHILDSETFOCUS posted,
// WM_CHILDKILLFOCUS sent), each with its control id in wParam. With a hold-off,
// the release locks the button (or every button on the shared transmit lock)
// for the hold-off; timer 1 of the released button ends the lock.

#include "pageobjects/ui/gen_cbutton.h"
#include "pageobjects/ui/picture.h"
#include "platform/timers.h"

class MetafileButton : public gen_cbutton {
    Q_OBJECT

public:
    static constexpr unsigned kHoldOffTimer = 1;

    explicit MetafileButton(bool ownState, QWidget* parent = nullptr);
    ~MetafileButton() override;  // ends a running lock

    // Shows picture on the face (the empty picture leaves the face blank).
    void SetPicture(const pageobjects::Picture& picture);
    const pageobjects::Picture& GetPicture() const { return m_hPicture; }

    bool OnPress() override;
    bool OnRelease() override;
    void OnTimer(unsigned id);

    bool IsHoldOffTimerRunning() const { return m_timers.IsActive(kHoldOffTimer); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Notify(unsigned message);

    pageobjects::Picture m_hPicture;
    platform::TimerTable m_timers;
};
