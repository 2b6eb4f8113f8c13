// The telephone and intercom line views and the general I/O view on a page,
// bound to the simulator's demonstration records: real clicks and keys send the
// commands through the message path, and the simulator's answers repaint the views.

#include "pageobjects/ui/line_object_view.h"
#include "console/bitset_msgs.h"
#include "console/console_state.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "foundation/text_lines.h"
#include "pageobjects/channel_view_rules.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/general_io_object_view.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/line_keypad_link.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/logs_links.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/resource_page.h"
#include "shell/view_router.h"
#include "shell/window_message.h"
#include "tests/pageobjects/ui/page_refresh.h"
#include "tests/pageobjects/ui/picture_folder_fixture.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/sim_harness.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

using testsupport::SimulatorHarness;

using testsupport::PageRefresh;

namespace {

// Joins action and resource with a bar, so an entry with an empty resource ends in "|", as the
// tests below expect.
class LineObjectViewRecordingLog : public shell::ConsoleLogLink {
public:
    void Log(const QString& action, const QString& resource) override {
        lines.push_back(action + "|" + resource);
    }
    std::vector<QString> lines;
};

// A keypad that is a plain window: records its openings.
class RecordingKeypad : public pageobjects::LineKeypadLink {
public:
    // Copies the position at the moment of opening, as the view may change it later through the
    // same pointer. The window is a child of the owner, so Qt deletes it with the owner if nothing
    // closes it sooner.
    QWidget* OpenLineKeypad(TelephoneObjectDbase* line, QPoint* position, const QRect&, bool first,
                            QWidget* owner) override {
        opened.push_back({line->GetId(), *position, first});
        auto* keypad = new QWidget(owner, Qt::Tool);
        return keypad;
    }
    struct Opening {
        int line;
        QPoint at;
        bool first;
    };
    std::vector<Opening> opened;
};

// Joins the views to a simulator: a click sends a message, the back end records it and passes it
// on, and the answer changes the record and repaints the views. Pictures, scaler and press state
// are global and are reset around each test.
class LineViewTest : public PictureFolderTest {
protected:
    void SetUp() override {
        PictureFolderTest::SetUp();
        PageObjectImageStore::Instance()->LoadAllFrom(committedPictures());
        pageobjects::ResetPageObjectGlobals();
        g_pPageScaler = &m_scaler;
        m_window.resize(900, 700);
        m_page = new ResourcePage(&m_window, QStringLiteral("Lines"));
        m_page->resize(900, 700);
        m_page->show();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QApplication::setActiveWindow(&m_window);
        windowinput::Move(&m_window, QPoint(895, 695));
        m_refresh = std::make_unique<PageRefresh>(m_page);
        // Sends the records' refresh calls to the views on this page. It is held by pointer, so
        // that TearDown can drop it at a chosen moment.
        m_viewsLink = std::make_unique<tavro::ScopedLink<console::ViewRefreshSink>>(m_refresh.get());
        // Recorded messages are passed on to the simulator, so a click has a real effect on the
        // record and the tests can check both the message and its result.
        m_backEnd.answer = [this](const Msg& message) { m_sim.sim().ReceiveFromPc(message); };
    }
    void TearDown() override {
        windowinput::ReleaseHeldButton(&m_window);
        // The refresh link goes before the page. Otherwise a record changing during the clean-up
        // could ask for a repaint on a page that is already deleted.
        m_viewsLink.reset();
        delete m_page;
        QApplication::setActiveWindow(nullptr);
        ResetPageScalerGlobal();
        DestroyPageObjectImageStore();
        pageobjects::ResetPageObjectGlobals();
        PictureFolderTest::TearDown();
    }

    // Gives null if the number has no record or the record is of another kind. The tests use the
    // result unchecked, so they keep to numbers the demonstration records have.
    static TelephoneObjectDbase* phone(int id) {
        return dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(RT_PHONE_LINE, id));
    }
    static IntercomObjectDbase* icom(int id) {
        return dynamic_cast<IntercomObjectDbase*>(g_resourceDbase.FindRecord(RT_ICOM_LINE, id));
    }
    // Makes the lines present and tells the simulator which ones the console shows.
    void showLines(std::initializer_list<int> phones, std::initializer_list<int> intercoms) {
        for (int id : phones)
            phone(id)->SetPresent(1);
        for (int id : intercoms)
            icom(id)->SetPresent(1);
        // Both messages are built without arguments, so the present flags have to be set before
        // this point for the simulator to hear of the right lines.
        PcCopPhoneBitsetMsg().Send();
        PcCopIntercomBitsetMsg().Send();
    }
    // Builds the view directly with its record, not through the factory, and hands it to the page,
    // which is how refreshes find it. The full update at the end gives it its size and pictures
    // before a test looks.
    template <class View, class Record>
    View* place(Record* record, QPoint mm) {
        auto* view = new View(m_page, record);
        m_page->AddObject(view);
        view->SetLogicalPosition(mm);
        view->UpdateView(255);
        QApplication::processEvents();
        return view;
    }
    // A button without a picture counts as showing nothing, so the null check comes before the
    // comparison with the store.
    static bool shows(const pageobjects::Picture& picture, PageObjectPictureId id) {
        return !picture.isNull() && picture.sharesWith(PageObjectImageStore::Instance()->Get(id));
    }
    static GeneralIOObjectDbase* io(int id) {
        return dynamic_cast<GeneralIOObjectDbase*>(g_resourceDbase.FindRecord(RT_GENERAL_IO, id));
    }
    template <class View>
    static bool buttonShows(View* view, PageObjectPictureId id) {
        return shows(view->Button()->GetPicture(), id);
    }
    // Looks for the indicator, then whether it is visible, then at its picture. A view without
    // indicator n gives false instead of a crash, and a hidden one counts as not shown whatever
    // picture it still holds.
    template <class View>
    static bool indicatorShows(View* view, int n, PageObjectPictureId id) {
        return view->Indicator(n) && view->Indicator(n)->isVisible() &&
               shows(view->Indicator(n)->GetPicture(), id);
    }
    // The events are processed after the click, so the button's message has reached the view and
    // the simulator has answered by the time this returns.
    static void click(LineObjectView* view) {
        windowinput::Click(view->Button(), view->Button()->rect().center());
        QApplication::processEvents();
    }
    // The messages the views sent, of the line and I/O types.
    std::vector<testsupport::SentMsg> sent() {
        std::vector<testsupport::SentMsg> out;
        // The exchange empties the recorder, so each call returns what was sent since the last
        // one. Other kinds, such as the messages from showLines, are dropped here and cannot upset
        // the exact lists in the tests.
        for (const testsupport::SentMsg& m : std::exchange(m_backEnd.sent, {}))
            if (m.type == PCCOP_INTERCOM_SELECT || m.type == PCCOP_TELEPHONE || m.type == PCCOP_GENERAL_IO)
                out.push_back(m);
        return out;
    }

    // Declared first and so destroyed last: the back end's answer function below uses it.
    SimulatorHarness m_sim;
    PageCoordinateScaler m_scaler{QSize(1280, 1024), QSize(320, 256)};  // 4 pixels per millimetre
    QWidget m_window;
    ResourcePage* m_page = nullptr;
    std::unique_ptr<PageRefresh> m_refresh;
    std::unique_ptr<tavro::ScopedLink<console::ViewRefreshSink>> m_viewsLink;
    // Records what the console sends, then hands it to the simulator.
    testsupport::RecordingBackEnd m_backEnd;
    tavro::ScopedLink<MsgBackEnd> m_backEndLink{&m_backEnd};
    testsupport::RecordingMainFrame m_frame;
    tavro::ScopedLink<console::RecordViewHost> m_frameLink{&m_frame};
    LineObjectViewRecordingLog m_log;
    tavro::ScopedLink<shell::ConsoleLogLink> m_logLink{&m_log};
    RecordingKeypad m_keypad;
    tavro::ScopedLink<pageobjects::LineKeypadLink> m_keypadLink{&m_keypad};
};

}  // namespace

using testsupport::ByteList;
using testsupport::SentMsg;

TEST_F(LineViewTest, RingingLineIsAnsweredByAClickWithoutTheKeypad) {
    auto* view = place<TelephoneObjectView>(phone(0), QPoint(5, 5));
    showLines({0}, {});
    EXPECT_TRUE(buttonShows(view, PIC_phone));
    EXPECT_EQ(view->size(), QSize(96, 96));

    m_sim.sim().SimulatePhoneCall(0, 0, 1);
    EXPECT_TRUE(buttonShows(view, PIC_ringing));
    EXPECT_EQ(view->ToolTipAt(view->Button()->geometry().center()),
              QStringLiteral("Click to answer the call"));

    click(view);
    EXPECT_EQ(sent(), (std::vector<SentMsg>{{PCCOP_TELEPHONE, ByteList({0, 0, 0, 0})}}));
    // The message alone would not do this: state 3 comes back from the simulator as its answer to
    // the click.
    EXPECT_EQ(phone(0)->m_nLineState, 3);
    EXPECT_TRUE(buttonShows(view, PIC_telinuse));
    EXPECT_TRUE(m_keypad.opened.empty()) << "answering a ringing line asks for no keypad";
    EXPECT_EQ(m_log.lines, (std::vector<QString>{phone(0)->GetName() + "|"}));
}

TEST_F(LineViewTest, CallFromAnIdleLineOpensTheKeypadWhileTheCallIsUp) {
    auto* view = place<TelephoneObjectView>(phone(1), QPoint(5, 5));
    showLines({1}, {});
    click(view);
    EXPECT_EQ(sent(), (std::vector<SentMsg>{{PCCOP_TELEPHONE, ByteList({0, 0, 1, 0})}}));
    ASSERT_EQ(phone(1)->m_nLineState, 3);
    ASSERT_EQ(m_keypad.opened.size(), 1u);
    // The view's area in screen coordinates, because the keypad is a window of its own and is not
    // placed relative to the page.
    const QRect window(view->mapToGlobal(QPoint(0, 0)), view->size());
    // right() is the last pixel inside the view, so one more gives the first pixel beside it and
    // the keypad does not cover the view.
    EXPECT_EQ(m_keypad.opened[0].at, QPoint(window.right() + 1, window.top()));  // the top-right corner
    EXPECT_TRUE(m_keypad.opened[0].first);
    ASSERT_NE(view->KeypadPopup(), nullptr);
    EXPECT_EQ(view->ToolTipAt(QPoint(10, 80)), QStringLiteral("Click to open keypad (Shift+F10)"));

    // The release: the line leaves state 3 and the keypad closes.
    QPointer<QWidget> keypad = view->KeypadPopup();
    m_sim.clock.advance(200);  // the button's hold-off
    click(view);
    EXPECT_EQ(phone(1)->m_nLineState, 0);
    EXPECT_TRUE(keypad.isNull() || !keypad->isVisible());
    EXPECT_TRUE(view->ToolTipAt(QPoint(10, 80)).isEmpty());
    EXPECT_EQ(m_log.lines.size(), 2u);

    // Its report of the closing stores where it was.
    view->OnPopupClosed(qintptr(40) | (qintptr(-20 & 0xFFFF) << 16));
    EXPECT_EQ(view->KeypadPopup(), nullptr);
    EXPECT_EQ(*view->PopupPosition(), QPoint(40, -20));
}

// While a call is up, a click on the view below its title band opens the keypad; a
// click on the title band, a drag and a click before the call is up open none.
TEST_F(LineViewTest, AClickBelowTheTitleBandOpensTheKeypadOfAnAnsweredCall) {
    auto* view = place<TelephoneObjectView>(phone(0), QPoint(5, 5));
    showLines({0}, {});
    const QPoint below(10, view->height() - 5);  // under the title band, outside the button
    const QPoint title(view->width() / 2, 6);
    // Guards the chosen point: were it on the button, the clicks below would answer or release the
    // line and not test the view's own area.
    ASSERT_FALSE(view->Button()->geometry().contains(below));

    m_sim.sim().SimulatePhoneCall(0, 0, 1);
    // Ringing: nothing to open yet, neither by a click nor by a double click's second press.
    QTest::mouseClick(view, Qt::LeftButton, {}, below);
    QTest::mouseDClick(view, Qt::LeftButton, {}, below);
    QTest::mouseRelease(view, Qt::LeftButton, {}, below);
    click(view);  // answered
    ASSERT_EQ(phone(0)->m_nLineState, 3);
    // Must hold before the clicks that follow, so that an opening seen later cannot stem from the
    // ringing phase or from the answer.
    ASSERT_TRUE(m_keypad.opened.empty());

    QTest::mouseClick(view, Qt::LeftButton, {}, title);
    QTest::mousePress(view, Qt::LeftButton, {}, below);
    // Let go at the drag distance to the right of the press, still below the title band. The
    // distance alone turns the click into a drag, which opens nothing.
    QTest::mouseRelease(view, Qt::LeftButton, {}, below + QPoint(QApplication::startDragDistance(), 0));
    EXPECT_TRUE(m_keypad.opened.empty());

    QTest::mouseClick(view, Qt::LeftButton, {}, below);
    ASSERT_EQ(m_keypad.opened.size(), 1u);
    EXPECT_EQ(m_keypad.opened[0].line, 0);
    EXPECT_NE(view->KeypadPopup(), nullptr);
    EXPECT_EQ(sent().size(), 1u) << "only the answer went to the back-end";
}

// Short of resources, a press on a telephone view starts no drag.
TEST_F(LineViewTest, LowResourcesPressOnTheTelephoneViewStartsNoDrag) {
    // Stands in for the main window and counts the drag messages. It takes other window messages
    // too, so none of them goes on to the default handling.
    class DragWatch : public QObject {
    public:
        bool event(QEvent* e) override {
            if (shell::WindowMessage* m = shell::WindowMessage::from(e)) {
                drags += m->message() == WM_PAGEOBJECTDRAG;
                return true;
            }
            return QObject::event(e);
        }
        int drags = 0;
    } frame;
    // The global target points at a local object, so it has to be cleared again before the test
    // ends.
    shell::SetMainWindowTarget(&frame);
    auto* view = place<TelephoneObjectView>(phone(0), QPoint(5, 5));
    showLines({0}, {});
    const QPoint below(10, view->height() - 5);  // under the title band, outside the button

    // Runs the same gesture twice. The second pass, with enough resources, has to give one drag,
    // which proves that the first pass stayed at zero for the right reason.
    for (int low : {1, 0}) {
        SCOPED_TRACE(low);
        g_bLowResources = low;
        frame.drags = 0;
        // Pressed, then moved past the drag distance with the button held.
        QTest::mousePress(view, Qt::LeftButton, {}, below);
        // Built by hand to say that no button changed while the left one is held down, which is
        // what the view sees in the middle of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(below + QPoint(QApplication::startDragDistance(), 0)),
                         view->mapToGlobal(QPointF(below)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, below);
        // The drag request is posted and not sent, so it has to be delivered before the count
        // means anything.
        QCoreApplication::sendPostedEvents(&frame);
        EXPECT_EQ(frame.drags, low ? 0 : 1);
    }
    g_bLowResources = 0;
    shell::SetMainWindowTarget(nullptr);
}

TEST_F(LineViewTest, PressesOnALineThatIsMissingOrFailedSendNothing) {
    auto* view = place<TelephoneObjectView>(phone(2), QPoint(5, 5));
    phone(2)->SetPresent(0);
    view->UpdateView(255);
    EXPECT_TRUE(buttonShows(view, PIC_genIOFail));
    // Calls the handler directly, past the button and its hold-off, so it is the handler's own
    // check of the record that has to stop the message.
    view->OnLineButton();
    phone(2)->SetPresent(1);
    phone(2)->m_nLineOption = 1;  // failed
    view->OnLineButton();
    // One check covers both attempts, the missing line and the failed one. The log must stay empty
    // too, as a refused press is no action.
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(m_log.lines.empty());
}

TEST_F(LineViewTest, IndicatorsFollowTheStatusMessages) {
    auto* phoneView = place<TelephoneObjectView>(phone(0), QPoint(5, 5));
    auto* icomView = place<IntercomObjectView>(icom(0), QPoint(40, 5));
    showLines({0}, {0});

    // [line, state, patch kind, patch number, failure]
    Msg(COPPC_TELEPHONE_STATUS, ByteList({0, 3, 1, 0, 0})).Dispatch();
    EXPECT_TRUE(indicatorShows(phoneView, 0, PIC_patchW));
    EXPECT_FALSE(phoneView->Indicator(1)->isVisible());
    // Changes the second indicator and names another console. The first keeps its patch picture,
    // as the two follow different messages.
    Msg(COPPC_TELEPHONE_AT_OTHER_CSLE_STATUS, ByteList({0, 1, 1})).Dispatch();
    EXPECT_TRUE(indicatorShows(phoneView, 1, PIC_LineActiveOtherClse));
    Msg(COPPC_TELEPHONE_STATUS, ByteList({0, 3, 1, 11, 0})).Dispatch();  // no patch 11: hidden
    EXPECT_FALSE(phoneView->Indicator(0)->isVisible());

    // State 6 gives the in-use picture on the button and the hold picture beside it. State 3 below
    // takes the hold picture away again.
    Msg(COPPC_INTERCOM_STATUS, ByteList({0, 6})).Dispatch();
    EXPECT_TRUE(buttonShows(icomView, PIC_telinuse));
    EXPECT_TRUE(indicatorShows(icomView, 1, PIC_holdcsl2));
    Msg(COPPC_INTERCOM_STATUS, ByteList({0, 3})).Dispatch();
    EXPECT_FALSE(icomView->Indicator(1)->isVisible());
    EXPECT_FALSE(icomView->Indicator(0)->isVisible()) << "an intercom never shows the first indicator";
}

TEST_F(LineViewTest, IntercomClickSendsItsSelectAndTheReplyRepaints) {
    auto* view = place<IntercomObjectView>(icom(2), QPoint(5, 5));
    showLines({}, {2});
    EXPECT_TRUE(buttonShows(view, PIC_icom));
    click(view);
    EXPECT_EQ(sent(), (std::vector<SentMsg>{{PCCOP_INTERCOM_SELECT, ByteList({2})}}));
    // Asks just that the line has left the idle state, because which busy state the simulator
    // picks is its own affair.
    EXPECT_NE(icom(2)->m_nLineState, 0);
    EXPECT_TRUE(buttonShows(view, PIC_telinuse));
    EXPECT_EQ(m_log.lines, (std::vector<QString>{icom(2)->GetName() + "|"}));
    EXPECT_EQ(view->ToolTipAt(view->Button()->geometry().center()), QStringLiteral("Intercom"));
}

TEST_F(LineViewTest, SectionsOfEitherLineKindAreReadByBothViews) {
    phone(4)->SetPresent(1);
    auto* view = new TelephoneObjectView(m_page);
    StringListLineReader lines({"4 12 30"});
    // A section of a foreign kind is refused before the reader is touched. The next call uses the
    // same reader and still finds its one line.
    EXPECT_FALSE(view->LoadLayout(lines, 150));
    EXPECT_TRUE(view->LoadLayout(lines, 200));  // an intercom section, still a telephone record
    EXPECT_EQ(view->Record(), phone(4));
    EXPECT_EQ(phone(4)->GetViewCount(), 1);
    EXPECT_EQ(view->GetLogicalPosition(), QPoint(12, 30));
    delete view;
    // The view added itself to the record's count when it read the section, and its deletion has
    // to take that back.
    EXPECT_EQ(phone(4)->GetViewCount(), 0);

    // Set before the view is placed, as the size is worked out then: 128 pixels wide instead of
    // 96. It is a global, so it is put back once the size is checked.
    g_EnlargedPhoneIndArea = 1;
    auto* wide = place<TelephoneObjectView>(phone(4), QPoint(5, 5));
    EXPECT_EQ(wide->size(), QSize(128, 96));
    g_EnlargedPhoneIndArea = 0;
}

// For people: build/line_and_io_views.png.
TEST_F(LineViewTest, ContactSheetOfLineViews) {
    showLines({0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7});
    m_page->resize(960, 440);
    // Phones show states 0 to 8 and intercoms 0 to 7. At 26 mm a step the last phone starts at 210
    // mm, which is pixel 840, and ends at 936 on the 960 pixel page.
    for (int state = 0; state <= 8; ++state) {
        phone(state)->m_nLineState = state;
        phone(state)->m_nLineOption = 0;
        // State 2 gets a call mode, state 3 a caller's number and state 8 another console's mark,
        // so the sheet also shows these extras once each.
        phone(state)->m_nCallMode = state == 2 ? 2 : 0;
        phone(state)->m_nOtherConsoleState1 = state == 8 ? 1 : 0;
        phone(state)->m_csCallerId = state == 3 ? QStringLiteral("555-0100") : QString();
        place<TelephoneObjectView>(phone(state), QPoint(2 + state * 26, 2));
        if (state <= 7) {
            icom(state)->m_nLineState = state;
            place<IntercomObjectView>(icom(state), QPoint(2 + state * 26, 30));
        }
    }
    // Ten point kinds on records 30 to 39, five to a row. The second row starts at 84 mm, pixel
    // 336, so a view of 96 pixels ends at 432 on the 440 pixel page.
    for (int kind = 0; kind <= 9; ++kind) {
        GeneralIOObjectDbase* point = io(30 + kind);
        point->m_nPointKind = kind;
        point->m_nElement0State = kind % 2;
        point->m_nElement1State = 1;
        // Switched on for kinds 0, 3, 6 and 9, while element 0 is on for the odd kinds, so the
        // sheet mixes lit and unlit pictures.
        point->m_nElement2State = kind % 3 == 0 ? 1 : 0;
        place<GeneralIOObjectView>(point, QPoint(2 + (kind % 5) * 26, 58 + (kind / 5) * 26));
    }
    QApplication::processEvents();
    QImage sheet(m_page->size(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    m_page->render(&sheet);
    EXPECT_TRUE(sheet.save(testsupport::buildPath(QStringLiteral("line_and_io_views.png"))));
}

TEST_F(LineViewTest, OutputPressedAndReleasedWithTheMouseAndTheSpaceKey) {
    // "Open Door": record 1, an output (kind 0) on back-end point 1.
    auto* door = place<GeneralIOObjectView>(io(1), QPoint(5, 5));
    EXPECT_EQ(door->size(), QSize(96, 64));
    EXPECT_TRUE(buttonShows(door, PIC_genotoff));
    const QPoint face = door->Button()->rect().center();
    windowinput::Press(door->Button(), face);
    QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType());
    // For a point the last byte is 0 at the press and 1 at the release, the other way round from
    // the function buttons. The middle byte is the back-end point.
    EXPECT_EQ(sent(), (std::vector<SentMsg>{{PCCOP_GENERAL_IO, ByteList({0, 1, 0})}}));
    EXPECT_EQ(g_pageObjectPressState, 2);
    windowinput::Release(door->Button(), face);
    QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType());
    // sent() was emptied after the press, so this list holds the release alone.
    EXPECT_EQ(sent(), (std::vector<SentMsg>{{PCCOP_GENERAL_IO, ByteList({0, 1, 1})}}));
    EXPECT_EQ(g_pageObjectPressState, 0);
    EXPECT_EQ(io(1)->m_nElement2State, 1);
    EXPECT_TRUE(buttonShows(door, PIC_genouton)) << "the simulator's answer repaints the view";
    EXPECT_TRUE(m_log.lines.empty()) << "the I/O view logs nothing";

    // "Main Gate": kind 7 on point 5; Space presses at once, even within the hold-off.
    auto* gate = place<GeneralIOObjectView>(io(5), QPoint(40, 5));
    EXPECT_EQ(gate->size(), QSize(96, 96));
    gate->Button()->setFocus();
    QTest::keyPress(gate->Button(), Qt::Key_Space);
    // No posted messages are delivered between the key press and this check, so the press has to
    // be sent straight from the key event. The release below still needs the delivery.
    EXPECT_EQ(sent(), (std::vector<SentMsg>{{PCCOP_GENERAL_IO, ByteList({0, 5, 0})}}));
    // A press by key is noted as 1 and one by mouse as 2, so the shared state tells which of the
    // two holds the button.
    EXPECT_EQ(g_pageObjectPressState, 1);
    QTest::keyRelease(gate->Button(), Qt::Key_Space);
    QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType());
    EXPECT_EQ(sent(), (std::vector<SentMsg>{{PCCOP_GENERAL_IO, ByteList({0, 5, 1})}}));
    QTest::keyClick(gate->Button(), Qt::Key_Space);
    QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType());
    // A key click right after the last release still gives both messages, one for the press and
    // one for the release.
    EXPECT_EQ(sent().size(), 2u);

    // A failed output, or one without a back-end point, sends nothing.
    io(5)->m_nElementFlags[2] = 1;
    gate->OnButtonPressed(GeneralIOObjectView::kButtonId);
    gate->OnButtonReleased(GeneralIOObjectView::kButtonId);
    // Cleared again so that the second pair of calls is stopped by the missing point alone and not
    // by the failure flag.
    io(5)->m_nElementFlags[2] = 0;
    g_generalIoPoints[5] = kNoGeneralIoPoint;
    gate->OnButtonPressed(GeneralIOObjectView::kButtonId);
    gate->OnButtonReleased(GeneralIOObjectView::kButtonId);
    EXPECT_TRUE(sent().empty());
}

TEST_F(LineViewTest, PointKindChangeRelaysTheViewOutAndReplacesItsToolTips) {
    GeneralIOObjectDbase* point = io(0);  // "Door Open", an input (kind 4)
    auto* view = place<GeneralIOObjectView>(point, QPoint(5, 5));
    EXPECT_EQ(view->size(), QSize(96, 64));
    // A plain input has nothing to press, so its button is hidden. The change of kind below has to
    // bring it out.
    EXPECT_FALSE(view->Button()->isVisible());
    EXPECT_EQ(view->ToolTipAt(QPoint(48, 6)), QStringLiteral("Auxiliary Input"));

    point->m_nPointKind = 8;
    point->m_nElement0State = point->m_nElement1State = 1;
    point->m_nElement2State = 0;
    // Writing the fields does nothing to the view by itself. This update lays it out again, from
    // 64 to 96 pixels high, and the old tool tips have to go with the old layout.
    view->UpdateView(pageobjects::GENIO_UPD_KIND);
    EXPECT_EQ(view->size(), QSize(96, 96));
    EXPECT_TRUE(buttonShows(view, PIC_frcevote));
    EXPECT_TRUE(indicatorShows(view, 0, PIC_rx));
    EXPECT_TRUE(indicatorShows(view, 1, PIC_voted));
    EXPECT_EQ(view->ToolTipAt(QPoint(48, 6)), QStringLiteral("Voter Interface"));
    EXPECT_EQ(view->ToolTipAt(view->Button()->geometry().center()),
              QStringLiteral("Force vote the receiver"));
}

TEST_F(LineViewTest, InputPictureKeepsItsShapeInTheWideSlotAboveTheButton) {
    GeneralIOObjectDbase* point = io(2);
    point->m_nPointKind = 2;  // input indicator over an output button
    point->m_nElement0State = 1;
    auto* view = place<GeneralIOObjectView>(point, QPoint(5, 5));
    IndicatorStatic* slot = view->Indicator(0);
    ASSERT_TRUE(indicatorShows(view, 0, PIC_in1on));
    const QRect inside = slot->contentsRect();
    // The band must be much wider than high. In a nearly square slot the picture would fill the
    // whole width and there would be no free ends to look at.
    ASSERT_GT(inside.width(), 3 * inside.height()) << "the slot is a wide band";
    const QImage face = slot->grab().toImage();
    // The picture is a square as high as the band, in its middle: the band's ends
    // show the frame's own face, not a stretched picture.
    const QColor middle = face.pixelColor(inside.center());
    // Two pixels in from the end, clear of the frame's edge and far from the square picture in the
    // middle.
    const QColor end = face.pixelColor(inside.left() + 2, inside.center().y());
    EXPECT_GT(middle.green(), middle.red() + 60) << "the green input picture is drawn";
    EXPECT_EQ(end, slot->palette().color(QPalette::Button));
    // The right end has to match the left, which also shows that the picture sits in the middle
    // and not at one side.
    EXPECT_EQ(face.pixelColor(inside.right() - 2, inside.center().y()), end);
}

TEST_F(LineViewTest, ShownGeneralIoPointsAreCountedOnceAndLimited) {
    auto* first = place<GeneralIOObjectView>(io(2), QPoint(5, 5));
    auto* second = place<GeneralIOObjectView>(io(2), QPoint(40, 5));
    // The count goes by record and not by view, so it stays at 1 until the last view of record 2
    // is gone, as the two deletions below show.
    EXPECT_EQ(g_shownGeneralIoCount, 1) << "the same record on two views counts once";
    delete second;
    EXPECT_EQ(g_shownGeneralIoCount, 1);
    delete first;
    EXPECT_EQ(g_shownGeneralIoCount, 0);

    // Sets the count to one short of the limit instead of placing hundreds of views, so the next
    // new point is the last that fits.
    g_shownGeneralIoCount = pageobjects::kMaxShownGeneralIo - 1;
    // Reads a view from a one-line section and returns it with the answer. The caller has to
    // delete the view, even when the section was refused.
    auto read = [this](int id) {
        auto* view = new GeneralIOObjectView(m_page);
        StringListLineReader lines({QStringLiteral("%1 1 1").arg(id)});
        const bool accepted = view->LoadLayout(lines, GeneralIOObjectView::kSectionKind);
        return std::make_pair(view, accepted);
    };
    auto [last, lastAccepted] = read(3);
    EXPECT_TRUE(lastAccepted) << "the 512th point is placed";
    auto [refused, refusedAccepted] = read(4);
    EXPECT_FALSE(refusedAccepted) << "a 513th is refused";
    auto [again, againAccepted] = read(3);
    EXPECT_TRUE(againAccepted) << "a point already shown is not counted again";
    // The refused point is still counted while its view exists: from 511, record 3 makes 512,
    // record 4 makes 513, and the second view of record 3 adds nothing.
    EXPECT_EQ(g_shownGeneralIoCount, pageobjects::kMaxShownGeneralIo + 1);
    delete refused;
    delete again;
    delete last;
    // Each view takes back just what it added, the refused one included, so the count ends where
    // the test had set it.
    EXPECT_EQ(g_shownGeneralIoCount, pageobjects::kMaxShownGeneralIo - 1);
    EXPECT_EQ(io(3)->GetViewCount(), 0);
}
