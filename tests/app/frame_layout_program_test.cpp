// The main frame on the screen scripts/run gives (1280 x 1024; ctest starts this
// program with an offscreen screen of that size): every control of every page
// of the shipped configurations shows whole with the first-run docking layout,
// and the docking layout saved with a configuration comes back after a restart.

#include "app/demo_layouts.h"
#include "shell/main_frame_rules.h"
#include "shell/paging_links.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/shown_objects.h"
#include "tests/shell/ui/modal_driver.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QDockWidget>

#include <array>

namespace {

using democonsole::DemoConsoleTest;
using shell::CMainFrame;
using testsupport::CutObjects;

constexpr QSize kRunScreen{1280, 1024};

class FrameLayoutProgramTest : public DemoConsoleTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), kRunScreen)
            << "run through ctest, which gives the program a 1280 x 1024 screen";
        DemoConsoleTest::SetUp();
    }

    // Where each docking window stands: floating, its dock area, shown, and its rectangle in the frame.
    struct DockPlace {
        bool floating = false;
        Qt::DockWidgetArea area = Qt::NoDockWidgetArea;
        bool shown = false;
        QRect rect;
    };
    std::array<DockPlace, shell::kDockWindowCount> DockPlaces() const {
        std::array<DockPlace, shell::kDockWindowCount> places;
        for (const shell::DockWindowInfo& row : shell::DockWindowTable()) {
            QDockWidget* dock = frame->DockWindow(row.kind);
            places[row.kind] = {dock->isFloating(), frame->dockWidgetArea(dock), dock->isVisible(),
                                QRect(dock->mapTo(frame, QPoint()), dock->size())};
        }
        return places;
    }

    // Console > Logout, Yes, then Exit on the login; the frame closes.
    void LogOutAndExit() {
        testsupport::WhenModal([](QWidget* dialog) {
            EXPECT_EQ(dialog, g_pLogoutDialog);
            QTest::mouseClick(static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_YES),
                              Qt::LeftButton);
        });
        testsupport::WhenModal([](QWidget* dialog) {
            QTest::mouseClick(Control(dialog, LoginDialog::IDC_EXIT), Qt::LeftButton);
        });
        QAction* logout = ShownMenuItem(ID_CONSOLE_LOGOUT);
        ASSERT_NE(logout, nullptr);
        logout->trigger();
        RunPosted();
        EXPECT_EQ(g_ConfigState, 0);
        EXPECT_FALSE(frame->isVisible());
    }

    // The program starts again on the same folders: a new frame, document and
    // page view and the login store read again, as the next start-up makes them.
    void Restart() {
        g_pLoginManager = std::make_unique<UserConfigLoginManager>(dir.file("login.ini"));
        doc->ClearLayout();
        delete frame;
        frame = static_cast<CMainFrame*>(program.CreateMainFrame());
        doc = program.Document();
        frame->SetWorkspaceFile(dir.file("TavroVeyraDemoWorkspace.INI"));
        QCoreApplication::sendPostedEvents();
        tavro::Link<shell::PagingWindowsLink>().CreateHiddenDialogs(frame);
    }
};

// A first run of each shipped configuration on a 1280 x 1024 screen: every
// object of every page, of the Toolbar and of the Miscellaneous Window shows whole.
TEST_F(FrameLayoutProgramTest, EveryControlOfTheShippedConfigurationsShowsWhole) {
    for (const app::DemoConfiguration& configuration : app::DemoConfigurations()) {
        const QString name = QString::fromLatin1(configuration.fileName);
        SCOPED_TRACE(name.toStdString());
        LogInWith(name);
        ASSERT_EQ(g_ConfigState, 3);
        ASSERT_EQ(g_csConfigFileName, name);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        EXPECT_EQ(frame->geometry(), QRect(QPoint(), kRunScreen));
        for (TabPage* page = doc->GetFirstPage(); page; page = doc->GetNextPage()) {
            ShowPage(page);
            EXPECT_EQ(CutObjects(page, frame), QStringList()) << page->GetName().toStdString();
        }
        for (int which : {0, 1}) {
            auto* dockPage = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(which));
            ASSERT_NE(dockPage, nullptr);
            EXPECT_EQ(CutObjects(dockPage, frame), QStringList())
                << (which == 0 ? "Miscellaneous" : "Toolbar");
        }
        testsupport::WhenModal([](QWidget* dialog) {
            QTest::mouseClick(static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_YES),
                              Qt::LeftButton);
        });
        testsupport::WhenModal(
            [](QWidget* dialog) { static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit); });
        ASSERT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
        RunPosted();
        // The next file is picked from the list again, as on a fresh data folder.
        ASSERT_TRUE(QFile::remove(dir.file("login.ini")));
        Restart();
    }
}

// Console > Save, Logout, Exit, start again, log in: every docking window stands
// where it stood, at its size, within a pixel or two.
TEST_F(FrameLayoutProgramTest, TheDockingLayoutSavedComesBackAfterARestart) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    g_bAllowLayoutReconfig = 1;  // what is saved is under test here, not who may save
    // The operator changes the first-run layout: the Page History to the right
    // of the pages, the Miscellaneous Window taller and wider.
    QDockWidget* misc = frame->DockWindow(shell::kDockMiscWindow);
    QDockWidget* history = frame->DockWindow(shell::kDockPageHistory);
    frame->addDockWidget(Qt::RightDockWidgetArea, history);
    RunPosted();
    frame->resizeDocks({misc}, {misc->height() + 60}, Qt::Vertical);
    frame->resizeDocks({misc}, {misc->width() + 30}, Qt::Horizontal);
    frame->resizeDocks({history}, {260}, Qt::Horizontal);
    doc->SetConfigModified(true);
    RunPosted();
    const auto saved = DockPlaces();
    ASSERT_EQ(saved[shell::kDockPageHistory].area, Qt::RightDockWidgetArea);

    QAction* save = ShownMenuItem(ID_CONSOLE_SAVE);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
    RunPosted();
    EXPECT_FALSE(doc->IsConfigModified());
    LogOutAndExit();

    Restart();
    LogInWithDefault();  // the login store remembers the file: no list
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    RunPosted();
    const auto restored = DockPlaces();
    for (const shell::DockWindowInfo& row : shell::DockWindowTable()) {
        SCOPED_TRACE(row.controlId);
        const DockPlace& before = saved[row.kind];
        const DockPlace& after = restored[row.kind];
        EXPECT_EQ(after.floating, before.floating);
        EXPECT_EQ(after.area, before.area);
        EXPECT_EQ(after.shown, before.shown);
        for (const auto& [was, is] : {std::pair{before.rect.left(), after.rect.left()},
                                      {before.rect.top(), after.rect.top()},
                                      {before.rect.width(), after.rect.width()},
                                      {before.rect.height(), after.rect.height()}})
            EXPECT_LE(std::abs(is - was), 2)
                << "saved " << before.rect.x() << "," << before.rect.y() << " " << before.rect.width() << "x"
                << before.rect.height() << ", restored " << after.rect.x() << "," << after.rect.y() << " "
                << after.rect.width() << "x" << after.rect.height();
    }
    // The workspace and login files the program made are their owner's only.
    for (const QString& path : {dir.file("TavroVeyraDemoWorkspace.INI"), dir.file("login.ini")}) {
        const QFileDevice::Permissions ownerGroupOther(0x7077);
        EXPECT_EQ(QFile::permissions(path) & ownerGroupOther,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << path.toStdString();
    }
    // The Miscellaneous Window still shows both lists whole.
    auto* miscPage = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0));
    ASSERT_NE(miscPage, nullptr);
    EXPECT_EQ(CutObjects(miscPage, frame), QStringList());
}

}  // namespace
