// Menu pictures and shortcut texts: the toolbar pictures by menu items size,
// the frame's menus decorated before they open, and the screenshots of the
// Edit menu at the three sizes (<build>/menus_size{0,1,2}.png).
#include "shell/ui/cool_menu_manager.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "resources/menu_resources.h"
#include "shell/shortcut_table.h"
#include "shell/startup_work.h"
#include "shell/ui/main_frame.h"
#include "shell_ui_fixture.h"
#include "tests/shell/ui/menu_commands.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyle>

#include <memory>

using shell::CMainFrame;
using shell::CoolMenuManager;
using shell::FCONTROL;
using shell::FVIRTKEY;

namespace {

constexpr int kResources = 32772;
constexpr int kShortcuts = 32788;

// The share of the picture's pixels that are not transparent.
double Coverage(const QIcon& icon, int extent) {
    const QImage image = icon.pixmap(extent).toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0;
    }
    return image.isNull() ? 0 : double(opaque) / (image.width() * image.height());
}

TEST(CoolMenuManagerTest, ToolbarsBySizeAndSizeMismatchRefused) {
    const std::uint32_t saved = g_MenuItemsSize;
    CoolMenuManager manager;
    ASSERT_TRUE(manager.LoadToolbar(108));
    EXPECT_EQ(manager.ImageSize(), QSize(16, 15));
    EXPECT_EQ(manager.ButtonSize(), QSize(20, 19));
    EXPECT_EQ(manager.ImageCount(), 12);
    // Every command of the toolbar has its own drawn picture.
    for (int command : resources::FindToolbarResource(108)->commands) {
        if (command == 0)
            continue;
        EXPECT_GE(manager.ImageIndex(command), 0) << command;
        EXPECT_GT(Coverage(manager.CommandIcon(command), 16), 0.5) << command;
    }
    EXPECT_EQ(manager.ImageIndex(kShortcuts), -1);
    EXPECT_TRUE(manager.CommandIcon(kShortcuts).isNull());
    EXPECT_FALSE(manager.LoadToolbar(109));  // 26 x 24 after 16 x 15
    EXPECT_FALSE(manager.LoadToolbar(107));
    EXPECT_EQ(manager.ImageCount(), 12);
    EXPECT_EQ(manager.ToolbarIds(), QList<int>{108});

    g_MenuItemsSize = 1;
    manager.Refresh(true);
    EXPECT_EQ(manager.ToolbarIds(), QList<int>{109});
    EXPECT_EQ(manager.ImageSize(), QSize(26, 24));
    EXPECT_EQ(manager.ButtonSize(), QSize(30, 28));
    EXPECT_EQ(manager.IconExtent(), 26);
    manager.Refresh(false);
    EXPECT_EQ(manager.ToolbarIds(), QList<int>{109});
    EXPECT_EQ(manager.ImageCount(), 12);
    g_MenuItemsSize = 7;  // no such toolbar: no pictures
    manager.Refresh(true);
    EXPECT_EQ(manager.ImageCount(), 0);
    g_MenuItemsSize = saved;
}

TEST(CoolMenuManagerTest, DialogMenusGetPicturesButNoShortcutTexts) {
    QWidget popup;
    CoolMenuManager manager;
    manager.Install(&popup);
    manager.Refresh(true);
    QMenu menu(&popup);
    QAction* resources = menu.addAction(QStringLiteral("&Resources..."));
    resources->setData(kResources);
    manager.AttachMenu(&menu);
    EXPECT_FALSE(resources->icon().isNull());
    EXPECT_EQ(resources->text(), QString("&Resources..."));
    EXPECT_EQ(menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu), manager.IconExtent());
}

class MenuIconFrameTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetConsoleStateForTests();
        frame = std::make_unique<CMainFrame>();
        frame->SetWorkspaceFile(dir.file(QStringLiteral("TavroVeyraDemoWorkspace.INI")));
        QCoreApplication::sendPostedEvents();
        g_bAllowLayoutReconfig = 1;
    }
    void TearDown() override {
        frame.reset();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }
    QMenu* Edit() const { return frame->menuBar()->actions().at(resources::kEditMenu)->menu(); }

    testsupport::TempDir dir;
    testsupport::RecordingDocument doc;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MenuIconFrameTest, ItemsShowPicturesAndTheFramesKeys) {
    QAction* resources = testsupport::FindMenuCommand(frame.get(), kResources);
    QAction* shortcuts = testsupport::FindMenuCommand(frame.get(), kShortcuts);
    EXPECT_FALSE(resources->icon().isNull());
    EXPECT_TRUE(shortcuts->icon().isNull());
    EXPECT_FALSE(testsupport::FindMenuCommand(frame.get(), 57664)->icon().isNull());  // Help > About...

    frame->SetAccelerators({{FVIRTKEY | FCONTROL, 'R', kResources}, {FVIRTKEY, 119, kResources}});
    EXPECT_EQ(resources->text(), QString("&Resources...\tF8, Ctrl+R"));
    // Opening the menu again does not repeat the names.
    emit Edit()->aboutToShow();
    emit Edit()->aboutToShow();
    EXPECT_EQ(resources->text(), QString("&Resources...\tF8, Ctrl+R"));
    frame->SetAccelerators({{FVIRTKEY, 119, kShortcuts}, {FVIRTKEY, 120, kShortcuts}});
    EXPECT_EQ(resources->text(), QString("&Resources..."));
    EXPECT_EQ(shortcuts->text(), QString("S&hortcuts...\tF9, F8"));
}

// At the application's start-up the menus and their pictures are built once the
// login window is shown, after the shortcut file was applied; a frame shown
// before that builds them first, as a frame made outside start-up has them.
TEST_F(MenuIconFrameTest, MenusBuiltBehindTheLoginHaveEveryItemPictureAndKey) {
    frame.reset();
    shell::HoldStartupWork();
    CMainFrame held;
    held.SetAccelerators({{FVIRTKEY | FCONTROL, 'R', kResources}, {FVIRTKEY, 119, kResources}});
    EXPECT_EQ(held.menuWidget(), nullptr);
    EXPECT_TRUE(held.MenuManager().ToolbarIds().isEmpty());
    EXPECT_TRUE(shell::StartupWorkPending());

    held.show();
    EXPECT_FALSE(shell::StartupWorkPending());
    ASSERT_NE(held.menuWidget(), nullptr);
    for (const resources::MainMenuItem& item : resources::MainMenuItems()) {
        if (item.commandId != 0) {
            EXPECT_NE(testsupport::FindMenuCommand(&held, item.commandId), nullptr) << item.commandId;
        }
    }
    QAction* resources = testsupport::FindMenuCommand(&held, kResources);
    ASSERT_NE(resources, nullptr);
    EXPECT_FALSE(resources->icon().isNull());
    EXPECT_EQ(resources->text(), QString("&Resources...\tF8, Ctrl+R"));
    EXPECT_EQ(held.MenuManager().ToolbarIds(), QList<int>{resources::kMenuToolbarBase});
}

TEST_F(MenuIconFrameTest, ScreenshotsOfTheEditMenuAtEachSize) {
    const std::uint32_t saved = g_MenuItemsSize;
    // The Edit commands that other windows open stand enabled here.
    for (int command : {32771, 32772, 32773, 32887, 32894})
        frame->Commands().Register(command, [] {});
    frame->SetAccelerators(
        {{FVIRTKEY | FCONTROL, 'M', 32771}, {FVIRTKEY, 118, 32773}, {FVIRTKEY, 119, 32773}});
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QMenuBar* bar = frame->menuBar();
    int lastHeight = 0;
    int smallWidth = 0;
    for (std::uint32_t size : {0u, 1u, 2u}) {
        g_MenuItemsSize = size;
        frame->MenuManager().Refresh(true);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(bar->actions().at(resources::kEditMenu)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Edit()->isVisible(); }));
        EXPECT_EQ(Edit()->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, Edit()),
                  16 + 10 * int(size));
        // Bigger pictures, taller items.
        EXPECT_GT(Edit()->height(), lastHeight);
        lastHeight = Edit()->height();
        // The labels keep their room beside the wider picture column (nothing is elided).
        if (size == 0)
            smallWidth = Edit()->width();
        EXPECT_GE(Edit()->width(), smallWidth + 10 * int(size)) << size;
        const QImage shot = Edit()->grab().toImage();
        EXPECT_TRUE(shot.save(testsupport::buildDir() + QStringLiteral("/menus_size%1.png").arg(size)));
        Edit()->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Edit()->isVisible(); }));
    }
    g_MenuItemsSize = saved;
}

}  // namespace
