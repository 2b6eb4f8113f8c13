#include "page_test_support.h"

#include "console/page_object_dbase.h"
#include "shell/page_object_drag.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>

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

TEST_F(PageObjectTest, PressStartsADragAnnouncedToTheMainWindow) {
    QWidget host;
    ResourcePage page(&host);
    PlainPageObject object(&page);
    QTest::mousePress(&object, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(&mainWindow);
    ASSERT_EQ(mainWindow.posted.size(), 1u);
    EXPECT_EQ(mainWindow.posted[0].message, WM_PAGEOBJECTDRAG);
    EXPECT_EQ(mainWindow.posted[0].wParam, 1);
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
