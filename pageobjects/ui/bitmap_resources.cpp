#include "pageobjects/ui/bitmap_resources.h"

#include <QtCore/QFile>

namespace pageobjects {

QImage LoadBitmapResource(unsigned id) {
    const QString path = QStringLiteral(":/tavro/bitmaps/%1.png").arg(id);
    if (id == 0 || !QFile::exists(path))
        return {};
    const QImage bitmap(path);
    return ApplyTransparencyMask(bitmap, MakeTransparencyMask(bitmap, kBitmapTransparentColour));
}

QImage MakeTransparencyMask(const QImage& image, ColorRef transparent) {
    if (image.isNull())
        return {};
    const QRgb key = qRgb(ColorRefRed(transparent), ColorRefGreen(transparent), ColorRefBlue(transparent));
    return image.convertToFormat(QImage::Format_RGB32).createMaskFromColor(key, Qt::MaskInColor);
}

QImage ApplyTransparencyMask(const QImage& image, const QImage& mask) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    if (out.isNull() || mask.size() != out.size())
        return out;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (mask.pixelIndex(x, y) == 1)
                line[x] = 0;
    }
    return out;
}

}  // namespace pageobjects
