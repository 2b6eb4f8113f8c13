// The function-button views on a page: created through the factory for every
// type, pressed with the real mouse and the space key, with the record's state
// choosing the picture.

#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/main_frame_link.h"
#include "console/paging_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "pageobjects/function_button_rules.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/function_button_page_object.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_factory.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "tests/pageobjects/ui/picture_folder_fixture.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/console_fakes.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

using testsupport::SentMsg;

namespace {

// Builds the expected payload of a message, one byte for each number. {3, 1} gives the two bytes 3
// and 1; a number outside a byte's range would keep just its low eight bits.
QByteArray FunctionButtonViewBytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// Gives each test a shown page with a pixel scale, loaded pictures and a recording back end. The
// record database, the picture store and the press state are global, so they are reset both before
// and after a test; otherwise one test's records would show up in the next.
class FunctionButtonViewTest : public PictureFolderTest {
protected:
    // The pictures, globals and scaler are put in place before the page exists, because the views
    // placed on it later look them up through global pointers.
    void SetUp() override {
        PictureFolderTest::SetUp();
        PageObjectImageStore::Instance()->LoadAllFrom(committedPictures());
        pageobjects::ResetPageObjectGlobals();
        ResetConsoleStateForTests();
        g_resourceDbase.Clear();
        // The global points at a member of this fixture, so TearDown has to reset it before the
        // fixture is destroyed.
        g_pPageScaler = &m_scaler;
        m_window.resize(600, 400);
        m_page = new ResourcePage(&m_window, QStringLiteral("Buttons"));
        m_page->resize(600, 400);
        m_page->show();
        m_window.show();
        // Real mouse and focus events need a window that is on the screen. A failure here ends
        // SetUp and the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QApplication::setActiveWindow(&m_window);
        // Parks the pointer in the bottom right corner, clear of the views, which start near the
        // top left. A later move onto a button is then a real entry and not a move on the spot.
        windowinput::Move(&m_window, QPoint(595, 395));
    }
    // Undoes SetUp from the outside in: a mouse button left down by a test is let go while the
    // window still exists, and the page goes before the pictures and records its views use.
    void TearDown() override {
        windowinput::ReleaseHeldButton(&m_window);
        // The page is also a child of m_window, whose destructor would delete it later. By then
        // the records are cleared, so it is deleted here first.
        delete m_page;
        QApplication::setActiveWindow(nullptr);
        ResetPageScalerGlobal();
        DestroyPageObjectImageStore();
        pageobjects::ResetPageObjectGlobals();
        g_resourceDbase.Clear();
        ResetConsoleStateForTests();
        PictureFolderTest::TearDown();
    }
    // Creates a record and fetches it back by type and number, since creation itself hands nothing
    // back here. The database keeps the record; the pointer is good until the database is cleared.
    PageObjectDbase* add(int type, int object) {
        g_resourceDbase.CreateRecord(object, "Btn", type, CategoryOfType(type));
        PageObjectDbase* record = g_resourceDbase.FindRecord(type, object);
        record->SetPresent(1);
        return record;
    }
    // Creates the view the way a page does, through the class registered for the record's type.
    // The cast holds just for function-button types, so do not pass a record of another kind.
    FunctionButtonPageObject* place(PageObjectDbase* record, QPoint mm = QPoint(5, 5)) {
        const pageobjects::PageObjectClassInfo* info = pageobjects::FindClassForType(record->GetTypeCode());
        auto* view = static_cast<FunctionButtonPageObject*>(info->createForRecord(m_page, record));
        view->SetLogicalPosition(mm);
        // Turns the position in millimetres into pixels: the default (5, 5) puts the view at (20,
        // 20). Without it a click could be aimed at a view that is not yet in its place.
        view->RecalcLayout();
        QApplication::processEvents();
        return view;
    }
    // Delivers the posted window messages of every receiver and leaves other posted events
    // waiting. A button's press and release reach the view as such messages, so tests call this
    // before they look at what was sent.
    static void deliver() { QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType()); }
    static QPoint middle(QWidget* w) { return w->rect().center(); }

    testsupport::RecordingBackEnd backEnd;
    // Declared after backEnd, so it is destroyed first and the link does not outlast the object it
    // points to.
    tavro::ScopedLink<MsgBackEnd> backEndLink{&backEnd};
    PageCoordinateScaler m_scaler{QSize(1280, 1024), QSize(320, 256)};  // 4 pixels per millimetre
    QWidget m_window;
    ResourcePage* m_page = nullptr;
};

// Pairs of type code and layout section, in rising order of section. The first test looks each
// class up by both numbers; the contact sheet uses the type and the position in this list.
const std::vector<std::pair<int, int>> kClasses = {
    {157, 250}, {104, 275}, {105, 300}, {106, 325},  {151, 350},  {108, 375},  {153, 400},
    {110, 425}, {114, 475}, {115, 500}, {152, 525},  {119, 575},  {154, 600},  {155, 625},
    {156, 650}, {120, 675}, {122, 700}, {124, 725},  {162, 800},  {161, 825},  {160, 925},
    {159, 950}, {171, 980}, {170, 985}, {169, 1075}, {173, 1125}, {174, 1150}, {175, 1175},
};

TEST_F(FunctionButtonViewTest, EveryClassComesFromItsSectionAndTypeAndUncountsItself) {
    for (const auto& [type, section] : kClasses) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        const pageobjects::PageObjectClassInfo* bySection = pageobjects::FindClassForSection(section);
        ASSERT_NE(bySection, nullptr);
        // Both lookups must lead to the same class entry, not just to two equal ones, as the
        // pointers are compared.
        EXPECT_EQ(bySection, pageobjects::FindClassForType(type));
        PageObjectDbase* record = add(type, 1);
        FunctionButtonPageObject* view = place(record);
        EXPECT_EQ(view->GetTypeCode(), type);
        EXPECT_EQ(view->SectionId(), section);
        EXPECT_EQ(record->GetViewCount(), 1);
        // 16 x 16 mm at 4 pixels per millimetre.
        EXPECT_EQ(view->size(), QSize(64, 64));
        // Deleting the view must take back the count it added to the record. A count left at 1
        // would make the record seem shown on a page that no longer has it.
        delete view;
        EXPECT_EQ(record->GetViewCount(), 0);
    }
}

// The payload is the object number and then 1 for the press or 0 for the release. Alert 3
// therefore sends {3, 1} and {3, 0}, in that order and once each.
TEST_F(FunctionButtonViewTest, MouseClickOnAlertSendsPressThenReleaseOnce) {
    FunctionButtonPageObject* view = place(add(RT_ALERT, 3));
    windowinput::Click(view->Button(), middle(view->Button()));
    deliver();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{2, FunctionButtonViewBytes({3, 1})},
                                                  {2, FunctionButtonViewBytes({3, 0})}}));
    // The press state is shared by all buttons on the page. If it stayed set after the release,
    // the next button would find a press still under way.
    EXPECT_EQ(g_pageObjectPressState, 0);
}

TEST_F(FunctionButtonViewTest, SpaceHeldGivesOnePressAndTheKeyUpReleases) {
    FunctionButtonPageObject* view = place(add(RT_ALERT, 3));
    view->Button()->setFocus();
    QApplication::processEvents();
    QTest::keyPress(view->Button(), Qt::Key_Space);
    deliver();
    // The last argument marks the event as an auto-repeat, as a held key produces. It is built by
    // hand so that the repeat comes at a known moment.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(view->Button(), &repeat);
    deliver();
    // Checked before the key goes up: the list still holds the one press, so neither the repeat
    // nor the hold itself has added a message.
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{2, FunctionButtonViewBytes({3, 1})}}));
    QTest::keyRelease(view->Button(), Qt::Key_Space);
    deliver();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{2, FunctionButtonViewBytes({3, 1})},
                                                  {2, FunctionButtonViewBytes({3, 0})}}));
    EXPECT_EQ(g_pageObjectPressState, 0);
}

// This type sends a single message with no payload for a whole click, unlike the alert, which
// sends one for the press and one for the release.
TEST_F(FunctionButtonViewTest, AllMuteClickSendsOnceAndThePictureFollowsTheState) {
    auto* record = static_cast<FBAllMuteDbase*>(add(RT_ALL_MUTE, 0));
    FunctionButtonPageObject* view = place(record);
    const PageObjectImageStore* store = PageObjectImageStore::Instance();
    // Compares by shared picture data and not by pixels, so it shows which entry of the store the
    // button uses even where two pictures look alike.
    EXPECT_TRUE(view->Button()->GetPicture().sharesWith(store->Get(PIC_allmuten)));
    windowinput::Click(view->Button(), middle(view->Button()));
    deliver();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{3, {}}}));
    // The recorder gives no answer in this test, so the new state is written to the record by hand
    // and the view is told to look at it again.
    record->m_nState = 1;
    view->UpdateView(3);
    EXPECT_TRUE(view->Button()->GetPicture().sharesWith(store->Get(PIC_allmute)));
}

TEST_F(FunctionButtonViewTest, OwnHoldOffRefusesAPressRightAfterTheRelease) {
    FunctionButtonPageObject* view = place(add(RT_MONITOR, 0));
    windowinput::Click(view->Button(), middle(view->Button()));
    deliver();
    // Comes with no wait after the first click, inside the hold-off its release started. The
    // expected list has one press and one release, so this click has to leave no trace at all.
    windowinput::Click(view->Button(), middle(view->Button()));
    deliver();
    EXPECT_EQ(backEnd.sent,
              (std::vector<SentMsg>{{7, FunctionButtonViewBytes({1})}, {7, FunctionButtonViewBytes({0})}}));
    // The button reads its hold-off through a pointer. This checks that the monitor's points at
    // the buttons' own time.
    EXPECT_EQ(*view->Button()->m_pHoldOff, FunctionButtonPageObject::kOwnHoldOffMs);
}

TEST_F(FunctionButtonViewTest, FocusLossWhileHeldReleases) {
    FunctionButtonPageObject* view = place(add(RT_ALERT, 3));
    // A second widget on the same page, at pixel (300, 300) and so clear of the button, to take
    // the focus away.
    auto* other = new QWidget(m_page);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(300, 300, 20, 20);
    other->show();
    windowinput::Press(view->Button(), middle(view->Button()));
    deliver();
    // The value is 2 while the mouse holds a button. It is asserted first, because the 0 at the
    // end would prove nothing if the press had never started.
    ASSERT_EQ(g_pageObjectPressState, 2);
    other->setFocus();
    QApplication::processEvents();
    deliver();
    // The mouse button is still down here, so the release in this list comes from the lost focus
    // alone. TearDown lets the button go afterwards.
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{2, FunctionButtonViewBytes({3, 1})},
                                                  {2, FunctionButtonViewBytes({3, 0})}}));
    EXPECT_EQ(g_pageObjectPressState, 0);
}

// A dialing-list button (no hold-off) held with the space key loses the focus:
// it is released, but nothing clicks, so no window opens.
TEST_F(FunctionButtonViewTest, FocusLossWhileSpaceHeldReleasesWithoutAClick) {
    // Stands in for the windows the button would open and notes each request by name, so an
    // unwanted click shows up as an entry.
    testsupport::RecordingPagingWindowsOpener windows;
    tavro::ScopedLink<console::PagingWindowsOpenerLink> windowsLink(&windows);
    FunctionButtonPageObject* view = place(add(RT_DIAL_LIST, 0));
    auto* other = new QWidget(m_page);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(300, 300, 20, 20);
    other->show();
    view->Button()->setFocus();
    QApplication::processEvents();
    QTest::keyPress(view->Button(), Qt::Key_Space);
    deliver();
    other->setFocus();
    QApplication::processEvents();
    deliver();
    // Three separate traces of the press have to be gone: the drawn button, the shared press state
    // and any request to open a window.
    EXPECT_FALSE(view->Button()->isDown());
    EXPECT_EQ(g_pageObjectPressState, 0);
    EXPECT_TRUE(windows.calls.empty());
    // The key let go over the other window clicks nothing either; a full press clicks once.
    QTest::keyRelease(other, Qt::Key_Space);
    view->Button()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(view->Button(), Qt::Key_Space);
    deliver();
    // Two presses of the key were made but one entry is expected: the first lost the focus while
    // held, and the second ran from key down to key up on the button.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"speed dial"}));
}

TEST_F(FunctionButtonViewTest, ClickOnAnotherButtonWhileSpaceHeldLeavesNothingKeyed) {
    FunctionButtonPageObject* alert = place(add(RT_ALERT, 3));
    // Placed at 40 mm, which is pixel 160. The alert covers pixels 20 to 83, so the two do not
    // overlap and the click hits just this one.
    FunctionButtonPageObject* common = place(add(RT_COMMON_TRANSMIT, 0), QPoint(40, 5));
    alert->Button()->setFocus();
    QApplication::processEvents();
    QTest::keyPress(alert->Button(), Qt::Key_Space);
    deliver();
    // The click takes the focus, which releases the alert; the common transmit is not pressed.
    windowinput::Click(common->Button(), middle(common->Button()));
    deliver();
    // The alert was already released when it lost the focus. The late key up must not send a
    // second {3, 0}.
    QTest::keyRelease(alert->Button(), Qt::Key_Space);
    deliver();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{2, FunctionButtonViewBytes({3, 1})},
                                                  {2, FunctionButtonViewBytes({3, 0})}}));
    EXPECT_EQ(g_pageObjectPressState, 0);
}

TEST_F(FunctionButtonViewTest, ToolTipTextIsFixedAtTheFirstMouseMessage) {
    PageObjectDbase* record = add(RT_FIRE_AMP_MSEL, 2);
    FunctionButtonPageObject* view = place(record);
    EXPECT_EQ(view->ToolTipText(), "");
    windowinput::Move(view->Button(), middle(view->Button()));
    QApplication::processEvents();
    // The text counts from one while records count from zero, so object 2 is shown as 3.
    EXPECT_EQ(view->ToolTipText(), "FA MSEL 3");
    // With no record the view has nothing to build a text from. If the text were made again at
    // each mouse message, the next check would find it changed.
    view->BindRecord(nullptr);
    // One pixel further on, so that the pointer really moves and another mouse message arrives.
    windowinput::Move(view->Button(), middle(view->Button()) + QPoint(1, 1));
    EXPECT_EQ(view->ToolTipText(), "FA MSEL 3");
    // Binds the record again, so the view is taken down in the state it was placed in.
    view->BindRecord(record);
}

// A transmit-type button's release starts the shared 300 ms hold-off: another
// transmit-type button is refused meanwhile, a monitor button (own hold-off) is not.
TEST_F(FunctionButtonViewTest, SharedHoldOffLocksTransmitTypesButNotTheMonitor) {
    // Time stands still unless the test advances it, so the hold-off started by the first release
    // cannot run out between the clicks. It has to exist before the views that start timers on it.
    testsupport::ManualTimerScheduler clock;
    FunctionButtonPageObject* common = place(add(RT_COMMON_TRANSMIT, 0));
    FunctionButtonPageObject* other = place(add(RT_ALERT, 3), QPoint(40, 5));
    FunctionButtonPageObject* monitor = place(add(RT_MONITOR, 0), QPoint(80, 5));
    windowinput::Click(common->Button(), middle(common->Button()));
    deliver();
    // Remembers how many messages the first click gave instead of spelling them out. The refused
    // click must leave this number as it is, and the monitor's messages are those that follow it.
    const std::size_t afterCommon = backEnd.sent.size();
    ASSERT_GT(afterCommon, 0u);
    windowinput::Click(other->Button(), middle(other->Button()));
    deliver();
    EXPECT_EQ(backEnd.sent.size(), afterCommon);
    windowinput::Click(monitor->Button(), middle(monitor->Button()));
    deliver();
    const std::vector<SentMsg> monitorSent(backEnd.sent.begin() + static_cast<long>(afterCommon),
                                           backEnd.sent.end());
    EXPECT_EQ(monitorSent,
              (std::vector<SentMsg>{{7, FunctionButtonViewBytes({1})}, {7, FunctionButtonViewBytes({0})}}));
    EXPECT_EQ(g_pageObjectPressState, 0);
    // The views' timers belong to this clock.
    delete common;
    delete other;
    delete monitor;
}

// The record's name is fitted to the label band and drawn with the middle of its
// top edge at the middle of the band's top edge.
TEST_F(FunctionButtonViewTest, LabelIsFittedToTheBandAndCentredOnIt) {
    PageObjectDbase* record = add(RT_ALERT, 3);
    record->SetName(QStringLiteral("Evacuation Alert"));
    FunctionButtonPageObject* view = place(record);
    // Works out the band from the view's inner area with the shared layout rule, so the test
    // follows a change of that rule and needs no fixed pixel numbers.
    const pageobjects::GdiRect label =
        pageobjects::FunctionButtonLabelRect(pageobjects::GdiRect::fromQRect(view->GetInnerClientRect()));
    // In a band of a few pixels the text could not be told from noise, and the checks below would
    // say nothing.
    ASSERT_GT(label.height(), 4);
    const QImage image = Snapshot(view);
    // The mask drops the alpha byte, so that a pixel and the band's colour compare by red, green
    // and blue alone.
    const QRgb band = shell::ToQColor(g_ColorSettings[BUTTON_TITLE_COL]).rgb() & 0xFFFFFF;
    // The ink: every pixel of the band's rows, across the whole view, that is not the band's colour.
    QRect ink;
    // Right and bottom are exclusive, so the loops stay inside the band. Each pixel of ink widens
    // the rectangle, which ends as the smallest one around the text.
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != band)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isNull());
    // The band's first and last columns must be free of ink. Text too wide for the band would be
    // cut off there and leave ink in them.
    EXPECT_GT(ink.left(), label.left);
    EXPECT_LT(ink.right(), label.right - 1);
    // The right edge of a QRect is its last pixel, hence the + 1: ink from 10 to 19 has its middle
    // at (10 + 19 + 1) / 2 = 15. Two pixels are allowed for rounding and uneven letters.
    EXPECT_LE(std::abs((ink.left() + ink.right() + 1) / 2 - label.topCentre().x()), 2);
    // The ink reaches close to the band's top: the text is not shrunk to a corner.
    EXPECT_LE(ink.top() - label.top, label.height() / 2);
}

// The speed-dial dialog as the speed-dial button sees it.
class FakeSpeedDial : public console::SpeedDialLink {
public:
    bool IsDialInProgress() const override { return inProgress; }
    // Finds an entry for any number and moves the row by 10, so object 4 gives row 14 on tab 2.
    // The shift shows that the button dials the row it was given and not its own number.
    bool FindButton(int objectNumber, int& row, int& tab) const override {
        row = objectNumber + 10;
        tab = 2;
        return true;
    }
    void DialEntry(int row, int tab) override { dialled.push_back({row, tab}); }
    bool inProgress = false;
    std::vector<std::pair<int, int>> dialled;
};

// Keeps the status texts in order, so a test can check both the wording and that the message came
// once.
class StatusLine : public console::StatusBarLink {
public:
    void SetMessageString(const QString& text) override { messages << text; }
    QStringList messages;
};

// A click dials the button's entry; a click during a dial shows the error picture
// and the message, and after two seconds the button is enabled again. State 1
// disables the button and moves the focus on.
TEST_F(FunctionButtonViewTest, SpeedDialClickDialsAndTheErrorPictureLastsTwoSeconds) {
    testsupport::ManualTimerScheduler clock;
    FakeSpeedDial dialog;
    tavro::ScopedLink<console::SpeedDialLink> dialogLink(&dialog);
    StatusLine status;
    tavro::ScopedLink<console::StatusBarLink> statusLink(&status);
    // Speed-dial records are made by naming the button and not through add(), so the record is
    // fetched and marked present by hand.
    g_resourceDbase.SetSpeedDialButton(4, QStringLiteral("Btn"));
    auto* record = static_cast<FBSpeedDialDb*>(g_resourceDbase.FindRecord(RT_SPEED_DIAL_BUTTON, 4));
    ASSERT_NE(record, nullptr);
    record->SetPresent(1);
    FunctionButtonPageObject* view = place(record);
    MetafileButton* button = view->Button();
    const PageObjectImageStore* store = PageObjectImageStore::Instance();
    EXPECT_TRUE(button->GetPicture().sharesWith(store->Get(PIC_SpdButtonEn)));
    EXPECT_EQ(view->GetToolTipText(), QStringLiteral("Speed Dial: Btn"));

    windowinput::Click(button, middle(button));
    deliver();
    EXPECT_EQ(dialog.dialled, (std::vector<std::pair<int, int>>{{14, 2}}));
    EXPECT_TRUE(backEnd.sent.empty());  // no function-button processing
    EXPECT_EQ(g_pageObjectPressState, 0);

    dialog.inProgress = true;
    // Steps over the hold-off left by the first click. Without this the second click would be
    // refused and never reach the check for a dial in progress.
    clock.advance(FunctionButtonPageObject::kOwnHoldOffMs);
    windowinput::Click(button, middle(button));
    deliver();
    EXPECT_EQ(dialog.dialled.size(), 1u);
    EXPECT_EQ(record->m_nState, 2);
    EXPECT_TRUE(button->GetPicture().sharesWith(store->Get(PIC_SpdButtonErr)));
    EXPECT_EQ(status.messages, QStringList{QStringLiteral("Speed Dial already in progress.")});
    // Stops one millisecond short of the end, where state 2 must still hold; the single
    // millisecond after it brings state 0. Together they pin the time exactly.
    clock.advance(FBSpeedDialView::kErrorMs - 1);
    EXPECT_EQ(record->m_nState, 2);
    clock.advance(1);
    EXPECT_EQ(record->m_nState, 0);
    EXPECT_TRUE(button->GetPicture().sharesWith(store->Get(PIC_SpdButtonEn)));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(static_cast<FBSpeedDialView*>(view)->IsErrorTimerRunning());

    // The button takes the focus first, since the check that disabling moves the focus on means
    // nothing if it never had it.
    button->setFocus();
    QApplication::processEvents();
    record->m_nState = 1;
    view->UpdateView(3);
    EXPECT_TRUE(button->GetPicture().sharesWith(store->Get(PIC_SpdButtonDis)));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->hasFocus());
    // The view's timers belong to this clock.
    delete view;
}

// The space key on a speed-dial button dials like a click, with one press and
// its release; the tool tip names the button and follows a rename.
TEST_F(FunctionButtonViewTest, SpaceOnASpeedDialButtonDialsAndItsToolTipFollowsARename) {
    testsupport::ManualTimerScheduler clock;
    FakeSpeedDial dialog;
    tavro::ScopedLink<console::SpeedDialLink> dialogLink(&dialog);
    g_resourceDbase.SetSpeedDialButton(4, QStringLiteral("Btn"));
    PageObjectDbase* record = g_resourceDbase.FindRecord(RT_SPEED_DIAL_BUTTON, 4);
    ASSERT_NE(record, nullptr);
    record->SetPresent(1);
    FunctionButtonPageObject* view = place(record);
    MetafileButton* button = view->Button();
    button->setFocus();
    QApplication::processEvents();
    QTest::keyPress(button, Qt::Key_Space);
    deliver();
    // Key down alone must not dial. The dial belongs to the completed click, so it comes with the
    // key up.
    EXPECT_TRUE(dialog.dialled.empty());
    QTest::keyRelease(button, Qt::Key_Space);
    deliver();
    EXPECT_EQ(dialog.dialled, (std::vector<std::pair<int, int>>{{14, 2}}));
    EXPECT_EQ(g_pageObjectPressState, 0);
    EXPECT_TRUE(backEnd.sent.empty());

    windowinput::Move(button, middle(button));
    EXPECT_EQ(view->ToolTipText(), QStringLiteral("Speed Dial: Btn"));
    record->SetName(QStringLiteral("Harbour"));
    // The rename reaches the tool tip through this update, even though the pointer has already
    // been over the button and its text was set.
    view->UpdateView(255);
    EXPECT_EQ(view->ToolTipText(), QStringLiteral("Speed Dial: Harbour"));
    delete view;
}

// Every class in states 0 to 2 side by side, saved as a contact sheet in the build folder.
TEST_F(FunctionButtonViewTest, ContactSheetOfEveryClassInItsStates) {
    // Room for three classes across with three states each, in cells of 17 mm at 4 pixels, and ten
    // rows: 632 by 700 pixels. The 28 classes need ten rows, as 27 / 3 = 9 is the last row's
    // index.
    m_window.resize(3 * 17 * 4 * 3 + 20, 17 * 4 * 10 + 20);
    m_page->resize(m_window.size());
    int n = 0;
    for (const auto& [type, section] : kClasses) {
        for (int state = 0; state < 3; ++state) {
            // Gives each picture a record of its own: the first class uses objects 20 to 22 and
            // the last 101 to 103. One shared record would draw the same state three times.
            PageObjectDbase* record = add(type, n * 3 + state + 20);
            // Three cells of 17 mm make the 51 mm step between classes. The views are 16 mm wide,
            // which leaves a gap of 1 mm.
            const QPoint mm((n % 3) * 51 + state * 17, (n / 3) * 17);
            FunctionButtonPageObject* view = place(record, mm);
            // The records' state fields, as the back-end's status would set them.
            if (auto* r = dynamic_cast<FBAlarmDbase*>(record))
                r->m_nState = state;
            else if (auto* a = dynamic_cast<FBAllMuteDbase*>(record))
                a->m_nState = state;
            else if (auto* m = dynamic_cast<FBMselDbase*>(record))
                m->m_nState = state;
            view->UpdateView(255);
        }
        ++n;
    }
    QApplication::processEvents();
    // Fails if the sheet cannot be written; how the pictures look is left to whoever opens the
    // file.
    EXPECT_TRUE(m_window.grab().save(testsupport::buildPath(QStringLiteral("function_buttons.png"))));
}

}  // namespace
