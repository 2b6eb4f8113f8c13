/*
 * Paints the small alert symbols with QPainter and keeps the finished images for the life of the
 * process. TabIndicatorImage looks an id up in the cache; on a miss it finds the id's row in
 * kPictures, has Draw paint that glyph at the row's edge length, and stores the result. The pixmap
 * call and the preload both go through it, so they share one cache. The cache has no lock, so
 * calls must not run on several threads at once.
 */
#include "shell/ui/tab_indicator_pictures.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace shell {
namespace {

enum class Glyph { Quiet, Ringing, Emergency, Both };

struct PictureInfo {
    int id;
    Glyph glyph;
    int edge;  // pixels
};

// Edges by menu-items size: 0 (and any other) small, 1 medium, 2 large.
constexpr int kSmall = 14;
constexpr int kMedium = 18;
constexpr int kLarge = 24;

// The ids must agree with the table in TabIndicatorBitmap: alert state 2 with size 1 gives 187
// there, which is the 18-pixel Emergency row here.
constexpr PictureInfo kPictures[] = {
    {162, Glyph::Quiet, kSmall},     {165, Glyph::Quiet, kMedium},     {166, Glyph::Quiet, kLarge},
    {161, Glyph::Ringing, kSmall},   {163, Glyph::Ringing, kMedium},   {164, Glyph::Ringing, kLarge},
    {191, Glyph::Emergency, kSmall}, {187, Glyph::Emergency, kMedium}, {188, Glyph::Emergency, kLarge},
    {189, Glyph::Both, kSmall},      {190, Glyph::Both, kMedium},      {186, Glyph::Both, kLarge},
};

// The shared palette of the console's pictures.
const QColor kOutline(0x30, 0x30, 0x30);
const QColor kIdle(0xC8, 0xC8, 0xC8);
const QColor kAmber(0xF0, 0xA0, 0x00);
const QColor kAmberDark(0x6A, 0x46, 0x00);
const QColor kRed(0xD0, 0x20, 0x20);
const QColor kRedDark(0x70, 0x08, 0x08);

// All drawing is on a 48-unit grid, scaled to the picture's edge.
void DrawQuiet(QPainter& p) {
    p.setPen(QPen(kIdle.darker(130), 3));
    p.setBrush(kIdle);
    p.drawEllipse(QPointF(24, 24), 9, 9);
}

// The coordinates are fractions of box, so the same bell serves as a full picture and as a small
// badge. It leaves the painter without a pen and with the dark brush, so whatever is drawn next
// must set its own.
void DrawBell(QPainter& p, const QRectF& box) {
    // A bell: a rounded dome over a flared rim, with its clapper below.
    const qreal x = box.x();
    const qreal y = box.y();
    const qreal w = box.width();
    const qreal h = box.height();
    QPainterPath bell;
    bell.moveTo(x + 0.10 * w, y + 0.78 * h);
    bell.cubicTo(x + 0.22 * w, y + 0.64 * h, x + 0.20 * w, y + 0.50 * h, x + 0.22 * w, y + 0.38 * h);
    bell.cubicTo(x + 0.26 * w, y + 0.12 * h, x + 0.74 * w, y + 0.12 * h, x + 0.78 * w, y + 0.38 * h);
    bell.cubicTo(x + 0.80 * w, y + 0.50 * h, x + 0.78 * w, y + 0.64 * h, x + 0.90 * w, y + 0.78 * h);
    bell.closeSubpath();
    p.setPen(QPen(kAmberDark, w / 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kAmber);
    p.drawPath(bell);
    p.setBrush(kAmberDark);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(x + 0.5 * w, y + 0.88 * h), w * 0.09, h * 0.09);
    p.drawEllipse(QPointF(x + 0.5 * w, y + 0.11 * h), w * 0.06, h * 0.06);
}

void DrawWarning(QPainter& p, const QRectF& box) {
    // A red triangle with a white exclamation mark.
    const qreal x = box.x();
    const qreal y = box.y();
    const qreal w = box.width();
    const qreal h = box.height();
    QPainterPath triangle;
    triangle.moveTo(x + 0.5 * w, y + 0.06 * h);
    triangle.lineTo(x + 0.96 * w, y + 0.90 * h);
    triangle.lineTo(x + 0.04 * w, y + 0.90 * h);
    triangle.closeSubpath();
    p.setPen(QPen(kRedDark, w / 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kRed);
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(x + 0.445 * w, y + 0.32 * h, 0.11 * w, 0.34 * h), 0.04 * w, 0.04 * w);
    p.drawEllipse(QPointF(x + 0.5 * w, y + 0.77 * h), 0.065 * w, 0.065 * h);
}

void DrawGlyph(QPainter& p, Glyph glyph) {
    switch (glyph) {
        case Glyph::Quiet:
            DrawQuiet(p);
            break;
        case Glyph::Ringing:
            DrawBell(p, QRectF(4, 4, 40, 40));
            break;
        case Glyph::Emergency:
            DrawWarning(p, QRectF(2, 2, 44, 44));
            break;
        case Glyph::Both:
            // The emergency triangle with the ringing bell as a badge in its corner.
            DrawWarning(p, QRectF(0, 0, 40, 40));
            // The disc spans 22 to 48 on both axes and the bell's box 24 to 46, both centred on
            // 35, so white parts the bell from the red triangle. The disc must come after the
            // triangle and before the bell.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(35, 35), 13, 13);
            DrawBell(p, QRectF(24, 24, 22, 22));
            break;
    }
}

QImage Draw(const PictureInfo& row) {
    QImage image(row.edge, row.edge, QImage::Format_ARGB32_Premultiplied);
    // A new QImage of a given size holds uninitialised pixels, so it must be cleared before
    // anything is blended onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The 48.0 keeps the division in floating point: 14 / 48.0 is about 0.29, where an integer
    // division would give 0.
    p.scale(row.edge / 48.0, row.edge / 48.0);
    DrawGlyph(p, row.glyph);
    // The painter must let go of the image before it is returned.
    p.end();
    return image;
}

// Images, not pixmaps: the cache may outlive the application object.
QHash<int, QImage>& Cache() {
    static QHash<int, QImage> cache;
    return cache;
}

}  // namespace

QImage TabIndicatorImage(int id) {
    QHash<int, QImage>& cache = Cache();
    if (const auto found = cache.constFind(id); found != cache.constEnd())
        return *found;
    // An id outside the table is not cached, so it walks the rows again on each call and ends in
    // the null image.
    for (const PictureInfo& row : kPictures) {
        if (row.id == id)
            return *cache.insert(id, Draw(row));
    }
    return QImage();
}

QPixmap TabIndicatorPicture(int id) {
    return QPixmap::fromImage(TabIndicatorImage(id));
}

void LoadTabIndicatorPictures() {
    for (int id : kTabIndicatorPictureIds)
        TabIndicatorImage(id);
}

}  // namespace shell
