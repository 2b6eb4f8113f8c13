// The reduction of the user guide's pictures: few colours stay exact, many are
// cut to a palette that stays near every pixel, wide pictures are scaled, and
// the same picture always gives the same file.
#include "tests/app/guide_picture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtGui/QPainter>

#include <cstdlib>

namespace {

QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (width - 1), y * 255 / (height - 1), (x + y) % 256));
    }
    return image;
}

int ColoursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

TEST(GuidePicture, AFewColoursStayExactAndMoreAreCutToANearPalette) {
    // A window-like picture: a few flat colours and some text.
    QImage flat(200, 80, QImage::Format_RGB32);
    flat.fill(qRgb(240, 240, 240));
    {
        QPainter painter(&flat);
        painter.fillRect(10, 10, 60, 20, QColor(0, 120, 215));
        painter.fillRect(80, 10, 60, 20, Qt::red);
    }
    const QImage exact = guidepicture::Reduced(flat, 900);
    EXPECT_EQ(exact.format(), QImage::Format_Indexed8);
    EXPECT_EQ(exact.convertToFormat(QImage::Format_RGB32), flat);

    const QImage many = Gradient(256, 256);
    ASSERT_GT(ColoursOf(many), 256);
    const QImage cut = guidepicture::Reduced(many, 900);
    EXPECT_EQ(cut.format(), QImage::Format_Indexed8);
    EXPECT_LE(cut.colorCount(), 256);
    int worst = 0;
    for (int y = 0; y < many.height(); ++y) {
        for (int x = 0; x < many.width(); ++x) {
            const QRgb a = many.pixel(x, y);
            const QRgb b = cut.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    EXPECT_LE(worst, 40);
}

TEST(GuidePicture, AWidePictureIsScaledAndTheSamePictureGivesTheSameFile) {
    const QImage wide = Gradient(1280, 512);
    const QImage reduced = guidepicture::Reduced(wide, 900);
    EXPECT_EQ(reduced.size(), QSize(900, 360));
    EXPECT_EQ(guidepicture::Reduced(Gradient(300, 100), 900).size(), QSize(300, 100));

    testsupport::TempDir dir;
    ASSERT_TRUE(guidepicture::Save(reduced, dir.file("a.png")));
    ASSERT_TRUE(guidepicture::Save(guidepicture::Reduced(wide, 900), dir.file("b.png")));
    QFile a(dir.file("a.png"));
    QFile b(dir.file("b.png"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_TRUE(bytes.startsWith("\x89PNG"));
    EXPECT_EQ(bytes, b.readAll());
}

}  // namespace
