// The pictures of the user guide (docs/user-guide.md, docs/images): the
// assembled program on the screen scripts/run gives (1280 x 1024), with the
// shipped "default.dmo", "pagelist.pag" and "Spddial.xml", a settings file that keeps the
// caller-ID database in its local file, and the simulator. The demo user logs
// in and opens every window the guide shows the way a dispatcher does (menu
// items, clicks, keys, the demo dialog's calls); a supervisor's name and
// password then unlock the layout for the supervisor's windows. Each window is
// checked to be open and pictured, then closed again; the test ends with the
// logout. The pictures go to <build>/user-guide, or to the folder named by
// TAVRO_USER_GUIDE_IMAGES (scripts/user-guide-images: docs/images).

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/line_records.h"
#include "console/resource_types.h"
#include "dialogs/channel_features_rows.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/channel_features_dlg.h"
#include "dialogs/ui/custom_keypad_ctrl.h"
#include "dialogs/ui/custom_keypad_dialogs.h"
#include "dialogs/ui/system_prefsheet.h"
#include "dialogs/ui/user_pref_password_dlg.h"
#include "dialogs/ui/user_prefs_sheet.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/system_clock.h"
#include "logs/caller_id_db.h"
#include "logs/caller_id_table.h"
#include "logs/logs_globals.h"
#include "logs/recordset_xml.h"
#include "logs/ui/actlog_wnd.h"
#include "logs/ui/caller_id_dialog.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/ex_list_ctrl.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/line_object_view.h"
#include "pageobjects/ui/list_ctrl.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "paging/paging_globals.h"
#include "paging/ui/manual_page_dlg.h"
#include "paging/ui/page_hist_wnd.h"
#include "paging/ui/page_list_box.h"
#include "paging/ui/page_list_dlg.h"
#include "paging/ui/patch_database.h"
#include "paging/ui/patch_dlg.h"
#include "paging/ui/spd_dial_dlg.h"
#include "paging/ui/telecom_group_window.h"
#include "shell/logs_links.h"
#include "shell/page_object_drag.h"
#include "shell/ui/edit_multiple_tab_dlg.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/multiple_page_view.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/property_sheet.h"
#include "shell/ui/resources_management.h"
#include "simulator/manual_page_simulator.h"
#include "simulator/simulator_timers.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/grown_popup.h"
#include "tests/app/guide_picture.h"
#include "tests/app/local_caller_ids.h"
#include "tests/pageobjects/ui/window_input.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

#include <iostream>

namespace democonsole {
namespace {

using dialogs::SystemPrefsheet;
using shell::CMainFrame;
using shell::CResourcesManagement;
using shell::EditMultipleTabDlg;

// SetUp compares the primary screen with this size exactly and stops on any other. The steps work
// with fixed pixel distances, such as the 640 and 240 pixels the activity log is dragged to, and
// the page tabs must fit on the tab bar to be clicked, so another screen would give other pictures
// or failed clicks.
constexpr QSize kRunScreen{1280, 1024};
// Pictures of the whole frame are scaled to this width; dialogs keep their size
// unless they are wider.
constexpr int kFrameWidth = 900;
// The default limit of Picture. Callers pass kFrameWidth for the frame, a page view and the
// activity log, whose details need the extra width.
constexpr int kDialogWidth = 800;
// SetUp saves this account with the flag true, where the demo user's is false. SupervisorAccess
// types it to unlock the layout; the login itself uses the demo user.
constexpr char kSuperUser[] = "QUARTZFENWAY";
constexpr char kSuperPassword[] = "quartz-demo";
constexpr char kFolderVariable[] = "TAVRO_USER_GUIDE_IMAGES";

// Channel numbers as the page views and the demo dialog use them. DemoChannelCall compares them
// with the low byte of an entry's data, so a number above 255 would never be found there.
constexpr int kPoliceMain = 25;
constexpr int kPoliceSouth = 26;
constexpr int kMobileRadio = 47;
// The demo dialog's call types.
constexpr int kRegularCall = 0;
// The types are offsets: DemoChannelCall adds them to IDC_CALL_REGULAR to reach the button to
// click, so 1 clicks the control with the next identifier. The values must stay in step with the
// order of those identifiers.
constexpr int kEmergency = 1;
constexpr int kPttId = 2;

// The caller-ID aliases an administrator keeps in the local file.
constexpr testsupport::LocalCallerId kAliases[] = {
    {"Car 12", "Zulk Unit", "0012", kPoliceMain},
    {"Car 17", "Zulk Unit", "0017", kPoliceMain},
    {"Sergeant Hale", "Zulk Unit", "0021", kPoliceSouth},
    {"Cable 4", "Zulk Unit", "0104", 1},
};

// The fixture serves one long test whose steps build on each other. The simulator, the logs, the
// open page and the layout lock carry over from step to step, so a step moved or left out can
// change what later ones find: the ringing line in LinesPage and the rows in ActivityLog both come
// from DemoDialogAndIncomingCalls.
class UserGuideImagesTest : public DemoConsoleTest {
protected:
    // The order matters: the screen is checked before anything is built, the base fixture then
    // supplies the folder and the program, the logs' globals are reset before the caller-ID
    // database is opened, and the accounts are on disk before the login asks for one.
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), kRunScreen)
            << "run through ctest, which gives the program a 1280 x 1024 screen";
        DemoConsoleTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the lines below would go on with a program that is only half built.
        if (HasFatalFailure())
            return;
        // Must come before the database is opened below, because a reset after it would act on the
        // logs' state that start-up has just set.
        ResetLogsGlobals();
        // Both demonstration accounts, as scripts/run gives them.
        ASSERT_TRUE(::TavroDemoCOPSimulator::SaveDemoAccounts(
            dir.file("accounts.ini"),
            {{kUser, ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kPassword)), false},
             {kSuperUser, ::TavroDemoCOPSimulator::DemoPasswordDigest(QString::fromLatin1(kSuperPassword)),
              true}}));
        // The settings file keeps the caller-ID database in its local file; start-up reads it
        // and opens the database.
        ASSERT_NO_FATAL_FAILURE(testsupport::OpenLocalCallerIdDatabase(kAliases));
        // The rest of start-up: the patch windows' objects.
        tavro::Link<shell::PatchWindowsLink>().CreateAllPatches();

        // A variable that is unset and one that is set to nothing both read as an empty string, so
        // both lead to the folder in the build directory.
        folder = qEnvironmentVariable(kFolderVariable);
        if (folder.isEmpty())
            folder = testsupport::buildDir() + QStringLiteral("/user-guide");
        // mkpath creates missing parent folders too and succeeds when the folder is already there,
        // so a repeated run writes into the same one.
        ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    }
    // Also runs after a failed step, so it can't count on CallerId having closed its window.
    // Deleting a null pointer does nothing, which covers the normal case. Deferred deletions are
    // then carried out while the program still exists, before the base fixture takes it down.
    void TearDown() override {
        delete g_pCallerIDDialog;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DemoConsoleTest::TearDown();
        ResetLogsGlobals();
        ResetFoundationGlobals();
        // SupervisorAccess sets this flag and LockLayout clears it. A test that stops between the
        // two would otherwise leave the layout unlocked for the next test in the same process.
        g_bAllowLayoutReconfig = 0;
    }

    // ---- Pictures

    // The window's picture, reduced, saved as name; the window must be shown and
    // its picture more than a plain area.
    void Picture(QWidget* window, const QString& name, int maxWidth = kDialogWidth) {
        // The fatal assertions in these helpers end only the helper. The failure is recorded and
        // the calling step goes on, so a caller that needs the window has to check it for itself.
        ASSERT_NE(window, nullptr) << name.toStdString();
        // Posted events are handled first, so that a window just opened or clicked has dealt with
        // them before it is checked and grabbed.
        RunPosted();
        EXPECT_TRUE(window->isVisible()) << name.toStdString();
        PictureOf(window->grab().toImage(), name, maxWidth);
        // PictureOf has just added the entry for this picture, and the window's title is appended
        // to it for the list printed at the end. Child widgets and windows without a title keep
        // the plain entry.
        if (!made.isEmpty() && window->isWindow() && !window->windowTitle().isEmpty())
            made.back() += QStringLiteral(" \"%1\"").arg(window->windowTitle());
    }
    // Takes a finished image, so that callers can crop or compose one first, as PicturePage and
    // EditMenu do. The checks on size and colours are not fatal: a doubtful picture is still
    // saved, where it can be looked at, while the test fails.
    void PictureOf(const QImage& shot, const QString& name, int maxWidth) {
        ASSERT_FALSE(shot.isNull()) << name.toStdString();
        EXPECT_GE(shot.width(), 40) << name.toStdString();
        EXPECT_GE(shot.height(), 40) << name.toStdString();
        EXPECT_GT(ColourCount(shot), 8) << name.toStdString() << " is a plain area";
        const QImage reduced = guidepicture::Reduced(shot, maxWidth);
        EXPECT_TRUE(guidepicture::Save(reduced, folder + QLatin1Char('/') + name)) << name.toStdString();
        // The report gives the saved size and then the grabbed one, so a shot of 1000x500 saved at
        // 800x400 reads "name (800x400 of 1000x500)".
        made << QStringLiteral("%1 (%2x%3 of %4x%5)")
                    .arg(name)
                    .arg(reduced.width())
                    .arg(reduced.height())
                    .arg(shot.width())
                    .arg(shot.height());
    }
    // Drags the frame's separator at point by offset, as the mouse moves a docking window's edge.
    void DragSeparator(QPoint at, QPoint offset) {
        // Both points are in the frame's coordinates, and the first must lie on the gap between
        // two docking areas, or the press reaches no separator. A positive x offset moves the edge
        // right, a positive y offset moves it down.
        const QPoint to = at + offset;
        QTest::mousePress(frame, Qt::LeftButton, {}, at);
        // The event is built by hand so that it reports the left button as held: a move changes no
        // button, hence NoButton, but the frame follows the mouse only while the button is down.
        QMouseEvent move(QEvent::MouseMove, to, frame->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(frame, &move);
        // The frame moves its separator on a timer of its own.
        QCoreApplication::processEvents();
        // Comes after the events above have been processed, because the release ends the drag; a
        // move still waiting for its timer could be lost.
        QTest::mouseRelease(frame, Qt::LeftButton, {}, to);
        RunPosted();
    }
    // The page view with the current page, down to its lowest object and across
    // to its rightmost object or tab.
    void PicturePage(const QString& name) {
        auto* pages = qobject_cast<CMultiplePageView*>(frame->centralWidget());
        ASSERT_NE(pages, nullptr);
        TabPage* page = doc->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        RunPosted();
        // Starts as a null rectangle, which a union ignores, so the first visible object sets the
        // area and the later ones extend it. Hidden objects are left out, as they would stretch
        // the picture over empty space.
        QRect used;
        for (const PageObject* object : page->Objects()) {
            if (object->isVisible())
                used |= QRect(object->mapTo(pages, QPoint()), object->size());
        }
        for (const QTabBar* tabs : pages->findChildren<QTabBar*>()) {
            if (tabs->isVisible() && tabs->count() > 0)
                used |= QRect(tabs->mapTo(pages, QPoint()), tabs->tabRect(tabs->count() - 1).bottomRight());
        }
        // With no visible object and no tab there is nothing to picture, and the step fails here
        // instead of saving a sliver of the background.
        ASSERT_FALSE(used.isEmpty()) << name.toStdString();
        // The area starts at the view's top left corner whatever the first object's position,
        // leaves a margin of 12 pixels and is cut at the view's edge. With the lowest right point
        // at (700, 500), the picture reaches (712, 512).
        const QRect shown = QRect(QPoint(), used.bottomRight() + QPoint(12, 12)) & pages->rect();
        PictureOf(pages->grab(shown).toImage(), name, kFrameWidth);
    }
    // Tells a drawn window from a blank one and is no full count: it samples every third pixel of
    // every third row and starts no new row once more than 8 colours are found. The result is
    // meaningful only against that limit, so a higher threshold in PictureOf needs the 8 here
    // raised as well.
    static int ColourCount(const QImage& shot) {
        // RGB32 has no transparency, so pixels that differ only in their alpha value count as one
        // colour.
        const QImage image = shot.convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() <= 8; y += 3) {
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        }
        return static_cast<int>(colours.size());
    }

    // ---- The operator's ways in

    // The command's menu item, enabled, as its menu shows it; triggered.
    void Choose(int command) {
        // Triggering runs the command at once, so one that opens a modal dialog doesn't return
        // until the dialog has ended. Such commands go through RunModal, or have their handler or
        // answer queued beforehand, as Logout and LockLayout do; otherwise the test would wait
        // here.
        QAction* item = ShownMenuItem(command);
        ASSERT_NE(item, nullptr) << command;
        ASSERT_TRUE(item->isEnabled()) << command;
        item->trigger();
        RunPosted();
    }
    // A modal dialog of a menu command: action inside it, which pictures and ends it.
    template <class Dialog>
    void RunModal(int command, QWidget* const& open, const std::function<void(Dialog*)>& action) {
        // The action runs while the command is still inside the dialog's own event loop. It has to
        // close the dialog on each path, since the command returns only after that; the posted
        // events on both sides let the dialog settle before the picture and finish its closing
        // before the next step.
        RunDialogCommand<Dialog>(command, open, [&](Dialog* dialog) {
            RunPosted();
            action(dialog);
        });
        RunPosted();
    }
    // Clicks the tab with this text.
    static void ClickTab(QTabBar* tabs, const QString& text) {
        // The text must match in full, trailing spaces included, as in the "DTMF    " tab of the
        // paging window. The first match is clicked; no match is a recorded failure, and the
        // caller goes on with the tab it had.
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == text) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
        }
        ADD_FAILURE() << "no tab " << text.toStdString();
    }
    // Clicks the row of the first shown list of the window that holds text.
    void ClickListRow(QWidget* window, const QString& text) {
        // A sheet can hold lists on pages that aren't in front, so hidden lists are passed over.
        // Only the first column is compared, and the whole text must be equal.
        for (ListCtrl* list : window->findChildren<ListCtrl*>()) {
            if (!list->isVisible())
                continue;
            for (int row = 0; row < list->GetItemCount(); ++row) {
                if (list->GetItemText(row, 0) != text)
                    continue;
                // The row is scrolled into view before its rectangle is read. The rectangle of a
                // row outside the viewport lies outside it too, and the click would miss the row.
                list->scrollToItem(list->topLevelItem(row));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->topLevelItem(row)).center());
                RunPosted();
                return;
            }
        }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    // The popup a click opened, grown to its size on the frame's timer.
    template <class Popup>
    Popup* Grown(QWidget* popup) {
        // The popup grows by the test's clock, not by real time, so it would stay small if nobody
        // advanced that clock. The result can be null, and callers assert it before use.
        Popup* shown = testsupport::GrownPopup<Popup>(popup, *clock);
        RunPosted();
        return shown;
    }
    static QPoint Title(ChannelObjectView* view) {
        return view->LayoutRects()[pageobjects::kRectTitle].toQRect().center();
    }
    // Shows the page with a click on its tab.
    void ShowPageByTab(const QString& name) {
        auto* pages = qobject_cast<CMultiplePageView*>(frame->centralWidget());
        ASSERT_NE(pages, nullptr);
        QTabBar* tabs = pages->TabBar();
        ASSERT_NE(tabs, nullptr);
        for (int tab = 0; tab < pages->GetTabCount(); ++tab) {
            if (pages->GetTabPage(tab)->GetName() != name)
                continue;
            // The whole tab must lie within the bar. A tab pushed out of sight by the others still
            // has a rectangle, but a click at its centre would not reach it.
            ASSERT_TRUE(tabs->rect().contains(tabs->tabRect(tab))) << name.toStdString();
            windowinput::Click(tabs, tabs->tabRect(tab).center());
            RunPosted();
            // The document is asked, not the tab bar, so the click is known to have changed the
            // page that the later steps look up and picture.
            ASSERT_EQ(doc->GetCurrentPage()->GetName(), name);
            return;
        }
        ADD_FAILURE() << "no page " << name.toStdString();
    }
    // Picks the entry of the drop-down list with the arrow keys.
    static void ChooseEntry(QComboBox* combo, int index) {
        ASSERT_NE(combo, nullptr);
        // A search that finds nothing gives -1, both from findText and from the loop in
        // DemoChannelCall, so an unknown entry fails here before a key is pressed.
        ASSERT_GE(index, 0);
        combo->setFocus();
        // Each key press moves towards the entry: from 0 to 2 takes two Down keys, from 4 to 2 two
        // Up keys. The number of entries bounds the loop, so a list that ignores the keys ends in
        // the failed assertion below and not in an endless loop.
        for (int step = 0; step < combo->count() && combo->currentIndex() != index; ++step)
            QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(combo->currentIndex(), index);
    }
    // Tools > Demo...: the simulator's demo dialog, shown.
    TavroDemoDialog* DemoDialog() {
        // The function returns a pointer, and googletest's fatal assertions work only in functions
        // returning void. It therefore records the failure, returns null and leaves the assertion
        // to the caller.
        QAction* item = testsupport::FindMenuCommand(frame, CMainFrame::kDemoCommand);
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        // Sent by hand because the menu isn't really opened. Code that updates the items when the
        // menu is about to show runs now, so the check for an enabled item sees the present state.
        emit frame->ToolsMenu()->aboutToShow();
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        RunPosted();
        return g_demoDialog;
    }
    // A unit calls in on the channel with the demo dialog (a call of the type), or its release.
    void DemoChannelCall(int channel, int type, const QString& unit, bool start = true) {
        // Each call opens the dialog, sets it up and closes it with Escape, so it can be used on
        // any page and leaves nothing open. The entry, the type and the unit are chosen anew each
        // time, as the dialog may still hold those of the last call.
        TavroDemoDialog* demo = DemoDialog();
        ASSERT_NE(demo, nullptr);
        auto* channels = demo->control<QComboBox>(TavroDemoDialog::IDC_CHANNEL_COMBO);
        int entry = -1;
        for (int i = 0; i < channels->count(); ++i) {
            // Only the low byte of the entry's data is the channel number here: data of 0x0119
            // would match channel 25, since 0x19 is 25.
            if ((channels->itemData(i).toInt() & 0xFF) == channel)
                entry = i;
        }
        ChooseEntry(channels, entry);
        QTest::mouseClick(demo->control(TavroDemoDialog::IDC_CALL_REGULAR + type), Qt::LeftButton);
        auto* id = demo->control<QLineEdit>(TavroDemoDialog::IDC_UNIT_ID);
        // Checked after the type has been clicked, because the type can decide whether the field
        // takes input. A disabled field is left alone, and an empty unit leaves its text as it is.
        if (id->isEnabled() && !unit.isEmpty()) {
            // Selected first, so that the typed number replaces what the last call left there.
            // Without this, "0017" would be added to "0012".
            id->selectAll();
            QTest::keyClicks(id, unit);
        }
        QTest::mouseClick(
            demo->control(start ? TavroDemoDialog::IDC_CHANNEL_CALL : TavroDemoDialog::IDC_CHANNEL_RELEASE),
            Qt::LeftButton);
        RunPosted();
        QTest::keyClick(demo, Qt::Key_Escape);
        RunPosted();
    }
    // A drag of the page view into the patch window's member list.
    bool DropIntoPatch(CPatchDlg* patch, PageObject* view) {
        // Sends the window the three events of a drag directly, in the order Qt delivers them,
        // because a real drag would run its own loop and wait for the mouse. All three point at
        // the middle of the member list.
        const shell::PageObjectMimeData mime({view, view->parentWidget(), nullptr});
        QWidget* window = patch->Window();
        const QPoint at = patch->GetListRect().center();
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &move);
        QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        RunPosted();
        // Qt creates a drop event as not accepted, so this is true only if the patch window took
        // the drop.
        return drop.isAccepted();
    }

    // ---- The windows, in the order the guide shows them

    void Login();
    void Frame();
    void Channel();
    void FeaturesPopup();
    void MobileKeypad();
    void DemoDialogAndIncomingCalls();
    void LinesPage();
    void LineKeypad();
    void ManualPaging();
    void PageList();
    void PatchWindow();
    void SpeedDial();
    void SupervisorAccess();
    void ActivityLog();
    void CallerId();
    void SystemSettings();
    void UserPreferences();
    void PageListEditMode();
    void EditMenu();
    void MultipleTabWindow();
    void Resources();
    void ChannelsConfiguration();
    void LockLayout();
    void Logout();

    QString folder;
    // One line for each saved picture, in the order they were taken. PictureOf adds the line,
    // Picture may extend the last one, and the test prints them all at its end.
    QStringList made;
    // The machine's clock is never set from here.
    foundation::SystemClock noClock;
    // Holds the address of the clock declared above it. Members are built in the order of
    // declaration and destroyed in reverse, so the clock exists for as long as the link does;
    // swapping the two would break that.
    tavro::ScopedLink<foundation::SystemClock> clockLink{&noClock};
};

// The handler has to be set before the message is posted, since the login runs modally inside
// RunPosted. Assertions in the handler leave only the handler, which is why the outcome is checked
// again after it: that it ran, the state reached and the file loaded.
void UserGuideImagesTest::Login() {
    bool asked = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        asked = true;
        auto* login = qobject_cast<LoginDialog*>(dialog);
        ASSERT_NE(login, nullptr);
        QTest::keyClicks(login->control(LoginDialog::IDC_USER_NAME), QString::fromLatin1(kUser));
        QTest::keyClicks(login->control(LoginDialog::IDC_PASSWORD), QString::fromLatin1(kPassword));
        Picture(login, QStringLiteral("login.png"));
        // The first stage of the dialog: with the name and password accepted, the list of
        // configurations appears in the same window. The list must be visible before its rows can
        // be clicked.
        QTest::mouseClick(login->control(LoginDialog::IDC_LOGIN), Qt::LeftButton);
        auto* list = static_cast<QTreeWidget*>(login->control(LoginDialog::IDC_FILE_LIST));
        ASSERT_TRUE(list->isVisible());
        QTreeWidgetItem* chosen = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == QLatin1String("default.dmo"))
                chosen = list->topLevelItem(i);
        }
        ASSERT_NE(chosen, nullptr);
        // One click only selects the row, for the picture; the double click below then loads the
        // configuration and ends the dialog.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(chosen).center());
        Picture(login, QStringLiteral("login-configurations.png"));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(chosen).center());
        EndIfStillOpen(dialog);
    });
    shell::PostWindowMessage(frame, WM_STARTLOGIN);
    RunPosted();
    EXPECT_TRUE(asked);
    ASSERT_EQ(g_ConfigState, 3);
    ASSERT_EQ(g_csConfigFileName, QStringLiteral("default.dmo"));
    // The steps that follow click in the frame, so it has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
}

void UserGuideImagesTest::Frame() {
    ShowPageByTab(QStringLiteral("Police"));
    Picture(frame, QStringLiteral("frame.png"), kFrameWidth);
}

void UserGuideImagesTest::Channel() {
    ChannelObjectView* main = ChannelView(QStringLiteral("Police"), kPoliceMain);
    ASSERT_NE(main, nullptr);
    // Selected with a click on its title.
    windowinput::Click(main, Title(main));
    Deliver();
    clock->advance(1000);  // past the buttons' hold-off
    RunPosted();
    EXPECT_EQ(main->Channel()->m_nSelected, 1);
    Picture(main, QStringLiteral("channel-control.png"));
}

void UserGuideImagesTest::FeaturesPopup() {
    ChannelObjectView* main = ChannelView(QStringLiteral("Police"), kPoliceMain);
    ASSERT_NE(main, nullptr);
    QTest::mouseClick(main, Qt::LeftButton, {}, testsupport::IndicatorAreaOf(main));
    // The view returns its popup for as long as it is open and null once it has closed, so the
    // same accessor supplies the popup here and proves after Escape that it is gone.
    auto* features = Grown<ChannelFeaturesDlg>(main->FeaturesPopup());
    ASSERT_NE(features, nullptr);
    EXPECT_TRUE(features->IsOpened());
    Picture(features, QStringLiteral("features-popup.png"));
    QTest::keyClick(features, Qt::Key_Escape);
    RunPosted();
    EXPECT_EQ(main->FeaturesPopup(), nullptr);
}

void UserGuideImagesTest::MobileKeypad() {
    ShowPageByTab(QStringLiteral("Mobile & Trevi"));
    ChannelObjectView* mobile = ChannelView(QStringLiteral("Mobile & Trevi"), kMobileRadio);
    ASSERT_NE(mobile, nullptr);
    QTest::mouseClick(mobile, Qt::LeftButton, {}, testsupport::IndicatorAreaOf(mobile));
    auto* features = Grown<ChannelFeaturesDlg>(mobile->FeaturesPopup());
    ASSERT_NE(features, nullptr);
    ASSERT_NE(features->RowButton(dialogs::kRowSwitchToKeypad), nullptr);
    // The mobile keypad has no menu item; it is reached through a row of the features popup.
    // Closing the keypad must leave neither popup behind, so both are checked at the end.
    QTest::mouseClick(features->RowButton(dialogs::kRowSwitchToKeypad), Qt::LeftButton);
    RunPosted();
    auto* keypad = Grown<CustomKeypadDialogMobile>(mobile->KeypadPopup());
    ASSERT_NE(keypad, nullptr);
    Picture(keypad, QStringLiteral("keypad-mobile.png"));
    QTest::mouseClick(keypad->TitleButton(CustomKeypadDialogBase::IDC_CLOSE), Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(mobile->KeypadPopup(), nullptr);
    EXPECT_EQ(mobile->FeaturesPopup(), nullptr);
}

void UserGuideImagesTest::DemoDialogAndIncomingCalls() {
    // Besides its picture, this step prepares later ones: the ringing line is what LinesPage shows
    // and expects, and the calls fill the activity log, where the emergency becomes the "Emerg
    // Alarm" row that is clicked.
    TavroDemoDialog* demo = DemoDialog();
    ASSERT_NE(demo, nullptr);
    Picture(demo, QStringLiteral("demo-dialog.png"));
    // A telephone call rings the first line.
    auto* lines = demo->control<QComboBox>(TavroDemoDialog::IDC_PHONE_COMBO);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->currentText(), QStringLiteral("LINE1"));
    QTest::mouseClick(demo->control(TavroDemoDialog::IDC_PHONE_CALL), Qt::LeftButton);
    RunPosted();
    QTest::keyClick(demo, Qt::Key_Escape);
    RunPosted();
    EXPECT_FALSE(demo->isVisible());
    // Two units call in on Police Main, each identified by its PTT ID, and a unit
    // sends an emergency on Police South.
    for (const QString& unit : {QStringLiteral("0012"), QStringLiteral("0017")}) {
        // Call, identification and release in this order, so that the PTT ID arrives while the
        // unit's call is still up and the next unit starts on a free channel. Both numbers are
        // among the aliases in kAliases: "0012" is "Car 12".
        DemoChannelCall(kPoliceMain, kRegularCall, unit);
        DemoChannelCall(kPoliceMain, kPttId, unit);
        DemoChannelCall(kPoliceMain, kRegularCall, unit, false);
    }
    DemoChannelCall(kPoliceSouth, kEmergency, QStringLiteral("0021"));
}

void UserGuideImagesTest::LinesPage() {
    ShowPageByTab(QStringLiteral("Lines"));
    auto* line =
        qobject_cast<TelephoneObjectView*>(Page(QStringLiteral("Lines"))->FindObject(RT_PHONE_LINE, 0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Line()->m_nLineState, 1) << "the first line rings";
    PicturePage(QStringLiteral("page-lines.png"));
}

void UserGuideImagesTest::LineKeypad() {
    // Index 1, the second line, because the first one is still ringing from the demo dialog and
    // clicking it would answer a call instead of taking an idle line.
    auto* line =
        qobject_cast<TelephoneObjectView*>(Page(QStringLiteral("Lines"))->FindObject(RT_PHONE_LINE, 1));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->Line()->m_nLineState, 0);
    // Taking an idle line opens its keypad; a digit dials.
    QTest::mouseClick(line->Button(), Qt::LeftButton);
    RunPosted();
    auto* keypad = Grown<CustomKeypadDialogLine>(line->KeypadPopup());
    ASSERT_NE(keypad, nullptr);
    QTest::mouseClick(keypad->Keypad()->Key(0, 0), Qt::LeftButton);
    RunPosted();
    Picture(keypad, QStringLiteral("keypad-line.png"));
    QTest::mouseClick(keypad->TitleButton(CustomKeypadDialogBase::IDC_CLOSE), Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(line->KeypadPopup(), nullptr);
    // The Toolbar's Release button hangs the line up.
    auto* toolbar = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(1));
    ASSERT_NE(toolbar, nullptr);
    auto* release = dynamic_cast<FunctionButtonPageObject*>(toolbar->FindObject(RT_RELEASE, 0));
    ASSERT_NE(release, nullptr);
    clock->advance(1000);  // past the buttons' hold-off
    windowinput::Click(release->Button(), release->Button()->rect().center());
    RunPosted();
    EXPECT_EQ(line->Line()->m_nLineState, 0);
}

void UserGuideImagesTest::ManualPaging() {
    ShowPageByTab(QStringLiteral("Police"));
    Choose(ID_MANUAL_PAGE);
    CManualPageDlg* dialog = g_pManualPageDlg;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    ClickTab(dialog->control<QTabBar>(CManualPageDlg::IDC_FORMAT_TABS), QStringLiteral("DTMF    "));
    auto* channels = dialog->control<QComboBox>(CManualPageDlg::IDC_CHANNEL);
    ChooseEntry(channels, channels->findText(QStringLiteral("Police Main")));
    // The keys are looked up by value: kKeyIndexes gives the value of each position and kKeyIds
    // the control at the same position, so the two tables must stay parallel. The order 1, 2, 3 is
    // the order dialled.
    for (int key : {1, 2, 3}) {
        for (int n = 0; n < paging::kKeyCount; ++n) {
            if (CManualPageDlg::kKeyIndexes[n] == key)
                QTest::mouseClick(dialog->control(CManualPageDlg::kKeyIds[n]), Qt::LeftButton);
        }
    }
    RunPosted();
    Picture(dialog, QStringLiteral("manual-paging.png"));
    // Sent, the page runs to the simulator's answers and its voice phase; the Page
    // History lists both.
    QTest::mouseClick(dialog->control(CManualPageDlg::IDC_SEND), Qt::LeftButton);
    RunPosted();
    EXPECT_EQ(dialog->GetPagingState(), 1);
    // Time moves in steps of 100 ms with the posted events handled after each, so that a timer
    // started by one answer can run out in a later step; a single long jump would give such timers
    // no chance. The extra 500 ms go past the last phase, and the paging state must then be back
    // at 0.
    for (unsigned waited = 0; waited < ::TavroDemoCOPSimulator::kManualPageDefaultMs +
                                           ::TavroDemoCOPSimulator::ManualPageSimulator::kVoicePhaseMs + 500;
         waited += 100) {
        clock->advance(100);
        RunPosted();
    }
    EXPECT_EQ(dialog->GetPagingState(), 0);
    QTest::mouseClick(dialog->control(CManualPageDlg::IDC_CLOSE), Qt::LeftButton);
    RunPosted();
    EXPECT_FALSE(dialog->isVisible());
    QDockWidget* history = frame->DockWindow(shell::kDockPageHistory);
    ASSERT_NE(history, nullptr);
    auto* list = history->findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    Picture(history, QStringLiteral("page-history.png"));
}

void UserGuideImagesTest::PageList() {
    Choose(ID_PAGE_LIST);
    PageListDlg* dialog = g_pPageListDlg;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    auto* names = dialog->control<PageListBox>(PageListDlg::IDC_NAME_LIST);
    // The names are compared as they stand, so the asterisk is part of the name and no wildcard.
    // Each click puts an entry on the page stack, which the count of 2 below confirms.
    for (const QString& text : {QStringLiteral("Station 2"), QStringLiteral("Chief*")}) {
        for (int row = 0; row < names->count(); ++row) {
            if (names->item(row)->text() == text)
                QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                                  names->visualItemRect(names->item(row)).center());
        }
    }
    EXPECT_EQ(dialog->control<QListWidget>(PageListDlg::IDC_PAGESTACK)->count(), 2);
    Picture(dialog, QStringLiteral("page-list.png"));
    // The stack is emptied before closing, because PageListEditMode opens the page list again and
    // should not find these entries.
    QTest::mouseClick(dialog->control(PageListDlg::IDC_CLEAR_STACK), Qt::LeftButton);
    QTest::mouseClick(dialog->control(PageListDlg::IDC_CLOSE), Qt::LeftButton);
    RunPosted();
    EXPECT_FALSE(dialog->isVisible());
}

void UserGuideImagesTest::PatchWindow() {
    ShowPageByTab(QStringLiteral("Police"));
    // Patches are numbered from 0 both in the menu commands and in FindPatch, so the 1 here and
    // the 1 below name the same patch and must change together. The page is shown first because
    // its views are what gets dragged.
    Choose(ID_PATCH_WINDOW_FIRST + 1);
    CPatchDlg* patch = program.Patches().FindPatch(1);
    ASSERT_NE(patch, nullptr);
    ASSERT_NE(patch->Window(), nullptr);
    // Two channel controls dragged into its list join the patch.
    EXPECT_TRUE(DropIntoPatch(patch, ChannelView(QStringLiteral("Police"), kPoliceMain)));
    EXPECT_TRUE(DropIntoPatch(patch, ChannelView(QStringLiteral("Police"), kPoliceSouth)));
    EXPECT_EQ(patch->Window()->List()->count(), 2);
    Picture(patch->Window(), QStringLiteral("patch.png"));
    QTest::keyClick(patch->Window(), Qt::Key_Escape);
    RunPosted();
    // Only the window is gone. The patch object was made by CreateAllPatches in SetUp and outlives
    // it, so the pointer may still be used here.
    EXPECT_FALSE(patch->HasWindow());
}

void UserGuideImagesTest::SpeedDial() {
    Choose(ID_SPEED_DIAL);
    SpdDialDlg* dialog = g_pSpdDialDlg;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    // The shipped list's first tab.
    ASSERT_GE(dialog->TabCount(), 2);
    EXPECT_GT(dialog->CurrentTab()->m_pList->GetItemCount(), 0);
    Picture(dialog, QStringLiteral("speed-dial.png"));
    QTest::mouseClick(dialog->control(SpdDialDlg::IDC_CLOSE), Qt::LeftButton);
    RunPosted();
    EXPECT_FALSE(dialog->isVisible());
}

void UserGuideImagesTest::SupervisorAccess() {
    // The flag must start at 0: the same command locks an unlocked layout, as LockLayout shows,
    // and then no password dialog would open.
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
    RunModal<dialogs::UserPrefPasswordDlg>(
        ID_ALLOW_LAYOUT_RECONFIG, g_pUserPrefPasswordDlg, [&](dialogs::UserPrefPasswordDlg* dialog) {
            QTest::keyClicks(dialog->control(dialogs::UserPrefPasswordDlg::IDC_USER_NAME),
                             QString::fromLatin1(kSuperUser));
            QTest::keyClicks(dialog->control(dialogs::UserPrefPasswordDlg::IDC_PASSWORD),
                             QString::fromLatin1(kSuperPassword));
            Picture(dialog, QStringLiteral("supervisor-access.png"));
            QTest::mouseClick(dialog->control(dialogs::UserPrefPasswordDlg::IDC_OK), Qt::LeftButton);
        });
    // The windows from the activity log to the channels configuration depend on the unlocked
    // layout, until LockLayout sets it back.
    ASSERT_EQ(g_bAllowLayoutReconfig, 1);
}

void UserGuideImagesTest::ActivityLog() {
    QDockWidget* dock = frame->DockWindow(shell::kDockActLogWindow);
    ASSERT_NE(dock, nullptr);
    // The loaded layout may already show the log. The command is chosen only if it doesn't, so
    // that it can't hide a window that is open.
    if (!dock->isVisible())
        Choose(ID_VIEW_ACTIVITY_LOG);
    ASSERT_TRUE(dock->isVisible());
    ActLogWnd* window = program.ActivityLogWindow();
    ASSERT_NE(window, nullptr);
    // Widened and heightened at its edges (the layout is unlocked), so that its columns show.
    const QSize was = dock->size();
    QDockWidget* history = frame->DockWindow(shell::kDockPageHistory);
    ASSERT_NE(history, nullptr);
    // The geometry is read before any drag. The log has to stand to the left of the page area, as
    // asserted below, because the drag assumes that the gap between them is the log's right edge.
    const QRect log = dock->geometry();
    const QRect pages = frame->centralWidget()->geometry();
    ASSERT_LT(log.right(), pages.left());
    // Aims at the middle of the gap: with the log ending at 299 and the pages starting at 304, the
    // press lands at 302. The offset is the width still missing to 640, so a log 300 pixels wide
    // is dragged 340 to the right.
    DragSeparator(QPoint((log.right() + pages.left() + 1) / 2, log.center().y()),
                  QPoint(640 - log.width(), 0));
    // Needed only if the page history sits below the log, where the two share an edge. A log 180
    // pixels high is then pulled down by 60, to 240.
    if (history->isVisible() && history->geometry().top() > log.bottom())
        DragSeparator(QPoint(log.center().x(), (log.bottom() + history->geometry().top() + 1) / 2),
                      QPoint(0, 240 - log.height()));
    EXPECT_GT(dock->width(), was.width());
    // Brings the list up to date before its rows are counted and measured, so that the calls made
    // in the earlier steps are in it.
    window->SyncNow();
    ActLogCustomListCtrl* calls = window->List(actlog::kAllCalls);
    EXPECT_GE(calls->GetItemCount(), 3);
    // Each shown column (the log hides a column by a width of 0) dragged at its
    // header's edge as wide as its texts; the emergency clicked.
    QHeaderView* header = calls->header();
    for (int column = 0; column < header->count(); ++column) {
        // The width wanted is the larger of the header's own hint and the longest text plus 16
        // pixels. With a hint of 60 and a longest text of 94 that is 110, so a column of 80 is
        // dragged by 30. Columns that are wide enough keep their width.
        int wanted = header->sectionSizeHint(column);
        for (int row = 0; row < calls->GetItemCount(); ++row)
            wanted = std::max(wanted,
                              calls->fontMetrics().horizontalAdvance(calls->GetItemText(row, column)) + 16);
        if (header->sectionSize(column) > 0 && wanted > header->sectionSize(column)) {
            windowinput::DragHeaderEdge(header, column, wanted - header->sectionSize(column));
            RunPosted();
        }
    }
    // The emergency row is found by its type text, not by position, as the order of the rows isn't
    // fixed here. Selecting it must enable the ACO button, which is checked before the picture and
    // shown in it.
    for (int row = 0; row < calls->GetItemCount(); ++row) {
        if (calls->GetItemText(row, actlog::kColType) == QLatin1String("Emerg Alarm")) {
            windowinput::Click(calls->viewport(), calls->GetItemBounds(row).center());
            RunPosted();
        }
    }
    EXPECT_TRUE(window->AcoButton()->isEnabled());
    Picture(dock, QStringLiteral("activity-log.png"), kFrameWidth);
}

void UserGuideImagesTest::CallerId() {
    Choose(ID_CALLER_ID);
    auto* window = qobject_cast<CallerIDDialog*>(g_pCallerIDDialog);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->control(CallerIDDialog::IDC_LIST_ALL), Qt::LeftButton);
    RunPosted();
    // At least the aliases that SetUp stored must be listed, which also shows that the local
    // database was opened and read.
    EXPECT_GE(window->Grid()->rowCount(), static_cast<int>(std::size(kAliases)));
    Picture(window, QStringLiteral("caller-id.png"));
    QTest::mouseClick(window->control(CallerIDDialog::IDC_DONE), Qt::LeftButton);
    RunPosted();
    // The window deletes itself later, and Qt holds such deletions back until control returns to
    // the event loop. They are carried out here, so that the global pointer can be checked now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g_pCallerIDDialog, nullptr);
}

void UserGuideImagesTest::SystemSettings() {
    RunModal<SystemPrefsheet>(ID_SYSTEM_SETTINGS, g_pSystemPrefsheet, [&](SystemPrefsheet* sheet) {
        // The Volume page: the first page, Date and Time, shows the clock, which would
        // make every picture a new one.
        auto* tabs = sheet->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        ClickTab(tabs->tabBar(), QStringLiteral("Volume"));
        Picture(sheet, QStringLiteral("system-settings.png"));
        // Cancel ends the modal sheet, and so the command, without applying anything.
        QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
    });
}

void UserGuideImagesTest::UserPreferences() {
    RunModal<dialogs::UserPrefsSheet>(
        ID_USER_PREFERENCES, g_pUserPrefsSheet, [&](dialogs::UserPrefsSheet* sheet) {
            Picture(sheet, QStringLiteral("user-preferences.png"));
            QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
        });
}

void UserGuideImagesTest::PageListEditMode() {
    Choose(ID_PAGE_LIST);
    PageListDlg* dialog = g_pPageListDlg;
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->control<QPushButton>(PageListDlg::IDC_EDIT_MODE);
    // Checked with the layout unlocked, which is why this step comes after SupervisorAccess while
    // the plain page list was pictured before it.
    ASSERT_TRUE(edit->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton);
    RunPosted();
    ASSERT_TRUE(dialog->IsEditMode());
    Picture(dialog, QStringLiteral("page-list-edit.png"));
    // The edit mode is switched off again before closing, as a separate step. Closing only hides
    // the dialog, and the pointer is still read afterwards, so a mode left on could meet the next
    // user of the dialog.
    QTest::mouseClick(edit, Qt::LeftButton);
    RunPosted();
    EXPECT_FALSE(dialog->IsEditMode());
    QTest::mouseClick(dialog->control(PageListDlg::IDC_CLOSE), Qt::LeftButton);
    RunPosted();
    EXPECT_FALSE(dialog->isVisible());
}

void UserGuideImagesTest::EditMenu() {
    // The Edit menu opened with a click on its title, drawn over the frame's top left.
    QMenuBar* bar = frame->menuBar();
    QAction* title = nullptr;
    for (QAction* action : bar->actions()) {
        // The title is found by what its menu holds, the User Preferences item, so the step
        // doesn't depend on the title's text or position.
        if (action->menu() && action->menu()->actions().contains(ShownMenuItem(ID_USER_PREFERENCES)))
            title = action;
    }
    ASSERT_NE(title, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    // The menu opens as a window of its own, so the step waits until it is visible; its position
    // and size are used below.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    RunPosted();
    // Grabbing the frame draws only the frame and its children. The menu is a separate window and
    // would be missing, so it is grabbed too and painted in at its place, converted to the frame's
    // coordinates.
    QImage picture = frame->grab().toImage();
    const QPoint at = frame->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0)));
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is copied.
        QPainter painter(&picture);
        painter.drawPixmap(at, menu->grab());
    }
    menu->close();
    RunPosted();
    // Keeps the top left of the frame with some room around the menu. A menu of 200 x 300 at (40,
    // 22) gives a lower right corner of (400, 362); the part beyond the picture, if any, is cut
    // off.
    const QRect shown(QPoint(0, 0), QPoint(at.x() + menu->width() + 160, at.y() + menu->height() + 40));
    PictureOf(picture.copy(shown & picture.rect()), QStringLiteral("edit-menu.png"), kDialogWidth);
}

void UserGuideImagesTest::MultipleTabWindow() {
    RunModal<EditMultipleTabDlg>(ID_MULTIPLE_TAB_WINDOW, g_pEditMultipleTabDlg,
                                 [&](EditMultipleTabDlg* dialog) {
                                     Picture(dialog, QStringLiteral("multiple-tab-window.png"));
                                     QTest::keyClick(dialog, Qt::Key_Escape);
                                 });
}

void UserGuideImagesTest::Resources() {
    RunModal<CResourcesManagement>(ID_RESOURCES, g_pResourcesManagement, [&](CResourcesManagement* dialog) {
        Picture(dialog, QStringLiteral("resources.png"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

void UserGuideImagesTest::ChannelsConfiguration() {
    RunModal<dialogs::ChannelConfigSheet>(
        ID_CHANNELS_CONFIGURATION, g_pChannelConfigSheet, [&](dialogs::ChannelConfigSheet* sheet) {
            // A row is selected first, so that the picture shows the sheet with a channel chosen.
            ClickListRow(sheet, QStringLiteral("Police Main"));
            Picture(sheet, QStringLiteral("channels-configuration.png"));
            QTest::mouseClick(sheet->control(shell::kSheetCancel), Qt::LeftButton);
        });
}

void UserGuideImagesTest::LockLayout() {
    // No box so far; the question whether to keep the layout changed for the
    // pictures (the widened activity log) is answered No.
    EXPECT_EQ(BoxTexts(), QStringList());
    msgbox::ResetAnswerQueue();
    // The answer has to be queued before the command runs, because the question is asked while it
    // is being triggered. No drops the changed layout, so the document must come out unmodified,
    // and the shipped configuration is not written over.
    msgbox::QueueAnswer(IDNO);
    Choose(ID_ALLOW_LAYOUT_RECONFIG);
    EXPECT_EQ(g_bAllowLayoutReconfig, 0);
    EXPECT_FALSE(doc->IsConfigModified());
    // The question may be asked once or not at all, but a second box would mean something
    // unexpected was shown.
    EXPECT_LE(msgbox::AskedBoxes().size(), 1);
    // Any later box is answered (and then reported), so that none waits.
    msgbox::ResetAnswerQueue();
    // Sixty-four answers are more than the logout should ever need. The test looks at the box
    // texts after it, so a box answered this way still fails the test.
    for (int i = 0; i < 64; ++i)
        msgbox::QueueAnswer(IDOK);
}

void UserGuideImagesTest::Logout() {
    bool asked = false;
    // Set before the command is chosen, since the logout dialog is modal and Choose doesn't return
    // until it has ended. The handler for the login that follows is set inside this one for the
    // same reason: that dialog also opens before Choose returns.
    testsupport::WhenModal([&](QWidget* dialog) {
        asked = true;
        auto* logout = qobject_cast<LogoutDialog*>(dialog);
        ASSERT_NE(logout, nullptr);
        Picture(logout, QStringLiteral("logout.png"));
        QTest::mouseClick(logout->control(LogoutDialog::IDC_YES), Qt::LeftButton);
        // The login comes back; Exit ends the program.
        testsupport::WhenModal(
            [](QWidget* login) { QTest::mouseClick(Control(login, LoginDialog::IDC_EXIT), Qt::LeftButton); });
    });
    Choose(ID_CONSOLE_LOGOUT);
    EXPECT_TRUE(asked);
    // The login left this state at 3; 0 shows that the logout went through and that no new
    // configuration was loaded.
    EXPECT_EQ(g_ConfigState, 0);
}

// Every window of the guide, in the guide's order where the program allows it
// (the supervisor's windows need the layout unlocked first).
TEST_F(UserGuideImagesTest, EveryWindowOfTheGuideOpensAndIsPictured) {
    Login();
    // Repeated from Login on purpose: a fatal assertion there ends only Login, while one here ends
    // the test. Without a loaded configuration the remaining steps would work with pages and views
    // that don't exist.
    ASSERT_EQ(g_ConfigState, 3);
    Frame();
    Channel();
    FeaturesPopup();
    MobileKeypad();
    DemoDialogAndIncomingCalls();
    LinesPage();
    LineKeypad();
    ManualPaging();
    PageList();
    PatchWindow();
    SpeedDial();
    // From here to LockLayout the layout is unlocked. Steps placed before this line show what the
    // demo user sees, and those that need the supervisor's rights have to stay between the two.
    SupervisorAccess();
    ActivityLog();
    CallerId();
    SystemSettings();
    UserPreferences();
    PageListEditMode();
    EditMenu();
    MultipleTabWindow();
    Resources();
    ChannelsConfiguration();
    LockLayout();
    Logout();
    // Covers the boxes since LockLayout, which checked the ones before it.
    EXPECT_EQ(BoxTexts(), QStringList());
    // Nothing the test opened is left open.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Only visible windows count, since several dialogs are merely hidden when closed and
        // remain among the top-level widgets.
        if (window->isVisible())
            ADD_FAILURE() << "still open: " << window->metaObject()->className() << " "
                          << window->windowTitle().toStdString();
    }
    std::cout << "pictures in " << folder.toStdString() << ":\n  "
              << made.join(QStringLiteral("\n  ")).toStdString() << "\n";
}

}  // namespace
}  // namespace democonsole
