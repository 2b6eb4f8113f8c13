#include "page_test_support.h"
#include "tests/support/test_support.h"

#include "shell/ui/multiple_page_view.h"

#include <QtCore/QPointer>

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

namespace {

class MultiplePageViewTest : public PageUiTest {
protected:
    void SetUp() override {
        PageUiTest::SetUp();
        view = std::make_unique<CMultiplePageView>();
        view->resize(640, 480);
        view->SetDocument(&doc);
        view->show();
        QApplication::setActiveWindow(view.get());
    }
    void TearDown() override {
        doc.RemoveAllPages();
        view.reset();
        PageUiTest::TearDown();
    }
    // Sends a key press the way the keyboard would, to the focused widget or the view.
    bool Key(Qt::Key key, Qt::KeyboardModifiers mods) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(target, &press);
        return press.isAccepted();
    }

    CMultiplePageDoc doc;
    std::unique_ptr<CMultiplePageView> view;
};

TEST_F(MultiplePageViewTest, FirstPageIsTheOnlyTabSelectedAndShown) {
    EXPECT_EQ(doc.GetTabView(), view.get());
    TabPage* first = doc.AddPage("Radios");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(view->GetTabCount(), 1);
    EXPECT_EQ(view->GetCurrentTab(), 0);
    EXPECT_EQ(view->TabBar()->tabText(0), QString("Radios"));
    EXPECT_EQ(view->GetTabNumberText(0), QString("1"));
    EXPECT_EQ(doc.GetCurrentPage(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->GetFlags(), 3);
    EXPECT_EQ(first->Document(), &doc);
    EXPECT_EQ(first->geometry(), view->PageArea());
}

TEST_F(MultiplePageViewTest, PagesSwitchByTabClickAndByCtrlPageKeys) {
    TabPage* p1 = doc.AddPage("One");
    TabPage* p2 = doc.AddPage("Two");
    TabPage* p3 = doc.AddPage("Three");
    EXPECT_EQ(p3->GetTabIndex(), 2);
    EXPECT_EQ(view->GetTabNumberText(2), QString("3"));
    EXPECT_EQ(doc.GetCurrentPage(), p1);
    EXPECT_FALSE(p2->isVisible());

    // A click on the second tab.
    QTest::mouseClick(view->TabBar(), Qt::LeftButton, {}, view->TabBar()->tabRect(1).center());
    EXPECT_EQ(doc.GetCurrentPage(), p2);
    EXPECT_TRUE(p2->isVisible());
    EXPECT_FALSE(p1->isVisible());
    EXPECT_FALSE(p1->isEnabled());

    // Ctrl+PgDn from a page object of the current page.
    auto* object = new PlainPageObject(p2);
    p2->AddObject(object);
    object->show();
    object->setFocus();
    EXPECT_TRUE(Key(Qt::Key_PageDown, Qt::ControlModifier));
    EXPECT_EQ(doc.GetCurrentPage(), p3);
    // On the last tab: consumed, nothing changes.
    EXPECT_TRUE(Key(Qt::Key_PageDown, Qt::ControlModifier));
    EXPECT_EQ(doc.GetCurrentPage(), p3);

    EXPECT_TRUE(Key(Qt::Key_PageUp, Qt::ControlModifier));
    EXPECT_EQ(doc.GetCurrentPage(), p2);
    EXPECT_TRUE(object->hasFocus());  // the page's focus object got the focus back
    EXPECT_TRUE(Key(Qt::Key_PageUp, Qt::ControlModifier));
    EXPECT_EQ(doc.GetCurrentPage(), p1);
    EXPECT_TRUE(Key(Qt::Key_PageUp, Qt::ControlModifier));
    EXPECT_EQ(view->GetCurrentTab(), 0);

    // Without Ctrl the view does not take the key.
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_FALSE(view->PreTranslateKeyPress(&plain));

    // The document selects the tab when it sets the current page.
    doc.SetCurrentPage(p3);
    EXPECT_EQ(view->GetCurrentTab(), 2);
    EXPECT_TRUE(p3->isVisible());
}

TEST_F(MultiplePageViewTest, RemovingPages) {
    TabPage* p1 = doc.AddPage("One");
    TabPage* p2 = doc.AddPage("Two");
    TabPage* p3 = doc.AddPage("Three");
    doc.SetCurrentPage(p2);

    // The current page hands over to the first other page.
    QPointer<TabPage> gone(p2);
    EXPECT_TRUE(doc.RemovePage(p2));
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(doc.GetCurrentPage(), p1);
    EXPECT_EQ(view->GetTabCount(), 2);
    EXPECT_EQ(view->TabBar()->tabText(1), QString("Three"));

    // A page not on the list.
    TabPage foreign(view.get(), "x");
    EXPECT_FALSE(doc.RemovePage(&foreign));
    EXPECT_FALSE(doc.RemovePage(nullptr));

    // Removing a page that is not current leaves the current one alone.
    view->DeleteTab(1);  // callers rebuild the tabs after removals
    EXPECT_EQ(view->DeleteTab(5), -1);
    EXPECT_EQ(view->DeleteTab(1), -1);
    EXPECT_EQ(view->GetTabCount(), 1);
    p3->SetTabIndex(7);
    EXPECT_TRUE(doc.RemovePage(p3));
    EXPECT_EQ(doc.GetCurrentPage(), p1);

    // The only page: no current page afterwards.
    EXPECT_TRUE(doc.RemovePage(p1));
    EXPECT_EQ(doc.GetCurrentPage(), nullptr);
    EXPECT_EQ(doc.PageCount(), 0);
    EXPECT_EQ(view->GetTabCount(), 0);
}

// Pages made again while the view is shown (a configuration loaded over
// another) sit right below the tab bar once the tab bar settles.
TEST_F(MultiplePageViewTest, PagesMadeAgainWhileShownSitBelowTheTabBar) {
    doc.AddPage("One");
    doc.AddPage("Two");
    QApplication::processEvents();
    doc.RemoveAllPages();
    QApplication::processEvents();
    TabPage* first = doc.AddPage("Police");
    TabPage* second = doc.AddPage("Fire & EMS");
    QApplication::processEvents();
    const int tabBarBottom = view->TabBar()->geometry().bottom() + 1;
    EXPECT_EQ(view->TabBar()->height(), view->TabBar()->sizeHint().height());
    EXPECT_EQ(first->geometry().top(), tabBarBottom);
    EXPECT_EQ(second->geometry().top(), tabBarBottom);
}

TEST_F(MultiplePageViewTest, TabsRebuiltForExistingPages) {
    TabPage* p1 = doc.AddPage("One");
    TabPage* p2 = doc.AddPage("Two");
    view->RefreshTabs();
    EXPECT_EQ(view->GetTabCount(), 0);
    view->AddTabForPage(p2, "Second");
    view->AddTabForPage(p1, "First");
    EXPECT_EQ(p2->GetTabIndex(), 0);
    EXPECT_EQ(p1->GetTabIndex(), 1);
    EXPECT_EQ(view->TabBar()->tabText(1), QString("First"));
    EXPECT_EQ(view->GetTabPage(0), p2);
    EXPECT_EQ(doc.GetCurrentPage(), p2);
    EXPECT_TRUE(p2->isVisible());
    EXPECT_EQ(view->GetTabPage(9), nullptr);
}

TEST_F(MultiplePageViewTest, TabWithoutAPageLeavesNoCurrentPage) {
    TabPage* p1 = doc.AddPage("One");
    TabPage* p2 = doc.AddPage("Two");
    delete view->AddTab("Orphan");  // the tab stays, its page is gone
    view->SelectTab(2, true);
    EXPECT_EQ(doc.GetCurrentPage(), nullptr);
    EXPECT_FALSE(p1->isVisible());
    // Pages iterate in tab order.
    EXPECT_EQ(doc.GetFirstPage(), p1);
    EXPECT_EQ(doc.GetNextPage(), p2);
    EXPECT_EQ(doc.GetNextPage(), nullptr);
}

}  // namespace

namespace {

TEST_F(MultiplePageViewTest, MainFrameWalksThePagesThroughThePageModel) {
    TabPage* p1 = doc.AddPage("One");
    TabPage* p2 = doc.AddPage("Two");
    auto* a = new PlainPageObject(p2, 100, 4);
    p2->AddObject(a);
    doc.SetCurrentPage(p2);

    const shell::DocumentPages& pages = doc;
    ASSERT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(pages.CurrentPageIndex(), 1);
    EXPECT_EQ(pages.PageAt(0), static_cast<shell::PageModelPage*>(p1));
    EXPECT_EQ(pages.PageAt(2), nullptr);
    shell::PageModelPage* page = pages.PageAt(1);
    ASSERT_EQ(page->ObjectCount(), 1);
    shell::PageModelObject* object = page->ObjectAt(0);
    EXPECT_EQ(object->GetObjectType(), 100);
    EXPECT_EQ(object->GetObjectId(), 4);
    EXPECT_EQ(object->GetRecord(), nullptr);

    // Removal through the model destroys the object.
    QPointer<PageObject> watch(a);
    EXPECT_TRUE(page->RemoveObject(object));
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(page->ObjectCount(), 0);

    shell::TabIndicator alert;
    alert.alertState = 2;
    alert.colour2Text = 0x0000FF;  // red in 0x00BBGGRR
    doc.SetTabIndicator(0, alert);
    EXPECT_EQ(view->GetTabIndicator(0).alertState, 2);
    EXPECT_EQ(view->TabBar()->tabTextColor(0), QColor(255, 0, 0));
    doc.SetCurrentPage(nullptr);
    EXPECT_EQ(pages.CurrentPageIndex(), -1);
}

TEST_F(MultiplePageViewTest, NextDlgCtlMovesFocusAlongTheViewsTabStops) {
    TabPage* page = doc.AddPage("One");
    auto* a = new QLineEdit(page);
    auto* b = new QLineEdit(page);
    auto* c = new QLineEdit(page);
    QLineEdit outside;  // not inside the view: never a target
    for (QLineEdit* e : {a, b, c})
        e->show();
    view->TabBar()->setFocusPolicy(Qt::NoFocus);
    a->setFocus();
    QApplication::processEvents();

    EXPECT_EQ(view->NextDlgCtl(nullptr, false, false), 1);
    EXPECT_EQ(QApplication::focusWidget(), b);
    view->NextDlgCtl(nullptr, false, false);
    EXPECT_EQ(QApplication::focusWidget(), c);
    view->NextDlgCtl(nullptr, false, false);  // wraps to the first
    EXPECT_EQ(QApplication::focusWidget(), a);
    view->NextDlgCtl(nullptr, true, false);  // previous from the first is the last
    EXPECT_EQ(QApplication::focusWidget(), c);

    c->setEnabled(false);
    view->NextDlgCtl(nullptr, true, false);  // a disabled control is no tab stop
    EXPECT_EQ(QApplication::focusWidget(), b);

    view->NextDlgCtl(a, false, true);
    EXPECT_EQ(QApplication::focusWidget(), a);
    view->NextDlgCtl(&outside, false, true);
    EXPECT_EQ(QApplication::focusWidget(), a);
}

}  // namespace

namespace {

TEST_F(MultiplePageViewTest, PagesOutliveTheirViewAndGoWithTheDocument) {
    // The program's frame (with the view) goes before the document.
    QPointer<TabPage> radios = doc.AddPage("Radios");
    view.reset();
    ASSERT_TRUE(radios);
    EXPECT_EQ(radios->parent(), nullptr);
    EXPECT_EQ(doc.PageCount(), 1);
    doc.RemoveAllPages();
    EXPECT_FALSE(radios);
}

}  // namespace

namespace {

// Each tab shows its number left of its text, which keeps its mnemonic
// escaping; a tab added later or an alert colour leaves the numbers alone.
// For people: build/tab_strip.png.
TEST_F(MultiplePageViewTest, TabNumbersShowLeftOfTheTabTexts) {
    for (const char* name : {"Radios", "Fire & EMS", "&Police", "Phones"})
        doc.AddPage(QString::fromUtf8(name));
    shell::TabIndicator alert;
    alert.alertState = 2;
    alert.colour2Text = 0x0000FF;
    doc.SetTabIndicator(2, alert);
    QApplication::processEvents();
    QTabBar* bar = view->TabBar();
    ASSERT_EQ(bar->count(), 4);
    EXPECT_EQ(view->GetTabNumberText(3), QString("4"));
    EXPECT_EQ(bar->tabText(1), QString("Fire && EMS"));
    EXPECT_EQ(bar->tabText(2), QString("&&Police"));
    // The number takes room in each tab: a tab is wider than its text alone needs.
    for (int i = 0; i < bar->count(); ++i) {
        const int textWidth = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
        EXPECT_GT(bar->tabRect(i).width(),
                  textWidth + bar->fontMetrics().horizontalAdvance(view->GetTabNumberText(i)))
            << i;
    }
    const QPixmap shot = bar->grab();
    EXPECT_TRUE(shot.save(testsupport::buildPath(QStringLiteral("tab_strip.png"))));
}

TEST_F(MultiplePageViewTest, TabsTakeTheWidthOfTheirTextsNumbersAndFontAsTheyChange) {
    for (const char* name : {"North", "South", "West"})
        doc.AddPage(QString::fromUtf8(name));
    QApplication::processEvents();
    QTabBar* bar = view->TabBar();
    const int south = bar->tabRect(1).width();
    // A longer name widens its tab; the same name again gives the same width.
    view->SetTabText(1, QStringLiteral("South and Harbour"));
    QApplication::processEvents();
    EXPECT_GT(bar->tabRect(1).width(), south);
    view->SetTabText(1, QStringLiteral("South"));
    QApplication::processEvents();
    EXPECT_EQ(bar->tabRect(1).width(), south);
    // A larger font widens every tab.
    const int west = bar->tabRect(2).width();
    QFont font = bar->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    bar->setFont(font);
    QApplication::processEvents();
    EXPECT_GT(bar->tabRect(1).width(), south);
    EXPECT_GT(bar->tabRect(2).width(), west);
}

TEST_F(MultiplePageViewTest, TabsWidenForAPictureSetAfterTheyWereLaidOut) {
    // The indicator pictures may come after the tabs were first measured: the
    // text must still fit beside the picture and the number.
    for (const char* name : {"Police", "Fire & EMS"})
        doc.AddPage(QString::fromUtf8(name));
    QApplication::processEvents();
    QTabBar* bar = view->TabBar();
    const int bare = bar->tabRect(1).width();
    QPixmap dot(12, 12);
    dot.fill(Qt::red);
    bar->setTabIcon(1, QIcon(dot));
    QApplication::processEvents();
    const int withDot = bar->tabRect(1).width();
    EXPECT_GT(withDot, bare);
    bar->setIconSize(QSize(24, 24));
    QApplication::processEvents();
    EXPECT_GT(bar->tabRect(1).width(), withDot);
    bar->setTabIcon(1, QIcon());
    QApplication::processEvents();
    EXPECT_EQ(bar->tabRect(1).width(), bare);
}

}  // namespace
