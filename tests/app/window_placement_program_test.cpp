// Where the modeless windows open, through the assembled program logged in with
// the shipped "default.dmo", on the screen scripts/run gives (1280 x 1024).

#include "console/console_state.h"
#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "shell/ui/help_window.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/modeless_placement.h"
#include "shell/ui/open_dialogs.h"
#include "simulator/simulator_globals.h"
#include "simulator/ui/tavro_demo_dialog.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextBrowser>

#include <cstdlib>
#include <ostream>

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
    // Both can be seen: neither stands over the other, and their corners differ.
    static ::testing::AssertionResult Apart(const QWidget* a, const QWidget* b) {
        const QRect one = a->frameGeometry();
        const QRect two = b->frameGeometry();
        if (!one.contains(two) && !two.contains(one) && one.topLeft() != two.topLeft())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << a->metaObject()->className() << " and "
                                             << b->metaObject()->className() << " stand one over the other";
    }
};

// Manual Page, then Tools > Demo... and Help > Help Topics open each clear of
// the ones open, not one hiding the other at the frame's centre. A window the
// dispatcher moved opens where it was left when it is opened again, until the
// session ends: after a logout and a login it opens centred again. One never
// moved opens at its first place again.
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
    EXPECT_TRUE(Apart(demo, manualPage));
    EXPECT_EQ(demo->frameGeometry().topLeft(),
              manualPage->frameGeometry().topLeft() +
                  QPoint(shell::kModelessCascadeStep, shell::kModelessCascadeStep));
    Choose(ID_HELP_TOPICS);
    shell::HelpWindow* help = frame->GetHelpWindow();
    ASSERT_TRUE(help && help->isVisible());
    EXPECT_TRUE(Apart(help, manualPage));
    EXPECT_TRUE(Apart(help, demo));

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
    EXPECT_TRUE(Centred(g_demoDialog));
    EXPECT_TRUE(Apart(manualPage, g_demoDialog));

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
    EXPECT_TRUE(Apart(g_demoDialog, manualPage));
}

}  // namespace
