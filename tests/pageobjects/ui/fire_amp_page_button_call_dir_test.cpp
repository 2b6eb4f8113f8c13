// The fire-amplifier, page-button and call-director views on a page: real
// keys and clicks send their requests, and the back-end's status messages,
// dispatched through the view refresh, choose their pictures.

#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/io_records.h"
#include "console/main_frame_link.h"
#include "console/paging_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/call_dir_view.h"
#include "pageobjects/ui/fire_amp_object_view.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_button_object_view.h"
#include "pageobjects/ui/page_object_factory.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/logs_links.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/resource_page.h"
#include "shell/view_router.h"
#include "shell/window_message.h"
#include "tests/pageobjects/ui/page_refresh.h"
#include "tests/pageobjects/ui/picture_folder_fixture.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/console_fakes.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/test_support.h"
#include "tests/support/window_fakes.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <utility>

using testsupport::SentMsg;

using testsupport::PageRefresh;

namespace {

// Values are message bytes from 0 to 255; a larger one would lose its high bits in the cast, so a
// slot such as 300 is written as two bytes, 1 and 44.
QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

class RecordingLog : public shell::ConsoleLogLink {
public:
    void Log(const QString& action, const QString& resource) override {
        lines.push_back(action + "|" + resource);
    }
    std::vector<QString> lines;
};

// Puts views on a page in a real window and stands fakes where the back-end, the status bar and
// the log would be. A test's input reaches a view, whose requests end in m_backEnd.sent; in the
// other direction a dispatched Msg changes a record and m_refresh passes the update to the views
// on m_page.
class PagingViewsTest : public PictureFolderTest {
protected:
    void SetUp() override {
        PictureFolderTest::SetUp();
        // Pictures, records and the scaler must be ready before place() makes the first view, as
        // the view takes its pictures, state and size from them.
        PageObjectImageStore::Instance()->LoadAllFrom(committedPictures());
        pageobjects::ResetPageObjectGlobals();
        ResetConsoleStateForTests();
        g_resourceDbase.Clear();
        g_resourceDbase.CreateDefaultResources();
        // The global points into this fixture, so TearDown resets it before the fixture goes.
        g_pPageScaler = &m_scaler;
        m_window.resize(700, 400);
        m_page = new ResourcePage(&m_window, QStringLiteral("Paging"));
        m_page->resize(700, 400);
        m_page->show();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QApplication::setActiveWindow(&m_window);
        // Parks the pointer in the far corner, clear of the views, so that none starts out
        // hovered.
        windowinput::Move(&m_window, QPoint(695, 395));
        m_refresh = std::make_unique<PageRefresh>(m_page);
        m_viewsLink = std::make_unique<tavro::ScopedLink<console::ViewRefreshSink>>(m_refresh.get());
    }
    // Goes backwards through SetUp: a held button is released while the window still exists, the
    // refresh link is dropped before the page it serves, and the page goes before the records that
    // its views are counted in are cleared.
    void TearDown() override {
        windowinput::ReleaseHeldButton(&m_window);
        m_viewsLink.reset();
        delete m_page;
        QApplication::setActiveWindow(nullptr);
        ResetPageScalerGlobal();
        DestroyPageObjectImageStore();
        pageobjects::ResetPageObjectGlobals();
        g_resourceDbase.Clear();
        ResetConsoleStateForTests();
        PictureFolderTest::TearDown();
    }

    // Gives null when there is no such record or it is of another class; a found one is marked
    // present.
    template <class Record>
    static Record* record(int type, int id) {
        auto* r = dynamic_cast<Record*>(g_resourceDbase.FindRecord(type, id));
        if (r)
            r->SetPresent(1);
        return r;
    }
    static FireAmpObjectDbase* amp(int id) { return record<FireAmpObjectDbase>(RT_FIRE_AMP, id); }
    static CallDirDb* director() { return record<CallDirDb>(RT_CALL_DIRECTOR, 0); }
    static PageButtonDbase* pageButton(int slot, const QString& name, bool safety) {
        g_resourceDbase.SetPageButton(slot, name, safety ? 1 : 0);
        return record<PageButtonDbase>(RT_PAGE_BUTTON, slot);
    }
    // Through the factory, as the Resources Management dialog creates views.
    template <class View>
    View* place(PageObjectDbase* r, QPoint mm) {
        const pageobjects::PageObjectClassInfo* info = pageobjects::FindClassForType(r->GetTypeCode());
        auto* view = qobject_cast<View*>(info->createForRecord(m_page, r));
        m_page->AddObject(view);
        // The position is in millimetres: at the scaler's 4 pixels each, (5, 5) stands for 20
        // pixels each way. Layout and update follow at once, and processEvents() gets the painting
        // done, so that callers can check size and pictures straight away.
        view->SetLogicalPosition(mm);
        view->RecalcLayout();
        view->UpdateView(255);
        QApplication::processEvents();
        return view;
    }
    // Asks whether the picture shares its data with the store's own, so two pictures that merely
    // look alike are told apart. Null is refused first, so a picture that failed to load cannot
    // pass.
    static bool shows(const pageobjects::Picture& picture, PageObjectPictureId id) {
        return !picture.isNull() && picture.sharesWith(PageObjectImageStore::Instance()->Get(id));
    }
    // Visibility counts as well, since a hidden indicator may still hold its last picture.
    template <class View>
    static bool indicatorShows(View* view, int n, PageObjectPictureId id) {
        return view->Indicator(n)->isVisible() && shows(view->Indicator(n)->GetPicture(), id);
    }
    // Handles the waiting window messages and no other kind of event. What a press or click sets
    // off is posted, so the page button and call director tests call this before they look at the
    // results.
    static void deliver() { QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType()); }
    // Takes the values in the order of the message's bytes. Dispatch() works at once, so the
    // indicators can be checked on the next line.
    static void fireAmpStatus(int id, int second, int transmit, int call, int selected, int available) {
        Msg(COPPC_FIRE_AMP, Bytes({1, id, second, transmit, call, selected, available})).Dispatch();
    }

    testsupport::RecordingBackEnd m_backEnd;
    // Each link is declared behind the fake it points to; members are destroyed in reverse, so the
    // link goes first.
    tavro::ScopedLink<MsgBackEnd> m_backEndLink{&m_backEnd};
    testsupport::RecordingMainFrame m_frame;
    tavro::ScopedLink<console::StatusBarLink> m_statusLink{&m_frame};
    RecordingLog m_log;
    tavro::ScopedLink<shell::ConsoleLogLink> m_logLink{&m_log};
    PageCoordinateScaler m_scaler{QSize(1280, 1024), QSize(320, 256)};  // 4 pixels per millimetre
    QWidget m_window;
    ResourcePage* m_page = nullptr;
    std::unique_ptr<PageRefresh> m_refresh;
    std::unique_ptr<tavro::ScopedLink<console::ViewRefreshSink>> m_viewsLink;
};

// --- fire amplifier ----------------------------------------------------------------

TEST_F(PagingViewsTest, FireAmplifierClickOrEnterSelectsOrUnselectsOnceWhileAvailable) {
    auto* view = place<FireAmpObjectView>(amp(4), QPoint(5, 5));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), QSize(160, 80)) << "40 x 20 mm";
    // The record counts the views that show it; deleting the view at the end takes it back to 0.
    EXPECT_EQ(amp(4)->GetViewCount(), 1);

    struct Case {
        int selected, available;
        std::vector<SentMsg> sent;
    };
    // The last request byte is the wanted state, the opposite of the current one: selected asks
    // for 0, unselected for 1. The middle byte is the amplifier, 4. An available value other than
    // 1, whether 0 or 2, sends nothing.
    const Case cases[] = {
        {1, 1, {{PCCOP_FIRE_AMP, Bytes({0, 4, 0})}}},
        {0, 1, {{PCCOP_FIRE_AMP, Bytes({0, 4, 1})}}},
        {1, 0, {}},
        {0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " available " << c.available);
        fireAmpStatus(4, 0, 0, 0, c.selected, c.available);
        m_backEnd.sent.clear();
        // A click on the view is the page's activation of it, as a drop back on it would be.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(20, 70));
        ASSERT_TRUE(view->hasFocus());
        // The exchange empties the list as it reads it, so the click and Enter are checked apart.
        // Enter expects the same request as the click because the state changes with the
        // back-end's status message, not with the request.
        EXPECT_EQ(std::exchange(m_backEnd.sent, {}), c.sent) << "the click";
        QTest::keyPress(view, Qt::Key_Return);
        // An auto-repeat of the held key, built by hand to set the repeat flag; it must not add a
        // second request.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(view, &repeat);
        QTest::keyRelease(view, Qt::Key_Return);
        EXPECT_EQ(std::exchange(m_backEnd.sent, {}), c.sent) << "Enter";
    }

    // A press that moved past the drag distance is a drag, and one let go off the view
    // ended nowhere on it: neither is a click.
    fireAmpStatus(4, 0, 0, 0, 0, 1);
    m_backEnd.sent.clear();
    const QPoint from(20, 70);
    // The first release lies just the drag distance to the right of the press, still on the view;
    // the second lies left of the view.
    for (const QPoint to : {from + QPoint(QApplication::startDragDistance(), 0), QPoint(-30, 70)}) {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }
    // Nor is a drag that came back to where it started.
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    const QPoint away = from + QPoint(0, QApplication::startDragDistance());
    // Built by hand so that it carries the left button as held while no button changes.
    QMouseEvent move(QEvent::MouseMove, QPointF(away), view->mapToGlobal(QPointF(away)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, from);
    EXPECT_TRUE(m_backEnd.sent.empty());

    // A double click is one click: its second press activates nothing more.
    QTest::mouseClick(view, Qt::LeftButton, {}, from);
    QTest::mouseDClick(view, Qt::LeftButton, {}, from);  // the second press, as the platform reports it
    QTest::mouseRelease(view, Qt::LeftButton, {}, from);
    EXPECT_EQ(m_backEnd.sent, (std::vector<SentMsg>{{PCCOP_FIRE_AMP, Bytes({0, 4, 1})}}));
    delete view;
    EXPECT_EQ(amp(4)->GetViewCount(), 0);
}

TEST_F(PagingViewsTest, FireAmplifierIndicatorsAndTheCrossFollowTheStatus) {
    auto* view = place<FireAmpObjectView>(amp(0), QPoint(5, 5));
    // Indicator 0 follows the call state, 1 the second value and 2 the transmit state; here 2, 1
    // and 2 give the busy pictures.
    fireAmpStatus(0, 1, 2, 2, 0, 1);
    EXPECT_TRUE(indicatorShows(view, 0, PIC_callbusy));
    EXPECT_TRUE(indicatorShows(view, 1, PIC_callbusy));
    EXPECT_TRUE(indicatorShows(view, 2, PIC_tx_busy));
    fireAmpStatus(0, 0, 1, 1, 1, 1);
    EXPECT_TRUE(indicatorShows(view, 0, PIC_call_ind));
    EXPECT_FALSE(view->Indicator(1)->isVisible());
    EXPECT_TRUE(indicatorShows(view, 2, PIC_tx));
    fireAmpStatus(0, 5, 7, 9, 1, 1);  // unknown states leave the pictures
    EXPECT_TRUE(indicatorShows(view, 0, PIC_call_ind));
    EXPECT_FALSE(view->Indicator(1)->isVisible());
    EXPECT_TRUE(indicatorShows(view, 2, PIC_tx));

    const QColor red(255, 0, 0);
    const QRect title = view->LayoutRects()[pageobjects::kFireAmpRectTitle].toQRect();
    // No red shows while the amplifier is available, so the red counted later comes from the
    // cross.
    EXPECT_EQ(CountColour(Snapshot(view), red), 0);
    // Available is 0 here, while the call, second and transmit values would each light an
    // indicator.
    fireAmpStatus(0, 1, 2, 2, 1, 0);
    QApplication::processEvents();
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE(view->Indicator(n)->isVisible()) << n;
    const QImage image = Snapshot(view);
    EXPECT_GT(CountColour(image, red, title), 100) << "the cross covers the title band";
    EXPECT_GT(CountColour(image, QColor(192, 192, 192)), 50) << "with its silver shadow";
    // Not available shows the unselected colours, whatever the selected flag says.
    EXPECT_GT(CountColour(image, shell::ToQColor(g_ColorSettings[FIRE_AMP_TITLE_UNSEL_COL]), title), 0);
    EXPECT_EQ(CountColour(image, shell::ToQColor(g_ColorSettings[FIRE_AMP_TITLE_SEL_COL]), title), 0);
}

// --- page button ---------------------------------------------------------------------

class PageButtonViewTest : public PagingViewsTest {
protected:
    // Time moves when a test advances this clock, so the error period takes no real waiting.
    testsupport::ManualTimerScheduler m_clock;
    testsupport::RecordingWindows m_windows;
    tavro::ScopedLink<console::PageListLink> m_list{&m_windows.pageList};
    tavro::ScopedLink<console::ManualPageLink> m_manual{&m_windows.manualPage};

    // The slot is made valid first, as the view looks this up when place() updates it; an invalid
    // slot shows a disabled button.
    PageButtonObjectView* placeButton(int slot, bool safety, QPoint mm = QPoint(5, 5)) {
        m_windows.validPageButtons.insert(slot);
        return place<PageButtonObjectView>(pageButton(slot, QStringLiteral("Drill %1").arg(slot), safety),
                                           mm);
    }
    static void click(PageButtonObjectView* view) {
        windowinput::Click(view->Button(), view->Button()->rect().center());
        deliver();
    }
    static bool buttonShows(PageButtonObjectView* view, PageObjectPictureId id) {
        return shows(view->Button()->GetPicture(), id);
    }
};

TEST_F(PageButtonViewTest, AClickPagesTheSlotThroughThePageList) {
    PageButtonObjectView* view = placeButton(5, false);
    EXPECT_EQ(view->size(), QSize(64, 64));
    EXPECT_EQ(view->Button()->text(), "Drill 5");
    EXPECT_TRUE(buttonShows(view, PIC_pagebtn_idle));
    click(view);
    // The slot is made the active one before it is pressed. Without the safety flag nothing is
    // asked of the back-end.
    EXPECT_EQ(m_windows.calls, (std::vector<std::string>{"active button 5", "press 5"}));
    EXPECT_TRUE(m_backEnd.sent.empty());
    EXPECT_EQ(g_pageObjectPressState, 0);
    EXPECT_EQ(view->GetToolTipText(), "Single Button Page: Drill 5");

    // The page list's states while it pages, then the second click aborts.
    auto* record = view->PageButton();
    // The state is set in the record itself and UpdateViews then tells the views of slot 5,
    // without the page list in between.
    for (auto [state, picture] : {std::pair{2, PIC_pagebtn_tx}, std::pair{3, PIC_pagebtn_talk}}) {
        record->SetState(state);
        console::UpdateViews(5, RT_PAGE_BUTTON, 3);
        EXPECT_TRUE(buttonShows(view, picture)) << state;
    }
    m_windows.calls.clear();
    click(view);
    EXPECT_EQ(m_windows.calls, (std::vector<std::string>{"abort", "active button 65535"}));

    // The space key clicks the focused button at its release, as a standard button does.
    record->SetState(0);
    view->UpdateView(3);
    m_windows.calls.clear();
    view->Button()->setFocus();
    QApplication::processEvents();
    QTest::keyPress(view->Button(), Qt::Key_Space);
    deliver();
    // 1 stands for a press by the space key; a mouse press gives 2, as the call director test
    // shows. Both return to 0 at the release.
    EXPECT_EQ(g_pageObjectPressState, 1);
    EXPECT_TRUE(m_windows.calls.empty());
    QTest::keyRelease(view->Button(), Qt::Key_Space);
    deliver();
    EXPECT_EQ(m_windows.calls, (std::vector<std::string>{"active button 5", "press 5"}));
    EXPECT_EQ(g_pageObjectPressState, 0);
}

TEST_F(PageButtonViewTest, AClickWhileOtherPagingRunsShowsTheErrorForTwoSeconds) {
    PageButtonObjectView* plain = placeButton(5, false);
    PageButtonObjectView* safety = placeButton(6, true, QPoint(30, 5));
    EXPECT_TRUE(buttonShows(safety, PIC_pagebtn_idlesafety_en));

    struct Busy {
        const char* what;
        int manual, list, active;
    };
    // Each case sets one reason and leaves the other two idle. Slot 7 is neither of the two
    // buttons clicked, so it is another button's page for both.
    for (const Busy& busy :
         {Busy{"manual paging", 1, 0, console::kNoPageButton},
          Busy{"page list paging", 0, 2, console::kNoPageButton}, Busy{"another button's page", 0, 0, 7}}) {
        SCOPED_TRACE(busy.what);
        m_windows.manualPagingState = busy.manual;
        m_windows.listPagingState = busy.list;
        m_windows.activePageButton = busy.active;
        m_windows.calls.clear();
        m_frame.calls.clear();
        for (PageButtonObjectView* view : {plain, safety}) {
            click(view);
            EXPECT_TRUE(buttonShows(view, PIC_pagebtn_error));
            EXPECT_TRUE(view->IsErrorTimerRunning());
        }
        EXPECT_TRUE(m_windows.calls.empty());
        EXPECT_TRUE(m_backEnd.sent.empty());
        const std::string busyText = "message Please wait while prior paging requests are being processed.";
        EXPECT_EQ(m_frame.calls, (std::vector<std::string>{busyText, busyText}));
        // Both clicks came before the clock moved, so both periods end together at 1999 + 1 = 2000
        // milliseconds.
        m_clock.advance(1999);
        EXPECT_TRUE(buttonShows(plain, PIC_pagebtn_error));
        m_clock.advance(1);
        EXPECT_TRUE(buttonShows(plain, PIC_pagebtn_idle));
        EXPECT_TRUE(buttonShows(safety, PIC_pagebtn_idlesafety_en));
        EXPECT_FALSE(plain->IsErrorTimerRunning());
        // The idle state depends on the kind of button: 0 for a plain one, 1 for a safety one.
        EXPECT_EQ(plain->PageButton()->GetState(), 0);
        EXPECT_EQ(safety->PageButton()->GetState(), 1);
    }
    // Destroyed during the error period: its timer goes with it.
    click(plain);
    // The last busy case still holds, so this click starts the period again. The count is taken
    // while it runs, and deleting the view must lower it by exactly one.
    const int running = m_clock.activeCount();
    delete plain;
    EXPECT_EQ(m_clock.activeCount(), running - 1);
}

TEST_F(PageButtonViewTest, ASafetyEntryIsVerifiedWithTheBackEndFirst) {
    PageButtonObjectView* view = placeButton(300, true);
    click(view);
    // Slot 300 goes out as two bytes, the high one first: 1 x 256 + 44.
    EXPECT_EQ(m_backEnd.sent, (std::vector<SentMsg>{{PCCOP_PAGE_BUTTON, Bytes({1, 44})}}));
    // The slot is already active but not yet pressed; the press waits for the back-end's answer
    // below.
    EXPECT_EQ(m_windows.calls, (std::vector<std::string>{"active button 300"}));
    EXPECT_EQ(m_frame.calls,
              (std::vector<std::string>{
                  "message Verifying safety button state.  Re-click button Drill 300 to abort."}));
    // The back-end's answer: the safety button is pressed; the page list pages the slot.
    Msg(COPPC_IS_PAGE_SAFETY_ON, Bytes({1, 44, 1})).Dispatch();
    EXPECT_EQ(m_windows.calls.back(), "press 300");
}

TEST_F(PageButtonViewTest, AnInvalidSlotIsDisabledAndGivesTheFocusAway) {
    PageButtonObjectView* view = placeButton(9, false);
    PageButtonObjectView* next = placeButton(10, true, QPoint(30, 5));
    view->Button()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(view->Button()->hasFocus());
    m_windows.validPageButtons.erase(9);
    m_windows.validPageButtons.erase(10);
    console::UpdateViews(9, RT_PAGE_BUTTON, 255);
    console::UpdateViews(10, RT_PAGE_BUTTON, 255);
    EXPECT_TRUE(buttonShows(view, PIC_pagebtn_idle_dis));
    EXPECT_TRUE(buttonShows(next, PIC_pagebtn_idlesafety_dis));
    EXPECT_FALSE(view->Button()->isEnabled());
    EXPECT_FALSE(view->Button()->hasFocus());
    click(view);
    EXPECT_TRUE(m_windows.calls.empty());

    // Without the page list dialog a click does nothing.
    m_windows.validPageButtons.insert(9);
    console::UpdateViews(9, RT_PAGE_BUTTON, 3);
    ASSERT_TRUE(view->Button()->isEnabled());
    {
        // A null link stands for the closed page list dialog, for this block alone.
        tavro::ScopedLink<console::PageListLink> closed(nullptr);
        click(view);
    }
    EXPECT_TRUE(m_windows.calls.empty());
    EXPECT_TRUE(m_backEnd.sent.empty());
}

// --- call director -------------------------------------------------------------------

TEST_F(PagingViewsTest, CallDirectorPicturesFollowItsMessage) {
    auto* view = place<CallDirView>(director(), QPoint(5, 5));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), QSize(96, 96));
    EXPECT_TRUE(shows(view->Button()->GetPicture(), PIC_txdirect));
    EXPECT_FALSE(view->Indicator(0)->isVisible());
    EXPECT_FALSE(view->Indicator(1)->isVisible());

    struct Case {
        std::vector<int> message;
        PageObjectPictureId button;
        bool offHook;
        std::optional<PageObjectPictureId> patch;  // nullopt: hidden
    };
    // The bytes are the transmit state, off hook, patched and the patch number. Number 0 shows
    // PIC_patchW and 10 still has a picture; 11 hides the indicator, as does a patched byte of 0.
    // The rows run on one view, so the refused last message must find the idle look that the row
    // before it left: had it followed the first row, that row's pictures would still show.
    const Case cases[] = {
        {{1, 1, 1, 0}, PIC_txdirtx, true, PIC_patchW},
        {{2, 1, 1, 10}, PIC_txdirerr, true, PIC_patch10},
        {{0, 0, 1, 3}, PIC_txdirect, false, PIC_patch3},
        {{0, 0, 0, 10}, PIC_txdirect, false, std::nullopt},
        {{0, 0, 1, 11}, PIC_txdirect, false, std::nullopt},
        {{3, 1, 1, 1}, PIC_txdirect, false, std::nullopt},  // refused: transmit state 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.message[0] << " " << c.message[1] << " " << c.message[2] << " " << c.message[3]);
        Msg(COPPC_CALL_DIRECTOR, Bytes({c.message[0], c.message[1], c.message[2], c.message[3]})).Dispatch();
        EXPECT_TRUE(shows(view->Button()->GetPicture(), c.button));
        EXPECT_EQ(indicatorShows(view, 1, PIC_offhook), c.offHook);
        // Tells a hidden indicator from one that shows some other picture, which the line before
        // cannot.
        EXPECT_EQ(view->Indicator(1)->isVisible(), c.offHook);
        if (c.patch)
            EXPECT_TRUE(indicatorShows(view, 0, *c.patch));
        else
            EXPECT_FALSE(view->Indicator(0)->isVisible());
    }
    EXPECT_EQ(view->ToolTipAt(view->Button()->geometry().center()), "Call director");
    EXPECT_EQ(view->ToolTipAt(QPoint(48, 10)), "Call director");
    EXPECT_EQ(view->ToolTipAt(QPoint(20, 60)), "");
}

TEST_F(PagingViewsTest, CallDirectorKeysWhileHeldByMouseOrSpace) {
    auto* view = place<CallDirView>(director(), QPoint(5, 5));
    const QPoint face = view->Button()->rect().center();
    // The call director is keyed for as long as the button is held: 1 goes out at the press and 0
    // at the release, so the two are delivered and checked apart.
    windowinput::Press(view->Button(), face);
    deliver();
    EXPECT_EQ(m_backEnd.sent, (std::vector<SentMsg>{{PCCOP_CALL_DIRECTOR, Bytes({1})}}));
    EXPECT_EQ(g_pageObjectPressState, 2);
    windowinput::Release(view->Button(), face);
    deliver();
    EXPECT_EQ(m_backEnd.sent,
              (std::vector<SentMsg>{{PCCOP_CALL_DIRECTOR, Bytes({1})}, {PCCOP_CALL_DIRECTOR, Bytes({0})}}));
    EXPECT_EQ(g_pageObjectPressState, 0);
    EXPECT_EQ(m_log.lines, (std::vector<QString>{"Button Down|Call Dir", "Button Up|Call Dir"}));

    // Space held: one press however often the key repeats, the release at the key-up.
    m_backEnd.sent.clear();
    view->Button()->setFocus();
    QApplication::processEvents();
    QTest::keyPress(view->Button(), Qt::Key_Space);
    for (int n = 0; n < 3; ++n) {
        // Repeats carry the auto-repeat flag, which QTest::keyPress does not set.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
        QApplication::sendEvent(view->Button(), &repeat);
    }
    deliver();
    EXPECT_EQ(m_backEnd.sent, (std::vector<SentMsg>{{PCCOP_CALL_DIRECTOR, Bytes({1})}}));
    EXPECT_EQ(g_pageObjectPressState, 1);
    QTest::keyRelease(view->Button(), Qt::Key_Space);
    deliver();
    EXPECT_EQ(m_backEnd.sent,
              (std::vector<SentMsg>{{PCCOP_CALL_DIRECTOR, Bytes({1})}, {PCCOP_CALL_DIRECTOR, Bytes({0})}}));
    EXPECT_EQ(g_pageObjectPressState, 0);

    // Held while the focus leaves: released.
    m_backEnd.sent.clear();
    // Gives the focus a place to go; it lies clear of the view, and needs its own show() because
    // the page is already visible.
    auto* other = new QWidget(m_page);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(600, 300, 20, 20);
    other->show();
    view->Button()->setFocus();
    QTest::keyPress(view->Button(), Qt::Key_Space);
    // No key release is sent, so the 0 that follows comes from losing the focus alone.
    other->setFocus();
    QApplication::processEvents();
    deliver();
    EXPECT_EQ(m_backEnd.sent,
              (std::vector<SentMsg>{{PCCOP_CALL_DIRECTOR, Bytes({1})}, {PCCOP_CALL_DIRECTOR, Bytes({0})}}));
    EXPECT_EQ(g_pageObjectPressState, 0);
}

TEST_F(PagingViewsTest, CallDirectorTitleCodeRepaintsBothBandsWithoutTextInTheSecond) {
    auto* view = place<CallDirView>(director(), QPoint(5, 5));
    g_ColorSettings[BUTTON_TITLE_COL] = 0x00FF00;  // a colour of its own: RGB(0, 255, 0)
    g_ColorSettings[BUTTON_TEXT_COL] = 0x0000FF;   // RGB(255, 0, 0)
    view->UpdateView(pageobjects::CALLDIR_UPD_TITLE);
    QApplication::processEvents();
    const QImage image = Snapshot(view);
    const QRect second = view->LayoutRects()[pageobjects::kCallDirRectSecondBand].toQRect();
    const QRect label = view->LayoutRects()[pageobjects::kCallDirRectLabel].toQRect();
    // The count equals the area of the band: a single pixel of text in it would make them differ.
    EXPECT_EQ(CountColour(image, QColor(0, 255, 0), second), second.width() * second.height());
    EXPECT_GT(CountColour(image, QColor(255, 0, 0), label), 0) << "the name in the label line";
}

// For people: build/fireamp_pagebutton_calldirector.png.
TEST_F(PageButtonViewTest, ContactSheetOfFireAmplifierPageButtonAndCallDirectorViews) {
    // The positions are millimetres at 4 pixels each. The last amplifier starts at 128 and is 40
    // wide, so it ends at 168, or 672 pixels; the call director starts at 44 and is 24 high, so it
    // ends at 68, or 272. A view that goes further needs a larger page.
    m_page->resize(700, 300);
    const int amps[][5] = {
        // second, transmit, call, selected, available
        {0, 0, 0, 0, 1},
        {0, 1, 1, 1, 1},
        {1, 2, 2, 1, 1},
        {1, 2, 2, 1, 0},
    };
    for (int n = 0; n < 4; ++n) {
        place<FireAmpObjectView>(amp(n), QPoint(2 + n * 42, 2));
        fireAmpStatus(n, amps[n][0], amps[n][1], amps[n][2], amps[n][3], amps[n][4]);
    }
    // State 1 is the idle state of a safety button, so that one is made as such.
    for (int state = 0; state <= 4; ++state) {
        const bool safety = state == 1;
        PageButtonObjectView* view = placeButton(20 + state, safety, QPoint(2 + state * 18, 25));
        view->PageButton()->SetState(state);
        view->UpdateView(3);
    }
    // Cleared after the five buttons are drawn, which keep their pictures until their next update.
    // The two empty slots go through place() directly, because placeButton() would make them
    // valid.
    m_windows.validPageButtons.clear();
    for (int state = 0; state <= 1; ++state) {
        g_resourceDbase.SetPageButton(40 + state, QStringLiteral("Empty"), state);
        place<PageButtonObjectView>(g_resourceDbase.FindRecord(RT_PAGE_BUTTON, 40 + state),
                                    QPoint(92 + state * 18, 25));
    }
    auto* calls = place<CallDirView>(director(), QPoint(2, 44));
    (void)calls;
    Msg(COPPC_CALL_DIRECTOR, Bytes({1, 1, 1, 4})).Dispatch();
    QApplication::processEvents();
    QImage sheet(m_page->size(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    m_page->render(&sheet);
    EXPECT_TRUE(sheet.save(testsupport::buildPath(QStringLiteral("fireamp_pagebutton_calldirector.png"))));
}

}  // namespace
