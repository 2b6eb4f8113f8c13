// The program's nested loops, every drag and every popup menu that waits for
// its choice, with the back-end ending the session inside each in each of its
// three ways, through the assembled program logged in with "all-resources.dmo"
// as the supervisor. The loop returns into a program whose session has ended:
// its code touches nothing of the old session (a patch window whose drag runs
// goes only once the drag has returned; a page object goes with its page at
// once), the next login works and a patch window opens again. The drags run
// through a script in place of the platform's (the offscreen platform has none);
// the menus are the platform's, which the session's end closes. Run under
// AddressSanitizer (docs/development.md), a use of the freed object is reported.
//
// And the question the layout lock asks (save the changes?), up while the
// session ends: nothing of the command runs after it.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "dialogs/channel_features_rows.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/channel_features_dlg.h"
#include "dialogs/ui/channel_indicators_page.h"
#include "pageobjects/channel_layout.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/list_ctrl.h"
#include "paging/ui/patch_database.h"
#include "paging/ui/telecom_group_window.h"
#include "shell/page_object_drag.h"
#include "shell/paging_links.h"
#include "shell/ui/docklet.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/message_box_dlg.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/out_of_page_dlg.h"
#include "shell/ui/resources_management.h"
#include "shell/ui/session_loops.h"
#include "shell/ui/session_windows.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/demo_console_fixture.h"
#include "tests/app/grown_popup.h"
#include "tests/app/session_window_rows.h"
#include "tests/pageobjects/ui/window_input.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDragEnterEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr char kAllResources[] = "all-resources.dmo";

using sessionwindows::InsideModalOrAfter;

class NestedLoopSessionEndTest : public democonsole::DemoConsoleTest,
                                 public testing::WithParamInterface<int> {
protected:
    bool LogsInAsSupervisor() const override { return true; }

    void SetUp() override {
        DemoConsoleTest::SetUp();
        if (HasFatalFailure())
            return;
        // The application's start-up makes the patches (the fixture builds the frame without it).
        tavro::Link<shell::PatchWindowsLink>().CreateAllPatches();
        // Every login is answered, and the reset's question to save (a change is
        // pending) is answered No, in whichever loop each runs.
        answerer.setInterval(0);
        QObject::connect(&answerer, &QTimer::timeout, [this] { AnswerWhatAsks(); });
        answerer.start();
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
    }
    void TearDown() override {
        shell::SetNestedLoopScript(nullptr);
        windowinput::ReleaseHeldButton(frame);
        answerer.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DemoConsoleTest::TearDown();
    }

    testsupport::BackEndSessionEnd End() const {
        return testsupport::BackEndSessionEnds()[static_cast<std::size_t>(GetParam())];
    }

    void AnswerWhatAsks() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered)
            return;
        if (auto* logout = qobject_cast<LogoutDialog*>(modal);
            logout && logout->mode() == LogoutDialog::kResetMode) {
            answered = modal;
            QTest::mouseClick(logout->control(LogoutDialog::IDC_SAVE_NO), Qt::LeftButton);
            return;
        }
        if (!qobject_cast<LoginDialog*>(modal))
            return;
        answered = modal;
        if (!testsupport::EnableThisConsoleIfDisabled())
            AnswerLoginWith(modal, QString::fromLatin1(kAllResources));
    }

    // The back-end ends the session while code waits further up the stack: the
    // program's events are answered until the session has ended, and no further
    // (a loop the end cancels returns then; the next login comes after it).
    void EndTheSession() {
        const testsupport::BackEndSessionEnd end = End();
        const shell::SessionTicket session;
        end.message().Dispatch();
        for (int pass = 0; pass < 8 && !session.Ended(); ++pass)
            QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(session.Ended()) << end.name;
    }

    // After the loop: logged in again, nothing of the old session left, and a patch window opens.
    void ExpectTheProgramGoesOn(const std::string& loop) {
        RunPosted();
        RunPosted();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(g_ConfigState, 3) << loop << ": not logged in again";
        EXPECT_EQ(FindTopmostDialog(), nullptr) << loop;
        for (QDialog* dialog : shell::OpenSessionDialogs())
            ADD_FAILURE() << loop << ": still in the session: " << dialog->metaObject()->className();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << loop;
        QAction* patch = ShownMenuItem(ID_PATCH_WINDOW_FIRST + 1);
        ASSERT_NE(patch, nullptr);
        patch->trigger();
        RunPosted();
        CPatchDlg* opened = program.Patches().FindPatch(1);
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(opened->Window(), nullptr);
        EXPECT_TRUE(opened->Window()->isVisible()) << loop;
        EXPECT_EQ(opened->Window()->List()->count(), 0) << loop;
        opened->OnCancel();
        RunPosted();
    }

public:
    // ---- the loops, each started as the operator starts it

    // A drag of data over window: enter and move at point, then the drop.
    static void DragAndDrop(QWidget* window, const QMimeData* mime, QPoint point) {
        QDragEnterEvent enter(point, Qt::MoveAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        QDragMoveEvent move(point, Qt::MoveAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &move);
        QDropEvent drop(point, Qt::MoveAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
    }
    // A press on the item view's viewport at point and moves past the drag distance,
    // the button held (an item view takes the first move to arm its drag).
    static void PressAndMove(QWidget* viewport, QPoint point, int moves) {
        const QPointer<QWidget> target = viewport;
        QTest::mousePress(viewport, Qt::LeftButton, {}, point);
        for (int step = 1; step <= moves && target; ++step) {
            const QPoint to = point + QPoint(step * (QApplication::startDragDistance() + 10), 0);
            QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             {});
            QApplication::sendEvent(target, &move);
        }
    }
    ChannelObjectView* ShownChannelView() {
        for (TabPage* page : doc->Pages()) {
            for (PageObject* object : page->Objects()) {
                if (auto* view = qobject_cast<ChannelObjectView*>(object)) {
                    ShowPage(page);
                    return view;
                }
            }
        }
        return nullptr;
    }

    // A member of Patch 1 dragged off its list.
    void DragAPatchMember() {
        QAction* item = ShownMenuItem(ID_PATCH_WINDOW_FIRST + 1);
        ASSERT_NE(item, nullptr);
        item->trigger();
        RunPosted();
        CPatchDlg* patch = program.Patches().FindPatch(1);
        ASSERT_TRUE(patch && patch->Window());
        ChannelObjectView* channel = ShownChannelView();
        ASSERT_NE(channel, nullptr);
        const shell::PageObjectMimeData member({channel, channel->parentWidget(), nullptr});
        DragAndDrop(patch->Window(), &member, patch->GetListRect().center());
        RunPosted();
        const QPointer<paging::TelecomMemberList> list = patch->Window()->List();
        ASSERT_GT(list->count(), 0);
        const QPoint at = list->visualItemRect(list->item(0)).center();
        PressAndMove(list->viewport(), at, 1);
        if (list)
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }

    // A channel control dragged by its title, as the layout editing does.
    void DragAPageObject() {
        AllowLayout();
        ChannelObjectView* channel = ShownChannelView();
        ASSERT_NE(channel, nullptr);
        const QPoint from = channel->LayoutRects()[pageobjects::kRectTitle].toQRect().center();
        windowinput::Press(channel, from);
        const QPoint to = from + QPoint(QApplication::startDragDistance() + 2, 0);
        QMouseEvent held(QEvent::MouseMove, QPointF(to), channel->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(channel, &held);
        RunPosted();
        windowinput::ReleaseHeldButton(frame);
    }

    // An indicator of the Indicators page of Edit > Channels Configuration... dragged off its list.
    void DragAnIndicator() {
        AllowLayout();
        InsideModalOrAfter([&] { ShownMenuItem(ID_CHANNELS_CONFIGURATION)->trigger(); },
                           [&](QWidget* dialog) {
                               auto* sheet = qobject_cast<dialogs::ChannelConfigSheet*>(dialog);
                               ASSERT_NE(sheet, nullptr);
                               auto* page = static_cast<ChannelIndicatorsPage*>(
                                   sheet->Page(dialogs::ChannelConfigSheet::kIndicatorsPage));
                               for (int i = 0; i < sheet->GetPageCount(); ++i) {
                                   if (sheet->GetPage(i) == page)
                                       sheet->SetActivePage(i);
                               }
                               ListCtrl* channels = page->channelList();
                               ASSERT_GT(channels->GetItemCount(), 0);
                               QTest::mouseClick(
                                   channels->viewport(), Qt::LeftButton, {},
                                   channels->visualItemRect(channels->topLevelItem(0)).center());
                               QListWidget* available = page->availableList();
                               ASSERT_GT(available->count(), 0);
                               const QPoint entry = available->visualItemRect(available->item(0)).center();
                               QTest::mousePress(available->viewport(), Qt::LeftButton, {}, entry);
                               QTest::mouseMove(available->viewport(), QPoint(-10, -10));
                               QTest::mouseRelease(available->viewport(), Qt::LeftButton, {}, entry);
                           });
    }

    // A resource of Edit > Resources... dragged off the list of all resources.
    void DragAResource() {
        AllowLayout();
        InsideModalOrAfter(
            [&] { ShownMenuItem(ID_RESOURCES)->trigger(); },
            [&](QWidget* dialog) {
                auto* resources = qobject_cast<shell::CResourcesManagement*>(dialog);
                ASSERT_NE(resources, nullptr);
                auto* all = resources->control<QTreeWidget>(shell::CResourcesManagement::IDC_GLOBAL_LIST);
                ASSERT_GT(all->topLevelItemCount(), 0);
                QTreeWidgetItem* first = all->topLevelItem(0);
                all->setCurrentItem(first);
                PressAndMove(all->viewport(), all->visualItemRect(first).center(), 2);
            });
    }

    // The menu of a row of a channel's features popup.
    void OpenAFeatureMenu() {
        for (TabPage* page : doc->Pages()) {
            for (PageObject* object : page->Objects()) {
                auto* channel = qobject_cast<ChannelObjectView*>(object);
                if (!channel)
                    continue;
                ShowPage(page);
                // Every row offered, as the back-end's configuration may offer them.
                channel->Channel()->GetCurrentInterface()->m_nFeatureMenuMask = ~0u;
                clock->advance(1000);
                windowinput::Click(channel, testsupport::IndicatorAreaOf(channel));
                RunPosted();
                auto* popup = testsupport::GrownPopup<ChannelFeaturesDlg>(channel->FeaturesPopup(), *clock);
                for (int row = 0; popup && row < dialogs::kFeatureRowCount; ++row) {
                    CButtonST* button = popup->RowButton(row);
                    if (!dialogs::IsMenuRow(row) || !button || !button->Menu() || !button->isVisible() ||
                        !button->isEnabled())
                        continue;
                    windowinput::Click(button, button->rect().center());
                    return;
                }
                if (popup)
                    popup->close();
                RunPosted();
            }
        }
        ADD_FAILURE() << "no channel's features popup has a menu";
    }

    // The menu of the Miscellaneous Window's bar.
    void OpenTheBarMenu() {
        AllowLayout();
        auto* page = dynamic_cast<QWidget*>(frame->GetDockWindowPage(0));
        ASSERT_NE(page, nullptr);
        CslCmn::Docklet* bar = nullptr;
        for (QWidget* w = page; w && !bar; w = w->parentWidget())
            bar = qobject_cast<CslCmn::Docklet*>(w);
        ASSERT_NE(bar, nullptr);
        if (!bar->isVisible()) {
            frame->OnCommand(ID_VIEW_MISC_WINDOW);
            RunPosted();
        }
        ASSERT_TRUE(bar->isVisible());
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &event);
    }

    // ---- windows with a list, for the loops of Qt's own

    // The scroll bar of the first item list inside window, else its first scroll bar.
    static QScrollBar* ListScrollBar(QWidget* window) {
        const auto lists = window->findChildren<QAbstractScrollArea*>();
        if (!lists.isEmpty())
            return lists.front()->verticalScrollBar();
        const auto bars = window->findChildren<QScrollBar*>();
        return bars.isEmpty() ? nullptr : bars.front();
    }
    // A click on a channel control's indicators: its features popup.
    QWidget* OpenAFeaturesPopup() {
        ChannelObjectView* channel = ShownChannelView();
        if (!channel)
            return nullptr;
        clock->advance(1000);
        windowinput::Click(channel, testsupport::IndicatorAreaOf(channel));
        RunPosted();
        return testsupport::GrownPopup<ChannelFeaturesDlg>(channel->FeaturesPopup(), *clock);
    }
    // View > Patch 1.
    QWidget* OpenPatchOne() {
        QAction* item = ShownMenuItem(ID_PATCH_WINDOW_FIRST + 1);
        if (!item)
            return nullptr;
        item->trigger();
        RunPosted();
        CPatchDlg* patch = program.Patches().FindPatch(1);
        return patch ? patch->Window() : nullptr;
    }
    // The first page object with a list (the summary list of the Miscellaneous
    // Window), its window shown.
    QWidget* ShowAPageObjectWithAList() {
        auto* misc = dynamic_cast<ResourcePage*>(frame->GetDockWindowPage(0));
        if (!misc)
            return nullptr;
        for (PageObject* object : misc->Objects()) {
            if (!ListScrollBar(object))
                continue;
            if (!misc->isVisible()) {
                frame->OnCommand(ID_VIEW_MISC_WINDOW);
                RunPosted();
            }
            return object;
        }
        return nullptr;
    }
    // Edit > Non-Visible Resources...
    QWidget* OpenNonVisibleResources() {
        QAction* item = ShownMenuItem(ID_NON_VISIBLE_RESOURCES);
        if (!item)
            return nullptr;
        item->trigger();
        RunPosted();
        return g_pOutOfPageDlg;
    }

protected:
    QTimer answerer;
    QPointer<QWidget> answered;
};

// A loop of the program, how the operator starts it, and what its owner is.
struct LoopRow {
    const char* name;
    void (NestedLoopSessionEndTest::*start)();
    bool menu;
    // Whether the owner stays until the loop has returned (a page object goes with its page).
    bool ownerStays;
    const char* ownerClass;  // what the owner is (null: not checked)
};

const LoopRow kLoopRows[] = {
    {"a patch member's drag", &NestedLoopSessionEndTest::DragAPatchMember, false, true,
     "paging::TelecomMemberList"},
    {"a page object's drag", &NestedLoopSessionEndTest::DragAPageObject, false, true, "shell::CMainFrame"},
    {"an indicator's drag", &NestedLoopSessionEndTest::DragAnIndicator, false, true, "ChannelIndicatorsPage"},
    {"a resource's drag", &NestedLoopSessionEndTest::DragAResource, false, true, nullptr},
    {"a features row's menu", &NestedLoopSessionEndTest::OpenAFeatureMenu, true, false, "CButtonST"},
    {"the bar's menu", &NestedLoopSessionEndTest::OpenTheBarMenu, true, true, "CslCmn::Docklet"},
};

TEST_P(NestedLoopSessionEndTest, EachDragAndMenuReturnsIntoTheEndedSessionAndTheProgramGoesOn) {
    for (const LoopRow& row : kLoopRows) {
        SCOPED_TRACE(row.name);
        int loops = 0;
        bool ownerDuringTheLoop = false;
        shell::SetNestedLoopScript([&](const shell::NestedLoop& loop) -> QAction* {
            ++loops;
            EXPECT_EQ(loop.menu != nullptr, row.menu);
            EXPECT_TRUE(!row.ownerClass || loop.owner->inherits(row.ownerClass))
                << loop.owner->metaObject()->className();
            const QPointer<QWidget> owner = loop.owner;
            // The configuration's question to save at the reset is not this test's.
            doc->SetConfigModified(false);
            QAction* chosen = nullptr;
            if (!loop.menu) {
                EndTheSession();
            } else {
                // The platform's menu, open while the session ends: the end closes it.
                const QPointer<QMenu> menu = loop.menu;
                QTimer::singleShot(0, menu.data(), [this] { EndTheSession(); });
                QTimer stillOpen;
                stillOpen.setSingleShot(true);
                QObject::connect(&stillOpen, &QTimer::timeout, menu.data(), [menu] {
                    ADD_FAILURE() << "the session's end left the menu open";
                    menu->close();
                });
                stillOpen.start(10000);
                chosen = menu->exec(loop.at);
            }
            ownerDuringTheLoop = !owner.isNull();
            return chosen;
        });
        (this->*row.start)();
        shell::SetNestedLoopScript(nullptr);
        EXPECT_EQ(loops, 1);
        EXPECT_EQ(ownerDuringTheLoop, row.ownerStays);
        ExpectTheProgramGoesOn(row.name);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnd, NestedLoopSessionEndTest, testing::Range(0, 3));

using LayoutLockSessionEndTest = NestedLoopSessionEndTest;

// Edit > Allow Layout Reconfiguration switched off with a change pending asks
// whether to save it; the session ends while the question is up and the next
// login comes before its run returns (the supervisor unlocks the layout and
// changes it again): the old command's rest runs in no session. The new
// session's change stays marked, its layout stays unlocked, nothing is sent
// and nothing is saved.
TEST_P(LayoutLockSessionEndTest, TheQuestionOutlivedByItsSessionLeavesTheNextSessionAlone) {
    AllowLayout();
    doc->SetConfigModified(true);  // a change made with the layout unlocked
    const QString file = doc->Path();
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    bool asked = false;
    std::size_t sentBeforeTheRunReturns = 0;
    msgbox::ResetAnswerQueue();  // the question is shown, not answered from the queue
    InsideModalOrAfter([&] { ShownMenuItem(ID_ALLOW_LAYOUT_RECONFIG)->trigger(); },
                       [&](QWidget* modal) {
                           auto* box = qobject_cast<MessageBoxDlg*>(modal);
                           asked = box && box->message().contains(g_csConfigFileName);
                           ASSERT_TRUE(asked);
                           EndTheSession();
                           RunPosted();
                           RunPosted();
                           ASSERT_EQ(g_ConfigState, 3);
                           AllowLayout();
                           doc->SetConfigModified(true);
                           sentBeforeTheRunReturns = spy.sent.size();
                       });
    RunPosted();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(doc->IsConfigModified());
    EXPECT_EQ(g_bAllowLayoutReconfig, 1);
    for (QDockWidget* dock : frame->findChildren<QDockWidget*>())
        EXPECT_NE(dock->features(), QDockWidget::NoDockWidgetFeatures) << dock->windowTitle().toStdString();
    EXPECT_EQ(spy.sent.size(), sentBeforeTheRunReturns);
    EXPECT_EQ(g_pOpenFileDialog, nullptr);
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    ExpectTheProgramGoesOn("the layout lock");
}

INSTANTIATE_TEST_SUITE_P(BackEnd, LayoutLockSessionEndTest, testing::Range(0, 3));

using QtLoopSessionEndTest = NestedLoopSessionEndTest;

// A window of the session with a scroll bar, as the operator brings it up, and how.
struct QtLoopRow {
    const char* name;
    QWidget* (NestedLoopSessionEndTest::*open)();
};

const QtLoopRow kQtLoopRows[] = {
    {"a patch window's member list", &NestedLoopSessionEndTest::OpenPatchOne},
    {"a page object's list", &NestedLoopSessionEndTest::ShowAPageObjectWithAList},
    {"the non-visible resources window's list", &NestedLoopSessionEndTest::OpenNonVisibleResources},
    {"a channel's features popup", &NestedLoopSessionEndTest::OpenAFeaturesPopup},
};

// A loop of Qt's own says nothing of whose code waits in it: its menu of a
// scroll bar (the scroll bar's, the list's, its window's code), or a loop that
// the session's end does not end and that goes on answering events (as a drag
// of Qt's own would). The back-end ends the session inside it: the window with
// the scroll bar, which the end deletes, stays until the loop has returned; then
// it goes, from the main loop, and the program goes on. Run under
// AddressSanitizer (docs/development.md), a use of the freed scroll bar is
// reported.
TEST_P(QtLoopSessionEndTest, AWindowInsideALoopOfQtsOwnGoesOnlyOnceTheLoopHasReturned) {
    const struct {
        const char* name;
        bool menu;  // else a loop the end does not end, which turns for 100 ms after it
    } loops[] = {{"the scroll bar's menu", true}, {"a loop the end does not end", false}};
    for (const auto& loop : loops) {
        for (const QtLoopRow& row : kQtLoopRows) {
            SCOPED_TRACE(std::string(loop.name) + " over " + row.name);
            doc->SetConfigModified(false);
            const QPointer<QWidget> window = (this->*row.open)();
            ASSERT_FALSE(window.isNull());
            const QPointer<QScrollBar> scrollBar = ListScrollBar(window);
            ASSERT_FALSE(scrollBar.isNull());
            bool inTheLoop = false;
            bool ended = false;
            bool goneInsideTheLoop = false;
            int levelAtTheDeletion = -1;
            QObject::connect(window.data(), &QObject::destroyed, [&] {
                goneInsideTheLoop = inTheLoop;
                levelAtTheDeletion = QThread::currentThread()->loopLevel();
            });
            QEventLoop plain;
            // The loop runs the back-end's message; a menu left open fails and is closed.
            QTimer::singleShot(0, [&] {
                const QPointer<QWidget> menu = QApplication::activePopupWidget();
                ASSERT_TRUE(!loop.menu || (menu && menu->parentWidget() == scrollBar))
                    << "no menu of the scroll bar";
                const shell::SessionTicket session;
                EndTheSession();
                ended = session.Ended();
                if (!loop.menu) {
                    QTimer::singleShot(100, &plain, &QEventLoop::quit);
                } else if (menu && menu->isVisible()) {
                    ADD_FAILURE() << "the session's end left the menu open";
                    menu->close();
                }
            });
            inTheLoop = true;
            if (loop.menu) {
                const QPoint at = scrollBar->rect().center();
                QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, scrollBar->mapToGlobal(at));
                QApplication::sendEvent(scrollBar, &rightClick);
            } else {
                plain.exec();
            }
            inTheLoop = false;
            EXPECT_TRUE(ended);
            EXPECT_FALSE(window.isNull()) << "deleted while the loop ran";
            EXPECT_FALSE(goneInsideTheLoop);
            // Back in the main loop (here: the test's, outside every loop) the window goes.
            QCoreApplication::processEvents();
            RunPosted();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(window.isNull()) << "still there after the session's end";
            EXPECT_EQ(levelAtTheDeletion, 0);
            ExpectTheProgramGoesOn(row.name);
            if (HasFatalFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnd, QtLoopSessionEndTest, testing::Range(0, 3));

}  // namespace
