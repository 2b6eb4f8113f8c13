#include "page_test_support.h"

#include "console/message_box_service.h"
#include "foundation/link.h"
#include "foundation/text_lines.h"
#include "shell/console_doc_link.h"
#include "shell/ui/dock_page.h"
#include "tests/support/console_fakes.h"
#include "tests/support/shell_fakes.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>

namespace {

class DockPageTest : public PageUiTest {
protected:
    void SetUp() override {
        PageUiTest::SetUp();
        tavro::InstallLink<console::MessageBoxService>(&boxes);
    }
    void TearDown() override {
        tavro::InstallLink<console::MessageBoxService>(nullptr);
        tavro::InstallLink<shell::ConsoleDocLink>(nullptr);
        PageUiTest::TearDown();
    }
    std::vector<unsigned> PostedOf(unsigned message) {
        std::vector<unsigned> out;
        for (const auto& p : Posted()) {
            if (p.message == message)
                out.push_back(static_cast<unsigned>(p.wParam));
        }
        return out;
    }
    testsupport::RecordingMessageBoxes boxes;
};

TEST_F(DockPageTest, DockletCommitsRaisedToTheMinimumAndTellsTheMainWindow) {
    CslCmn::Docklet bar(7, "Activity");
    bar.SetMinimumSizes(150, 175, 150, 150);
    Posted();
    mainWindow.posted.clear();

    // A query without commit changes nothing and posts nothing.
    const QSize before = bar.Sizes().floating;
    EXPECT_EQ(bar.CalcDynamicLayout(40, 0), before);
    EXPECT_TRUE(PostedOf(WM_DOCKLETRESIZED).empty());

    const QSize floating = bar.CalcDynamicLayout(40, CslCmn::LM_COMMIT);
    EXPECT_EQ(floating, QSize(150, before.height()));
    EXPECT_EQ(bar.Sizes().mruWidth, 150);
    EXPECT_EQ(PostedOf(WM_DOCKLETRESIZED), std::vector<unsigned>{0});

    const QSize docked =
        bar.CalcDynamicLayout(100, CslCmn::LM_COMMIT | CslCmn::LM_VERTDOCK | CslCmn::LM_LENGTHY);
    EXPECT_EQ(docked.height(), 175);
}

TEST_F(DockPageTest, HideCommandAndToggleTellTheMainWindow) {
    QMainWindow frame;
    auto* bar = new CslCmn::Docklet(1, "Page History", &frame);
    frame.addDockWidget(Qt::BottomDockWidgetArea, bar);
    frame.show();
    Posted();
    mainWindow.posted.clear();

    bar->OnCommand(CslCmn::Docklet::ID_HIDE);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(PostedOf(WM_DOCKLETCHANGED), std::vector<unsigned>{2});

    mainWindow.posted.clear();
    EXPECT_TRUE(bar->OnDockStateChanged());
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(PostedOf(WM_DOCKLETCHANGED), std::vector<unsigned>{2});

    // The bar menu's Hide item.
    mainWindow.posted.clear();
    std::unique_ptr<QMenu> menu(bar->CreateBarMenu());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QString("Allow Docking"));
    menu->actions()[1]->trigger();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(PostedOf(WM_DOCKLETCHANGED), std::vector<unsigned>{2});
    mainWindow.posted.clear();
    EXPECT_TRUE(bar->OnDockStateChanged());
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(PostedOf(WM_DOCKLETCHANGED), std::vector<unsigned>{2});
}

// The caption strip is the bar's title bar, docked and floating alike: a
// gripper while docked without the title, the title with it on, the floating
// frame's caption (with its close box while the bar may close) floating. The
// page stands below it, and the strip is never exchanged.
TEST_F(DockPageTest, TheCaptionStripShowsTheGripperTheTitleOrTheFloatingCaption) {
    using Look = CslCmn::DockletTitleBar::Look;
    QMainWindow frame;
    frame.resize(800, 600);
    auto* misc = new ExMiscWindow("Miscellaneous Window", &frame);
    frame.addDockWidget(Qt::RightDockWidgetArea, misc);
    frame.show();
    CslCmn::DockletTitleBar* strip = misc->TitleBar();
    ASSERT_EQ(misc->titleBarWidget(), strip);
    EXPECT_EQ(strip->GetLook(), Look::Gripper);
    EXPECT_EQ(strip->height(), CslCmn::DockletTitleBar::kGripperHeight);
    misc->ShowTitle(true);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(strip->GetLook(), Look::Title);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->Caption(), QString("Miscellaneous Window"));
    EXPECT_EQ(strip->height(), misc->GetTitleHeight());
    EXPECT_FALSE(strip->CloseButton()->isVisible());
    // The page stands below the title band.
    EXPECT_EQ(misc->GetPage()->mapTo(misc, QPoint(0, 0)).y(), strip->geometry().bottom() + 1);
    // No tool tip on the title bar; the contents keep theirs.
    const QPoint onTitle = strip->mapTo(misc, QPoint(2, 2));
    EXPECT_EQ(misc->OnToolHitTest(onTitle), -1);
    EXPECT_EQ(misc->OnToolHitTest(misc->GetPage()->mapTo(misc, QPoint(2, 2))), 0);

    misc->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                      QDockWidget::DockWidgetClosable);
    misc->setFloating(true);
    EXPECT_EQ(misc->titleBarWidget(), strip);
    EXPECT_EQ(strip->GetLook(), Look::FloatingCaption);
    EXPECT_TRUE(strip->CloseButton()->isVisible());
    misc->setFeatures(QDockWidget::NoDockWidgetFeatures);
    EXPECT_FALSE(strip->CloseButton()->isVisible());
    misc->setFeatures(QDockWidget::DockWidgetClosable);
    QTest::mouseClick(strip->CloseButton(), Qt::LeftButton);
    EXPECT_TRUE(misc->isHidden());
    misc->show();
    misc->setFloating(false);
    EXPECT_EQ(misc->titleBarWidget(), strip);
    EXPECT_EQ(strip->GetLook(), Look::Title);
}

TEST_F(DockPageTest, DockPageBlockIsWrittenAndItsHeaderRead) {
    CDockPage misc("Misc");
    misc.GetPage()->SetName("Tools");
    misc.GetPage()->SetZoom(80);
    StringLineWriter out;
    CDockPage::WritePage(out, misc.GetPage(), "[BEGIN_MISCELLANEOUS_WINDOW_0 - 25]");
    EXPECT_EQ(out.Text(), QString("[BEGIN_MISCELLANEOUS_WINDOW_0 - 25]\nNAME Tools\nZOOM 80\n[END HEADER]\n"
                                  "[END DOCKABLE PAGE]\n\n"));

    CDockPage read("Misc");
    StringListLineReader file(out.Text().split('\n'));
    QString sectionLine;  // the section line is the configuration reader's
    file.ReadString(sectionLine);
    read.ReadHeader(file);
    EXPECT_EQ(read.GetPage()->GetName(), QString("Tools"));
    EXPECT_EQ(read.GetPage()->GetZoom(), 80);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DockPageTest, DockPageHeaderEdgeCases) {
    struct Case {
        QStringList lines;
        int zoom;
        bool invalid;
    };
    const std::vector<Case> cases = {
        {{"ZOOM ", "[END HEADER]"}, 100, false},
        {{"ZOOM", "[END HEADER]"}, 100, true},    // no blank: an empty key
        {{"ZOOM 0", "[END HEADER]"}, 30, false},  // clamped: no division by zero
        {{"COLOR 3", "ZOOM 150", "[END HEADER]"}, 100, true},
        {{"ZOOM 120"}, 120, false},  // the file ends
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        CDockPage page("Misc");
        StringListLineReader file(c.lines);
        page.ReadHeader(file);
        const std::string label = c.lines.join('|').toStdString();
        EXPECT_EQ(page.GetPage()->GetZoom(), c.zoom) << label;
        if (c.invalid) {
            ASSERT_EQ(boxes.shown.size(), 1u) << label;
            EXPECT_EQ(boxes.shown[0].text, QString("Invalid Page Header !"));
            EXPECT_EQ(boxes.shown[0].caption, QString());
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << label;
        }
    }
}

// A toolbar with objects of the default size (48 x 43 pixels, 12 x 10 mm).
class ToolbarTest : public DockPageTest {
protected:
    PageObject* Add(int xMm, int yMm) {
        auto* o = new PlainPageObject(bar.GetPage());
        bar.GetPage()->AddObject(o);
        o->SetLogicalPosition(QPoint(xMm, yMm));
        o->show();
        return o;
    }
    std::vector<QPoint> Positions() {
        std::vector<QPoint> out;
        for (PageObject* o : bar.GetPage()->Objects())
            out.push_back(o->GetLogicalPosition());
        return out;
    }
    ExToolBar bar{"Toolbar"};
};

TEST_F(ToolbarTest, RowBecomesAColumnKeepingGapsWhenDockedOnTheSide) {
    Add(0, 0);
    Add(12, 0);
    Add(29, 0);  // a 5 mm gap before the third
    EXPECT_TRUE(bar.IsHorizontal());
    bar.CalcDynamicLayout(300, CslCmn::LM_COMMIT | CslCmn::LM_VERTDOCK | CslCmn::LM_LENGTHY);
    EXPECT_FALSE(bar.IsHorizontal());
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{0, 0}, {0, 10}, {0, 25}}));
    EXPECT_EQ(bar.GetPage()->Objects()[1]->pos(), QPoint(0, 43));
}

TEST_F(ToolbarTest, DroppedObjectsMakeRoomAndGrowTheBar) {
    PageObject* first = Add(0, 0);
    PageObject* second = Add(12, 0);

    // Dropped at a negative x: treated as 0, lands after the first object,
    // the one behind moves on by the first's width.
    QWidget elsewhere;
    auto* dropped = new PlainPageObject(&elsewhere);
    bar.AddDroppedObject(dropped, -5, 3);
    EXPECT_EQ(dropped->parentWidget(), bar.GetPage());
    EXPECT_EQ(bar.GetPage()->Objects(), (QList<PageObject*>{first, dropped, second}));
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{0, 0}, {12, 0}, {24, 0}}));
    EXPECT_FALSE(dropped->isHidden());
    EXPECT_EQ(bar.LargestWidth(), 48);
    EXPECT_EQ(bar.LargestHeight(), 43);

    // In the empty space after the last object nothing moves.
    auto* tail = new PlainPageObject(&elsewhere);
    bar.AddDroppedObject(tail, 60, 0);
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{0, 0}, {12, 0}, {24, 0}, {60, 0}}));

    // Leaving the bar closes the gap; the list is packed again.
    EXPECT_TRUE(bar.RemoveObjectAndCloseGap(dropped));
    EXPECT_FALSE(bar.RemoveObjectAndCloseGap(dropped));
    delete dropped;
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{0, 0}, {12, 0}, {48, 0}}));
    // The main frame packs through the page model.
    static_cast<shell::PageModelPage*>(bar.GetPage())->RepackObjects();
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{0, 0}, {12, 0}, {24, 0}}));
}

TEST_F(ToolbarTest, FloatingToolbarWithoutObjectsKeepsTheRequestedWidth) {
    EXPECT_EQ(bar.CalcDynamicLayout(123, CslCmn::LM_COMMIT | LM_HORZ).width(), 123);
    Add(0, 0);
    Add(12, 0);
    // With objects the floating width spans them.
    EXPECT_EQ(bar.CalcDynamicLayout(500, CslCmn::LM_COMMIT | LM_HORZ).width(), 96 + 2);
}

// Floating, the bar is one row (a column turns into one) as long as its objects
// and as high as the highest, below its caption strip; an object dropped on it
// or taken off it changes its length. Without objects it keeps its length, and
// docked again it takes what its dock area gives it.
TEST_F(ToolbarTest, AFloatingBarIsOneRowAsLongAsItsObjects) {
    QMainWindow frame;
    auto* docked = new ExToolBar(QStringLiteral("Toolbar"), &frame);
    frame.addDockWidget(Qt::LeftDockWidgetArea, docked);
    frame.resize(1280, 700);
    frame.show();
    const auto settle = [docked] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        docked->layout()->activate();
    };
    const auto positions = [docked] {
        std::vector<QPoint> out;
        for (PageObject* o : docked->GetPage()->Objects())
            out.push_back(o->GetLogicalPosition());
        return out;
    };
    for (int x : {0, 12, 24}) {
        auto* o = new PlainPageObject(docked->GetPage());
        docked->GetPage()->AddObject(o);
        o->SetLogicalPosition(QPoint(x, 0));
        o->show();
    }
    docked->RecalcSize();
    // Docked on the left: a column.
    docked->CalcDynamicLayout(300, CslCmn::LM_COMMIT | CslCmn::LM_VERTDOCK | CslCmn::LM_LENGTHY);
    ASSERT_EQ(positions(), (std::vector<QPoint>{{0, 0}, {0, 10}, {0, 20}}));
    docked->setFloating(true);
    settle();
    EXPECT_TRUE(docked->IsHorizontal());
    EXPECT_EQ(positions(), (std::vector<QPoint>{{0, 0}, {12, 0}, {24, 0}}));
    EXPECT_EQ(docked->Inside()->size(), QSize(3 * 48 + 2, 43 + 1));
    EXPECT_EQ(docked->minimumWidth(), docked->maximumWidth()) << "its objects decide its length";

    QWidget elsewhere;
    auto* dropped = new PlainPageObject(&elsewhere);
    docked->AddDroppedObject(dropped, 12, 0);
    settle();
    EXPECT_EQ(docked->Inside()->width(), 4 * 48 + 2);
    EXPECT_TRUE(docked->RemoveObjectAndCloseGap(dropped));
    delete dropped;
    docked->RecalcControlBarFrame();  // as the document does after an object left a floating bar
    settle();
    EXPECT_EQ(docked->Inside()->width(), 3 * 48 + 2);

    const QList<PageObject*> objects = docked->GetPage()->Objects();
    for (PageObject* object : objects) {
        docked->RemoveObjectAndCloseGap(object);
        delete object;
    }
    const int length = docked->width();
    docked->RecalcControlBarFrame();
    settle();
    EXPECT_EQ(docked->width(), length);
    EXPECT_GT(docked->maximumWidth(), length) << "without objects the operator sizes it";

    docked->setFloating(false);
    EXPECT_EQ(docked->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(ToolbarTest, ObjectsOffTheAxisAfterLoadingAreArranged) {
    Add(0, 0);
    Add(0, 10);  // a column in a horizontal bar
    bar.RecalcExtent();
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{0, 0}, {12, 0}}));
}

TEST_F(ToolbarTest, ResizingMarksTheConfigurationModified) {
    testsupport::RecordingDocument doc;
    bar.show();
    bar.resize(200, 60);
    EXPECT_GE(doc.marks, 1);
}

}  // namespace
