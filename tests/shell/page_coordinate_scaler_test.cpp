/*
 * Checks conversion between millimetres and pixels for a given screen and zoom, snapping to the
 * grid, and the limits on both settings. Most tests use one reference screen with 4 pixels per
 * millimetre across and about 4.27 down, so the two axes round differently. Bad zooms, grid sizes
 * and screen sizes are replaced by usable values, and the log capture checks the messages for some
 * of them.
 */
#include "shell/page_coordinate_scaler.h"
#include "tests/shell/log_capture.h"

#include <gtest/gtest.h>

namespace {

// A screen of 320 mm by 240 mm at 1280 by 1024 pixels.
PageCoordinateScaler ReferenceScreen() {
    return PageCoordinateScaler(QSize(1280, 1024), QSize(320, 240));
}

// Serves both directions: in and out are millimetres and pixels in one test, pixels and
// millimetres in the other.
struct PointCase {
    QPoint in;
    int zoom;
    QPoint out;
};

// The results are those of adding a half and then cutting toward zero. Down the screen, 10 mm is
// 42.67 pixels and becomes 43. Negative values are therefore not mirrored: -40 plus a half is
// -39.5, which becomes -39.
TEST(PageCoordinateScaler, MmToPixelsFollowsTheIntegerFormula) {
    const PageCoordinateScaler scaler = ReferenceScreen();
    const PointCase cases[] = {
        {{10, 10}, 100, {40, 43}},       {{10, 10}, 200, {80, 85}}, {{10, 20}, 50, {20, 43}},
        {{0, 0}, 100, {0, 0}},           {{12, 10}, 100, {48, 43}}, {{-10, -10}, 100, {-39, -42}},
        {{300, 200}, 300, {3600, 2560}},
    };
    for (const auto& c : cases) {
        QPoint p = c.in;
        scaler.MmToPixels(p, c.zoom);
        EXPECT_EQ(p, c.out) << c.in.x() << "," << c.in.y() << " at " << c.zoom;
        QSize s(c.in.x(), c.in.y());
        scaler.MmToPixels(s, c.zoom);
        EXPECT_EQ(s, QSize(c.out.x(), c.out.y()));
    }
}

// The same rounding applies on the way back: 2 pixels are 0.5 mm and become 1, while 1 pixel is
// 0.25 mm and becomes 0.
TEST(PageCoordinateScaler, PixelsToMmFollowsTheIntegerFormula) {
    const PageCoordinateScaler scaler = ReferenceScreen();
    const PointCase cases[] = {
        {{40, 43}, 100, {10, 10}}, {{80, 85}, 200, {10, 10}}, {{48, 43}, 100, {12, 10}},
        {{1, 1}, 100, {0, 0}},     {{2, 3}, 100, {1, 1}},     {{-40, -43}, 100, {-9, -9}},
    };
    for (const auto& c : cases) {
        QPoint p = c.in;
        scaler.PixelsToMm(p, c.zoom);
        EXPECT_EQ(p, c.out) << c.in.x() << "," << c.in.y() << " at " << c.zoom;
    }
}

// Even at zoom 30 a millimetre spans at least 1.2 pixels. Rounding to a pixel is off by half a
// pixel at most, about 0.42 mm, so the way back still rounds to the same millimetre.
TEST(PageCoordinateScaler, MillimetresSurviveTheRoundTripWhenAMillimetreSpansAPixel) {
    const PageCoordinateScaler scaler = ReferenceScreen();
    for (int zoom : {30, 50, 100, 150, 300}) {
        for (int mm = 0; mm <= 400; ++mm) {
            QPoint p(mm, mm);
            scaler.MmToPixels(p, zoom);
            scaler.PixelsToMm(p, zoom);
            ASSERT_EQ(p, QPoint(mm, mm)) << "zoom " << zoom;
        }
    }
}

TEST(PageCoordinateScaler, RectangleEdgesConvertSeparately) {
    const PageCoordinateScaler scaler = ReferenceScreen();
    // The far edges are position plus size, not QRect::right(), which is one less. Converting 87
    // instead of 88 would also give 22 mm, but counted inclusively the width would come out as 13
    // instead of 12.
    QRect r(QPoint(40, 43), QSize(48, 43));  // edges 40, 43, 88, 86
    scaler.RectPixelsToMm(r, 100);
    EXPECT_EQ(r, QRect(QPoint(10, 10), QSize(12, 10)));  // edges 10, 10, 22, 20
}

TEST(PageCoordinateScaler, ObjectFormsUseThePageZoomOr100WithoutAPage) {
    const PageCoordinateScaler scaler = ReferenceScreen();
    QPoint onPage(10, 20);
    scaler.MmToPixelsForObject(50, onPage);
    EXPECT_EQ(onPage, QPoint(20, 43));
    QPoint noPage(10, 10);
    scaler.MmToPixelsForObject(std::nullopt, noPage);
    EXPECT_EQ(noPage, QPoint(40, 43));
    QSize size(80, 85);
    scaler.PixelsToMmForObject(200, size);
    EXPECT_EQ(size, QSize(10, 10));
    QRect rect(QPoint(40, 43), QSize(48, 43));
    scaler.RectPixelsToMmForObject(std::nullopt, rect);
    EXPECT_EQ(rect, QRect(QPoint(10, 10), QSize(12, 10)));
}

TEST(PageCoordinateScaler, DefaultObjectSize) {
    const PageCoordinateScaler scaler = ReferenceScreen();
    EXPECT_EQ(PageCoordinateScaler::GetDefaultObjectSize(), QSize(12, 10));
    EXPECT_EQ(scaler.GetDefaultObjectPixels(100), QSize(48, 43));
    // Converted afresh from millimetres, not doubled from zoom 100: 10 mm down is 85.33 pixels,
    // hence 85 and not 86.
    EXPECT_EQ(scaler.GetDefaultObjectPixels(200), QSize(96, 85));
}

// Negative coordinates move toward zero too, so on a grid of 2 the value -3 becomes -2, not -4.
TEST(PageCoordinateScaler, SnapKeepsTheLowerMultipleTowardZero) {
    PageCoordinateScaler scaler = ReferenceScreen();
    EXPECT_EQ(scaler.GetGridSize(), 2);
    const struct {
        int grid;
        QPoint in;
        QPoint out;
    } cases[] = {
        {2, {5, 7}, {4, 6}}, {2, {4, 0}, {4, 0}},     {4, {7, 6}, {4, 4}},
        {4, {3, 9}, {0, 8}}, {2, {-3, -4}, {-2, -4}}, {1, {13, 17}, {13, 17}},
    };
    for (const auto& c : cases) {
        scaler.SetGridSize(c.grid);
        QPoint p = c.in;
        scaler.SnapToGrid(p);
        EXPECT_EQ(p, c.out) << "grid " << c.grid;
    }
}

TEST(PageCoordinateScaler, ZoomOutsideTheRangeIsClampedAndLogged) {
    const PageCoordinateScaler scaler = ReferenceScreen();
    QPoint px(10, 10);
    QPoint mm(40, 43);
    const QString log = CaptureSysErrLog([&] {
        scaler.MmToPixels(px, 0);
        scaler.PixelsToMm(mm, 0);
    });
    // At zoom 30, 10 mm is 12 pixels across and 12.8 down, the latter rounded to 13.
    EXPECT_EQ(px, QPoint(12, 13));  // as at zoom 30
    EXPECT_EQ(mm, QPoint(33, 34));
    EXPECT_TRUE(log.contains("Page zoom 0 out of range, 30 used")) << log.toStdString();
    EXPECT_EQ(PageCoordinateScaler::ClampZoom(-5), 30);
    EXPECT_EQ(PageCoordinateScaler::ClampZoom(5000), 300);
    EXPECT_EQ(PageCoordinateScaler::ClampZoom(75), 75);
}

// Grid sizes are held to 1 through 50 mm; at 1 snapping leaves whole millimetres unchanged.
TEST(PageCoordinateScaler, GridOutsideTheRangeIsClampedAndLogged) {
    PageCoordinateScaler scaler = ReferenceScreen();
    const QString log = CaptureSysErrLog([&] { scaler.SetGridSize(0); });
    EXPECT_EQ(scaler.GetGridSize(), 1);
    EXPECT_TRUE(log.contains("Grid size 0 mm out of range, 1 mm used")) << log.toStdString();
    QPoint p(7, 9);
    scaler.SnapToGrid(p);
    EXPECT_EQ(p, QPoint(7, 9));
    scaler.SetGridSize(-4);
    EXPECT_EQ(scaler.GetGridSize(), 1);
    scaler.SetGridSize(1000);
    EXPECT_EQ(scaler.GetGridSize(), 50);
}

TEST(PageCoordinateScaler, ScreenWithoutPhysicalSizeFallsBackTo96PixelsPerInch) {
    std::optional<PageCoordinateScaler> scaler;
    // Built inside the capture because the constructor itself logs the replacement; the optional
    // keeps the scaler alive afterwards.
    const QString log = CaptureSysErrLog([&] { scaler.emplace(QSize(1280, 1024), QSize(0, 0)); });
    // 1280 pixels at 96 per inch are 1280 * 25.4 / 96 = 338.67 mm, rounded to 339; 1024 give
    // 270.93, rounded to 271.
    EXPECT_EQ(scaler->HorizontalSize(), 339);
    EXPECT_EQ(scaler->VerticalSize(), 271);
    EXPECT_TRUE(log.contains("screen width of 0 mm replaced by 339 mm")) << log.toStdString();
    QPoint p(10, 10);
    scaler->MmToPixels(p, 100);
    EXPECT_EQ(p, QPoint(38, 38));

    // Resolution and size are both raised to at least 1, which leaves one pixel per millimetre and
    // no zero divisor.
    const PageCoordinateScaler empty(QSize(0, -1), QSize(0, 0));
    EXPECT_EQ(empty.HorizontalResolution(), 1);
    EXPECT_EQ(empty.VerticalResolution(), 1);
    EXPECT_EQ(empty.HorizontalSize(), 1);
    QPoint q(40, 40);
    empty.PixelsToMm(q, 100);
    EXPECT_EQ(q, QPoint(40, 40));
}

// 100000 * 7680 * 300 is about 2.3e11, far beyond 32 bits, although the final pixel values fit an
// int.
TEST(PageCoordinateScaler, LargeValuesDoNotOverflowTheIntermediateProducts) {
    const PageCoordinateScaler scaler(QSize(7680, 4320), QSize(600, 340));
    QPoint p(100000, 100000);
    scaler.MmToPixels(p, 300);
    EXPECT_EQ(p, QPoint(3840000, 3811765));
    scaler.PixelsToMm(p, 300);
    EXPECT_EQ(p, QPoint(100000, 100000));
}

}  // namespace
