#include "shell/ui/style_pictures.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QSysInfo>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <png.h>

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

// Whether the PNG data is an 8-bit RGBA picture whose chunks before its pixels
// say nothing of colour (libpng's simplified reader would convert a picture
// with a gamma or a colour space of its own to sRGB, where Qt's reader leaves
// the pixels as they are) and whose chunks all end within the data, the last
// the end chunk (Qt's reader refuses a file cut after its pixels, libpng's
// simplified reader does not).
bool IsPlainRgbaPng(const QByteArray& data) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (!data.startsWith(QByteArray::fromRawData(kSignature, 8)))
        return false;
    auto word = [&data](qsizetype at) {
        const auto* b = reinterpret_cast<const unsigned char*>(data.constData() + at);
        return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
    };
    qsizetype at = 8;
    bool header = false;
    bool pixels = false;
    while (at + 12 <= data.size()) {
        const quint32 length = word(at);
        const QByteArray type = data.mid(at + 4, 4);
        if (at + 12 + qsizetype(length) > data.size())
            return false;
        if (type == "IHDR") {
            // Bit depth 8, colour type 6 (RGB with alpha).
            if (length < 13 || data[at + 16] != 8 || data[at + 17] != 6)
                return false;
            header = true;
        } else if (type == "IDAT") {
            if (!header)
                return false;
            pixels = true;
        } else if (type == "IEND") {
            return pixels;
        } else if (!pixels &&
                   (type == "gAMA" || type == "cHRM" || type == "iCCP" || type == "sRGB" || type == "sBIT")) {
            return false;
        }
        at += 12 + qsizetype(length);
    }
    return false;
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

QImage ReadPlainPngPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray data = file.readAll();
    if (!IsPlainRgbaPng(data))
        return QImage();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.constData(), static_cast<std::size_t>(data.size())))
        return QImage();
    // Qt's reader refuses a picture larger than its allocation limit (in MB,
    // 0 for none); so does this one, before taking the memory.
    const quint64 limit = quint64(QImageReader::allocationLimit()) << 20;
    if (png.format != PNG_FORMAT_RGBA || png.width == 0 || png.height == 0 ||
        (limit != 0 && quint64(png.width) * png.height * 4 > limit)) {
        png_image_free(&png);
        return QImage();
    }
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
    if (image.isNull()) {
        png_image_free(&png);
        return QImage();
    }
    // libpng's simplified reader catches its own errors (a cut or damaged
    // file): it frees the read and returns 0, and the picture is left to Qt.
    // An ARGB32 pixel is one 32-bit word: its bytes in memory are B, G, R, A
    // on a little-endian machine and A, R, G, B on a big-endian one.
    png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    if (!png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()),
                               nullptr))
        return QImage();
    return image;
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
    const QImage image = ReadPlainPngPicture(path);
    if (!image.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(image));
}

}  // namespace shell
