/*
 * Turns the left mouse button and Space into pushes, releases and clicks of a Qt button, asking
 * the virtual OnPress and OnRelease whether each may go ahead. Mouse input that passes runs Qt's
 * own handling; Space is handled here, with m_keyPress carrying the press from key-down to
 * EndKeyPress, which key-up and loss of focus share.
 */
#include "pageobjects/ui/gen_cbutton.h"

#include "pageobjects/pageobjects_globals.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

gen_cbutton::gen_cbutton(bool ownState, QWidget* parent)
    : QAbstractButton(parent),
      m_pReadyFlag(ownState ? &m_nOwnReady : &g_transmitButtonReady),
      m_pHoldOff(ownState ? &m_nOwnHoldOff : &g_transmitButtonHoldOff) {}

void gen_cbutton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    if (OnPress())
        QAbstractButton::mousePressEvent(event);
    else
        event->accept();  // refused: no push, no click
}

void gen_cbutton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    if (OnRelease()) {
        QAbstractButton::mouseReleaseEvent(event);
    } else {
        // A refused release still raises the button, but without a click.
        setDown(false);
        event->accept();
    }
}

void gen_cbutton::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || m_keyPress || isDown())
        return;
    if (m_bPlainKeyPush || OnPress()) {
        m_keyPress = true;
        setDown(true);
        emit pressed();
    }
}

void gen_cbutton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QAbstractButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        EndKeyPress(true);
}

void gen_cbutton::EndKeyPress(bool click) {
    if (!m_keyPress)
        return;
    // Cleared before the signals, so a handler that takes the focus away cannot end the press a
    // second time.
    m_keyPress = false;
    // OnRelease runs even when no click is to follow; its answer decides only the click.
    const bool accepted = m_bPlainKeyPush || OnRelease();
    setDown(false);
    emit released();
    if (click && accepted)
        emit clicked(isChecked());
}

void gen_cbutton::ForgetPress() {
    m_keyPress = false;
    m_bPressed = 0;
    setDown(false);
}

void gen_cbutton::focusOutEvent(QFocusEvent* event) {
    // A button held down with the space key is released when it loses the
    // focus, without a click: the operator never let the key go over it.
    EndKeyPress(false);
    QAbstractButton::focusOutEvent(event);
}
