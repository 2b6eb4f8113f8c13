#include "page_test_support.h"

#include "foundation/text_lines.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace {

using ResourcePageTest = PageUiTest;

TEST_F(ResourcePageTest, ObjectsListFocusObjectAndLookup) {
    QWidget host;
    host.resize(300, 200);
    ResourcePage page(&host, "Radios");
    EXPECT_EQ(page.GetName(), QString("Radios"));
    EXPECT_EQ(page.size(), QSize(300, 200));
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(page.GetZoom(), 100);
    EXPECT_EQ(page.GetFlags(), 1);
    EXPECT_TRUE(page.IsDropTarget());

    EXPECT_EQ(page.AddObject(nullptr), nullptr);
    auto* a = new PlainPageObject(&page, 100, 1);
    auto* b = new PlainPageObject(&page, 100, 2);
    auto* c = new PlainPageObject(&page, 104, 1);
    page.AddObject(a);
    page.AddObject(b);
    page.AddObject(c);
    EXPECT_EQ(page.GetFocusObject(), a);
    EXPECT_EQ(page.FindObject(100, 2), b);
    EXPECT_EQ(page.FindObject(104, 1), c);
    EXPECT_EQ(page.FindObject(104, 2), nullptr);

    std::vector<PageObject*> seen;
    for (PageObject* o = page.GetFirstObject(); o; o = page.GetNextObject())
        seen.push_back(o);
    EXPECT_EQ(seen, (std::vector<PageObject*>{a, b, c}));

    // Removing the focus object hands the focus to the first remaining one.
    EXPECT_TRUE(page.RemoveObject(a));
    EXPECT_FALSE(page.RemoveObject(a));
    EXPECT_FALSE(page.RemoveObject(static_cast<PageObject*>(nullptr)));
    EXPECT_EQ(page.GetFocusObject(), b);
    delete a;

    // A focus object destroyed elsewhere is forgotten.
    delete b;
    EXPECT_EQ(page.ObjectCount(), 1);
    EXPECT_EQ(page.GetFocusObject(), nullptr);
    page.SetFocusObject(c);
    EXPECT_EQ(page.GetFocusObject(), c);
    PlainPageObject stranger(&host);
    page.SetFocusObject(&stranger);
    EXPECT_EQ(page.GetFocusObject(), nullptr);

    QPointer<PageObject> watch(c);
    page.DestroyAllObjects();
    EXPECT_EQ(page.ObjectCount(), 0);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(ResourcePageTest, ClickOnTheEmptyPageRestoresTheFocusObjectOnTabPages) {
    QWidget window;
    window.resize(400, 300);
    TabPage page(&window, "One");
    page.Activate();
    auto* object = new PlainPageObject(&page);
    object->SetLogicalPosition(QPoint(50, 50));
    page.AddObject(object);
    QLineEdit* other = new QLineEdit(&window);
    other->move(0, 280);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());

    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(object->hasFocus());

    // After the focus object is gone, a click on the empty page does nothing.
    other->setFocus();
    delete object;
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(other->hasFocus());
}

// Objects on a grid (pixels): the focused one in the middle.
class MoveFocusTest : public PageUiTest {
protected:
    void SetUp() override {
        PageUiTest::SetUp();
        window.resize(600, 600);
        page = new ResourcePage(&window);
        page->show();
        window.show();
        QApplication::setActiveWindow(&window);
    }
    PageObject* At(int x, int y) {
        auto* o = new PlainPageObject(page);
        o->move(x, y);
        o->resize(40, 40);
        o->show();
        page->AddObject(o);
        return o;
    }
    QWidget window;
    ResourcePage* page = nullptr;
};

TEST_F(MoveFocusTest, ArrowKeysGoToTheNearestObjectStrictlyInTheirDirection) {
    PageObject* centre = At(200, 200);
    PageObject* above = At(200, 60);   // same column, farther
    PageObject* level = At(150, 200);  // nearer, but level: not above
    PageObject* right = At(300, 210);
    centre->setFocus();

    QTest::keyClick(centre, Qt::Key_Up);
    EXPECT_TRUE(above->hasFocus());
    EXPECT_EQ(page->GetFocusObject(), above);

    QTest::keyClick(above, Qt::Key_Down);  // the nearest of the three below
    EXPECT_TRUE(centre->hasFocus());
    QTest::keyClick(centre, Qt::Key_Left);
    EXPECT_TRUE(level->hasFocus());
    QTest::keyClick(level, Qt::Key_Right);
    EXPECT_TRUE(centre->hasFocus());
    QTest::keyClick(centre, Qt::Key_Right);
    EXPECT_TRUE(right->hasFocus());

    // Nothing further right: nothing changes.
    QTest::keyClick(right, Qt::Key_Right);
    EXPECT_TRUE(right->hasFocus());
    EXPECT_EQ(page->GetFocusObject(), right);
}

TEST_F(MoveFocusTest, ArrowKeysOnAPageWithOneObjectDoNothing) {
    PageObject* only = At(100, 100);
    only->setFocus();
    for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
        QTest::keyClick(only, static_cast<Qt::Key>(key));
        EXPECT_TRUE(only->hasFocus());
    }
}

TEST_F(ResourcePageTest, TabPageHeaderReadsNameAndZoom) {
    struct Case {
        QStringList lines;
        QString name;
        int zoom;
    };
    const std::vector<Case> cases = {
        {{"Radios", "ZOOM 150"}, "Radios", 150},  {{"Radios"}, "Radios", 100},  // zoom line missing
        {{"Radios", "ZOOM"}, "Radios", 100},                                    // no number
        {{"Radios", "ZOOM 0"}, "Radios", 30},  // clamped, no division by zero later
        {{"Radios", "ZOOM 9999"}, "Radios", 300},
    };
    for (const Case& c : cases) {
        QWidget host;
        ResourcePage page(&host, "old");
        StringListLineReader file(c.lines);
        page.ReadHeader(file);
        EXPECT_EQ(page.GetName(), c.name) << c.lines.join('|').toStdString();
        EXPECT_EQ(page.GetZoom(), c.zoom) << c.lines.join('|').toStdString();
    }
    // A zoom of 0 from a file still converts.
    QWidget host;
    ResourcePage page(&host);
    StringListLineReader file(QStringList{"P", "ZOOM 0"});
    page.ReadHeader(file);
    PlainPageObject object(&page);
    object.SetLogicalPosition(QPoint(10, 10));
    EXPECT_EQ(object.pos(), QPoint(12, 13));
}

}  // namespace
