#include "shell/ui/style_pictures.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <cstddef>

namespace shell {
namespace {

// A number as the pixmap cache's file keys write it: each byte in memory
// order, low hexadecimal digit first.
template <typename T>
QString KeyHex(T value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    QString text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        text += QLatin1Char(kDigits[bytes[i] & 0xf]);
        text += QLatin1Char(kDigits[bytes[i] >> 4]);
    }
    return text;
}

}  // namespace

QString GroupBoxFramePicturePath() {
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
}

QString PixmapFileCacheKey(const QString& path) {
    const QFileInfo info(path);
    constexpr unsigned kPixmapType = 0;  // a pixmap, not a bitmap
    return QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
           KeyHex(static_cast<unsigned>(info.lastModified().toSecsSinceEpoch())) +
           KeyHex(static_cast<quint64>(info.size())) + KeyHex(kPixmapType);
}

void SeedStylePictureCache() {
    const QStyle* style = QApplication::style();
    if (!style || style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    const QString path = GroupBoxFramePicturePath();
    const QString key = PixmapFileCacheKey(path);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return;
    // Told its format and not to guess it, the reader asks no plugin.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(image));
}

}  // namespace shell
