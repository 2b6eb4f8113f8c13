#pragma once
// Pixel helpers for widget tests: where a colour occurs in a grabbed image.

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// The widget as it paints now, one image pixel per widget pixel.
inline QImage Snapshot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline int CountColour(const QImage& image, QColor colour, const QRect& area = {}) {
    const QRect r = area.isNull() ? image.rect() : area & image.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF))
                ++n;
    return n;
}

// The smallest rectangle holding every pixel of colour (null when none).
inline QRect BoundsOfColour(const QImage& image, QColor colour) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
