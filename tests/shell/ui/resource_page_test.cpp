/*
 * Checks pages that keep an ordered list of objects, one of which may be the focus object: lookup
 * by type and id, a position index, focus by click and arrow key, and the name and zoom read from
 * a header. Objects are built as children of a page and then handed to AddObject, which appends
 * them. The index test changes the list in one way after another and compares the index with a
 * plain walk of the list, so a stale position shows at the next comparison.
 */
#include "page_test_support.h"

#include "console/resource_types.h"
#include "foundation/text_lines.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace {

using ResourcePageTest = PageUiTest;

TEST_F(ResourcePageTest, ObjectsListFocusObjectAndLookup) {
    QWidget host;
    // Sized before the page is built, because the page takes its host's size at construction.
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
    // The first object added becomes the focus object, and later additions leave it so; the null
    // added before counted for nothing.
    EXPECT_EQ(page.GetFocusObject(), a);
    EXPECT_EQ(page.FindObject(100, 2), b);
    EXPECT_EQ(page.FindObject(104, 1), c);
    EXPECT_EQ(page.FindObject(104, 2), nullptr);

    std::vector<PageObject*> seen;
    // GetNextObject takes no argument, so the place in the walk is kept by the page, not by the
    // caller.
    for (PageObject* o = page.GetFirstObject(); o; o = page.GetNextObject())
        seen.push_back(o);
    EXPECT_EQ(seen, (std::vector<PageObject*>{a, b, c}));

    // Removing the focus object hands the focus to the first remaining one.
    EXPECT_TRUE(page.RemoveObject(a));
    EXPECT_FALSE(page.RemoveObject(a));
    EXPECT_FALSE(page.RemoveObject(static_cast<PageObject*>(nullptr)));
    EXPECT_EQ(page.GetFocusObject(), b);
    // RemoveObject only takes the object off the list; it is still alive and the caller's to
    // delete.
    delete a;

    // A focus object destroyed elsewhere is forgotten.
    delete b;
    EXPECT_EQ(page.ObjectCount(), 1);
    // Unlike RemoveObject, destruction does not pass the focus on: c is still listed, yet there is
    // no focus object until one is set.
    EXPECT_EQ(page.GetFocusObject(), nullptr);
    page.SetFocusObject(c);
    EXPECT_EQ(page.GetFocusObject(), c);
    // A child of the host that was never added to the page: setting it clears the focus object
    // instead of keeping c.
    PlainPageObject stranger(&host);
    page.SetFocusObject(&stranger);
    EXPECT_EQ(page.GetFocusObject(), nullptr);

    // The pointer turns null only when c is destroyed, which shows that the objects are deleted
    // and not merely dropped from the list.
    QPointer<PageObject> watch(c);
    page.DestroyAllObjects();
    EXPECT_EQ(page.ObjectCount(), 0);
    EXPECT_TRUE(watch.isNull());
}

// The positions the page's index gives for (type, id) against a walk of the list.
void ExpectIndexFollowsList(const ResourcePage& page) {
    const shell::PageViewIndex* index = page.ViewIndex();
    ASSERT_NE(index, nullptr);
    std::vector<int> lists;
    for (int i = 0; i < page.ObjectCount(); ++i) {
        const int type = page.ObjectAt(i)->GetObjectType();
        const int id = page.ObjectAt(i)->GetObjectId();
        if (type == RT_SUMMARY_LIST)
            lists.push_back(i);
        // Positions in ascending order, the order Find must give too. With channels of id 1, 2, 1
        // and then a summary list, id 1 gives {0, 2}.
        std::vector<int> walked;
        for (int j = 0; j < page.ObjectCount(); ++j) {
            if (page.ObjectAt(j)->GetObjectType() == type && page.ObjectAt(j)->GetObjectId() == id)
                walked.push_back(j);
        }
        EXPECT_EQ(index->Find(page, type, id), walked) << "type " << type << " id " << id;
    }
    // Compared outside the loop, so an empty page is still checked for having no summary lists.
    EXPECT_EQ(index->SummaryLists(page), lists);
}

TEST_F(ResourcePageTest, RecordIndexFollowsAddRemoveMoveOrderAndDestruction) {
    QWidget host;
    ResourcePage first(&host, "One");
    ResourcePage second(&host, "Two");
    const auto make = [](ResourcePage* page, int type, int id) {
        return static_cast<PageObject*>(new PlainPageObject(page, type, id));
    };
    PageObject* a = first.AddObject(make(&first, RT_CHANNEL, 1));
    PageObject* b = first.AddObject(make(&first, RT_CHANNEL, 2));
    PageObject* c = first.AddObject(make(&first, RT_CHANNEL, 1));
    first.AddObject(make(&first, RT_SUMMARY_LIST, 0));
    ExpectIndexFollowsList(first);
    EXPECT_EQ(first.ViewIndex()->Find(first, RT_CHANNEL, 1), (std::vector<int>{0, 2}));
    EXPECT_TRUE(first.ViewIndex()->Find(first, RT_ALARM, 1).empty());

    // Appended to a built index, then taken out of the middle.
    PageObject* d = first.AddObject(make(&first, RT_CHANNEL, 1));
    first.AddObject(make(&first, RT_SUMMARY_LIST, 0));
    ExpectIndexFollowsList(first);
    ASSERT_TRUE(first.RemoveObject(b));
    delete b;
    ExpectIndexFollowsList(first);
    // With b gone the list is a, c, list, d, list: the positions behind b moved down by one, d
    // from 4 to 3.
    EXPECT_EQ(first.ViewIndex()->Find(first, RT_CHANNEL, 1), (std::vector<int>{0, 1, 3}));

    // Moved to another page, as a drop does.
    second.AddObject(make(&second, RT_CHANNEL, 1));
    ExpectIndexFollowsList(second);
    ASSERT_TRUE(first.RemoveObject(c));
    // The Qt parent has to move along with the list entry, or c would be deleted with the first
    // page while the second still listed it.
    c->setParent(&second);
    second.AddObject(c);
    ExpectIndexFollowsList(first);
    ExpectIndexFollowsList(second);
    EXPECT_EQ(second.ViewIndex()->Find(second, RT_CHANNEL, 1), (std::vector<int>{0, 1}));

    // Reordered, destroyed elsewhere, then all gone.
    QList<PageObject*> reversed(first.Objects().rbegin(), first.Objects().rend());
    first.SetObjectOrder(reversed);
    ExpectIndexFollowsList(first);
    delete d;
    ExpectIndexFollowsList(first);
    // The reversed list was list, d, list, a; without d, a drops from 3 to 2.
    EXPECT_EQ(first.ViewIndex()->Find(first, RT_CHANNEL, 1), (std::vector<int>{2}));
    EXPECT_EQ(first.ObjectAt(2), a);
    first.DestroyAllObjects();
    ExpectIndexFollowsList(first);
    // Asked for directly, since the comparison above looks up no pair when the list is empty.
    EXPECT_TRUE(first.ViewIndex()->Find(first, RT_CHANNEL, 1).empty());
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
    // hasFocus is true only inside the active window, so the checks below need this.
    QApplication::setActiveWindow(&window);
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());

    // The point (5, 5) is clear of the object at (50, 50), so the page itself gets the click.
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
    // The window gets its size before the page, which copies it. The page is a child of the window
    // and goes with it, so no TearDown is needed.
    void SetUp() override {
        PageUiTest::SetUp();
        window.resize(600, 600);
        page = new ResourcePage(&window);
        page->show();
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Places a 40 by 40 object in plain pixels, with no zoom involved. It needs its own show
    // because the page is already visible, and a hidden widget cannot take the focus.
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

    // The level object is only 50 pixels away against 140 for the one above, but its y is also
    // 200, so it does not count as being above.
    QTest::keyClick(centre, Qt::Key_Up);
    EXPECT_TRUE(above->hasFocus());
    EXPECT_EQ(page->GetFocusObject(), above);

    QTest::keyClick(above, Qt::Key_Down);  // the nearest of the three below
    EXPECT_TRUE(centre->hasFocus());
    QTest::keyClick(centre, Qt::Key_Left);
    EXPECT_TRUE(level->hasFocus());
    // The object above is also 50 to the right of this one, but 140 higher, so the centre is
    // nearer.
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
    // Header lines with the name and zoom they must give. A missing zoom or number means 100,
    // while a number that is present is held within 30 to 300, so 0 gives 30 and not the default.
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
        // A new page for each case, so no zoom carries over; the name "old" shows that the header
        // replaced it.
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
    // Both coordinates start as 10 but come out different, so swapped axes would show here.
    EXPECT_EQ(object.pos(), QPoint(12, 13));
}

}  // namespace
