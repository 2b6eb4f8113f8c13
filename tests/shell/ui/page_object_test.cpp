#include "page_test_support.h"

#include "console/page_object_dbase.h"
#include "shell/page_object_drag.h"
#include "shell/ui/nubra_page_object.h"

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
    NubraPageObject view;
    EXPECT_EQ(view.GetObjectType(), 255);
    EXPECT_EQ(view.GetObjectId(), 0);
    QString name = "kept";
    EXPECT_FALSE(view.GetObjectName(name));
    EXPECT_EQ(name, QString("kept"));
}

TEST_F(PageObjectTest, BoundViewCountsOnItsRecordAndWritesItsPlacement) {
    class AlarmView : public NubraPageObject {
    public:
        using NubraPageObject::NubraPageObject;
        QString SectionName() const override { return "ALARM"; }
        int SectionId() const override { return 107; }
    };
    PageObjectDbase record(7, "Alarm 7", 107, 0);
    {
        QWidget host;
        ResourcePage page(&host);
        auto* view = new AlarmView(&page);
        view->BindRecord(&record);
        EXPECT_EQ(record.GetViewCount(), 1);
        EXPECT_EQ(view->GetObjectType(), 107);
        EXPECT_EQ(view->GetObjectId(), 7);
        QString name;
        EXPECT_TRUE(view->GetObjectName(name));
        EXPECT_EQ(name, QString("Alarm 7"));
        view->SetLogicalPosition(QPoint(12, 30));
        StringLineWriter out;
        view->WriteLayout(out);
        EXPECT_EQ(out.Text(), QString("[DB_ALARM_0 - 107]\n7 12 30\n"));
        page.AddObject(view);
        EXPECT_EQ(view->GetRecord(), &record);
    }
    EXPECT_EQ(record.GetViewCount(), 0);  // the view went with its page

    // Unbinding keeps the type and index the view was placed for.
    NubraPageObject view;
    view.BindRecord(&record);
    view.BindRecord(nullptr);
    EXPECT_EQ(record.GetViewCount(), 0);
    EXPECT_EQ(view.GetRecord(), nullptr);
    EXPECT_EQ(view.GetObjectType(), 107);
    EXPECT_EQ(view.GetObjectId(), 7);
}

TEST_F(PageObjectTest, InnerClientRectShrinksOnlyWhereThereIsRoom) {
    NubraPageObject view;
    view.resize(20, 6);
    EXPECT_EQ(view.GetInnerClientRect(), QRect(3, 0, 14, 6));
    view.resize(6, 7);
    EXPECT_EQ(view.GetInnerClientRect(), QRect(0, 3, 6, 1));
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

TEST_F(PageObjectTest, ViewWithDraggingOffTakesTheFocusButAnnouncesNothing) {
    QWidget window;
    window.resize(200, 200);
    ResourcePage page(&window);
    page.show();
    auto* view = new NubraPageObject(&page);
    view->setFocusPolicy(Qt::StrongFocus);
    view->resize(40, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    view->SetDragEnabled(false);
    QTest::mousePress(view, Qt::LeftButton);
    EXPECT_TRUE(view->hasFocus());
    EXPECT_TRUE(Posted().empty());
    view->SetDragEnabled(true);
    QTest::mousePress(view, Qt::LeftButton);
    EXPECT_EQ(Posted().size(), 1u);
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
