#include "shell/ui/main_frame.h"

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/enable_disable_data.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "console/view_refresh.h"
#include "foundation/configparser.h"
#include "foundation/link.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/console_status_bar.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/shell/page_model_fakes.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>

#include <map>
#include <vector>

using shell::CMainFrame;

namespace {

class MainFrameTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        tavro::InstallLink<MsgBackEnd>(&backEnd);
    }
    void TearDown() override {
        frame.reset();
        tavro::InstallLink<MsgBackEnd>(nullptr);
        ResetResourceDbaseGlobals();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }
    // A frame after start-up: created, docking windows made, shown.
    CMainFrame& Started() {
        frame = std::make_unique<CMainFrame>();
        frame->SetWorkspaceFile(dir.file(QStringLiteral("TavroVeyraDemoWorkspace.INI")));
        QCoreApplication::sendPostedEvents();
        frame->show();
        QCoreApplication::processEvents();
        return *frame;
    }
    QString MessagePane() { return frame->StatusBar()->PaneText(shell::kStatusMessagePane); }

    testsupport::TempDir dir;
    testsupport::RecordingBackEnd backEnd;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameTest, StartsWithFourDockingWindowsStatusBarAndPublishedTables) {
    CMainFrame& f = Started();
    EXPECT_EQ(shell::MainWindowTarget(), &f);
    EXPECT_NE(g_pPageScaler, nullptr);
    EXPECT_NE(g_EnableDisableData, nullptr);
    EXPECT_NE(g_CrossBusyInfo, nullptr);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_GE(f.width(), 600);
    EXPECT_GE(f.height(), 612);

    const struct {
        shell::DockWindowKind kind;
        const char* title;
    } docks[] = {{shell::kDockToolbar, "ToolBar"},
                 {shell::kDockMiscWindow, "Miscellaneous Window"},
                 {shell::kDockActLogWindow, "Activity Log Window"},
                 {shell::kDockPageHistory, "Page History"}};
    for (const auto& d : docks) {
        QDockWidget* dock = f.DockWindow(d.kind);
        ASSERT_NE(dock, nullptr) << d.title;
        EXPECT_EQ(dock->windowTitle(), QString::fromLatin1(d.title));
        EXPECT_TRUE(dock->isVisible()) << d.title;
        // Locked from the start: no moving, floating or closing.
        EXPECT_EQ(dock->features(), QDockWidget::NoDockWidgetFeatures) << d.title;
    }

    shell::ConsoleStatusBar* bar = f.StatusBar();
    ASSERT_TRUE(bar->HasPanes());
    EXPECT_EQ(bar->PaneText(shell::kStatusClearPane), QStringLiteral("CLEAR"));
    EXPECT_EQ(bar->PaneColor(shell::kStatusClearPane), 0xFFFFFFu);
    EXPECT_EQ(bar->Pane(1)->width(), 180);

    // The clock runs on the frame's 200 ms timer.
    clock->advance(200);
    EXPECT_EQ(bar->PaneText(shell::kStatusClockPane).size(), 8);

    f.SetStatusText(QStringLiteral("Channel 3 busy"), false);
    f.grab().save(testsupport::buildDir() + QStringLiteral("/main_frame.png"));
}

TEST_F(MainFrameTest, LockedLayoutRefusesMoveSizeAndMaximise) {
    CMainFrame& f = Started();
    testsupport::RecordingDocument doc;
    const QRect before = f.geometry();

    f.move(before.topLeft() + QPoint(40, 30));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.pos(), before.topLeft());
    EXPECT_EQ(MessagePane(), QStringLiteral("Layout is locked; the window cannot be sized or moved."));

    f.resize(before.size() + QSize(100, 50));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.size(), before.size());

    EXPECT_EQ(shell::SendWindowMessage(&f, shell::WM_SYSCOMMAND, shell::SC_MOVE | 2), 1);
    EXPECT_FALSE(f.OnSysCommand(shell::SC_SIZE));
    EXPECT_FALSE(f.OnSysCommand(shell::SC_MAXIMIZE));
    EXPECT_FALSE(f.isMaximized());
    EXPECT_EQ(doc.marks, 0);

    // Allowed: the move happens and the configuration becomes modified.
    g_bAllowLayoutReconfig = 1;
    f.UnlockLayout();
    EXPECT_TRUE(f.OnSysCommand(shell::SC_MOVE));
    f.move(before.topLeft() + QPoint(40, 30));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.pos(), before.topLeft() + QPoint(40, 30));
    EXPECT_GE(doc.marks, 2);
    EXPECT_NE(f.DockWindow(shell::kDockMiscWindow)->features(), QDockWidget::NoDockWidgetFeatures);
}

TEST_F(MainFrameTest, CloseIsRefusedWhileLoggedInButNotToTheProgram) {
    CMainFrame& f = Started();
    testsupport::RecordingDocument doc;
    g_ConfigState = 3;
    g_LinkState = 3;
    msgbox::QueueAnswer(1);
    EXPECT_FALSE(f.close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text,
              QStringLiteral("Cannot close the application, you are still logged in."));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x800u);
    EXPECT_TRUE(doc.endSessions.empty());

    f.Timers().SetTimer(2005, 1000);
    f.Timers().SetTimer(6001, 1000);
    f.CloseFromProgram();
    // The session ends without the logout dialog, fully reset, with no new login.
    ASSERT_EQ(doc.endSessions.size(), 1u);
    EXPECT_EQ(doc.endSessions[0], (std::array<int, 3>{0, 1, 0}));
    EXPECT_EQ(g_LinkState, 0);
    EXPECT_TRUE(f.isVisible());  // until WM_CLOSEFRAME arrives
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Timers().IsActive(1));
    EXPECT_FALSE(f.Timers().IsActive(2005));
    EXPECT_TRUE(f.Timers().IsActive(6001));
}

TEST_F(MainFrameTest, ClearPaneAcknowledgesTheStatusText) {
    CMainFrame& f = Started();
    int beeps = 0;
    f.StatusBar()->setBeeper([&] { ++beeps; });
    f.SetStatusText(QStringLiteral("Back-end says hello"), false);

    QTest::mouseClick(f.StatusBar()->Pane(1), Qt::LeftButton);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(backEnd.types().empty());

    QTest::mouseClick(f.StatusBar()->Pane(shell::kStatusClearPane), Qt::LeftButton);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(f.StatusBar()->PaneText(shell::kStatusLinePane), QStringLiteral(" "));
    EXPECT_EQ(backEnd.types(), std::vector<int>{61});
}

TEST_F(MainFrameTest, LinkLightsAndErrorPaneTakeTheirColours) {
    CMainFrame& f = Started();
    shell::ConsoleStatusBar* bar = f.StatusBar();
    EXPECT_TRUE(bar->SetIndicator(9, true));
    EXPECT_EQ(bar->PaneColor(14), 0x00FFFFu);
    EXPECT_TRUE(bar->SetIndicator(8, true));
    EXPECT_EQ(bar->PaneColor(13), 0x00FF00u);
    EXPECT_TRUE(bar->SetIndicator(8, false));
    EXPECT_EQ(bar->PaneColor(13), std::nullopt);
    EXPECT_FALSE(bar->SetIndicator(15, true));

    bar->SetErrorText(QStringLiteral("2 errors"));
    EXPECT_EQ(bar->PaneColor(shell::kStatusErrorPane), 0x0000FFu);
    bar->SetErrorText(QString());
    EXPECT_EQ(bar->PaneColor(shell::kStatusErrorPane), std::nullopt);
}

TEST_F(MainFrameTest, RecordChangesAndChannelTimersReachThePageObjects) {
    CMainFrame& f = Started();
    g_resourceDbase.CreateRecord(5, QStringLiteral("Ch 6"), RT_CHANNEL, RC_CHANNEL);
    g_resourceDbase.FindRecord(RT_CHANNEL, 5)->SetPresent(1);
    g_resourceDbase.FindRecord(RT_CHANNEL, 5)->SetEnabled(1);
    std::vector<QString> log;
    testsupport::FakeDocument document(&log);
    document.AddPage()->Add(RT_CHANNEL, 5);
    testsupport::FakePage misc(&log, QStringLiteral("misc"));
    misc.Add(RT_CHANNEL, 5);
    f.SetDocumentPages(&document);
    f.SetDockPage(shell::kDockMiscWindow, &misc);
    EXPECT_EQ(f.GetDockWindowPage(0), &misc);
    EXPECT_EQ(f.GetDockWindowPage(2), nullptr);

    // The frame as the view refresh, as the program installs it.
    tavro::ScopedLink<console::ViewRefreshSink> installed(&f);
    console::UpdateViews(5, RT_CHANNEL, 7);
    EXPECT_EQ(log, (std::vector<QString>{"p0.0 update 7", "misc.0 update 7"}));
    log.clear();

    // The channel's activity timer, started through the core's link, ends in a refresh.
    ASSERT_TRUE(f.SetTimer(2005, 3000));
    clock->advance(3000);
    EXPECT_EQ(log, (std::vector<QString>{"p0.0 update 0", "misc.0 update 0"}));

    f.RemovePageObjects(5, RT_CHANNEL);
    EXPECT_EQ(document.pages[0]->ObjectCount(), 0);
    EXPECT_EQ(misc.ObjectCount(), 0);
    f.SetDocumentPages(nullptr);
    f.SetDockPage(shell::kDockMiscWindow, nullptr);
}

// Two side-by-side monitors for saving, one for loading.
class FakeScreens : public shell::ScreenGeometry {
public:
    explicit FakeScreens(int width) : m_width(width) {}
    QSize VirtualScreenSize() const override { return {m_width, 1024}; }
    shell::WinRect WorkAreaNearest(const QPoint& p) const override {
        return p.x() >= 1280 && m_width > 1280 ? shell::WinRect{1280, 0, 2560, 1024}
                                               : shell::WinRect{0, 0, 1280, 1024};
    }
    shell::WinRect WorkAreaNearest(const shell::WinRect& r) const override {
        return WorkAreaNearest(QPoint(r.left, r.top));
    }
    QSize IconSize() const override { return {32, 32}; }

private:
    int m_width;
};

TEST_F(MainFrameTest, DockingLayoutIsSavedAndComesBackIntoASmallerScreen) {
    CMainFrame& f = Started();
    FakeScreens wide(2560);
    FakeScreens small(1280);
    QDockWidget* misc = f.DockWindow(shell::kDockMiscWindow);
    misc->setFloating(true);
    misc->move(2000, 300);
    // The floating frame's position as saved (its caption may shift it from the move).
    const int savedTop = misc->pos().y();
    f.DockWindow(shell::kDockPageHistory)->hide();
    f.SetScreenGeometry(&wide);
    ASSERT_TRUE(f.SaveBarState(QStringLiteral("console.dmo.V2")));
    const QByteArray saved = testsupport::readFile(f.WorkspaceFile());
    EXPECT_TRUE(saved.contains("[console.dmo.V2-Summary]"));
    EXPECT_TRUE(saved.contains("[console.dmo.V2-Bar3]"));
    ConfigParser profile;
    ASSERT_TRUE(profile.read(f.WorkspaceFile()));
    QByteArray value;
    ASSERT_TRUE(profile.get("console.dmo.V2-Summary", "ScreenCX", &value));
    EXPECT_EQ(value, "2560");
    ASSERT_TRUE(profile.get("console.dmo.V2-Bar1", "BarID", &value));
    EXPECT_EQ(value, "59429");

    // Back to the start layout, then loaded on the smaller screen.
    misc->setFloating(false);
    f.DockWindow(shell::kDockPageHistory)->show();
    f.SetScreenGeometry(&small);
    msgbox::QueueAnswer(1);
    f.LoadBarState(QStringLiteral("console.dmo.V2"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(misc->isFloating());
    EXPECT_EQ(misc->pos().x(), 1280 - 32);
    EXPECT_EQ(misc->pos().y(), savedTop);
    EXPECT_TRUE(f.DockWindow(shell::kDockPageHistory)->isHidden());
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_TRUE(msgbox::AskedBoxes()[0].text.startsWith(QStringLiteral("Warning! Screen size has changed")));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x101u);
    f.SetScreenGeometry(nullptr);
}

}  // namespace

namespace {

// Counts the WM_CANCELMODE messages a window receives.
class CancelModeSpy : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (shell::WindowMessage* message = shell::WindowMessage::from(event);
            message && message->message() == shell::WM_CANCELMODE)
            ++counts[watched];
        return false;
    }
    std::map<QObject*, int> counts;
};

TEST_F(MainFrameTest, MinimisingCancelsModesEverywhereButInTheToolbar) {
    CMainFrame& f = Started();
    const QRect normal = f.geometry();
    CancelModeSpy spy;
    f.installEventFilter(&spy);
    for (auto kind :
         {shell::kDockToolbar, shell::kDockMiscWindow, shell::kDockActLogWindow, shell::kDockPageHistory})
        f.DockWindow(kind)->installEventFilter(&spy);

    EXPECT_TRUE(f.OnSysCommand(shell::SC_MINIMIZE));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(f.RectBeforeMinimise(), normal);
    EXPECT_EQ(spy.counts[&f], 1);
    EXPECT_EQ(spy.counts[f.DockWindow(shell::kDockMiscWindow)], 1);
    EXPECT_EQ(spy.counts[f.DockWindow(shell::kDockActLogWindow)], 1);
    EXPECT_EQ(spy.counts[f.DockWindow(shell::kDockPageHistory)], 1);
    EXPECT_EQ(spy.counts[f.DockWindow(shell::kDockToolbar)], 0);

    // Restoring a minimised frame is allowed even while locked.
    EXPECT_TRUE(f.OnSysCommand(shell::SC_RESTORE));
    f.removeEventFilter(&spy);
}

TEST_F(MainFrameTest, LockingTakesTheDockingSidesFromFloatingWindowsOnly) {
    CMainFrame& f = Started();
    g_bAllowLayoutReconfig = 1;
    f.UnlockLayout();
    f.DockWindow(shell::kDockPageHistory)->setFloating(true);
    g_bAllowLayoutReconfig = 0;
    f.LockLayout();
    EXPECT_EQ(f.DockWindow(shell::kDockPageHistory)->allowedAreas(), Qt::NoDockWidgetArea);
    EXPECT_EQ(f.DockWindow(shell::kDockMiscWindow)->allowedAreas(), Qt::AllDockWidgetAreas);
    f.DockFloatingBars();
    EXPECT_FALSE(f.DockWindow(shell::kDockPageHistory)->isFloating());
}

}  // namespace
