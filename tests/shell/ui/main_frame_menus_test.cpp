// The main frame's menus come from the main-menu table and run through the
// frame's command table, as a WM_COMMAND posted by any code does.
#include "resources/menu_resources.h"
#include "resources/string_table.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <memory>

using shell::CMainFrame;

namespace {

class MainFrameMenusTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->SetWorkspaceFile(dir.file(QStringLiteral("TavroVeyraDemoWorkspace.INI")));
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override {
        frame.reset();
        ShellUiTest::TearDown();
    }
    QMenu* Menu(int index) const { return frame->menuBar()->actions().at(index)->menu(); }
    QAction* Item(QMenu* menu, int commandId) const {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->data().toInt() == commandId)
                return action;
        }
        return nullptr;
    }
    // What a menu shows: item texts, "-" for a separator, "> title" for a submenu.
    static QStringList Shown(QMenu* menu) {
        QStringList shown;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                shown << QStringLiteral("-");
            else if (action->menu())
                shown << QStringLiteral("> ") + action->text();
            else
                shown << action->text();
        }
        return shown;
    }

    testsupport::TempDir dir;
    testsupport::RecordingDocument doc;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameMenusTest, MenusShowTheTableItemsInOrder) {
    QStringList bar;
    for (QAction* action : frame->menuBar()->actions())
        bar << action->text();
    EXPECT_EQ(bar, (QStringList{"&Console", "&Edit", "&View", "&Tools", "&Help"}));
    EXPECT_EQ(Shown(Menu(resources::kConsoleMenu)),
              (QStringList{"&Load Configuration...", "&Save Configuration", "Save Configuration &As...", "-",
                           "Log&out..."}));
    EXPECT_EQ(Shown(Menu(resources::kHelpMenu)),
              (QStringList{"&Help Topics...", "&What's This?", "-", "&About..."}));
    // The Edit, View and Tools menus as the console shows them, written out here
    // rather than taken from the table they are built from.
    EXPECT_EQ(Shown(Menu(resources::kEditMenu)),
              (QStringList{"Allow &Layout Reconfiguration", "-", "&Multiple Tab Window...", "&Resources...",
                           "&User Preferences...", "S&ystem Settings...", "S&hortcuts...",
                           "&Channels Configuration..."}));
    EXPECT_EQ(Shown(Menu(resources::kViewMenu)),
              (QStringList{"> &Patch Window", "-", "&Miscellaneous Window", "&Toolbar",
                           "&Activity Log Window", "Page &History", "-", "&Non Visible Resources...", "-",
                           "Focus in M&ultiple Tab Window", "Focus in Miscellaneous W&indow",
                           "Focus in T&oolbar", "Focus in Activit&y Log Window", "Focus in Pa&ge History"}));
    EXPECT_EQ(Shown(Menu(resources::kToolsMenu)),
              (QStringList{"&Manual Page...", "&Page List...", "&Caller ID...", "E&nable\\Disable...",
                           "Enter &RAC...", "Speed Dial..."}));
    QMenu* patches = Menu(resources::kViewMenu)->actions().first()->menu();
    EXPECT_EQ(patches->actions().size(), 11);
    EXPECT_EQ(patches->actions().last()->text(), QStringLiteral("Patch Window #1&0..."));
    EXPECT_EQ(Shown(Menu(resources::kToolsMenu)).last(), QStringLiteral("Speed Dial..."));
    EXPECT_EQ(Item(Menu(resources::kToolsMenu), 32888)->text(), QStringLiteral("E&nable\\Disable..."));

    // Every item of every menu is a row of the table, with the table's command.
    int items = 0;
    for (const resources::MainMenuItem& row : resources::MainMenuItems()) {
        if (row.commandId == 0)
            continue;
        QMenu* menu = row.menu == resources::kPatchWindowMenu ? patches : Menu(row.menu);
        QAction* action = Item(menu, row.commandId);
        ASSERT_NE(action, nullptr) << row.commandId;
        EXPECT_EQ(action->text(), resources::LoadString(row.stringId));
        ++items;
    }
    int shown = 0;
    for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions())
            shown += !action->isSeparator() && !action->menu();
    }
    EXPECT_EQ(shown, items);
}

TEST_F(MainFrameMenusTest, OnlyBuiltCommandsAreEnabled) {
    for (const resources::MainMenuItem& row : resources::MainMenuItems()) {
        if (row.commandId == 0)
            continue;
        // Save is enabled only for a file (the document says so).
        // The focus commands are enabled while their docking window is visible.
        const bool built = row.commandId == ID_CONSOLE_LOGOUT || row.commandId == ID_APP_ABOUT ||
                           row.commandId == ID_CONSOLE_LOAD || row.commandId == ID_CONSOLE_SAVE_AS ||
                           row.commandId == ID_HELP_TOPICS || row.commandId == ID_CONTEXT_HELP ||
                           row.commandId == ID_FOCUS_MISC_WINDOW || row.commandId == ID_FOCUS_TOOLBAR ||
                           row.commandId == ID_FOCUS_ACTIVITY_LOG || row.commandId == ID_FOCUS_PAGE_HISTORY;
        EXPECT_EQ(frame->Commands().State(row.commandId).enabled, built) << row.commandId;
    }
    // The demonstration dialog is not built: its item, once added, is disabled.
    EXPECT_TRUE(frame->Commands().IsRegistered(CMainFrame::kDemoCommand));
    EXPECT_FALSE(frame->Commands().State(CMainFrame::kDemoCommand).enabled);
}

TEST_F(MainFrameMenusTest, PostedCommandsRunThroughTheSameTable) {
    shell::PostWindowMessage(frame.get(), WM_COMMAND, ID_CONSOLE_LOGOUT, 0);
    shell::PostWindowMessage(frame.get(), WM_COMMAND, ID_CONSOLE_LOAD, 0);
    shell::PostWindowMessage(frame.get(), WM_COMMAND, ID_CONSOLE_SAVE, 0);  // disabled: nothing happens
    shell::PostWindowMessage(frame.get(), WM_COMMAND, 32964, 0);            // not built: nothing happens
    shell::PostWindowMessage(frame.get(), WM_COMMAND, 12345, 0);            // no such command
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(doc.logoutCommands, 1);
    EXPECT_EQ(doc.loadCommands, 1);
    EXPECT_EQ(doc.saveCommands, 0);
    doc.canSave = true;
    shell::PostWindowMessage(frame.get(), WM_COMMAND, ID_CONSOLE_SAVE, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(doc.saveCommands, 1);

    // A command the program registers later is reached by its menu item and by WM_COMMAND.
    int runs = 0;
    bool checked = false;
    frame->Commands().Register(
        32964, [&] { ++runs; },
        [&] {
            return shell::CommandState{true, checked};
        });
    shell::PostWindowMessage(frame.get(), WM_COMMAND, 32964, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(runs, 1);
    QMenu* edit = Menu(resources::kEditMenu);
    checked = true;
    emit edit->aboutToShow();  // the states are asked when the menu opens
    QAction* layout = Item(edit, 32964);
    EXPECT_TRUE(layout->isEnabled());
    EXPECT_TRUE(layout->isChecked());
    layout->trigger();
    EXPECT_EQ(runs, 2);
}

TEST_F(MainFrameMenusTest, ClickOnConsoleAndItsMnemonicLogOut) {
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QMenuBar* bar = frame->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
    QMenu* console = Menu(resources::kConsoleMenu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return console->isVisible(); }));
    // Save is greyed without a file; Load is not.
    EXPECT_FALSE(Item(console, ID_CONSOLE_SAVE)->isEnabled());
    EXPECT_TRUE(Item(console, ID_CONSOLE_LOAD)->isEnabled());
    QTest::keyClick(console, Qt::Key_O);  // Log&out...
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(doc.logoutCommands, 1);
    EXPECT_FALSE(console->isVisible());
}

TEST_F(MainFrameMenusTest, AboutOpensFromTheHelpMenu) {
    bool opened = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        opened = dialog == static_cast<QWidget*>(g_pAboutDlg);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Item(Menu(resources::kHelpMenu), ID_APP_ABOUT)->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(g_pAboutDlg, nullptr);
}

}  // namespace
