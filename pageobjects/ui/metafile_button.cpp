#include "pageobjects/ui/metafile_button.h"

#include "shell/window_message.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

MetafileButton::MetafileButton(bool ownState, QWidget* parent)
    : gen_cbutton(ownState, parent), m_timers([this](unsigned id) { OnTimer(id); }) {
    setFocusPolicy(Qt::StrongFocus);
}

MetafileButton::~MetafileButton() {
    if (*m_pHoldOff != 0 && *m_pReadyFlag == 0)
        m_timers.KillTimer(kHoldOffTimer);
    *m_pReadyFlag = 1;
}

void MetafileButton::SetPicture(const pageobjects::Picture& picture) {
    m_hPicture = picture;
    update();
}

void MetafileButton::Notify(unsigned message) {
    if (QWidget* parent = parentWidget())
        shell::PostWindowMessage(parent, message, controlId(), 0);
}

bool MetafileButton::OnPress() {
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

bool MetafileButton::OnRelease() {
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

void MetafileButton::OnTimer(unsigned id) {
    if (id != kHoldOffTimer)
        return;
    m_timers.KillTimer(kHoldOffTimer);
    *m_pReadyFlag = 1;
}

void MetafileButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like the first, unless the
    // button is locked. It runs at once, so it stays ahead of its release.
    if (event->button() == Qt::LeftButton && (*m_pHoldOff == 0 || *m_pReadyFlag != 0))
        mousePressEvent(event);
    else
        event->accept();
}

void MetafileButton::focusInEvent(QFocusEvent* event) {
    if (QWidget* parent = parentWidget())
        shell::PostWindowMessage(parent, WM_CHILDSETFOCUS, controlId(), 0);
    gen_cbutton::focusInEvent(event);
}

void MetafileButton::focusOutEvent(QFocusEvent* event) {
    if (QWidget* parent = parentWidget())
        shell::SendWindowMessage(parent, WM_CHILDKILLFOCUS, controlId(), 0);
    gen_cbutton::focusOutEvent(event);
}

void MetafileButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width(), h = height();
    const bool pressed = isDown();
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Button));

    // A 2-pixel 3-D edge: raised, or sunken while pressed.
    const QColor highlight = pal.color(QPalette::Light);
    const QColor light = pal.color(QPalette::Midlight);
    const QColor shadow = pal.color(QPalette::Dark);
    const QColor darkShadow = pal.color(QPalette::Shadow);
    auto edge = [&](int inset, const QColor& topLeft, const QColor& bottomRight) {
        const int l = inset, t = inset, r = w - 1 - inset, b = h - 1 - inset;
        painter.setPen(topLeft);
        painter.drawLine(l, b, l, t);
        painter.drawLine(l, t, r, t);
        painter.setPen(bottomRight);
        painter.drawLine(r, t, r, b);
        painter.drawLine(r, b, l, b);
    };
    if (pressed) {
        edge(0, darkShadow, highlight);
        edge(1, shadow, light);
    } else {
        edge(0, highlight, darkShadow);
        edge(1, light, shadow);
    }

    if (pressed || hasFocus()) {
        QPen dotted(pal.color(QPalette::WindowText), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(3, 3, w - 7, h - 7));
    }

    if (!m_hPicture.isNull() && w > 8 && h > 8) {
        QRectF face(4, 4, w - 8, h - 8);
        if (pressed)
            face.translate(1, 1);
        m_hPicture.draw(painter, face);
    }
}
