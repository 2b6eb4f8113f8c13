// The frame's look at mouse input on its docking windows, dock areas and status
// bar, its dock-area limits, its tab pictures and the objects it publishes.

#include "shell/ui/main_frame.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "page_test_support.h"
#include "shell/logs_links.h"
#include "shell/shell_globals.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/digital_indicator.h"
#include "shell/ui/docklet.h"
#include "shell/ui/multiple_page_doc.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/resource_page.h"
#include "shell/ui/tab_indicator_pictures.h"
#include "shell/view_router.h"
#include "shell/window_message.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>

#include <map>

using shell::CMainFrame;

namespace {

// Counts the mouse presses, releases and double clicks a widget gets, and the
// window messages posted to it.
class InputSpy : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        (void)watched;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                ++presses;
                break;
            case QEvent::MouseButtonRelease:
                ++releases;
                break;
            case QEvent::MouseButtonDblClick:
                ++doubleClicks;
                break;
            default:
                if (shell::WindowMessage* m = shell::WindowMessage::from(event))
                    ++messages[m->message()];
                break;
        }
        return false;
    }
    int presses = 0;
    int releases = 0;
    int doubleClicks = 0;
    std::map<unsigned, int> messages;
};

class MainFrameMouseTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        frame = std::make_unique<CMainFrame>();
        frame->SetWorkspaceFile(dir.file(QStringLiteral("TavroVeyraDemoWorkspace.INI")));
        QCoreApplication::sendPostedEvents();
        frame->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        frame.reset();
        ResetResourceDbaseGlobals();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }
    void Allow(bool allowed) {
        g_bAllowLayoutReconfig = allowed ? 1 : 0;
        allowed ? frame->UnlockLayout() : frame->LockLayout();
        QCoreApplication::processEvents();
    }
    QDockWidget* Dock(shell::DockWindowKind kind) { return frame->DockWindow(kind); }
    // A point on the plain docking window's own caption.
    QPoint CaptionOf(QDockWidget* dock) {
        const QRect inside = dock->widget()->geometry();
        EXPECT_GT(inside.top(), 2);
        return QPoint(inside.center().x(), inside.top() / 2);
    }
    QString MessagePane() { return frame->StatusBar()->PaneText(shell::kStatusMessagePane); }

    testsupport::TempDir dir;
    std::unique_ptr<CMainFrame> frame;
    testsupport::RecordingDocument doc;
};

TEST_F(MainFrameMouseTest, LockedCaptionRefusesPressesAndItsReleaseSaysReady) {
    QDockWidget* log = Dock(shell::kDockPageHistory);  // a plain docking window
    InputSpy spy;
    log->installEventFilter(&spy);
    const QPoint caption = CaptionOf(log);

    QTest::mousePress(log, Qt::LeftButton, {}, caption);
    EXPECT_EQ(spy.presses, 0);
    EXPECT_EQ(MessagePane(), QStringLiteral("Layout is locked; the window cannot be sized or moved."));
    QTest::mouseRelease(log, Qt::LeftButton, {}, caption);
    EXPECT_EQ(spy.releases, 1);
    EXPECT_EQ(MessagePane(), QStringLiteral("Ready."));

    QTest::mousePress(log, Qt::RightButton, {}, caption);
    QTest::mouseDClick(log, Qt::LeftButton, {}, caption);
    EXPECT_EQ(spy.presses, 0);
    EXPECT_EQ(spy.doubleClicks, 0);
    EXPECT_EQ(doc.marks, 0);
}

TEST_F(MainFrameMouseTest, LockedDockingWindowAndDockAreaTakeNoPresses) {
    QDockWidget* history = Dock(shell::kDockPageHistory);
    InputSpy contentSpy;
    history->widget()->installEventFilter(&contentSpy);
    QTest::mousePress(history->widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(history->widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(contentSpy.presses, 0);
    EXPECT_EQ(contentSpy.doubleClicks, 0);

    // The separator between the Miscellaneous Window and the page view.
    QDockWidget* misc = Dock(shell::kDockMiscWindow);
    const QPoint separator(misc->geometry().right() + 2, misc->geometry().center().y());
    ASSERT_EQ(frame->childAt(separator), nullptr);
    InputSpy frameSpy;
    frame->installEventFilter(&frameSpy);
    QTest::mousePress(frame.get(), Qt::LeftButton, {}, separator);
    QTest::mouseRelease(frame.get(), Qt::LeftButton, {}, separator);
    EXPECT_EQ(frameSpy.presses, 0);
    QTest::mouseMove(frame.get(), separator);
    EXPECT_EQ(frame->cursor().shape(), Qt::ArrowCursor);

    Allow(true);
    QTest::mousePress(frame.get(), Qt::LeftButton, {}, separator);
    QTest::mouseRelease(frame.get(), Qt::LeftButton, {}, separator);
    EXPECT_EQ(frameSpy.presses, 1);
    QTest::mousePress(history->widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(contentSpy.presses, 1);
}

TEST_F(MainFrameMouseTest, AllowedLayoutChangeMarksTheConfigurationOnceNotModified) {
    Allow(true);
    QDockWidget* log = Dock(shell::kDockPageHistory);  // a plain docking window
    InputSpy spy;
    log->installEventFilter(&spy);
    const QPoint caption = CaptionOf(log);

    QTest::mousePress(log, Qt::LeftButton, {}, caption);
    EXPECT_EQ(spy.presses, 1);
    EXPECT_EQ(doc.marks, 1);
    EXPECT_NE(MessagePane(), QStringLiteral("Layout is locked; the window cannot be sized or moved."));
    QTest::mouseRelease(log, Qt::LeftButton, {}, caption);

    // Already modified: the press does not mark it again.
    ASSERT_TRUE(doc.modified);
    const int before = doc.marks;
    QTest::mousePress(log, Qt::LeftButton, {}, caption);
    EXPECT_EQ(spy.presses, 2);
    EXPECT_EQ(doc.marks, before);
    QTest::mouseRelease(log, Qt::LeftButton, {}, caption);
}

TEST_F(MainFrameMouseTest, PressOnTheCloseBoxRecomputesTheTabIndicators) {
    Allow(true);
    QDockWidget* log = Dock(shell::kDockPageHistory);  // a plain docking window
    auto* closeBox = log->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(closeBox, nullptr);
    ASSERT_TRUE(closeBox->isVisible());
    InputSpy spy;
    frame->installEventFilter(&spy);
    QTest::mousePress(closeBox, Qt::LeftButton, {}, closeBox->rect().center());
    QCoreApplication::sendPostedEvents(frame.get());
    EXPECT_EQ(spy.messages[WM_UPDATETABINDICATORS], 1);
    EXPECT_TRUE(log->isVisible());  // the press alone closes nothing

    // Locked: the caption's buttons are gone and the press is refused.
    Allow(false);
    EXPECT_FALSE(closeBox->isVisible());
}

TEST_F(MainFrameMouseTest, HelpContextFollowsClicksAndMenus) {
    shell::ConsoleStatusBar* bar = frame->StatusBar();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, bar->height() / 2));
    EXPECT_EQ(frame->HelpContextId(), 59393);
    QTest::mousePress(frame->centralWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(frame->HelpContextId(), 0);

    QMenu menu(frame.get());
    menu.addAction(QStringLiteral("Item"));
    menu.popup(frame->mapToGlobal(QPoint(20, 20)));
    EXPECT_EQ(frame->HelpContextId(), 128);
    menu.close();
}

TEST_F(MainFrameMouseTest, CaptionPressOverTheMiscellaneousWindowFocusesItsObject) {
    Allow(true);
    auto* misc = qobject_cast<CslCmn::Docklet*>(Dock(shell::kDockMiscWindow));
    ASSERT_NE(misc, nullptr);
    misc->ShowTitle(true);
    auto* page = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0));
    ASSERT_NE(page, nullptr);
    PageCoordinateScaler* scaler = g_pPageScaler;
    ASSERT_NE(scaler, nullptr);
    auto* object = new PlainPageObject(page, 102, 3);
    page->AddObject(object);
    object->show();
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    frame->centralWidget()->setFocusPolicy(Qt::StrongFocus);
    frame->centralWidget()->setFocus();

    CslCmn::DockletTitleBar* title = misc->TitleBar();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isVisible());
    QTest::mousePress(title, Qt::LeftButton, {}, title->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), object);
    EXPECT_EQ(doc.marks, 1);

    struct ActLog : shell::ActLogWindowLink {
        void FocusInstantTxButton() override { ++instantTx; }
        int instantTx = 0;
    } actLog;
    tavro::ScopedLink<shell::ActLogWindowLink> installed(&actLog);
    auto* log = qobject_cast<CslCmn::Docklet*>(Dock(shell::kDockActLogWindow));
    ASSERT_NE(log, nullptr);
    log->ShowTitle(true);
    QTest::mousePress(log->TitleBar(), Qt::LeftButton, {}, log->TitleBar()->rect().center());
    EXPECT_EQ(actLog.instantTx, 1);
}

TEST_F(MainFrameMouseTest, DockAreasLeaveThePageViewItsFiftyPixels) {
    Allow(true);
    QDockWidget* misc = Dock(shell::kDockMiscWindow);
    // Asked for more than the frame can give: the page view keeps 50 pixels.
    frame->resizeDocks({misc}, {frame->width()}, Qt::Horizontal);
    frame->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_GE(frame->centralWidget()->width(), shell::CustomDockBar::kViewReserve);
    EXPECT_LE(misc->width(), frame->width() - shell::CustomDockBar::kViewReserve);
    EXPECT_GE(misc->width(), misc->minimumSizeHint().width());
}

TEST_F(MainFrameMouseTest, DockPagesTakeTheirColourSettings) {
    auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    auto* misc = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0));
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(misc, nullptr);
    EXPECT_EQ(toolbar->GetBackgroundColor(), shell::ToQColor(g_ColorSettings[TOOLBAR_COL]));
    EXPECT_EQ(misc->GetBackgroundColor(), shell::ToQColor(g_ColorSettings[MISC_WINDOW_COL]));

    // Set before the bars exist: a new frame shows them.
    frame.reset();
    g_ColorSettings[TOOLBAR_COL] = MakeColorRef(10, 20, 30);
    g_ColorSettings[MISC_WINDOW_COL] = MakeColorRef(200, 100, 0);
    frame = std::make_unique<CMainFrame>();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1))->GetBackgroundColor(),
              QColor(10, 20, 30));
    EXPECT_EQ(dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0))->GetBackgroundColor(),
              QColor(200, 100, 0));
}

TEST_F(MainFrameMouseTest, FramePublishesTheDigitalIndicatorForItsLife) {
    ASSERT_NE(g_pDigitalIndicator, nullptr);
    DigitalIndicator& indicator = *g_pDigitalIndicator;
    const QPicture steady = indicator.GetPicture(QStringLiteral("K1"), false);
    const QPicture blink = indicator.GetPicture(QStringLiteral("K1"), true);
    EXPECT_FALSE(steady.isNull());
    EXPECT_FALSE(blink.isNull());
    EXPECT_NE(steady.data(), blink.data());
    EXPECT_EQ(steady.boundingRect(), QRect(0, 0, 6985, 6985));
    // The same request shares the recorded picture.
    EXPECT_EQ(indicator.GetPicture(QStringLiteral("K1"), false).data(), steady.data());
    EXPECT_TRUE(indicator.GetPicture(QString(), false).isNull());
    EXPECT_TRUE(indicator.GetPicture(QStringLiteral("ABCD"), true).isNull());
    EXPECT_EQ(indicator.CachedCount(), 2);

    frame.reset();
    EXPECT_EQ(g_pDigitalIndicator, nullptr);
}

class TabPictureTest : public PageUiTest {
protected:
    void TearDown() override {
        if (frame)
            frame->SetDocumentPages(nullptr);
        doc.RemoveAllPages();
        view.reset();
        frame.reset();
        ResetResourceDbaseGlobals();
        ResetConsoleStateForTests();
        PageUiTest::TearDown();
    }
    CMultiplePageDoc doc;
    std::unique_ptr<CMultiplePageView> view;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(TabPictureTest, TabShowsThePictureOfItsAlert) {
    ResetConsoleStateForTests();
    ResetResourceDbaseGlobals();
    g_resourceDbase.CreateDefaultResources();
    auto* channel = static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(100, 2));
    ASSERT_NE(channel, nullptr);
    channel->SetPresent(1);
    channel->SetEnabled(1);
    channel->SetEnabledAtConsole(1);

    frame = std::make_unique<CMainFrame>();
    QCoreApplication::sendPostedEvents();
    view = std::make_unique<CMultiplePageView>(frame.get());
    frame->setCentralWidget(view.get());
    view->SetDocument(&doc);
    frame->SetDocumentPages(&doc);
    doc.AddPage("Radios");
    TabPage* second = doc.AddPage("Fire");
    second->AddObject(new PlainPageObject(second, 100, 2));
    frame->show();
    QCoreApplication::processEvents();

    frame->OnUpdateTabIndicators();
    EXPECT_EQ(view->GetTabIndicator(1).bitmapId, shell::TabIndicatorBitmap(0, g_MenuItemsSize));

    // The channel calls an emergency on the page out of view.
    channel->m_nEmergencyState = 1;
    frame->OnUpdateTabIndicators();
    const int picture = shell::TabIndicatorBitmap(2, g_MenuItemsSize);
    EXPECT_EQ(view->GetTabIndicator(1).alertState, 2);
    EXPECT_EQ(view->GetTabIndicator(1).bitmapId, picture);
    const QImage expected = shell::TabIndicatorImage(picture);
    ASSERT_FALSE(expected.isNull());
    const QIcon shown = view->TabBar()->tabIcon(1);
    EXPECT_EQ(shown.pixmap(expected.size()).toImage().convertToFormat(expected.format()), expected);
    EXPECT_EQ(view->GetTabIndicator(0).alertState, 0);
    frame->grab().save(testsupport::buildDir() + QStringLiteral("/main_frame_tab_alert.png"));
}

TEST(TabIndicatorPicturesTest, EveryIdHasItsOwnPictureAndSizeFollowsTheMenuSize) {
    for (int state = 0; state < 4; ++state) {
        const QSize small = shell::TabIndicatorImage(shell::TabIndicatorBitmap(state, 0)).size();
        const QSize medium = shell::TabIndicatorImage(shell::TabIndicatorBitmap(state, 1)).size();
        const QSize large = shell::TabIndicatorImage(shell::TabIndicatorBitmap(state, 2)).size();
        EXPECT_LT(small.width(), medium.width()) << state;
        EXPECT_LT(medium.width(), large.width()) << state;
    }
    // The four states of one size differ from each other.
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(shell::TabIndicatorImage(shell::TabIndicatorBitmap(a, 2)),
                      shell::TabIndicatorImage(shell::TabIndicatorBitmap(b, 2)))
                << a << " " << b;
    }
    EXPECT_TRUE(shell::TabIndicatorImage(100).isNull());

    // All twelve side by side, for people.
    QImage sheet(12 * 28, 28, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(240, 240, 240));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < shell::kTabIndicatorPictureIds.size(); ++i)
        painter.drawImage(QPoint(static_cast<int>(i) * 28 + 2, 2),
                          shell::TabIndicatorImage(shell::kTabIndicatorPictureIds[i]));
    painter.end();
    sheet.save(testsupport::buildDir() + QStringLiteral("/tab_indicator_pictures.png"));
}

}  // namespace
