// The style's group box frame picture is cached ahead, under the key the
// pixmap cache gives a file, with the pixels the style would read itself.
#include "shell/ui/style_pictures.h"
#include "shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <QtCore/QFile>
#include <QtGui/QColorSpace>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

// The CRC-32 a PNG chunk ends with, over its type and data.
quint32 ChunkCrc(const QByteArray& typeAndData) {
    quint32 crc = 0xffffffffu;
    for (const char c : typeAndData) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutWord(QByteArray& data, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

bool WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

class StylePicturesTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        QPixmapCache::clear();
    }
    void TearDown() override {
        QPixmapCache::clear();
        ShellUiTest::TearDown();
    }
};

// A file read by QPixmap is found again under the key the seeding writes: for
// a file on disk and for the style's own resource.
TEST_F(StylePicturesTest, KeyIsTheOneThePixmapCacheGivesAFile) {
    const testsupport::TempDir dir;
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 128));
    ASSERT_TRUE(image.save(dir.file("frame.png")));
    for (const QString& path : {dir.file("frame.png"), shell::GroupBoxFramePicturePath()}) {
        SCOPED_TRACE(path.toStdString());
        const QPixmap read(path);
        ASSERT_FALSE(read.isNull());
        QPixmap found;
        ASSERT_TRUE(QPixmapCache::find(shell::PixmapFileCacheKey(path), &found));
        EXPECT_EQ(found.cacheKey(), read.cacheKey());
    }
}

// With the Fusion style the frame picture is in the cache before any group box
// paints, and what the style then reads is that picture, pixel for pixel the
// file as Qt's reader gives it.
TEST_F(StylePicturesTest, FramePictureIsCachedWithThePixelsOfTheFile) {
    ASSERT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    const QString path = shell::GroupBoxFramePicturePath();
    QPixmap found;
    ASSERT_FALSE(QPixmapCache::find(shell::PixmapFileCacheKey(path), &found));
    shell::SeedStylePictureCache();
    ASSERT_TRUE(QPixmapCache::find(shell::PixmapFileCacheKey(path), &found));
    const QPixmap asTheStyleLoadsIt(path);
    EXPECT_EQ(asTheStyleLoadsIt.cacheKey(), found.cacheKey());
    EXPECT_EQ(asTheStyleLoadsIt.toImage(), QPixmap::fromImage(QImage(path)).toImage());
    // A second call keeps the picture there.
    shell::SeedStylePictureCache();
    QPixmap again;
    ASSERT_TRUE(QPixmapCache::find(shell::PixmapFileCacheKey(path), &again));
    EXPECT_EQ(again.cacheKey(), found.cacheKey());
}

// The frame picture is read without Qt's image reader; what libpng gives must
// be what Qt's reader gives, channel for channel (the style's picture is grey,
// so coloured files show a swapped channel), and files of another kind are left
// to Qt's reader.
TEST_F(StylePicturesTest, PlainPngPicturesReadAsQtReadsThem) {
    const testsupport::TempDir dir;
    QImage colours(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < colours.height(); ++y) {
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgba(40 * x + 10, 90 * y + 5, 200 - 30 * x, 60 + 40 * y));
    }
    ASSERT_TRUE(colours.save(dir.file("colours.png")));
    const QImage read = shell::ReadPlainPngPicture(dir.file("colours.png"));
    EXPECT_EQ(read.format(), QImage::Format_ARGB32);
    EXPECT_EQ(read, QImage(dir.file("colours.png")));
    EXPECT_EQ(read, colours);

    QImage opaque(4, 4, QImage::Format_RGB32);
    opaque.fill(QColor(200, 30, 90));
    ASSERT_TRUE(opaque.save(dir.file("opaque.png")));
    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(128);
    ASSERT_TRUE(grey.save(dir.file("grey.png")));
    QImage tagged = colours;
    tagged.setColorSpace(QColorSpace::AdobeRgb);
    ASSERT_TRUE(tagged.save(dir.file("tagged.png")));
    ASSERT_TRUE(colours.save(dir.file("colours.jpg")));
    for (const char* other : {"opaque.png", "grey.png", "tagged.png", "colours.jpg", "missing.png"}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(shell::ReadPlainPngPicture(dir.file(QString::fromLatin1(other))).isNull());
    }
}

// A cut or damaged file of the kind the reader takes gives no picture, as Qt's
// reader gives none, and the reader returns (libpng's errors are caught inside its simplified reader); a
// picture too large for Qt's reader is refused before any memory is taken.
TEST_F(StylePicturesTest, CutOrDamagedPngFilesGiveNoPicture) {
    const testsupport::TempDir dir;
    QImage colours(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < colours.height(); ++y) {
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgba(13 * x, 17 * y, 255 - 11 * x, 40 + 9 * y));
    }
    ASSERT_TRUE(colours.save(dir.file("good.png")));
    QFile good(dir.file("good.png"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray data = good.readAll();
    ASSERT_FALSE(shell::ReadPlainPngPicture(dir.file("good.png")).isNull());
    const qsizetype idat = data.indexOf("IDAT") - 4;
    const qsizetype iend = data.indexOf("IEND") - 4;
    ASSERT_GT(idat, 33);
    ASSERT_GT(iend, idat + 12);

    // The header chunk, 13 bytes from offset 16, written again with its CRC.
    auto withHeader = [&data](quint32 width, quint32 height) {
        QByteArray changed = data;
        PutWord(changed, 16, width);
        PutWord(changed, 20, height);
        PutWord(changed, 29, ChunkCrc(changed.mid(12, 17)));
        return changed;
    };
    QByteArray flipped = data;
    flipped[idat + 8 + 4] = static_cast<char>(flipped[idat + 8 + 4] ^ 0x5a);
    QByteArray garbage = data;
    for (qsizetype i = idat + 8; i < iend - 4; ++i)
        garbage[i] = static_cast<char>(0xa5 ^ i);
    PutWord(garbage, iend - 4, ChunkCrc(garbage.mid(idat + 4, iend - 4 - (idat + 4))));
    QByteArray longChunk = data;
    PutWord(longChunk, idat, 0xfffffff0u);

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut in the header", data.left(24)},
        {"cut at the pixels", data.left(idat + 8)},
        {"cut in the pixels", data.left(idat + 8 + (iend - idat - 12) / 2)},
        {"every pixel, no end chunk", data.left(iend)},
        {"pixels with a wrong CRC", flipped},
        {"pixels that are not deflate data", garbage},
        {"pixel chunk longer than the file", longChunk},
        {"zero width", withHeader(0, 16)},
        {"too large for Qt's reader", withHeader(20000, 20000)},
        {"wider than libpng takes", withHeader(0x7fffffffu, 1)},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        const QString path = dir.file(QStringLiteral("bad.png"));
        ASSERT_TRUE(WriteFile(path, bad.bytes));
        EXPECT_TRUE(shell::ReadPlainPngPicture(path).isNull());
        // Qt's reader gives none either: the style, reading the file itself, shows the same.
        EXPECT_TRUE(QImage(path).isNull());
    }
}

}  // namespace
