#include "paging/ui/member_icons.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

namespace paging {

int MemberIconPixels(int menuItemsSize) {
    switch (menuItemsSize) {
        case 0:
            return 16;
        case 2:
            return 36;
        default:
            return 26;
    }
}

namespace {

// Channel: a mast with two waves on each side.
void DrawChannel(QPainter& p, qreal s) {
    p.drawLine(QPointF(s * 0.5, s * 0.38), QPointF(s * 0.5, s * 0.82));
    p.drawLine(QPointF(s * 0.36, s * 0.82), QPointF(s * 0.64, s * 0.82));
    for (const qreal r : {0.14, 0.26}) {
        const QRectF arc(s * (0.5 - r), s * (0.38 - r), s * 2 * r, s * 2 * r);
        p.drawArc(arc, 135 * 16, 90 * 16);
        p.drawArc(arc, -45 * 16, 90 * 16);
    }
}

// Telephone line: a handset.
void DrawLine(QPainter& p, qreal s) {
    QPainterPath handset;
    handset.moveTo(s * 0.26, s * 0.30);
    handset.cubicTo(s * 0.24, s * 0.58, s * 0.42, s * 0.76, s * 0.70, s * 0.74);
    p.drawPath(handset);
    const QPen pen = p.pen();
    QPen thick = pen;
    thick.setWidthF(pen.widthF() * 2.2);
    thick.setCapStyle(Qt::RoundCap);
    p.setPen(thick);
    p.drawLine(QPointF(s * 0.22, s * 0.24), QPointF(s * 0.34, s * 0.34));
    p.drawLine(QPointF(s * 0.64, s * 0.70), QPointF(s * 0.76, s * 0.80));
    p.setPen(pen);
}

// Call director: a switchboard of four lines joined in the middle.
void DrawCallDirector(QPainter& p, qreal s) {
    const QPointF centre(s * 0.5, s * 0.5);
    for (const QPointF& end : {QPointF(s * 0.26, s * 0.28), QPointF(s * 0.74, s * 0.28),
                               QPointF(s * 0.26, s * 0.72), QPointF(s * 0.74, s * 0.72)}) {
        p.drawLine(centre, end);
        p.drawEllipse(end, s * 0.06, s * 0.06);
    }
    p.drawEllipse(centre, s * 0.08, s * 0.08);
}

}  // namespace

QIcon MemberIcon(int imageIndex, int pixels) {
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int type = imageIndex % 3;
    const bool highlighted = imageIndex >= 3;
    // The type's colour; a highlighted member (not yet joined, or an alternate) in amber.
    static const QColor kTypeColours[3] = {QColor(0x2E, 0x6D, 0xB4), QColor(0x2F, 0x8A, 0x4A),
                                           QColor(0x6E, 0x4B, 0xA8)};
    const QColor fill = highlighted ? QColor(0xE0, 0x9A, 0x12) : kTypeColours[type];
    const qreal s = pixels;
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.2, s * 0.2);
    QPen pen(Qt::white, qMax(1.0, s / 14));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (type == 0)
        DrawChannel(p, s);
    else if (type == 1)
        DrawLine(p, s);
    else
        DrawCallDirector(p, s);
    p.end();
    return QIcon(pixmap);
}

}  // namespace paging
