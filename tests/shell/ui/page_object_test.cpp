#include "page_test_support.h"

#include "console/page_object_dbase.h"
#include "shell/page_object_drag.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace {

using PageObjectTest = PageUiTest;

TEST_F(PageObjectTest, LogicalPositionConvertsWithThePageZoomOr100WithoutAPage) {
    QWidget host;
    ResourcePage page(&host);
    PlainPageObject object(&page);
    object.SetLogicalPosition(QPoint(10, 20));
    EXPECT_EQ(object.GetLogicalPosition(), QPoint(10, 20));
    EXPECT_EQ(object.pos().x(), 40);

    page.SetZoom(50);
    object.SetLogicalPosition(QPoint(10, 20));
    EXPECT_EQ(object.pos().x(), 20);

    // A parent that is no page converts at 100 whatever the page zoom.
    QWidget preview;
    PlainPageObject loose(&preview);
    loose.SetLogicalPosition(QPoint(10, 10));
    EXPECT_EQ(loose.pos(), QPoint(40, 43));
    EXPECT_EQ(loose.size(), QSize(48, 43));  // the default object at zoom 100
}

TEST_F(PageObjectTest, UnboundObjectsAnswerType255AndIndex0) {
    PageObject plain;
    EXPECT_EQ(plain.GetObjectType(), 255);
    EXPECT_EQ(plain.GetObjectId(), 0);
}

TEST_F(PageObjectTest, DragStartsOnlyWhenTheHeldPointerMovesPastTheDragDistance) {
    QWidget host;
    ResourcePage page(&host);
    PlainPageObject object(&page);
    const QPoint start(5, 5);
    const int distance = QApplication::startDragDistance();
    const auto move = [&](QPoint to, Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, QPointF(to), object.mapToGlobal(QPointF(to)), Qt::NoButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&object, &event);
    };
    const auto announced = [&] {
        QCoreApplication::sendPostedEvents(&mainWindow);
        return mainWindow.posted.size();
    };

    // A press and release (a click, a tap) announces nothing, nor does a later move.
    QTest::mousePress(&object, Qt::LeftButton, {}, start);
    QTest::mouseRelease(&object, Qt::LeftButton, {}, start);
    move(start + QPoint(distance + 5, 0), Qt::NoButton);
    EXPECT_EQ(announced(), 0u);

    // Held and moved less than the distance: nothing; past it: one announcement.
    QTest::mousePress(&object, Qt::LeftButton, {}, start);
    move(start + QPoint(distance - 1, 0), Qt::LeftButton);
    EXPECT_EQ(announced(), 0u);
    move(start + QPoint(distance, 0), Qt::LeftButton);
    move(start + QPoint(distance + 4, 0), Qt::LeftButton);
    ASSERT_EQ(announced(), 1u);
    EXPECT_EQ(mainWindow.posted[0].message, WM_PAGEOBJECTDRAG);
    EXPECT_EQ(mainWindow.posted[0].wParam, 1);
    QTest::mouseRelease(&object, Qt::LeftButton, {}, start + QPoint(distance + 4, 0));
    EXPECT_EQ(announced(), 1u);
}

TEST_F(PageObjectTest, ShrinkFontToFit) {
    PageObject object;
    QFont font;
    font.setPixelSize(20);
    const QString text = "Channel 12";
    const int natural = QFontMetrics(font).horizontalAdvance(text);

    // Fits already: true, out untouched.
    PageObject::LogicalFontSize out{-7, -7};
    EXPECT_TRUE(object.ShrinkFontToFit(font, text, true, QSize(natural + 10, 100), &out));
    EXPECT_EQ(out, (PageObject::LogicalFontSize{-7, -7}));

    // By height with the natural width (logical width 0): one step only.
    EXPECT_FALSE(object.ShrinkFontToFit(font, text, false, QSize(1000, 5), &out));
    EXPECT_EQ(out, (PageObject::LogicalFontSize{0, 19}));

    // A width above 1 lets the height go down to 1 when nothing fits.
    QFont wide = font;
    wide.setStretch(150);
    PageObject::LogicalFontSize start;
    ASSERT_TRUE(PageObject::GetLogFont(wide, &start));
    ASSERT_GT(start.width, 1);
    EXPECT_FALSE(object.ShrinkFontToFit(wide, text, false, QSize(1000, 0), &out));
    EXPECT_EQ(out.height, 1);
    EXPECT_GT(out.width, 1);

    // By width: stops once the text fits, narrower than it started.
    EXPECT_FALSE(object.ShrinkFontToFit(wide, text, true, QSize(natural, 100), &out));
    EXPECT_LT(out.width, start.width);
    QFont fitted;
    ASSERT_TRUE(PageObject::CreateFontIndirect(wide, out, &fitted));
    EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(text), natural);
    // The given font is not changed.
    EXPECT_EQ(wide.pixelSize(), 20);
    EXPECT_EQ(wide.stretch(), 150);
}

}  // namespace
