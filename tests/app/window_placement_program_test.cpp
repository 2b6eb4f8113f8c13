// Where the modeless windows open, through the assembled program logged in with
// the shipped "default.dmo", on the screen scripts/run gives (1280 x 1024).

#include "app/wiring.h"
#include "console/console_state.h"
#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/patch_dlg.h"
#include "paging/ui/telecom_group_window.h"
#include "shell/modeless_place.h"
#include "shell/paging_links.h"
#include "shell/ui/help_window.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "simulator/simulator_globals.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/shell/modeless_place_search.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/window_controls.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextBrowser>

#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <vector>

// Places as x, y in the failures.
static void PrintTo(const QPoint& point, std::ostream* os) {
    *os << point.x() << ", " << point.y();
}

namespace {

using democonsole::DemoConsoleTest;
using shell::CMainFrame;

class WindowPlacementTest : public DemoConsoleTest {
protected:
    // Chooses the menu item of command, as its menu shows it.
    void Choose(int command) {
        QAction* item = testsupport::ShownMenuItem(frame, command);
        ASSERT_TRUE(item && item->isEnabled()) << command;
        item->trigger();
        RunPosted();
    }
    // Tools > Demo... (the last item of the Tools menu).
    void ChooseDemo() {
        QAction* item = frame->ToolsMenu()->actions().last();
        ASSERT_EQ(item->data().toInt(), CMainFrame::kDemoCommand);
        item->trigger();
        RunPosted();
    }
    // Centred on the frame.
    ::testing::AssertionResult Centred(const QWidget* window) const {
        const QPoint offset = window->frameGeometry().center() - frame->frameGeometry().center();
        if (std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << window->metaObject()->className() << " is off the centre by "
                                             << offset.x() << ", " << offset.y();
    }
    // second covers no more of the windows open before it than the screen forces
    // (about as little as the least any place on the screen covers), and hides
    // no more of their controls than any such place.
    static ::testing::AssertionResult CoversTheLeast(const QWidget* second,
                                                     std::initializer_list<const QWidget*> open) {
        std::vector<QRect> frames;
        std::vector<QRect> controls;
        for (const QWidget* window : open) {
            frames.push_back(window->frameGeometry());
            const std::vector<QRect> shown = testsupport::ShownControlRects(window);
            controls.insert(controls.end(), shown.begin(), shown.end());
        }
        const QRect place = second->frameGeometry();
        const QRect screen = second->screen()->availableGeometry();
        const std::int64_t covered = shell::CoveredArea(place, frames);
        const testsupport::BestModelessPlace best =
            testsupport::SearchEveryModelessPlace(screen, frames, place.size(), screen.center(), controls);
        const std::int64_t hidden = shell::CoveredArea(place, controls);
        if (screen.contains(place) && shell::CoversAboutTheLeast(covered, best.least) &&
            hidden <= best.controls)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << second->metaObject()->className() << " at " << place.x() << ", " << place.y() << " covers "
               << covered << " square pixels, " << best.least << " at the least, and " << hidden
               << " of the controls, " << best.controls << " at the least";
    }
    // The controls of window that second hides.
    static QStringList HiddenControls(const QWidget* second, const QWidget* window) {
        return testsupport::CoveredControlNames(second->frameGeometry(), window);
    }
};

// Manual Page opens centred; Tools > Demo... and Help > Help Topics then open
// each where it hides the least of the ones open and of their controls (on
// 1280 x 1024 there is no room beside Manual Page for the demonstration
// dialog: it covers a corner of it, no more, and its format tabs, fields and
// keys stay in sight). A window the dispatcher moved opens where it was left when it is
// opened again, until the session ends: after a logout and a login it opens
// centred again. One never moved opens at its first place again, clear of the
// others where the screen has room.
TEST_F(WindowPlacementTest, ModelessWindowsOpenClearOfEachOtherAndKeepTheirMovedPlaceForTheSession) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);

    Choose(ID_MANUAL_PAGE);
    CManualPageDlg* manualPage = g_pManualPageDlg;
    ASSERT_TRUE(manualPage && manualPage->isVisible());
    EXPECT_TRUE(Centred(manualPage));
    ChooseDemo();
    TavroDemoDialog* demo = g_demoDialog;
    ASSERT_TRUE(demo && demo->isVisible());
    EXPECT_TRUE(manualPage->isVisible());
    EXPECT_TRUE(CoversTheLeast(demo, {manualPage}));
    // Not just somewhere: a corner, with the first format tabs (Custom, Vantu II)
    // and the status field of Manual Page in sight. Every corner hides one of its
    // controls on this screen; the one hiding the least is Close's.
    EXPECT_LT(shell::CoveredArea(demo->frameGeometry(), std::vector{manualPage->frameGeometry()}),
              manualPage->frameGeometry().width() * manualPage->frameGeometry().height() / 10);
    const QStringList hidden = HiddenControls(demo, manualPage);
    for (const QString& shown : {QStringLiteral("tab Custom"), QStringLiteral("tab Vantu II")})
        EXPECT_FALSE(hidden.contains(shown)) << hidden.join(QStringLiteral(", ")).toStdString();
    const auto* tabs = qobject_cast<QTabBar*>(manualPage->control(CManualPageDlg::IDC_FORMAT_TABS));
    ASSERT_NE(tabs, nullptr);
    for (int index : {0, 1}) {
        const QRect tab(tabs->mapToGlobal(tabs->tabRect(index).topLeft()), tabs->tabRect(index).size());
        EXPECT_FALSE(demo->frameGeometry().intersects(tab)) << tabs->tabText(index).toStdString();
    }
    const QWidget* status = manualPage->control(CManualPageDlg::IDC_STATUS);
    EXPECT_FALSE(demo->frameGeometry().intersects(QRect(status->mapToGlobal(QPoint()), status->size())));
    Choose(ID_HELP_TOPICS);
    shell::HelpWindow* help = frame->GetHelpWindow();
    ASSERT_TRUE(help && help->isVisible());
    EXPECT_TRUE(CoversTheLeast(help, {manualPage, demo}));

    // Manual Page moved out of the way: the demonstration dialog, chosen again
    // while it is shown, stays where it is. Everything closed, then opened again:
    // Manual Page where it was left, the others (never moved) at their first places.
    const QPoint moved(20, 10);
    manualPage->move(moved);
    const QPoint demoPlace = demo->pos();
    ChooseDemo();
    EXPECT_EQ(demo->pos(), demoPlace);
    QTest::mouseClick(manualPage->control(CManualPageDlg::IDC_CLOSE), Qt::LeftButton);
    QTest::keyClick(demo, Qt::Key_Escape);
    QTest::keyClick(help->Browser(), Qt::Key_Escape);
    RunPosted();
    ASSERT_FALSE(manualPage->isVisible());
    ASSERT_FALSE(demo->isVisible());
    ASSERT_FALSE(help->isVisible());
    Choose(ID_MANUAL_PAGE);
    EXPECT_EQ(manualPage->pos(), moved);
    ChooseDemo();
    ASSERT_TRUE(g_demoDialog && g_demoDialog->isVisible());
    EXPECT_EQ(shell::CoveredArea(g_demoDialog->frameGeometry(), std::vector{manualPage->frameGeometry()}), 0);
    EXPECT_TRUE(CoversTheLeast(g_demoDialog, {manualPage}));

    // A new session: the first opening is centred again, and the next one clear of it.
    bool hiddenAtLogin = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        ASSERT_EQ(dialog, g_pLogoutDialog);
        // The login dialog the logout opens.
        testsupport::WhenModal([&](QWidget* login) {
            hiddenAtLogin = !manualPage->isVisible() && (!g_demoDialog || !g_demoDialog->isVisible());
            TypeAndLogin(login);
            EndIfStillOpen(login);
        });
        QTest::mouseClick(static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_YES), Qt::LeftButton);
    });
    Choose(ID_CONSOLE_LOGOUT);
    RunPosted();
    EXPECT_TRUE(hiddenAtLogin);
    ASSERT_EQ(g_ConfigState, 3);
    Choose(ID_MANUAL_PAGE);
    ASSERT_TRUE(manualPage->isVisible());
    EXPECT_TRUE(Centred(manualPage));
    ChooseDemo();
    ASSERT_TRUE(g_demoDialog && g_demoDialog->isVisible());
    EXPECT_TRUE(CoversTheLeast(g_demoDialog, {manualPage}));
}

// The Paging Facility opened over Patch 1 hides as little of it as the screen
// allows, as the demonstration dialog over Manual Page, and none of its buttons.
TEST_F(WindowPlacementTest, PagingFacilityOpensWhereItHidesTheLeastOfPatchOne) {
    // The application's start-up makes the patches (the fixture builds the frame without it).
    tavro::Link<shell::PatchWindowsLink>().CreateAllPatches();
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);

    Choose(ID_PATCH_WINDOW_FIRST + 1);
    CPatchDlg* patch = program.Patches().FindPatch(1);
    ASSERT_TRUE(patch && patch->Window() && patch->Window()->isVisible());
    QWidget* patchWindow = patch->Window();
    EXPECT_TRUE(Centred(patchWindow));
    Choose(ID_PAGE_LIST);
    ASSERT_TRUE(g_pPageListDlg && g_pPageListDlg->isVisible());
    EXPECT_TRUE(patchWindow->isVisible());
    EXPECT_TRUE(CoversTheLeast(g_pPageListDlg, {patchWindow}));
    EXPECT_EQ(HiddenControls(g_pPageListDlg, patchWindow), QStringList());
}

}  // namespace

namespace {

// The super user, who may edit the page list.
class SuperUserWindowPlacementTest : public WindowPlacementTest {
protected:
    bool LogsInAsSupervisor() const override { return true; }
};

// The Paging Facility opened beside the demonstration dialog stands at the
// screen's right edge; Edit Mode >> widens it, and the wider window (its editors
// on the right) is moved back onto the screen instead of standing over its edge.
TEST_F(SuperUserWindowPlacementTest, PageListEditModeKeepsTheWidenedWindowOnTheScreen) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    Choose(ID_ALLOW_LAYOUT_RECONFIG);
    ASSERT_EQ(g_bAllowLayoutReconfig, 1);
    ChooseDemo();
    ASSERT_TRUE(g_demoDialog && g_demoDialog->isVisible());
    Choose(ID_PAGE_LIST);
    PageListDlg* pageList = g_pPageListDlg;
    ASSERT_TRUE(pageList && pageList->isVisible());
    const QRect screen = pageList->screen()->availableGeometry();
    const QRect narrow = pageList->frameGeometry();
    ASSERT_TRUE(screen.contains(narrow)) << narrow.x() << ", " << narrow.y();

    QTest::mouseClick(pageList->control(PageListDlg::IDC_EDIT_MODE), Qt::LeftButton);
    RunPosted();
    ASSERT_TRUE(pageList->IsEditMode());
    const QRect wide = pageList->frameGeometry();
    EXPECT_GT(wide.width(), narrow.width());
    EXPECT_TRUE(screen.contains(wide)) << wide.x() << ", " << wide.y() << ", " << wide.width();
    EXPECT_EQ(wide.top(), narrow.top());
    for (int id : {PageListDlg::IDC_EDIT_MODE, PageListDlg::IDC_CLOSE, PageListDlg::IDC_SAVE}) {
        QWidget* button = pageList->control(id);
        EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint()), button->size()))) << id;
    }
}

}  // namespace
