// Keyboard shortcuts through the assembled program: the shortcut file is
// loaded at start-up, the shortcut dialog edits the frame's keys with real
// clicks and keys, and an assigned key runs its command and shows in the menu
// and in the docking window's caption.
#include "app/wiring.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "foundation/console_folders.h"
#include "foundation/link.h"
#include "resources/string_table.h"
#include "shell/main_frame_rules.h"
#include "shell/message_box_style.h"
#include "shell/shortcut_table.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/shortcut_dlg.h"
#include "shell/virtual_keys.h"
#include "shell/window_message.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

using shell::ACCEL;
using shell::CMainFrame;
using shell::FVIRTKEY;
using shell::SECAssignKeyDlgEx;
using shell::SECShortcutDlgEx;

namespace {

// These ids are the thread through the tests: they pick the row in the dialog's command list,
// stand in the saved shortcut records and find the menu item whose text is checked.
constexpr int kViewMisc = 32775;
constexpr int kViewToolbar = 32776;
constexpr int kHelpTopics = 32787;

// Each test gets its own assembled program with a frame whose files go to a temporary directory.
// Tests work the shortcut dialog through RunShortcuts and CreateKey, then compare the frame's
// accelerators, the shortcut file and ran, which collects the View commands that keys have run.
class ShortcutsProgramTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        // Both resets come before the frame is made here and after it is deleted in TearDown, so
        // no frame lives through one.
        ResetConsoleStateForTests();
        ResetConsoleFolders();
        // The fixture owns this frame; TearDown deletes it by hand.
        frame = static_cast<CMainFrame*>(program.CreateMainFrame());
        frame->SetWorkspaceFile(dir.file("TavroVeyraDemoWorkspace.INI"));
        QCoreApplication::sendPostedEvents();
        // The View commands stand for any command a key may run.
        for (int command : {kViewMisc, kViewToolbar})
            frame->Commands().Register(command, [this, command] { ran.push_back(command); });
        // The Shortcuts command depends on this flag: with 0 its state is disabled and OnCommand
        // refuses it, so RunShortcuts would find nothing to open.
        g_bAllowLayoutReconfig = 1;
    }
    void TearDown() override {
        // The frame goes while program and ran still exist, since members are destroyed only after
        // TearDown. The handlers registered in SetUp capture this and write to ran.
        delete frame;
        ResetConsoleStateForTests();
        ResetConsoleFolders();
        ShellUiTest::TearDown();
    }
    // The folder is asked for on every call, so the path follows the folders as they stand after
    // SetUp's reset.
    QString ShortcutFile() const {
        return GetConsoleFolder(kFolderShortcuts) + QLatin1Char('/') +
               QLatin1String(shell::kShortcutFileName);
    }
    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // The click goes to the viewport because a list view takes its mouse input there, and
    // visualItemRect gives viewport coordinates. The row must exist, as item() returns null for
    // -1.
    static void ClickRow(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Finds a command by the id kept in the item's user data, not by its text. The first match
    // wins; -1 means the command is not listed.
    static int RowOf(QListWidget* list, int data) {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toInt() == data)
                return row;
        }
        return -1;
    }
    // The texts keep the list's order, so comparing them with a QStringList checks order and count
    // as well as wording.
    static QStringList Texts(QListWidget* list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    // Chooses command in the open shortcut dialog and creates a key with the
    // keystrokes of type (run in the assign-key dialog, which they must end).
    static void CreateKey(SECShortcutDlgEx* dlg, int command, std::function<void(SECAssignKeyDlgEx*)> type) {
        auto* commands = dlg->control<QListWidget>(SECShortcutDlgEx::IDC_COMMANDS);
        ClickRow(commands, RowOf(commands, command));
        // Armed before the click, because the click on Create runs the assign-key dialog modally
        // and returns only once that dialog has closed.
        testsupport::WhenModal([type](QWidget* assign) { type(static_cast<SECAssignKeyDlgEx*>(assign)); });
        Click(dlg->control(SECShortcutDlgEx::IDC_ASSIGN));
    }
    // Runs Edit > Shortcuts... with action applied to the open dialog.
    void RunShortcuts(std::function<void(SECShortcutDlgEx*)> action) {
        // Without this flag a dialog that never opened would go unnoticed: action would not run,
        // and neither would the expectations inside it.
        bool opened = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            opened = true;
            // The global points to the dialog only while it is open; the check after the trigger
            // expects null again.
            EXPECT_EQ(g_pShortcutDlg, dialog);
            action(static_cast<SECShortcutDlgEx*>(dialog));
        });
        QAction* item = testsupport::FindMenuCommand(frame, ID_SHORTCUTS);
        // A gtest ASSERT returns from the function it stands in, so helpers that use one must
        // return void.
        ASSERT_NE(item, nullptr);
        // Its menu opens: the item's state is asked.
        for (QObject* menu : item->associatedObjects()) {
            // An action can be attached to widgets other than menus, so only the menus among them
            // are told that they are about to show.
            if (auto* popup = qobject_cast<QMenu*>(menu))
                emit popup->aboutToShow();
        }
        // A disabled QAction ignores trigger(), which is why the state is refreshed first. The
        // call comes back after the dialog has closed, so the results can be checked at once.
        item->trigger();
        EXPECT_TRUE(opened);
        EXPECT_EQ(g_pShortcutDlg, nullptr);
    }
    // Tests that press keys on the frame call this first, as shortcuts are matched against the
    // active window.
    void Activate() {
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }

    // The order of these members matters. dir comes first because both overrides take their paths
    // from it, and program comes after the overrides so that it is built, and later destroyed,
    // with the environment already redirected.
    testsupport::TempDir dir;
    testsupport::EnvOverride registry{"TAVRO_REGISTRY", dir.file("registry").toLocal8Bit()};
    testsupport::EnvOverride data{"XDG_DATA_HOME", dir.path().toLocal8Bit()};
    app::Program program;
    CMainFrame* frame = nullptr;
    // Ids of the View commands in the order they ran, one entry per run, so a key that fires twice
    // shows up.
    std::vector<int> ran;
};

// Follows two keys from the dialog to the file, the menu texts, the dock captions and finally real
// key presses on the frame.
TEST_F(ShortcutsProgramTest, AssignedKeyRunsItsCommandAndShowsInMenuAndCaption) {
    RunShortcuts([&](SECShortcutDlgEx* dlg) {
        EXPECT_EQ(dlg->helpTopic(), 61);  // F1 and the caption's help button
        CreateKey(dlg, kViewMisc, [](SECAssignKeyDlgEx* assign) {
            EXPECT_EQ(assign->helpTopic(), 19);
            QWidget* hotKey = assign->control(SECAssignKeyDlgEx::IDC_HOTKEY);
            // Reserved: refused with the console's box, the dialog stays open.
            for (const auto& [key, modifiers] :
                 {std::pair{Qt::Key_F4, Qt::ControlModifier}, std::pair{Qt::Key_F6, Qt::ShiftModifier},
                  std::pair{Qt::Key_E, Qt::AltModifier}}) {
                QTest::keyClick(hotKey, key, modifiers);
                // The answer is queued ahead because the click on OK asks the box before it
                // returns.
                msgbox::QueueAnswer(IDOK);
                Click(assign->control(IDOK));
                EXPECT_TRUE(assign->isVisible());
                ASSERT_FALSE(msgbox::AskedBoxes().isEmpty());
                EXPECT_EQ(msgbox::AskedBoxes().last().text,
                          QString("That key combination is reserved and may not be reassigned.\n"));
                EXPECT_EQ(msgbox::AskedBoxes().last().style, 0x31u);
            }
            // The refused Alt+E is still the last combination typed; F5 takes its place, and the
            // key list then shows F5 alone.
            QTest::keyClick(hotKey, Qt::Key_F5);
            QTest::keyClick(hotKey, Qt::Key_Return);  // Enter presses OK
        });
        EXPECT_EQ(Texts(dlg->control<QListWidget>(SECShortcutDlgEx::IDC_KEYS)), QStringList{"F5"});
        CreateKey(dlg, kViewToolbar, [](SECAssignKeyDlgEx* assign) {
            QTest::keyClick(assign->control(SECAssignKeyDlgEx::IDC_HOTKEY), Qt::Key_E,
                            Qt::ControlModifier | Qt::AltModifier);
            Click(assign->control(IDOK));
        });
        // Three boxes for the three refused combinations and none since: Ctrl+Alt+E passes
        // although Alt+E is reserved, so the reservation covers the exact set of modifiers.
        EXPECT_EQ(msgbox::AskedBoxes().size(), 3);
        Click(dlg->control(IDOK));
    });
    // Saved, applied, and shown.
    const auto saved = shell::ReadShortcutFile(testsupport::readFile(ShortcutFile()));
    // Fatal, because the next check dereferences the optional.
    ASSERT_TRUE(saved);
    // Function keys are stored as virtual-key codes counting up from F1 = 112, so F5 is 112 + 4 =
    // 116. A letter is stored as its capital, with the modifiers added to the flags.
    EXPECT_EQ(*saved, (shell::AccelTable{{FVIRTKEY, 116, kViewMisc},
                                         {FVIRTKEY | shell::FALT | shell::FCONTROL, 'E', kViewToolbar}}));
    // Qt shows what follows the tab in the menu's shortcut column. The modifiers read Alt before
    // Ctrl, whatever order they were given in.
    EXPECT_EQ(testsupport::FindMenuCommand(frame, kViewMisc)->text(), QString("&Miscellaneous Window\tF5"));
    EXPECT_EQ(testsupport::FindMenuCommand(frame, kViewToolbar)->text(), QString("&Toolbar\tAlt+Ctrl+E"));
    EXPECT_EQ(frame->DockWindow(shell::kDockMiscWindow)->windowTitle(), QString("Miscellaneous Window [F5]"));
    EXPECT_EQ(frame->DockWindow(shell::kDockToolbar)->windowTitle(), QString("ToolBar [Alt+Ctrl+E]"));
    // A window whose command has no key keeps its bare title, without brackets.
    EXPECT_EQ(frame->DockWindow(shell::kDockPageHistory)->windowTitle(), QString("Page History"));

    Activate();
    QTest::keyClick(frame, Qt::Key_F5);
    QTest::keyClick(frame, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(frame, Qt::Key_F6);  // no key
    // Comparing the whole vector shows that each key ran its command once and in order, and that
    // F6 added nothing.
    EXPECT_EQ(ran, (std::vector<int>{kViewMisc, kViewToolbar}));
    // A disabled command does not run from its key either.
    frame->Commands().RegisterDisabled(kViewMisc);
    QTest::keyClick(frame, Qt::Key_F5);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ShortcutsProgramTest, CancelWritesNothingAndLockedLayoutOffersNoDialog) {
    RunShortcuts([&](SECShortcutDlgEx* dlg) {
        CreateKey(dlg, kViewMisc, [](SECAssignKeyDlgEx* assign) {
            QTest::keyClick(assign->control(SECAssignKeyDlgEx::IDC_HOTKEY), Qt::Key_F4);  // allowed alone
            Click(assign->control(IDOK));
        });
        // Proves there was a pending change for Cancel to drop; otherwise the missing file below
        // would show nothing.
        EXPECT_TRUE(dlg->Changed());
        Click(dlg->control(IDCANCEL));
    });
    EXPECT_FALSE(QFile::exists(ShortcutFile()));
    EXPECT_TRUE(frame->Accelerators().empty());

    g_bAllowLayoutReconfig = 0;
    // The lock is checked twice: in the state a menu would show, and in the command itself when it
    // is sent directly.
    EXPECT_FALSE(frame->Commands().State(ID_SHORTCUTS).enabled);
    EXPECT_FALSE(frame->OnCommand(ID_SHORTCUTS));
}

TEST_F(ShortcutsProgramTest, RemovingRefusesF1AndNeedsASelection) {
    // The keys are set on the frame without a file, so the dialog must take its starting list from
    // the frame. 113 is F2, one above F1.
    frame->SetAccelerators({{FVIRTKEY, shell::VK_F1, kHelpTopics}, {FVIRTKEY, 113, kHelpTopics}});
    RunShortcuts([&](SECShortcutDlgEx* dlg) {
        auto* keys = dlg->control<QListWidget>(SECShortcutDlgEx::IDC_KEYS);
        // Nothing chosen: Create and Remove explain themselves.
        msgbox::QueueAnswer(IDOK);
        Click(dlg->control(SECShortcutDlgEx::IDC_ASSIGN));
        EXPECT_EQ(msgbox::AskedBoxes().last().text,
                  QString("You must select a macro before clicking Create.\n"));
        msgbox::QueueAnswer(IDOK);
        Click(dlg->control(SECShortcutDlgEx::IDC_REMOVE));
        EXPECT_EQ(msgbox::AskedBoxes().last().text,
                  QString("You must select a shortcut before clicking Remove."));

        auto* commands = dlg->control<QListWidget>(SECShortcutDlgEx::IDC_COMMANDS);
        // Here -1 is the expected result: the row must be absent.
        ASSERT_EQ(RowOf(commands, ID_SHORTCUTS), -1);  // the dialog's own command is not offered
        ClickRow(commands, RowOf(commands, kHelpTopics));
        EXPECT_EQ(commands->currentItem()->text(), QString("Help > Help Topics..."));
        ASSERT_EQ(Texts(keys), (QStringList{"F1", "F2"}));
        ClickRow(keys, 0);
        msgbox::QueueAnswer(IDOK);
        Click(dlg->control(SECShortcutDlgEx::IDC_REMOVE));
        EXPECT_EQ(msgbox::AskedBoxes().last().text, QString("Shortcut is reserved; it can't be deleted."));
        // A refused removal must not count as an edit; only removing F2 below turns Changed()
        // true.
        EXPECT_FALSE(dlg->Changed());
        ClickRow(keys, 1);
        Click(dlg->control(SECShortcutDlgEx::IDC_REMOVE));
        EXPECT_EQ(Texts(keys), QStringList{"F1"});
        EXPECT_TRUE(dlg->Changed());
        QTest::keyClick(dlg, Qt::Key_Return);  // OK is the default button
    });
    // ReadShortcutFile returns an optional, so this equality also fails when the file is missing
    // or unreadable.
    EXPECT_EQ(shell::ReadShortcutFile(testsupport::readFile(ShortcutFile())),
              (shell::AccelTable{{FVIRTKEY, shell::VK_F1, kHelpTopics}}));
    // One record is saved and applied too, and the dialog opens with it.
    EXPECT_EQ(frame->Accelerators(), (shell::AccelTable{{FVIRTKEY, shell::VK_F1, kHelpTopics}}));
    RunShortcuts([&](SECShortcutDlgEx* dlg) {
        auto* commands = dlg->control<QListWidget>(SECShortcutDlgEx::IDC_COMMANDS);
        ClickRow(commands, RowOf(commands, kHelpTopics));
        EXPECT_EQ(Texts(dlg->control<QListWidget>(SECShortcutDlgEx::IDC_KEYS)), QStringList{"F1"});
        Click(dlg->control(IDCANCEL));
    });
}

TEST_F(ShortcutsProgramTest, ASingleKeyMadeInTheDialogWorksAndIsThereNextTime) {
    RunShortcuts([&](SECShortcutDlgEx* dlg) {
        CreateKey(dlg, kViewMisc, [](SECAssignKeyDlgEx* assign) {
            QTest::keyClick(assign->control(SECAssignKeyDlgEx::IDC_HOTKEY), Qt::Key_F5);
            Click(assign->control(IDOK));
        });
        Click(dlg->control(IDOK));
    });
    EXPECT_EQ(frame->Accelerators(), (shell::AccelTable{{FVIRTKEY, 116, kViewMisc}}));
    Activate();
    QTest::keyClick(frame, Qt::Key_F5);
    EXPECT_EQ(ran, std::vector<int>{kViewMisc});
    RunShortcuts([&](SECShortcutDlgEx* dlg) {
        auto* commands = dlg->control<QListWidget>(SECShortcutDlgEx::IDC_COMMANDS);
        ClickRow(commands, RowOf(commands, kViewMisc));
        EXPECT_EQ(Texts(dlg->control<QListWidget>(SECShortcutDlgEx::IDC_KEYS)), QStringList{"F5"});
        Click(dlg->control(IDCANCEL));
    });
    // The file the dialog wrote is applied at the next start-up too.
    frame->SetAccelerators({});
    // The frame's keys were just cleared, so F5 can only come back from the file.
    program.LoadShortcuts(frame);
    EXPECT_EQ(frame->Accelerators(), (shell::AccelTable{{FVIRTKEY, 116, kViewMisc}}));
}

TEST_F(ShortcutsProgramTest, StartUpAppliesEveryTableButAnEmptyOne) {
    // F7 (118) appears in none of the files below, so keys that were kept can be told from keys
    // that were loaded.
    const shell::AccelTable keys = {{FVIRTKEY, 118, kViewToolbar}};
    const struct {
        const char* what;
        shell::AccelTable file;
        shell::AccelTable after;  // the frame's keys after start-up (it had keys before)
    } cases[] = {
        {"no record", {}, keys},
        {"one record", {{FVIRTKEY, 116, kViewMisc}}, {{FVIRTKEY, 116, kViewMisc}}},
        {"two records",
         {{FVIRTKEY, 116, kViewMisc}, {FVIRTKEY, 117, kViewToolbar}},
         {{FVIRTKEY, 116, kViewMisc}, {FVIRTKEY, 117, kViewToolbar}}},
        {"0xFFFF records (the long count)", shell::AccelTable(0xFFFF, {FVIRTKEY, 116, kViewMisc}),
         shell::AccelTable(0xFFFF, {FVIRTKEY, 116, kViewMisc})},
    };
    // Every round writes the file, gives the frame its F7 key again and loads. Without that reset,
    // a round would start from the keys the round before had left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shell::SECShortcutTableEx table;
        table.Records() = c.file;
        ASSERT_TRUE(table.Save());
        frame->SetAccelerators(keys);
        program.LoadShortcuts(frame);
        EXPECT_EQ(frame->Accelerators(), c.after);
    }
    // A damaged file leaves the keys the frame had.
    frame->SetAccelerators(keys);
    // The load has to fail as a whole: the frame keeps F7, just as it does for a file with no
    // records.
    ASSERT_TRUE(testsupport::writeFile(ShortcutFile(), "MACR\x02"));
    program.LoadShortcuts(frame);
    EXPECT_EQ(frame->Accelerators(), keys);
}

TEST_F(ShortcutsProgramTest, MenuPicturesFollowTheMenuItemsSize) {
    // Until a configuration exists the menus show the small pictures.
    EXPECT_EQ(frame->MenuManager().ToolbarIds(), QList<int>{108});
    g_MenuItemsSize = 1;
    // The size is set before the configuration is created, since that step moves the menus from
    // the small pictures to the chosen size: 1 gives 26 by 24.
    program.Document()->CreateEmptyConfiguration();
    EXPECT_EQ(frame->MenuManager().ImageSize(), QSize(26, 24));
    // A new value of the setting (a configuration read, the zoom preferences) refreshes them.
    g_MenuItemsSize = 2;
    // The line above only assigns the variable; this call announces the change, after which size 2
    // gives 36 by 34.
    tavro::Link<console::ConfigSettingsLink>().SettingChanged(console::kMenuItemsSizeSetting);
    EXPECT_EQ(frame->MenuManager().ImageSize(), QSize(36, 34));
    // Exactly one size is expected, so the new picture must replace the old one in the icon and
    // not join it.
    EXPECT_EQ(testsupport::FindMenuCommand(frame, 32946)->icon().availableSizes(),
              QList<QSize>{QSize(36, 34)});
}

}  // namespace
