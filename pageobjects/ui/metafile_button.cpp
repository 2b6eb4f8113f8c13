#include "pageobjects/ui/metafile_button.h"

#include <QtGui/QPainter>

MetafileButton::MetafileButton(bool ownState, QWidget* parent) : HoldOffButton(ownState, parent) {}

void MetafileButton::SetPicture(const pageobjects::Picture& picture) {
    m_hPicture = picture;
    update();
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
