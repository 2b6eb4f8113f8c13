#include "pageobjects/ui/hold_off_button.h"

#include "shell/window_message.h"

#include <QtGui/QMouseEvent>

HoldOffButton::HoldOffButton(bool ownState, QWidget* parent)
    : gen_cbutton(ownState, parent), m_timers([this](unsigned id) { OnTimer(id); }) {
    setFocusPolicy(Qt::StrongFocus);
}

HoldOffButton::~HoldOffButton() {
    if (*m_pHoldOff != 0 && *m_pReadyFlag == 0)
        m_timers.KillTimer(kHoldOffTimer);
    *m_pReadyFlag = 1;
}

void HoldOffButton::Notify(unsigned message) {
    if (QWidget* parent = parentWidget())
        shell::PostWindowMessage(parent, message, controlId(), 0);
}

bool HoldOffButton::OnPress() {
    if (*m_pHoldOff != 0) {
        if (*m_pReadyFlag == 0)
            return false;  // locked: the press is swallowed
        Notify(WM_BUTTONPRESSED);
        m_bPressed = 1;
        return true;
    }
    Notify(WM_BUTTONPRESSED);
    return true;
}

bool HoldOffButton::OnRelease() {
    if (*m_pHoldOff != 0) {
        if (!m_bPressed)
            return false;
        m_bPressed = 0;
        // The release of an accepted press is always reported, also when the
        // release of another button on the same lock has locked it meanwhile:
        // otherwise the owner would never hear that this press ended (a
        // transmit would stay keyed). Only a ready lock is started here.
        if (*m_pReadyFlag != 0) {
            *m_pReadyFlag = 0;
            m_timers.SetTimer(kHoldOffTimer, static_cast<unsigned>(qMax(*m_pHoldOff, 0)));
        }
        Notify(WM_BUTTONRELEASED);
        return true;
    }
    Notify(WM_BUTTONRELEASED);
    return true;
}

void HoldOffButton::OnTimer(unsigned id) {
    if (id != kHoldOffTimer)
        return;
    m_timers.KillTimer(kHoldOffTimer);
    *m_pReadyFlag = 1;
}

void HoldOffButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like the first, unless the
    // button is locked. It runs at once, so it stays ahead of its release.
    if (event->button() == Qt::LeftButton && (*m_pHoldOff == 0 || *m_pReadyFlag != 0))
        mousePressEvent(event);
    else
        event->accept();
}

void HoldOffButton::focusInEvent(QFocusEvent* event) {
    if (QWidget* parent = parentWidget())
        shell::PostWindowMessage(parent, WM_CHILDSETFOCUS, controlId(), 0);
    gen_cbutton::focusInEvent(event);
}

void HoldOffButton::focusOutEvent(QFocusEvent* event) {
    if (QWidget* parent = parentWidget())
        shell::SendWindowMessage(parent, WM_CHILDKILLFOCUS, controlId(), 0);
    gen_cbutton::focusOutEvent(event);
}
