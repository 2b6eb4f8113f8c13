/*
 * Checks the splash window's life, the tab window's choice of where focus lands, and the drag
 * delay query. The splash is one shared window reached through static calls, so its tests depend
 * on the reset done by the fixture. The focus test calls OnSetFocus directly with the widget the
 * focus came from.
 */
#include "shell/drag_delay.h"
#include "shell/ui/splash_wnd.h"
#include "shell/ui/tab_wnd_ex.h"

#include "shell_ui_fixture.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace {

using SplashAndTabsTest = ShellUiTest;

TEST_F(SplashAndTabsTest, SplashShowsOnceAndHides) {
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    // Hiding with no splash up must be harmless.
    CSplashWnd::HideSplashScreen();

    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(nullptr);
    CSplashWnd* first = CSplashWnd::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->size(), SplashBitmap().size());
    CSplashWnd::ShowSplashScreen(nullptr);
    // A second call while the splash is up keeps the same window.
    EXPECT_EQ(CSplashWnd::Current(), first);
    CSplashWnd::HideSplashScreen();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(SplashAndTabsTest, SplashGoesWithItsOwner) {
    auto* owner = new QWidget;
    // Never enabled here: the state the fixture's reset leaves must allow the splash.
    CSplashWnd::ShowSplashScreen(owner);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(CSplashWnd::Current()->isWindow());
    // The splash is a top-level window, yet it goes with its owner, and Current must not keep a
    // dangling pointer.
    delete owner;
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(SplashAndTabsTest, TabWindowFocusRule) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new SEC3DTabWndEx(&window);
    auto* next = new QLineEdit(&window);
    auto* nextNext = new QLineEdit(&window);
    layout->addWidget(tabs);
    layout->addWidget(next);
    layout->addWidget(nextNext);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* firstField = new QLineEdit(page);
    auto* lastField = new QLineEdit(page);
    pageLayout->addWidget(firstField);
    pageLayout->addWidget(lastField);
    tabs->addTab(page, "List");
    window.show();

    // Coming back from the next window (which has a next sibling): the page's last control.
    tabs->OnSetFocus(next);
    // The window's own focus widget is read, which does not need the window to be active as
    // hasFocus would.
    EXPECT_EQ(window.focusWidget(), lastField);
    // From anywhere else, or from nobody known: the tab bar.
    tabs->OnSetFocus(nextNext);
    EXPECT_EQ(window.focusWidget(), tabs->tabBar());
    tabs->OnSetFocus(nullptr);
    EXPECT_EQ(window.focusWidget(), tabs->tabBar());
    // When the next window is the last one, the rule does not apply.
    delete nextNext;
    // The same call gave lastField earlier; only the missing sibling after next changes the
    // result.
    tabs->OnSetFocus(next);
    EXPECT_EQ(window.focusWidget(), tabs->tabBar());
}

TEST_F(SplashAndTabsTest, DragDelayNeedsNothingHere) {
    EXPECT_FALSE(Registry::NeedsDragDelay());
    Registry::FixDragDelay();
}

}  // namespace
