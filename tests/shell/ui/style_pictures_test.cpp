// The style's group box frame picture is cached ahead, under the key the
// pixmap cache gives a file, with the pixels the style would read itself.
#include "shell/ui/style_pictures.h"
#include "shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <QtGui/QColorSpace>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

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

}  // namespace
