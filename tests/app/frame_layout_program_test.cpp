// The main frame on the screen scripts/run gives (1280 x 1024; ctest starts this
// program with an offscreen screen of that size): every control of every page
// of the shipped configurations shows whole with the first-run docking layout,
// also when Console > Load Configuration brings a file without a layout of its
// own; a load leaves the configuration unmodified; the docking layout saved
// with a configuration comes back after a restart; and the conversion of a file
// of an older format leaves its docking layout as it was.

#include "app/demo_layouts.h"
#include "logs/ui/actlog_wnd.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/receiver_list_ctrl.h"
#include "pageobjects/ui/receiver_list_object_view.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/main_frame_rules.h"
#include "shell/message_box_style.h"
#include "shell/paging_links.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/docklet.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/open_file_dialog.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/docked_column.h"
#include "tests/app/shown_objects.h"
#include "tests/shell/ui/modal_driver.h"
#include "tests/support/program_login.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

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

    // Console > Save Configuration from its menu item: the configuration is saved and unmodified.
    void SaveFromTheMenu() {
        QAction* item = ShownMenuItem(ID_CONSOLE_SAVE);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        RunPosted();
        EXPECT_FALSE(doc->IsConfigModified());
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
        testsupport::AnswerNextLogoutYes();
        testsupport::WhenModal(
            [](QWidget* dialog) { static_cast<QDialog*>(dialog)->done(LoginDialog::kResultExit); });
        ASSERT_TRUE(frame->OnCommand(ID_CONSOLE_LOGOUT));
        RunPosted();
        // The next file is picked from the list again, as on a fresh data folder.
        ASSERT_TRUE(QFile::remove(dir.file("login.ini")));
        Restart();
    }
}

// Console > Load Configuration of a file that has no docking layout of its own
// (none saved yet) after a login with another: the docks come back as on a first
// run, and every control of the Miscellaneous Window and of the Activity Log
// Window below it shows whole.
TEST_F(FrameLayoutProgramTest, ALoadedFileWithoutASavedLayoutShowsEveryControlOfItsDocks) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    LoadThroughTheMenu(QStringLiteral("all-resources.dmo"));
    ASSERT_EQ(g_csConfigFileName, QStringLiteral("all-resources.dmo"));
    RunPosted();
    for (int which : {0, 1}) {
        auto* dockPage = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(which));
        ASSERT_NE(dockPage, nullptr);
        EXPECT_EQ(CutObjects(dockPage, frame), QStringList()) << (which == 0 ? "Miscellaneous" : "Toolbar");
    }
    // The Receiver List's rows, its Force Vote and Disable buttons.
    auto* miscPage = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0));
    auto* receivers = qobject_cast<ReceiverListObjectView*>(miscPage->FindObject(RT_RECEIVER_LIST, 0));
    ASSERT_NE(receivers, nullptr);
    const auto whole = [this](const QWidget* w) { return QRect(w->mapTo(frame, QPoint()), w->size()); };
    for (const QWidget* control : {static_cast<const QWidget*>(receivers->List()),
                                   static_cast<const QWidget*>(receivers->ForceVoteButton()),
                                   static_cast<const QWidget*>(receivers->DisableButton())}) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_TRUE(control->isVisible());
        EXPECT_EQ(testsupport::ShownPart(control, frame), whole(control));
    }
    ReceiverListCustomListCtrl* list = receivers->List();
    ASSERT_GT(list->topLevelItemCount(), 0);
    const QRect viewport = testsupport::ShownPart(list->viewport(), frame);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
        const QRect rowInFrame(list->viewport()->mapTo(frame, rowRect.topLeft()), rowRect.size());
        EXPECT_TRUE(viewport.contains(rowInFrame.topLeft()) && viewport.contains(rowInFrame.bottomLeft()))
            << "row " << row << " at " << rowInFrame.y() << "-" << rowInFrame.bottom() << ", list shows "
            << viewport.y() << "-" << viewport.bottom();
    }
    // The Activity Log Window below it keeps its buttons and lists in sight.
    ActLogWnd* log = program.ActivityLogWindow();
    ASSERT_NE(log, nullptr);
    for (const QWidget* control :
         {static_cast<const QWidget*>(log->AcoButton()), static_cast<const QWidget*>(log->ClearButton()),
          static_cast<const QWidget*>(log->InstantTxButton())}) {
        EXPECT_TRUE(control->isVisible());
        EXPECT_EQ(testsupport::ShownPart(control, frame), whole(control));
    }
    EXPECT_GE(testsupport::ShownPart(log->GetCurrentList()->viewport(), frame).height(), 40);
}

// The super user, with layout editing allowed.
class SuperUserFrameLayoutTest : public FrameLayoutProgramTest {
protected:
    bool LogsInAsSupervisor() const override { return true; }

    // The save question the Load command asks of a modified configuration, so far.
    static int SaveQuestionsAsked() {
        int asked = 0;
        for (const msgbox::AskedBox& box : msgbox::AskedBoxes())
            asked += box.text.startsWith(resources::LoadString(IDS_SAVE_CHANGES_TO)) ? 1 : 0;
        return asked;
    }

    // A double click on a docklet's caption strip, as the operator floats or docks it.
    void DoubleClickTitle(CslCmn::Docklet* dock) {
        QWidget* title = dock->TitleBar();
        QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(title->width() / 3, title->height() / 2));
        RunPosted();
    }

    // Logs out, starts the program again and logs in with the layout unlocked.
    void LogInAgain() {
        LogOutAndExit();
        Restart();
        LogInWithDefault();
        ASSERT_EQ(g_ConfigState, 3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        RunPosted();
        AllowLayout();
    }
};

// A load changes nothing that the operator would save: right after it a second
// Load asks no question, whatever the first layout of the loaded file moved and
// sized. A change the operator makes afterwards is still asked about.
TEST_F(SuperUserFrameLayoutTest, ALoadLeavesTheConfigurationUnmodifiedAndAChangeAfterItAsks) {
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QAction* allow = ShownMenuItem(ID_ALLOW_LAYOUT_RECONFIG);
    ASSERT_NE(allow, nullptr);
    allow->trigger();
    RunPosted();
    ASSERT_EQ(g_bAllowLayoutReconfig, 1);

    for (const char* name : {"all-resources.dmo", "default.dmo", "all-resources.dmo"}) {
        SCOPED_TRACE(name);
        LoadThroughTheMenu(QString::fromLatin1(name));
        ASSERT_EQ(g_csConfigFileName, QString::fromLatin1(name));
        RunPosted();
        EXPECT_EQ(SaveQuestionsAsked(), 0);
        EXPECT_FALSE(doc->IsConfigModified());
    }

    // What the operator changes with the mouse after a load; each answers whether it took place.
    QDockWidget* misc = frame->DockWindow(shell::kDockMiscWindow);
    const struct {
        const char* change;
        std::function<bool()> make;
    } changes[] = {
        {"the Miscellaneous Window's lower edge dragged",
         [this, misc] {
             const int height = misc->height();
             // The separator between it and the Activity Log Window below it.
             const QPoint edge(misc->x() + misc->width() / 2, misc->geometry().bottom() + 3);
             const QPoint to = edge + QPoint(0, 40);
             QTest::mousePress(frame, Qt::LeftButton, {}, edge);
             QMouseEvent move(QEvent::MouseMove, to, frame->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                              {});
             QApplication::sendEvent(frame, &move);
             QCoreApplication::processEvents();  // the frame moves its separator on a timer
             QTest::mouseRelease(frame, Qt::LeftButton, {}, to);
             RunPosted();
             return misc->height() > height;
         }},
        {"the floating Page History hidden through View > Page History",
         [this] {
             // Floating, its hiding resizes no other window: only the toggle tells.
             QDockWidget* history = frame->DockWindow(shell::kDockPageHistory);
             history->setFloating(true);
             RunPosted();
             doc->SetConfigModified(false);
             QAction* toggle = ShownMenuItem(ID_VIEW_PAGE_HISTORY);
             if (!toggle || !history->isVisible())
                 return false;
             toggle->trigger();
             RunPosted();
             return !history->isVisible();
         }},
        {"a column of the activity log widened",
         [this] {
             QHeaderView* header = program.ActivityLogWindow()->List(0)->header();
             const int width = header->sectionSize(0);
             QWidget* target = header->viewport();
             const QPoint from(header->sectionViewportPosition(0) + header->sectionSize(0) - 1,
                               header->height() / 2);
             const QPoint to = from + QPoint(25, 0);
             QTest::mousePress(target, Qt::LeftButton, {}, from);
             QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                              {});
             QApplication::sendEvent(target, &move);
             QTest::mouseRelease(target, Qt::LeftButton, {}, to);
             RunPosted();
             return header->sectionSize(0) > width;
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        ASSERT_TRUE(change.make());
        EXPECT_TRUE(doc->IsConfigModified());
        const int asked = SaveQuestionsAsked();
        LoadThroughTheMenu(QStringLiteral("default.dmo"));  // the question is answered with OK: no save
        EXPECT_EQ(SaveQuestionsAsked(), asked + 1);
        EXPECT_EQ(g_csConfigFileName, QStringLiteral("default.dmo"));
        EXPECT_FALSE(doc->IsConfigModified());
    }
}

// The Miscellaneous Window (in the left column, taller and wider than it starts)
// and the Activity Log Window (alone on the right) floated by a double click on
// their titles and saved so come back floating at the next login; the session
// that restored them saves them again, and after another login each docked
// again by a double click on its title takes the size it had docked: its
// column's width and its height there, not the smallest its dock area gives a
// window without a size of its own. Floated and docked again in that session,
// the same.
TEST_F(SuperUserFrameLayoutTest, AWindowRestoredFloatingDocksAgainAtTheSizeItHadDocked) {
    const shell::DockWindowKind kinds[] = {shell::kDockMiscWindow, shell::kDockActLogWindow};
    const auto docklet = [this](shell::DockWindowKind kind) {
        return qobject_cast<CslCmn::Docklet*>(frame->DockWindow(kind));
    };

    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    AllowLayout();
    CslCmn::Docklet* misc = docklet(shell::kDockMiscWindow);
    CslCmn::Docklet* log = docklet(shell::kDockActLogWindow);
    ASSERT_NE(misc, nullptr);
    ASSERT_NE(log, nullptr);
    frame->addDockWidget(Qt::RightDockWidgetArea, log);
    RunPosted();
    frame->resizeDocks({log}, {330}, Qt::Horizontal);
    frame->resizeDocks({misc}, {misc->width() + 30}, Qt::Horizontal);
    frame->resizeDocks({misc}, {misc->height() + 40}, Qt::Vertical);
    RunPosted();
    const std::map<shell::DockWindowKind, QSize> docked{{shell::kDockMiscWindow, misc->size()},
                                                        {shell::kDockActLogWindow, log->size()}};
    const std::map<shell::DockWindowKind, Qt::DockWidgetArea> areas{
        {shell::kDockMiscWindow, Qt::LeftDockWidgetArea},
        {shell::kDockActLogWindow, Qt::RightDockWidgetArea}};
    ASSERT_EQ(frame->dockWidgetArea(log), Qt::RightDockWidgetArea);
    ASSERT_GE(log->width(), 320);
    const auto floatAll = [&] {
        int place = 0;
        for (shell::DockWindowKind kind : kinds) {
            CslCmn::Docklet* dock = docklet(kind);
            DoubleClickTitle(dock);
            ASSERT_TRUE(dock->isFloating()) << kind;
            dock->move(frame->geometry().center() + QPoint(-300 + 350 * place++, -200));
        }
    };
    const auto dockAllAndExpectTheirSizes = [&](const char* when) {
        SCOPED_TRACE(when);
        for (shell::DockWindowKind kind : kinds) {
            SCOPED_TRACE(kind);
            CslCmn::Docklet* dock = docklet(kind);
            ASSERT_TRUE(dock->isFloating());
            DoubleClickTitle(dock);
            ASSERT_FALSE(dock->isFloating());
            EXPECT_EQ(frame->dockWidgetArea(dock), areas.at(kind));
        }
        for (shell::DockWindowKind kind : kinds) {
            SCOPED_TRACE(kind);
            const QSize is = docklet(kind)->size();
            const QSize was = docked.at(kind);
            EXPECT_LE(std::abs(is.width() - was.width()), 2) << is.width() << " wide for " << was.width();
            EXPECT_LE(std::abs(is.height() - was.height()), 2) << is.height() << " high for " << was.height();
        }
    };
    floatAll();
    ASSERT_NO_FATAL_FAILURE(SaveFromTheMenu());

    LogInAgain();
    for (shell::DockWindowKind kind : kinds)
        EXPECT_TRUE(docklet(kind)->isFloating()) << kind << " restored floating";
    ASSERT_NO_FATAL_FAILURE(SaveFromTheMenu());  // saved floating again, never docked in this session

    LogInAgain();
    dockAllAndExpectTheirSizes("docked after a login that restored them floating");
    floatAll();
    dockAllAndExpectTheirSizes("floated and docked again in the same session");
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

    ASSERT_NO_FATAL_FAILURE(SaveFromTheMenu());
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

// "default.dmo" as shipped, or as an older version wrote it: one channel record
// section of the previous version (its head 2729 for 2730), which the load
// converts (backed up, saved again in the current format).
void WriteDefaultFile(const QString& path, bool olderFormat) {
    QFile::remove(path);
    QByteArray bytes = testsupport::readFile(democonsole::ShippedFile(QStringLiteral("default.dmo")));
    if (olderFormat) {
        // The text with its byte-order mark, as the file holds it.
        QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
        const qsizetype at = text.indexOf(QStringLiteral("- 2730]"));
        ASSERT_GT(at, 0);
        text.replace(at, 7, QStringLiteral("- 2729]"));
        bytes = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
}

// A configuration of an older format converted by its load, at the login and by
// Console > Load Configuration..., with no docking layout saved for it yet and
// with one saved: the workspace file after the load, and the docking windows of
// the next login (after a restart), are what the unmodified file gives. (The
// conversion's save ran while the docking windows were not laid out and wrote
// their placeholder sizes: the left dock about 100 pixels wide from then on.)
TEST_F(FrameLayoutProgramTest, AConvertedFileKeepsTheDockingLayoutTheUnmodifiedFileHas) {
    const QString workspace = dir.file("TavroVeyraDemoWorkspace.INI");
    const QString defaultFile = configFolder + QStringLiteral("/default.dmo");
    const QString backup = configFolder + QStringLiteral("/default000.bak");

    // A layout saved for the file: the Miscellaneous Window wider, the Page History on the right.
    WriteDefaultFile(defaultFile, false);
    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    g_bAllowLayoutReconfig = 1;
    QDockWidget* misc = frame->DockWindow(shell::kDockMiscWindow);
    frame->addDockWidget(Qt::RightDockWidgetArea, frame->DockWindow(shell::kDockPageHistory));
    RunPosted();
    frame->resizeDocks({misc}, {misc->width() + 40}, Qt::Horizontal);
    RunPosted();
    ASSERT_NO_FATAL_FAILURE(SaveFromTheMenu());
    const QByteArray savedLayout = testsupport::readFile(workspace);
    ASSERT_TRUE(savedLayout.contains("[default.dmo.V2-Bar1]"));
    LogOutAndExit();

    // What a load leaves in the workspace file, and where the docks stand at the next login.
    struct Outcome {
        QString workspace;
        std::array<DockPlace, shell::kDockWindowCount> docks;
    };
    const auto run = [&](bool atLogin, const QByteArray* layout, bool olderFormat) {
        Outcome outcome;
        WriteDefaultFile(defaultFile, olderFormat);
        QFile::remove(backup);
        QFile::remove(workspace);
        if (layout) {
            EXPECT_TRUE(testsupport::writeFile(workspace, *layout));
        }
        QFile::remove(dir.file("login.ini"));  // the file is picked from the list
        Restart();
        LogInWith(atLogin ? QStringLiteral("default.dmo") : QStringLiteral("all-resources.dmo"));
        EXPECT_EQ(g_ConfigState, 3);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        if (!atLogin) {
            RunPosted();
            LoadThroughTheMenu(QStringLiteral("default.dmo"));
        }
        RunPosted();
        EXPECT_EQ(g_csConfigFileName, QStringLiteral("default.dmo"));
        EXPECT_EQ(QFileInfo::exists(backup), olderFormat);
        outcome.workspace = QString::fromLatin1(testsupport::readFile(workspace));
        LogOutAndExit();
        Restart();
        LogInWithDefault();  // the login store remembers the file
        EXPECT_EQ(g_csConfigFileName, QStringLiteral("default.dmo"));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        RunPosted();
        outcome.docks = DockPlaces();
        LogOutAndExit();
        return outcome;
    };
    const struct {
        const char* name;
        bool atLogin;
        const QByteArray* layout;
    } conversions[] = {
        {"at the login, no layout saved", true, nullptr},
        {"at the login, a layout saved", true, &savedLayout},
        {"by Load Configuration, no layout saved", false, nullptr},
        {"by Load Configuration, a layout saved", false, &savedLayout},
    };
    for (const auto& conversion : conversions) {
        SCOPED_TRACE(conversion.name);
        const Outcome unmodified = run(conversion.atLogin, conversion.layout, false);
        const Outcome converted = run(conversion.atLogin, conversion.layout, true);
        EXPECT_EQ(converted.workspace, unmodified.workspace);
        for (const shell::DockWindowInfo& row : shell::DockWindowTable()) {
            SCOPED_TRACE(row.controlId);
            const DockPlace& was = unmodified.docks[row.kind];
            const DockPlace& is = converted.docks[row.kind];
            EXPECT_EQ(is.floating, was.floating);
            EXPECT_EQ(is.area, was.area);
            EXPECT_EQ(is.shown, was.shown);
            EXPECT_EQ(is.rect, was.rect)
                << "converted " << is.rect.x() << "," << is.rect.y() << " " << is.rect.width() << "x"
                << is.rect.height() << ", unmodified " << was.rect.x() << "," << was.rect.y() << " "
                << was.rect.width() << "x" << was.rect.height();
        }
        // Both show the saved layout, where there is one.
        EXPECT_EQ(unmodified.docks[shell::kDockPageHistory].area,
                  conversion.layout ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea);
    }
}

// A docking window hidden from the View menu, saved so, comes back hidden after
// a restart and a login; shown again from the View menu it takes the size it had
// when it was saved, not its smallest.
TEST_F(FrameLayoutProgramTest, ADockingWindowSavedHiddenComesBackAtItsSavedSizeWhenShown) {
    const struct {
        shell::DockWindowKind kind;
        int height;
    } hiddenWindows[] = {{shell::kDockActLogWindow, 313}, {shell::kDockPageHistory, 240}};
    const auto viewItem = [this](shell::DockWindowKind kind) {
        return ShownMenuItem(shell::DockWindowTable()[kind].viewCommand);
    };
    for (const auto& hidden : hiddenWindows) {
        SCOPED_TRACE(hidden.kind);
        LogInWithDefault();
        ASSERT_EQ(g_ConfigState, 3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        g_bAllowLayoutReconfig = 1;  // what is saved is under test here, not who may save
        QDockWidget* dock = frame->DockWindow(hidden.kind);
        frame->resizeDocks({dock}, {hidden.height}, Qt::Vertical);
        RunPosted();
        const QSize saved = dock->size();
        // Well above its smallest, which a window shown without a size of its own gets.
        ASSERT_GE(saved.height(), dock->minimumSizeHint().expandedTo(dock->minimumSize()).height() + 40);
        QAction* view = viewItem(hidden.kind);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isChecked());
        view->trigger();
        RunPosted();
        ASSERT_FALSE(dock->isVisible());
        ASSERT_NO_FATAL_FAILURE(SaveFromTheMenu());
        LogOutAndExit();

        Restart();
        LogInWithDefault();
        ASSERT_EQ(g_ConfigState, 3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        RunPosted();
        g_bAllowLayoutReconfig = 1;
        dock = frame->DockWindow(hidden.kind);
        EXPECT_FALSE(dock->isVisible());
        view = viewItem(hidden.kind);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->isChecked());
        view->trigger();
        RunPosted();
        ASSERT_TRUE(dock->isVisible());
        EXPECT_LE(std::abs(dock->height() - saved.height()), 2)
            << dock->height() << " for " << saved.height();
        EXPECT_LE(std::abs(dock->width() - saved.width()), 2) << dock->width() << " for " << saved.width();

        // The next window starts from the shipped layout again.
        doc->SetConfigModified(false);
        LogOutAndExit();
        ASSERT_TRUE(QFile::remove(dir.file("TavroVeyraDemoWorkspace.INI")));
        Restart();
    }
}

}  // namespace

// The left column's windows (the Miscellaneous Window above the Activity Log
// Window, the Page History under them), the first two each floated by a double
// click on its title and docked again by a double click on its floating
// caption: in the same session, saved floating with a login between, and in
// the same session again after a login that restored it floating; the Activity
// Log also as the last shown window of its column. It goes back to its place
// in the column (the column's windows from top to bottom as before) at the
// size it had there. Two windows of the column floated, saved so and docked
// again the other way round (also with the Activity Log on top): each goes back
// between the windows docked.
TEST_F(SuperUserFrameLayoutTest, AWindowDockedAgainGoesBackToItsPlaceInItsColumn) {
    const auto column = [this] { return testsupport::DockedColumn(frame); };
    const auto togglePageHistory = [this] {
        QAction* toggle = ShownMenuItem(ID_VIEW_PAGE_HISTORY);
        ASSERT_NE(toggle, nullptr);
        toggle->trigger();
        RunPosted();
    };

    LogInWithDefault();
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    AllowLayout();
    const std::vector<shell::DockWindowKind> leftColumn{shell::kDockMiscWindow, shell::kDockActLogWindow,
                                                        shell::kDockPageHistory};
    ASSERT_EQ(column(), leftColumn);

    constexpr std::optional<shell::DockWindowKind> kNone;
    const struct {
        shell::DockWindowKind kind;
        bool loggedInBetween;
        bool lastInColumn;  // the Page History hidden under it
        std::optional<shell::DockWindowKind>
            first;              // the other window of the column floated before it, docked after it
        bool logOnTop = false;  // the column from the Activity Log down
    } cases[] = {
        {shell::kDockMiscWindow, false, false, kNone},
        {shell::kDockActLogWindow, false, false, kNone},
        {shell::kDockMiscWindow, true, false, kNone},
        {shell::kDockActLogWindow, true, false, kNone},
        {shell::kDockMiscWindow, false, false, kNone},
        {shell::kDockActLogWindow, false, false, kNone},
        {shell::kDockActLogWindow, false, true, kNone},
        {shell::kDockActLogWindow, true, true, kNone},
        {shell::kDockMiscWindow, true, false, shell::kDockActLogWindow},
        {shell::kDockActLogWindow, true, false, shell::kDockMiscWindow},
        {shell::kDockMiscWindow, true, true, shell::kDockActLogWindow},
        {shell::kDockMiscWindow, true, false, shell::kDockActLogWindow, true},
        {shell::kDockActLogWindow, true, false, shell::kDockMiscWindow, true},
        {shell::kDockActLogWindow, false, false, shell::kDockMiscWindow, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "window " << c.kind << (c.loggedInBetween ? ", saved floating" : "")
                     << (c.lastInColumn ? ", last in its column" : "")
                     << (c.first ? ", after floating window " : "")
                     << (c.first ? std::to_string(*c.first) : std::string())
                     << (c.logOnTop ? ", the Activity Log on top" : ""));
        if (c.logOnTop && column().front() != shell::kDockActLogWindow) {
            frame->splitDockWidget(frame->DockWindow(shell::kDockActLogWindow),
                                   frame->DockWindow(shell::kDockMiscWindow), Qt::Vertical);
            RunPosted();
        }
        const std::vector<shell::DockWindowKind> whole = column();
        if (c.lastInColumn)
            togglePageHistory();
        const std::vector<shell::DockWindowKind> before = column();
        ASSERT_EQ(before.size(), c.lastInColumn ? 2u : 3u);
        std::vector<shell::DockWindowKind> floated{c.kind};
        if (c.first)
            floated.insert(floated.begin(), *c.first);
        std::map<shell::DockWindowKind, QSize> sizes;
        for (shell::DockWindowKind kind : floated) {
            auto* dock = qobject_cast<CslCmn::Docklet*>(frame->DockWindow(kind));
            ASSERT_NE(dock, nullptr);
            sizes[kind] = dock->size();
            DoubleClickTitle(dock);
            ASSERT_TRUE(dock->isFloating());
            dock->move(frame->geometry().center() - QPoint(100 * static_cast<int>(sizes.size()), 100));
        }
        if (c.loggedInBetween) {
            ASSERT_NO_FATAL_FAILURE(SaveFromTheMenu());
            LogInAgain();
        }
        // Docked again the other way round: each goes back among those docked.
        std::vector<shell::DockWindowKind> expected;
        for (auto kind = floated.rbegin(); kind != floated.rend(); ++kind) {
            auto* dock = qobject_cast<CslCmn::Docklet*>(frame->DockWindow(*kind));
            ASSERT_TRUE(dock->isFloating());
            DoubleClickTitle(dock);
            ASSERT_FALSE(dock->isFloating());
            expected.clear();
            for (shell::DockWindowKind was : before) {
                if (!frame->DockWindow(was)->isFloating())
                    expected.push_back(was);
            }
            EXPECT_EQ(column(), expected) << "window " << *kind << " docked";
            // At the size it had as it left the column.
            const QSize is = dock->size();
            const QSize was = sizes.at(*kind);
            EXPECT_LE(std::abs(is.width() - was.width()), 2)
                << *kind << ": " << is.width() << " wide for " << was.width();
            EXPECT_LE(std::abs(is.height() - was.height()), 2)
                << *kind << ": " << is.height() << " high for " << was.height();
        }
        if (c.lastInColumn) {
            togglePageHistory();
            EXPECT_EQ(column(), whole) << "the Page History shown again";
        }
    }
}
