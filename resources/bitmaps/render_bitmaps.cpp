// Renders the bitmap pictures for make_bitmaps.py: reads lines
// "<width> <height> <svg file> <png file>" from standard input and writes each
// SVG, drawn into a centred square as large as the bitmap's smaller side, as an
// opaque PNG whose see-through pixels are magenta (0xFF00FF), the transparent
// colour the buttons make their masks from. Edge pixels that are at least half
// covered are blended over a light button face; the rest become magenta.

#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cstdio>

namespace {

constexpr QRgb kTransparent = 0xFFFF00FF;
constexpr int kFace = 0xF0;  // the light button face that edge pixels blend over

QImage Render(const QString& svgPath, int width, int height) {
    QSvgRenderer svg(svgPath);
    if (!svg.isValid())
        return {};
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    const int side = qMin(width, height);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        svg.render(&painter, QRectF((width - side) / 2, (height - side) / 2, side, side));
    }
    QImage out(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb p = canvas.pixel(x, y);
            const int a = qAlpha(p);
            if (a < 128) {
                out.setPixel(x, y, kTransparent);
                continue;
            }
            auto blend = [a](int c) { return (c * a + kFace * (255 - a) + 127) / 255; };
            QRgb c = qRgb(blend(qRed(p)), blend(qGreen(p)), blend(qBlue(p)));
            if (c == kTransparent)
                c = qRgb(0xFE, 0x00, 0xFE);  // never the transparent colour by accident
            out.setPixel(x, y, c);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream in(stdin);
    int failures = 0;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (f.size() != 4)
            continue;
        const QImage image = Render(f[2], f[0].toInt(), f[1].toInt());
        if (image.isNull() || !image.save(f[3], "PNG")) {
            std::fprintf(stderr, "cannot render %s\n", qPrintable(f[2]));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
