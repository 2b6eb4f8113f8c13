/*
 * Paints one of three small pictures with QPainter and returns it as an icon. CallerIdMarkerIcon
 * prepares pixmap and painter, then calls the drawing function for the picture asked for; each
 * function sets the pen and brush it needs itself.
 */
#include "logs/ui/caller_id_pictures.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include <cmath>
#include <numbers>

namespace {

constexpr int kSize = 16;

void DrawAsterisk(QPainter& painter) {
    painter.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(8, 8);
    // The strokes stand at 90, 150 and 210 degrees and run 4.5 to both sides of (8, 8), so three
    // lines give six arms 60 degrees apart.
    for (int i = 0; i < 3; ++i) {
        const double angle = std::numbers::pi / 2 + i * std::numbers::pi / 3;
        const QPointF arm(4.5 * std::cos(angle), 4.5 * std::sin(angle));
        painter.drawLine(centre - arm, centre + arm);
    }
}

void DrawTriangle(QPainter& painter) {
    QPainterPath path;
    path.moveTo(5, 3.5);
    path.lineTo(12, 8);
    path.lineTo(5, 12.5);
    path.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(path);
}

void DrawPencil(QPainter& painter) {
    painter.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The shaft from the upper right down to the tip at the lower left.
    QPainterPath shaft;
    shaft.moveTo(11, 2.5);
    shaft.lineTo(13.5, 5);
    shaft.lineTo(6, 12.5);
    shaft.lineTo(3, 13);
    shaft.lineTo(3.5, 10);
    shaft.closeSubpath();
    painter.drawPath(shaft);
    // Parallel to the top edge of the shaft, 1.5 further left and down: (11, 2.5) becomes (9.5,
    // 4).
    painter.drawLine(QPointF(9.5, 4), QPointF(12, 6.5));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(3.6, 12.4), 0.8, 0.8);
}

}  // namespace

QIcon CallerIdMarkerIcon(CallerIdMarkerPicture picture) {
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
        case CallerIdMarkerPicture::NewEntry:
            DrawAsterisk(painter);
            break;
        case CallerIdMarkerPicture::Current:
            DrawTriangle(painter);
            break;
        case CallerIdMarkerPicture::Editing:
            DrawPencil(painter);
            break;
    }
    // The painter must let go of the pixmap before the icon is made from it.
    painter.end();
    return QIcon(pixmap);
}
