// The Edit, View and Tools commands of the main frame: their enabled and
// checked states over the states that decide them (read from the opened menus),
// layout reconfiguration with its save question, the docking-window toggles and
// the dialogs of other libraries through their openers.
#include "console/console_state.h"
#include "console/paging_link.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "modal_driver.h"
#include "resources/menu_resources.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/frame_dialogs_link.h"
#include "shell/logs_links.h"
#include "shell/message_box_style.h"
#include "shell/ui/main_frame.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/shell/ui/menu_screenshot.h"
#include "tests/support/console_fakes.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <map>
#include <memory>

using shell::CMainFrame;
using shell::FrameDialog;

namespace {

// An opener that counts its runs and answers result.
template <FrameDialog kDialog>
class RecordingOpener : public shell::FrameDialogOpener<kDialog> {
public:
    // Shows no window: it returns at once with the prepared result, so a click that reaches an
    // opener does not block the test.
    int Open(QWidget* frame) override {
        ++opened;
        parent = frame;
        return result;
    }
    // Keeps the whole sequence of values, so a test can check their order as well as their number.
    void OnLayoutModeChanged(bool allowed) override { layoutChanges.push_back(allowed); }
    int opened = 0;
    // Accepting is the default; a test sets IDCANCEL to play a user who backs out.
    int result = IDOK;
    QWidget* parent = nullptr;
    std::vector<bool> layoutChanges;

private:
    // Installs this opener for as long as the object lives. Being the last member, it is set up
    // after the fields that Open() uses and removed before they go.
    tavro::ScopedLink<shell::FrameDialogOpener<kDialog>> m_installed{this};
};

// Stands in for the manual page dialog. Visibility drives the check mark of its menu item, and a
// paging state other than 0 blocks System Settings.
class FakeManualPage : public console::ManualPageLink {
public:
    bool IsVisible() const override { return visible; }
    int GetPagingState() const override { return paging; }
    bool visible = false;
    int paging = 0;
};

class FakePageList : public console::PageListLink {
public:
    bool IsVisible() const override { return visible; }
    int GetPagingState() const override { return paging; }
    // Counts the notices the frame sends when layout reconfiguration is switched on or off.
    void OnLayoutModeChanged() override { ++layoutChanges; }
    bool visible = false;
    int paging = 0;
    int layoutChanges = 0;
};

class FakeSpeedDial : public console::SpeedDialLink {
public:
    bool IsVisible() const override { return visible; }
    // Called on the same layout switch as the page list's notice, but through a link of its own.
    void UpdateEditLayout() override { ++layoutUpdates; }
    bool visible = false;
    int layoutUpdates = 0;
};

class FakeCallerIdDatabase : public shell::CallerIdDatabaseLink {
public:
    bool IsCallerIdDatabaseOpen() const override { return open; }
    // Open by default, so Caller ID depends just on layout and user level until a test closes the
    // database.
    bool open = true;
};

// The state of the console the items depend on.
struct ConsoleCase {
    bool layoutAllowed;
    // Apply() turns this into user level 1, and into level 2 when false.
    bool superUser;
    // Whether the document has a file name; Apply() leaves the name empty when false.
    bool fileKnown;
};

struct ItemState {
    bool enabled;
    bool checked;
    // Lets a test compare the enabled and checked states in a single expectation.
    bool operator==(const ItemState&) const = default;
};

class MainFrameCommandsTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        // Runs before the frame is built, so the frame does not start from user levels or layout
        // flags set by an earlier test.
        ResetConsoleStateForTests();
        frame = std::make_unique<CMainFrame>();
        // The workspace file lies in the test's temporary folder, so tests do not share a saved
        // window layout.
        frame->SetWorkspaceFile(dir.file(QStringLiteral("TavroVeyraDemoWorkspace.INI")));
        QCoreApplication::sendPostedEvents();  // the docking windows
        frame->show();
        frame->activateWindow();
        // The menu tests click at screen positions, which needs a window that is really on
        // display.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override {
        // The frame goes first, while the console state and the document it works with are still
        // there.
        frame.reset();
        ResetConsoleStateForTests();
        g_csConfigFileName.clear();
        ShellUiTest::TearDown();
    }

    // Opens menu (a menu-bar index) with a click and reads every item's state.
    std::map<int, ItemState> OpenAndRead(int menuIndex) {
        QMenuBar* bar = frame->menuBar();
        QAction* title = bar->actions().at(menuIndex);
        // Clicks the middle of the title as a user would, so the items are brought up to date by
        // the menu's own opening.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        std::map<int, ItemState> states;
        for (QAction* action : menu->actions()) {
            // Separators and submenu titles carry no command. For the rest, the action's data is
            // the command id, which becomes the key of the map.
            if (!action->isSeparator() && !action->menu())
                states[action->data().toInt()] = {action->isEnabled(), action->isChecked()};
        }
        // An open menu would take the next mouse click, so it is closed before another one is
        // opened.
        menu->close();
        return states;
    }
    // Clicks the item of commandId in its opened menu.
    void Click(int menuIndex, int commandId) {
        QMenuBar* bar = frame->menuBar();
        QAction* title = bar->actions().at(menuIndex);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        QAction* item = testsupport::FindMenuCommand(frame.get(), commandId);
        ASSERT_NE(item, nullptr);
        // A click on a disabled item would do nothing and leave a later check to fail without a
        // clear cause. A failed assertion here leaves just this helper; the calling test goes on.
        ASSERT_TRUE(item->isEnabled()) << commandId;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        // Delivers what the command has posted, so the caller can check its effects right after
        // Click().
        QCoreApplication::sendPostedEvents();
    }
    void Apply(const ConsoleCase& c) {
        g_bAllowLayoutReconfig = c.layoutAllowed;
        // Level 1 is the super user; 2 serves as the ordinary level in these tests.
        g_UserLevel = c.superUser ? 1 : 2;
        doc.fileName = c.fileKnown ? QStringLiteral("ops.DMO") : QString();
    }

    // Declared before the frame and so destroyed after it; the frame's workspace file lives in
    // this folder.
    testsupport::TempDir dir;
    testsupport::RecordingDocument doc;
    std::unique_ptr<CMainFrame> frame;
};

// Every opener, the paging windows and an open caller-ID database.
struct AllWindows {
    RecordingOpener<FrameDialog::MultipleTabEditor> multipleTab;
    RecordingOpener<FrameDialog::Resources> resources;
    RecordingOpener<FrameDialog::UserPreferences> userPrefs;
    RecordingOpener<FrameDialog::SystemSettings> system;
    RecordingOpener<FrameDialog::ChannelsConfiguration> channels;
    RecordingOpener<FrameDialog::NonVisibleResources> nonVisible;
    RecordingOpener<FrameDialog::CallerId> callerId;
    RecordingOpener<FrameDialog::EnableDisable> enableDisable;
    RecordingOpener<FrameDialog::EnterRac> enterRac;
    testsupport::RecordingPagingWindowsOpener pagingOpener;
    FakeManualPage manualPage;
    FakePageList pageList;
    FakeSpeedDial speedDial;
    FakeCallerIdDatabase callerIdDb;
    // These fakes do not install themselves as the openers above do, so links do it for them. The
    // links follow the fakes they point to and are therefore removed before the fakes are
    // destroyed.
    tavro::ScopedLink<console::PagingWindowsOpenerLink> l1{&pagingOpener};
    tavro::ScopedLink<console::ManualPageLink> l2{&manualPage};
    tavro::ScopedLink<console::PageListLink> l3{&pageList};
    tavro::ScopedLink<console::SpeedDialLink> l4{&speedDial};
    tavro::ScopedLink<shell::CallerIdDatabaseLink> l5{&callerIdDb};
};

TEST_F(MainFrameCommandsTest, ItemStatesFollowLayoutUserLevelAndFileName) {
    AllWindows windows;
    windows.manualPage.visible = true;  // its item shows checked
    // Either permission flag is enough for Enable/Disable. With this one set, the item follows the
    // layout flag alone.
    g_AllowChannelDisable = 1;
    for (int bits = 0; bits < 8; ++bits) {
        // Each bit of the counter is one condition, so 0 to 7 covers every combination. For
        // example 5 is binary 101: layout allowed, not super user, file known. Resources is then
        // enabled, and so is Caller ID, through the layout flag.
        const ConsoleCase c{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        SCOPED_TRACE(testing::Message()
                     << "allowed " << c.layoutAllowed << " super " << c.superUser << " file " << c.fileKnown);
        Apply(c);
        const bool allowed = c.layoutAllowed;
        // Each entry holds the expected enabled state, then the checked state. No supervisor
        // password opener is installed here, so with the layout locked the unlock item is enabled
        // just for the super user. The View items stay checked when disabled, because the docking
        // windows are still shown.
        const std::map<int, ItemState> expected{
            {ID_ALLOW_LAYOUT_RECONFIG, {allowed || c.superUser, allowed}},
            {ID_MULTIPLE_TAB_WINDOW, {allowed && c.fileKnown, false}},
            {ID_RESOURCES, {allowed && c.fileKnown, false}},
            {ID_USER_PREFERENCES, {allowed, false}},
            {ID_SYSTEM_SETTINGS, {allowed, false}},
            {ID_CHANNELS_CONFIGURATION, {allowed, false}},
            {ID_VIEW_MISC_WINDOW, {allowed, true}},
            {ID_VIEW_TOOLBAR, {allowed, true}},
            {ID_VIEW_ACTIVITY_LOG, {allowed, true}},
            {ID_VIEW_PAGE_HISTORY, {allowed, true}},
            {ID_NON_VISIBLE_RESOURCES, {true, false}},
            {ID_FOCUS_MULTIPLE_TAB_WINDOW, {false, false}},  // no document pages
            {ID_FOCUS_MISC_WINDOW, {true, false}},
            {ID_FOCUS_TOOLBAR, {true, false}},
            {ID_FOCUS_ACTIVITY_LOG, {true, false}},
            {ID_FOCUS_PAGE_HISTORY, {true, false}},
            {ID_MANUAL_PAGE, {true, true}},
            {ID_PAGE_LIST, {true, false}},
            {ID_CALLER_ID, {c.superUser || allowed, false}},
            {ID_ENABLE_DISABLE, {allowed, false}},
            {ID_ENTER_RAC, {true, false}},
            {ID_SPEED_DIAL, {true, false}},
        };
        // Gathers the three menus in one map, so the expectations need not say which menu an item
        // belongs to.
        std::map<int, ItemState> shown;
        for (int menu : {resources::kEditMenu, resources::kViewMenu, resources::kToolsMenu})
            shown.merge(OpenAndRead(menu));
        for (const auto& [id, state] : expected) {
            // Indexing the map with an absent id would insert a disabled, unchecked entry. That
            // would pass as the expected state of ID_FOCUS_MULTIPLE_TAB_WINDOW, so presence is
            // checked first.
            ASSERT_TRUE(shown.count(id)) << id;
            EXPECT_EQ(shown[id].enabled, state.enabled) << id;
            EXPECT_EQ(shown[id].checked, state.checked) << id;
        }
    }
}

TEST_F(MainFrameCommandsTest, RulesOfTheOtherDecidingStates) {
    AllWindows windows;
    g_bAllowLayoutReconfig = 1;
    g_UserLevel = 2;
    // Asks the command table directly, without opening a menu; every call works the state out from
    // the current values.
    const auto state = [&](int id) { return frame->Commands().State(id).enabled; };
    // System Settings: neither paging dialog may page.
    windows.pageList.paging = 1;
    EXPECT_FALSE(state(ID_SYSTEM_SETTINGS));
    windows.pageList.paging = 0;
    // The other paging dialog, and 2 instead of 1: a state other than 0 counts as paging.
    windows.manualPage.paging = 2;
    EXPECT_FALSE(state(ID_SYSTEM_SETTINGS));
    windows.manualPage.paging = 0;
    EXPECT_TRUE(state(ID_SYSTEM_SETTINGS));
    // Enable/Disable: either permission flag.
    EXPECT_FALSE(state(ID_ENABLE_DISABLE));
    g_AllowConsoleDisable = 1;
    EXPECT_TRUE(state(ID_ENABLE_DISABLE));
    // Caller ID: the database must be open.
    windows.callerIdDb.open = false;
    EXPECT_FALSE(state(ID_CALLER_ID));
    // Speed dial and page list show checked while visible.
    windows.speedDial.visible = true;
    EXPECT_TRUE(frame->Commands().State(ID_SPEED_DIAL).checked);
    // The page list is still hidden, so the speed dial's visibility must not affect its mark.
    EXPECT_FALSE(frame->Commands().State(ID_PAGE_LIST).checked);
}

TEST_F(MainFrameCommandsTest, SystemSettingsCountsAMissingPagingDialogAsIdle) {
    // Just this opener is installed. The paging dialogs are added one at a time in the blocks
    // below, and each link is removed when its block ends.
    RecordingOpener<FrameDialog::SystemSettings> system;
    g_bAllowLayoutReconfig = 1;
    const auto state = [&] { return frame->Commands().State(ID_SYSTEM_SETTINGS).enabled; };
    // Neither paging dialog exists: nothing is paging.
    EXPECT_TRUE(state());
    {
        FakeManualPage manualPage;
        tavro::ScopedLink<console::ManualPageLink> installed{&manualPage};
        EXPECT_TRUE(state());
        manualPage.paging = 1;
        EXPECT_FALSE(state());
        // Posting the command bypasses the disabled menu item. The count of 0 shows that the
        // command is refused on this path as well.
        shell::PostWindowMessage(frame.get(), WM_COMMAND, ID_SYSTEM_SETTINGS, 0);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(system.opened, 0);
    }
    {
        // The manual page's link ended with the block above, so the page list alone decides here.
        FakePageList pageList;
        tavro::ScopedLink<console::PageListLink> installed{&pageList};
        pageList.paging = 2;
        EXPECT_FALSE(state());
        pageList.paging = 0;
        EXPECT_TRUE(state());
    }
    g_bAllowLayoutReconfig = 0;
    EXPECT_FALSE(state());
}

TEST_F(MainFrameCommandsTest, WithoutTheirWindowsTheItemsStayDisabled) {
    // Layout, user level, file name and permission flag are all favourable, so the missing windows
    // are what keeps the items disabled.
    g_bAllowLayoutReconfig = 1;
    g_UserLevel = 1;
    doc.fileName = QStringLiteral("ops.DMO");
    g_AllowConsoleDisable = 1;
    for (int id :
         {ID_MULTIPLE_TAB_WINDOW, ID_RESOURCES, ID_USER_PREFERENCES, ID_SYSTEM_SETTINGS,
          ID_CHANNELS_CONFIGURATION, ID_NON_VISIBLE_RESOURCES, ID_CALLER_ID, ID_ENABLE_DISABLE, ID_ENTER_RAC,
          ID_MANUAL_PAGE, ID_PAGE_LIST, ID_SPEED_DIAL, ID_PATCH_WINDOW_FIRST, ID_PATCH_WINDOW_LAST}) {
        EXPECT_FALSE(frame->Commands().State(id).enabled) << id;
        shell::PostWindowMessage(frame.get(), WM_COMMAND, id, 0);  // does nothing
    }
    // Runs the commands posted in the loop while no window is installed to receive them.
    QCoreApplication::sendPostedEvents();
    // Without the supervisor password dialog only level 1 may unlock.
    g_bAllowLayoutReconfig = 0;
    // Level 2 with no password dialog installed has no way to unlock; the posted command must
    // leave the flag at 0.
    g_UserLevel = 2;
    EXPECT_FALSE(frame->Commands().State(ID_ALLOW_LAYOUT_RECONFIG).enabled);
    shell::PostWindowMessage(frame.get(), WM_COMMAND, ID_ALLOW_LAYOUT_RECONFIG, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
}

TEST_F(MainFrameCommandsTest, OpenersRunWithTheFrameAndTheirFollowUps) {
    AllWindows windows;
    // All three conditions are true, so the items clicked below are enabled; Click() insists on
    // that.
    Apply({true, true, true});
    Click(resources::kEditMenu, ID_MULTIPLE_TAB_WINDOW);
    EXPECT_EQ(windows.multipleTab.opened, 1);
    EXPECT_EQ(windows.multipleTab.parent, frame.get());
    // The opener answered IDOK, and the document's pages were refreshed once after it.
    EXPECT_EQ(doc.pageRefreshes, 1);
    Click(resources::kEditMenu, ID_CHANNELS_CONFIGURATION);
    EXPECT_EQ(windows.channels.opened, 1);
    Click(resources::kViewMenu, ID_NON_VISIBLE_RESOURCES);
    EXPECT_EQ(windows.nonVisible.opened, 1);
    Click(resources::kToolsMenu, ID_ENTER_RAC);
    EXPECT_EQ(windows.enterRac.opened, 1);
    // These three go to the paging windows opener, which records names in the order of the calls;
    // the list below relies on this order.
    Click(resources::kToolsMenu, ID_SPEED_DIAL);
    Click(resources::kToolsMenu, ID_MANUAL_PAGE);
    Click(resources::kToolsMenu, ID_PAGE_LIST);
    // Patch windows n = id - 32789, from the submenu and by WM_COMMAND.
    for (int id : {ID_PATCH_WINDOW_FIRST, ID_PATCH_WINDOW_FIRST + 4, ID_PATCH_WINDOW_LAST})
        shell::PostWindowMessage(frame.get(), WM_COMMAND, id, 0);
    // The posted commands run here, before the submenu is used, so their patch entries come ahead
    // of patch 1. The first id gives 32789 - 32789 = 0 and the last, recorded as patch 10, is
    // 32799.
    QCoreApplication::sendPostedEvents();
    QAction* patch1 = testsupport::FindMenuCommand(frame.get(), ID_PATCH_WINDOW_FIRST + 1);
    // trigger() does nothing on a disabled action, so the submenu gets its opening signal first,
    // as it would from a user. The cast relies on the action's parent being that submenu.
    emit qobject_cast<QMenu*>(patch1->parent())->aboutToShow();  // the submenu opens
    patch1->trigger();
    EXPECT_EQ(windows.pagingOpener.calls,
              (std::vector<std::string>{"speed dial", "manual page", "page list", "patch 0", "patch 4",
                                        "patch 10", "patch 1"}));
    // Channels Configuration does nothing while layout is locked, even when asked directly.
    g_bAllowLayoutReconfig = 0;
    shell::PostWindowMessage(frame.get(), WM_COMMAND, ID_CHANNELS_CONFIGURATION, 0);
    QCoreApplication::sendPostedEvents();
    // Still 1 from the click made while the layout was allowed.
    EXPECT_EQ(windows.channels.opened, 1);
}

TEST_F(MainFrameCommandsTest, SuperUserUnlocksAndLocksTheLayout) {
    AllWindows windows;
    g_UserLevel = 1;
    QDockWidget* toolbar = frame->DockWindow(shell::kDockToolbar);
    // With the layout locked, a docking window can be neither moved, floated nor closed.
    EXPECT_EQ(toolbar->features(), QDockWidget::NoDockWidgetFeatures);
    Click(resources::kEditMenu, ID_ALLOW_LAYOUT_RECONFIG);
    EXPECT_EQ(g_bAllowLayoutReconfig, 1);
    EXPECT_TRUE(toolbar->features() & QDockWidget::DockWidgetMovable);
    EXPECT_TRUE(OpenAndRead(resources::kEditMenu)[ID_ALLOW_LAYOUT_RECONFIG].checked);
    // One switch must reach every interested window exactly once. The page list and speed dial are
    // just told that something changed, while the non-visible resources opener also receives the
    // new value.
    EXPECT_EQ(windows.pageList.layoutChanges, 1);
    EXPECT_EQ(windows.speedDial.layoutUpdates, 1);
    EXPECT_EQ(windows.nonVisible.layoutChanges, std::vector<bool>{true});

    Click(resources::kEditMenu, ID_ALLOW_LAYOUT_RECONFIG);  // not modified: no question
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
    EXPECT_EQ(toolbar->features(), QDockWidget::NoDockWidgetFeatures);
    EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
    // The list holds the whole history: true from unlocking, then false from locking.
    EXPECT_EQ(windows.nonVisible.layoutChanges, (std::vector<bool>{true, false}));
}

TEST_F(MainFrameCommandsTest, OtherUsersNeedTheSupervisorPassword) {
    // Having this opener installed is what makes the item clickable for a level 2 user; without it
    // the item is disabled.
    RecordingOpener<FrameDialog::SupervisorAccess> password;
    g_UserLevel = 2;
    // A cancelled password dialog was shown, which the count of 1 proves, but the layout stays
    // locked.
    password.result = IDCANCEL;
    Click(resources::kEditMenu, ID_ALLOW_LAYOUT_RECONFIG);
    EXPECT_EQ(password.opened, 1);
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
    password.result = IDOK;
    Click(resources::kEditMenu, ID_ALLOW_LAYOUT_RECONFIG);
    EXPECT_EQ(g_bAllowLayoutReconfig, 1);
    // Locking asks for nothing.
    Click(resources::kEditMenu, ID_ALLOW_LAYOUT_RECONFIG);
    // Two openings came from the two attempts to unlock; the lock just made added none.
    EXPECT_EQ(password.opened, 2);
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
}

TEST_F(MainFrameCommandsTest, LockingAModifiedConfigurationAsksToSave) {
    g_UserLevel = 1;
    g_csConfigFileName = QStringLiteral("ops.DMO");
    // Each row gives the answer to the question and whether the save works, then the expected
    // number of Save As calls and the modified mark afterwards.
    const struct {
        int answer;
        bool saveSucceeds;
        int saveAsCalls;
        bool modifiedAfter;
    } cases[] = {
        {IDNO, true, 0, false},   // No: the changes are dropped from the mark
        {IDYES, true, 1, false},  // Yes and saved
        {IDYES, false, 1, true},  // Yes but the Save As was cancelled: still modified
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The click in each round locks the layout again, so it has to be unlocked here; otherwise
        // the next click would unlock it and ask nothing.
        g_bAllowLayoutReconfig = 1;
        doc.modified = true;
        doc.saveSucceeds = c.saveSucceeds;
        // The count adds up over the rounds, while the table holds values for a single round.
        doc.saveAsCalls = 0;
        // Starts the round without earlier answers or questions; the check below expects exactly
        // one box.
        msgbox::ResetAnswerQueue();
        msgbox::QueueAnswer(c.answer);
        Click(resources::kEditMenu, ID_ALLOW_LAYOUT_RECONFIG);
        // The layout is locked whatever the answer, even when the save was cancelled.
        EXPECT_EQ(g_bAllowLayoutReconfig, 0);
        ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
        EXPECT_EQ(msgbox::AskedBoxes()[0].text, resources::LoadString(IDS_SAVE_CHANGES_TO) + "ops.DMO?");
        EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x404u);
        EXPECT_EQ(doc.saveAsCalls, c.saveAsCalls);
        // In the third row the save was cancelled, so the mark stays and the changes are not
        // forgotten.
        EXPECT_EQ(doc.modified, c.modifiedAfter);
    }
}

// The question shows the configuration's name as it is: the box reads "&" as a
// mnemonic mark.
TEST_F(MainFrameCommandsTest, TheLockQuestionShowsAFileNameWithAnAmpersandAsItIs) {
    g_UserLevel = 1;
    g_csConfigFileName = QStringLiteral("a&b.dmo");
    g_bAllowLayoutReconfig = 1;
    doc.modified = true;
    QStringList shown;
    // Set up before the click, because the box holds up the click until it is answered. The text
    // is read from the box on display, where a mishandled "&" would show.
    testsupport::ReadNextBoxText(&shown);  // Escape answers No
    Click(resources::kEditMenu, ID_ALLOW_LAYOUT_RECONFIG);
    // Exactly one box, with the name neither doubled to "a&&b.dmo" nor shortened to "ab.dmo".
    EXPECT_EQ(shown, QStringList(resources::LoadString(IDS_SAVE_CHANGES_TO) + "a&b.dmo?"));
    EXPECT_EQ(doc.saveAsCalls, 0);
}

TEST_F(MainFrameCommandsTest, ViewTogglesShowAndHideTheDockingWindows) {
    g_bAllowLayoutReconfig = 1;
    g_UserLevel = 1;
    // Ties each window's View item to its focus item and to the docking window both act on.
    const struct {
        int view;
        int focus;
        shell::DockWindowKind kind;
    } docks[] = {{ID_VIEW_MISC_WINDOW, ID_FOCUS_MISC_WINDOW, shell::kDockMiscWindow},
                 {ID_VIEW_TOOLBAR, ID_FOCUS_TOOLBAR, shell::kDockToolbar},
                 {ID_VIEW_ACTIVITY_LOG, ID_FOCUS_ACTIVITY_LOG, shell::kDockActLogWindow},
                 {ID_VIEW_PAGE_HISTORY, ID_FOCUS_PAGE_HISTORY, shell::kDockPageHistory}};
    for (const auto& d : docks) {
        SCOPED_TRACE(d.view);
        QDockWidget* dock = frame->DockWindow(d.kind);
        // Showing the window again may add marks too, so each round compares with the count at its
        // own start.
        const int marks = doc.marks;
        // The docking windows start out shown, so the first click hides.
        Click(resources::kViewMenu, d.view);
        EXPECT_FALSE(dock->isVisible());
        // The shown state is part of the layout saved with the configuration.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(doc.marks, marks + 1);
        std::map<int, ItemState> view = OpenAndRead(resources::kViewMenu);
        // Hidden means unchecked, but the item stays enabled, or there would be no way to bring
        // the window back.
        EXPECT_EQ(view[d.view], (ItemState{true, false}));
        EXPECT_FALSE(view[d.focus].enabled);  // nothing to focus in a hidden window
        // Brings the window back, so each round leaves the layout as it found it. The focus step
        // after the loop needs the page history visible.
        Click(resources::kViewMenu, d.view);
        EXPECT_TRUE(dock->isVisible());
        EXPECT_TRUE(OpenAndRead(resources::kViewMenu)[d.view].checked);
    }
    // The page history's focus command puts the keyboard focus into it.
    Click(resources::kViewMenu, ID_FOCUS_PAGE_HISTORY);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // isAncestorOf() is false for the widget itself, so the focus has to be on something inside
    // the docking window.
    EXPECT_TRUE(frame->DockWindow(shell::kDockPageHistory)->isAncestorOf(focus));
}

}  // namespace

namespace {

TEST_F(MainFrameCommandsTest, PictureOfTheEditMenu) {
    // No openers are installed in this test, so items that need one, such as Channels
    // Configuration, are disabled in the picture although the layout is allowed and the file is
    // known.
    g_UserLevel = 1;
    g_bAllowLayoutReconfig = 1;
    doc.fileName = QStringLiteral("ops.DMO");
    const QImage picture =
        testsupport::SaveMenuScreenshot(frame.get(), resources::kEditMenu, QStringLiteral("menus_size0.png"));
    ASSERT_FALSE(picture.isNull());
    // The returned image alone does not prove that the file was written, so the file is checked
    // separately.
    EXPECT_TRUE(QFile::exists(testsupport::buildDir() + "/menus_size0.png"));
}

}  // namespace
