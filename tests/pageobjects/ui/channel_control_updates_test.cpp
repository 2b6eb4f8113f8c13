// The channel control following its channel through the change codes, and
// the operator's input: selection, popups, transmit, mute and the up/down
// steps, with real clicks and keys on controls bound to simulator channels
// and the simulator's answers coming back through the view refresh.

#include "console/bitset_msgs.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/channel_object_view.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/resource_page.h"
#include "shell/view_router.h"
#include "shell/window_message.h"
#include "tests/pageobjects/ui/page_refresh.h"
#include "tests/pageobjects/ui/picture_folder_fixture.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/pageobjects_fakes.h"
#include "tests/support/sim_harness.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <climits>
#include <map>

using pageobjects::GdiRect;
using pageobjects::kNoPicture;
using testsupport::DispatchedMsg;
using testsupport::SimulatorHarness;

using testsupport::PageRefresh;

namespace {

// Channel ids: they pick the simulator's record in channel() and reappear as the second byte of
// the command payloads that the tests expect.
constexpr int kTone = 0;      // "Back-up"
constexpr int kDigital = 40;  // conventional digital
constexpr int kTrevi = 51;

// A channel control that records every picture it sets.
class SinkView : public ChannelObjectView {
public:
    using ChannelObjectView::ChannelObjectView;
    // The defaults let a picture entry be written as two values, {position, id}. The defaulted
    // comparison lets a test compare whole vectors, so order, duplicates and extra entries all
    // count.
    struct Shown {
        int where;  // indicator position, or 100 + button id
        int picture;
        QString text = {};
        bool blink = false;
        bool operator==(const Shown&) const = default;
    };
    // Entries in call order. Nothing but the tests and place() empties it, so a test that wants
    // the effect of one update clears it first.
    std::vector<Shown> shown;

protected:
    // Records first and then calls the base, so the real static still changes and tests can check
    // its visibility and picture as well as this list.
    void SetStaticPicture(int position, PageObjectPictureId id) override {
        shown.push_back({position, id});
        ChannelObjectView::SetStaticPicture(position, id);
    }
    // A text picture has no id, so -1 stands in the picture field and the name and blink flag
    // carry the content.
    void SetStaticTextPicture(int position, const QString& name, bool blink) override {
        shown.push_back({position, -1, name, blink});
        ChannelObjectView::SetStaticTextPicture(position, name, blink);
    }
    // The offset of 100 keeps buttons apart from indicator positions in one list. The expectations
    // below use 101 for transmit, 102 for mute, 103 for up and 104 for down.
    void SetButtonPicture(ChannelUniButton* button, PageObjectPictureId id) override {
        shown.push_back({100 + button->controlId(), id});
        ChannelObjectView::SetButtonPicture(button, id);
    }
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a readable entry when a
// comparison fails, in place of raw bytes.
void PrintTo(const SinkView::Shown& s, std::ostream* os) {
    *os << "{" << s.where << ", " << s.picture << ", \"" << s.text.toStdString() << "\", " << s.blink << "}";
}

// Member order matters here: the simulator is built before the spy that forwards to it, and the
// popup recorder before the links that point at it. Destruction runs the other way round, so each
// link is taken down while its target still exists.
class ChannelUpdatesTest : public PictureFolderTest {
protected:
    void SetUp() override {
        PictureFolderTest::SetUp();
        // The pictures must be in the store before a control is placed, since the tests compare
        // what a static holds with the store's own entry.
        PageObjectImageStore::Instance()->LoadAllFrom(committedPictures());
        pageobjects::ResetPageObjectGlobals();
        g_pPageScaler = &m_scaler;
        m_window.resize(900, 700);
        m_page = new ResourcePage(&m_window, QStringLiteral("Dispatch"));
        m_page->resize(900, 700);
        m_page->show();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QApplication::setActiveWindow(&m_window);
        // Parks the pointer 5 pixels inside the far corner of the 900 by 700 window, away from
        // controls placed near the top left.
        windowinput::Move(&m_window, QPoint(895, 695));
        // One object serves both links: it receives the view refreshes and acts as host for the
        // record views. It is given the page, so the page has to exist first.
        m_refresh = std::make_unique<PageRefresh>(m_page);
        m_viewsLink = std::make_unique<tavro::ScopedLink<console::ViewRefreshSink>>(m_refresh.get());
        m_hostLink = std::make_unique<tavro::ScopedLink<console::RecordViewHost>>(m_refresh.get());
    }
    // Undoes SetUp roughly backwards. The order counts: the refresh links go before the page they
    // work on, and the page goes before the image store its controls take pictures from.
    void TearDown() override {
        // A test that stopped at a failed assertion may leave a mouse button down, so it is
        // released while the window and its controls still exist.
        windowinput::ReleaseHeldButton(&m_window);
        m_hostLink.reset();
        m_viewsLink.reset();
        // The page was created with m_window as parent. Deleting it here, ahead of the window,
        // also takes it off the parent's child list, so the window does not delete it a second
        // time.
        delete m_page;
        QApplication::setActiveWindow(nullptr);
        ResetPageScalerGlobal();
        DestroyPageObjectImageStore();
        pageobjects::ResetPageObjectGlobals();
        // One test sets this to 1, which would change where popups open in the tests after it.
        g_UniqueChanDlgLocation = 0;
        PictureFolderTest::TearDown();
    }

    static ChannelObjectDbase* channel(int id) { return SimulatorHarness::channelRecord(id); }
    // Gives a reference into the live record, so a test's assignment changes what the control
    // reads at its next update. The channel must exist and have a current interface, as neither
    // pointer is checked.
    static ChannelInterfaceData& iface(int id) { return *channel(id)->GetCurrentInterface(); }

    // Creates a control, lets it settle with the simulator and hands it over with empty
    // recordings. Placing a second control also empties m_sent, but leaves the first control's
    // shown list as it is. Anything that decides the layout, such as the up/down function, has to
    // be in the record before this call.
    SinkView* place(int id, QPoint mm = QPoint(5, 5)) {
        auto* view = new SinkView(m_page, channel(id));
        m_page->AddObject(view);
        view->SetLogicalPosition(mm);
        view->UpdateView(255);
        // The console tells the back-end which channels it shows: they become available.
        PcCopChannelBitsetMsg().Send();
        // Lets the simulator's answer and the first painting run before the recordings are
        // cleared, so that start-up traffic does not show up in a test's expectations.
        QApplication::processEvents();
        view->shown.clear();
        m_sent.clear();
        return view;
    }
    // Delivers just the posted window messages, to whichever object they wait for, and leaves
    // other posted events queued. Tests call it after input so that the release reports and the
    // simulator's answers take effect before the checks.
    static void deliver() { QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType()); }
    // The channel commands (message 42) the console sent, as payloads.
    std::vector<QByteArray> commands() {
        std::vector<QByteArray> out;
        // Keeps the sending order and skips other message types, so the counts in the tests are
        // counts of channel commands alone.
        for (const auto& [type, payload] : m_sent)
            if (type == PCCOP_CHANNEL_COMMAND)
                out.push_back(payload);
        return out;
    }
    static QByteArray bytes(std::initializer_list<int> b) { return testsupport::ByteList(b); }
    // Finds a point that lies on the button even when its shape is not a rectangle: the middle of
    // the first span in the middle row. With spans 10 to 30 and 50 to 70 it gives x = 20, whereas
    // the middle of the bounding box, 40, would fall in the gap. That row must have at least one
    // span.
    static QPoint centreOf(CUniButton* b) {
        const GdiRect box = b->ButtonRegion().BoundingRect();
        const int y = box.top + box.height() / 2;
        const auto span = b->ButtonRegion().Row(y).at(0);
        return QPoint((span.left + span.right) / 2, y);
    }
    // Both points are in the control's own coordinates and come from its layout, so the control
    // has to be placed first.
    QPoint titleOf(SinkView* v) { return v->LayoutRects()[pageobjects::kRectTitle].toQRect().center(); }
    QPoint indicatorAreaOf(SinkView* v) { return v->LayoutRects()[CHAN_POS_ROW2_1].toQRect().center(); }

    SimulatorHarness m_sim;
    // Every message the console sends, recorded, then handed to the simulator.
    class SendSpy : public MsgBackEnd {
    public:
        explicit SendSpy(std::vector<std::pair<int, QByteArray>>* out) : m_out(out) {}
        // Records before forwarding, so the command is in the list even if the simulator answers
        // within the call. With no back-end behind the spy the message is recorded and goes no
        // further.
        void ReceiveFromPc(const Msg& message) override {
            m_out->emplace_back(message.Type(), message.Payload());
            if (next)
                next->ReceiveFromPc(message);
        }
        // The back-end that was installed before the spy; it gets each message after recording and
        // is put back when the spy is removed.
        MsgBackEnd* next = nullptr;

    private:
        std::vector<std::pair<int, QByteArray>>* m_out;
    };
    std::vector<std::pair<int, QByteArray>> m_sent;
    SendSpy m_sendSpy{&m_sent};
    // Ties the spy to the fixture's lifetime: the constructor puts it in front of the current
    // back-end and keeps that one as next, and the destructor restores it.
    struct SpyInstall {
        explicit SpyInstall(SendSpy* sendSpy) : spy(sendSpy) {
            spy->next = tavro::InstallLink<MsgBackEnd>(spy);
        }
        ~SpyInstall() { tavro::InstallLink<MsgBackEnd>(spy->next); }
        SendSpy* spy;
    } m_sendLink{&m_sendSpy};
    // Serves as both the features popup and the keypad, so one openings list shows the order
    // across both kinds, 'F' and 'T'.
    testsupport::RecordingChannelPopups m_popups;
    tavro::ScopedLink<pageobjects::ChannelFeaturesPopupLink> m_featuresLink{&m_popups};
    tavro::ScopedLink<pageobjects::ChannelKeypadLink> m_keypadLink{&m_popups};
    // The two sizes stand at 4 to 1 both across and down (1280/320 and 1024/256), so neither axis
    // is stretched against the other.
    PageCoordinateScaler m_scaler{QSize(1280, 1024), QSize(320, 256)};
    QWidget m_window;
    ResourcePage* m_page = nullptr;
    std::unique_ptr<PageRefresh> m_refresh;
    // Held by pointer because the links can be made only once SetUp has built the page, and must
    // be dropped in TearDown before it is deleted.
    std::unique_ptr<tavro::ScopedLink<console::ViewRefreshSink>> m_viewsLink;
    std::unique_ptr<tavro::ScopedLink<console::RecordViewHost>> m_hostLink;
};

}  // namespace

// Every change code on a digital channel with one known value per element;
// each element is placed at position 2 when its code runs.
TEST_F(ChannelUpdatesTest, EveryChangeCodeSetsItsPictureOrNothing) {
    ChannelObjectDbase& c = *channel(kDigital);
    ChannelInterfaceData& d = iface(kDigital);
    // Starts with element p at position p. The loop over the codes later moves the elements to
    // position 2 one by one.
    for (int p = 0; p < CHAN_POS_COUNT; ++p)
        d.m_elementLayout[static_cast<std::size_t>(p)] = static_cast<ChanElementsPosAndSizesEnum>(p);
    // Set before placing, because the layout creates the up and down buttons only when there is a
    // function for them; code 56 needs both.
    d.m_nUpDownFunction = UPDOWN_FREQUENCY;
    SinkView* view = place(kDigital);
    // The picture checks rest on this: a channel that is not operational gets no indicator
    // pictures, as the end of this test shows.
    ASSERT_TRUE(c.IsOperational());

    // These values go straight into the record after placing, so no command is sent and nothing is
    // redrawn until UpdateView is called with the matching code.
    c.m_nActivityState = 2;
    c.m_nTransmitState = 7;
    d.m_nFrequency = 5;
    d.m_nPrivateLine = 3;
    d.m_nEncryption = 1;
    d.m_nEncryptionDetail = 0;
    d.m_nRepeatDisable = 1;
    d.m_nTakeover = 0;
    d.m_nWildcard1 = 1;
    d.m_nWildcard2 = 0;
    c.m_nAuxIo1State = 0;
    c.m_nAuxIo1Second = 1;
    c.m_nAuxIo2State = 1;
    d.m_nMuteR2 = 1;
    c.m_nPatchState = 3;
    c.m_nVolume = 15;
    // Entry i belongs to code 17 + i. Entry 6 is 5, so code 23 asks for a state beyond its table
    // and gets no picture. Entries 8 and 9 are 1 and give steady names for codes 25 and 26;
    // entries 10 and 11 are 2 and 3 and give blinking ones for 27 and 28.
    const int textStates[] = {2, 1, 4, 0, 0, 2, 5, 1, 1, 1, 2, 3, 0, 0, 0, 0, 0};  // indicators 17-33
    for (int i = 0; i < 17; ++i)
        d.m_textIndicators[static_cast<std::size_t>(i)] = textStates[i];
    d.m_nMode = 2;
    d.m_nCrossMode = 3;
    d.m_nPhonePatchInhibit = 0;
    d.m_nScanControl = 1;
    d.m_nSelectedKey = 4;
    d.m_nAutoKey = 1;
    d.m_nKeyIndex = 1;
    d.m_nGroupCallArea = 2;
    d.m_nActiveCallType = 0;
    d.m_nCallMode = 2;
    d.m_nGroupCallModifier = 1;
    c.m_markerTone = {1, 255};
    c.m_nMuteState = 0;
    c.m_nSelected = 0;
    // The cast gives null if the record is missing or of another type, and the assertion then
    // stops the test before the state is written.
    auto* allMute = dynamic_cast<FBAllMuteDbase*>(g_resourceDbase.GetRecord(RT_ALL_MUTE, 0));
    ASSERT_NE(allMute, nullptr);
    allMute->m_nState = 1;

    using S = SinkView::Shown;
    // Takes the expected names from the record itself, so the test does not depend on what the
    // soft keys are called.
    auto name = [&c](int e) { return c.GetCurrentMobileSoftKeyName(e); };
    // A code missing from this map, such as 3, 4, 21, 34 to 42 or 57 to 61, must set nothing at
    // all. That differs from an entry with kNoPicture, where the control does make a call and so
    // hides the static.
    const std::map<int, std::vector<S>> expected = {
        {0, {{0, PIC_callbusy}}},
        {1, {{1, PIC_Dig_TX_On_Busy_On}}},
        {2, {{2, PIC_freq5}}},
        {5, {{2, kNoPicture}}},  // no site selection
        {6, {{2, PIC_codesql3}}},
        {7, {{2, PIC_encryptionon}}},
        {8, {{2, PIC_repeat_disable}}},
        {9, {{2, PIC_takeover}}},
        {10, {{2, PIC_wildcard1}}},
        {11, {{2, kNoPicture}}},
        {12, {{2, PIC_auxio1off}}},
        {13, {{2, PIC_auxio2on}}},
        {14, {{2, PIC_MuteR2Enable}}},
        {15, {{2, PIC_patch1}}},
        {16, {{2, PIC_volume_ind15}}},
        {17, {{2, PIC_Dig_Scan_Pri1}}},
        {18, {{2, PIC_monitorn}}},
        {19, {{2, PIC_encryptionoff}}},
        {20, {{2, kNoPicture}}},
        {22, {{2, PIC_Dig_Power_Hi}}},
        {23, {{2, kNoPicture}}},  // state 5 lies past the table
        {24, {{2, PIC_Dig_Option}}},
        {25, {{2, -1, name(25), false}}},
        {26, {{2, -1, name(26), false}}},
        {27, {{2, -1, name(27), true}}},
        {28, {{2, -1, name(28), true}}},
        {29, {{2, kNoPicture}}},
        {30, {{2, kNoPicture}}},
        {31, {{2, kNoPicture}}},
        {32, {{2, kNoPicture}}},
        {33, {{2, kNoPicture}}},
        {43, {{2, PIC_EncrypModeCoded}}},
        {44, {{2, PIC_CROSS_MODE_ANALOG_DIGITAL}}},
        {45, {{2, PIC_KaviPhone_Disable}}},
        {46, {{2, PIC_ScanControl_Enable}}},
        {47, {{2, PIC_Key5}}},
        {48, {{2, PIC_AutoKey_Enable}}},
        {49, {{2, PIC_KeyIndex1}}},
        {50, {{2, PIC_area_selector_wide}}},
        {51, {{2, PIC_private_call}}},
        {52, {{2, PIC_group_call_modifier_emergency}}},
        {53, {{2, PIC_Mkrtone}}},
        {54, {{102, PIC_ALL_MUTE_CHANNEL}}},
        {55, {{101, PIC_tx_but}}},
        {56, {{103, PIC_Frequency_Scroll_Up}, {104, PIC_Frequency_Scroll_Down}}},
    };
    // Runs past 56, the last code with an entry, to show that higher codes are ignored.
    for (int code = 0; code <= 61; ++code) {
        // Codes 0 and 1 keep their own positions. The upper bound matters because later codes are
        // not elements, and writing for them would run past the end of the layout array.
        if (code >= 2 && code < ChannelInterfaceData::kElementCount)
            d.m_elementLayout[static_cast<std::size_t>(code)] = CHAN_POS_ROW1_MIDDLE;
        view->shown.clear();
        view->UpdateView(code);
        const auto it = expected.find(code);
        EXPECT_EQ(view->shown, it == expected.end() ? std::vector<S>{} : it->second) << "code " << code;
    }
    // The static shows what was set last: a picture of the store.
    view->UpdateView(CHAN_UPD_FREQUENCY);
    IndicatorStatic* middle = view->IndicatorStaticAt(CHAN_POS_ROW1_MIDDLE);
    EXPECT_TRUE(middle->isVisible());
    // Checks that the static uses the store's own picture and not merely one that looks alike.
    EXPECT_TRUE(middle->GetPicture().sharesWith(PageObjectImageStore::Instance()->Get(PIC_freq5)));

    // Selected: the plain unmuted picture. Not operational: everything hidden.
    c.m_nSelected = 1;
    view->shown.clear();
    view->UpdateView(CHAN_UPD_MUTE_BUTTON);
    // The all-mute record is still at 1, yet the picture is the plain one: the all-mute picture
    // seen for code 54 belongs to an unselected channel.
    EXPECT_EQ(view->shown, (std::vector<S>{{102, PIC_mute_un}}));
    // Dropping the link is enough to make the channel not operational; all the other values stay
    // as set, so the missing pictures below come from this alone.
    d.m_bLinkUp = 0;
    for (int code : {0, 2, 16, 26, 28, 47}) {
        view->shown.clear();
        view->UpdateView(code);
        // Code 0 is still at its own position 0, while the others were moved to 2 by the loop:
        // code 16 gives {2, kNoPicture}.
        EXPECT_EQ(view->shown, (std::vector<S>{{code < 2 ? code : 2, kNoPicture}})) << code;
    }
    EXPECT_FALSE(middle->isVisible());
    view->shown.clear();
    view->UpdateView(CHAN_UPD_MUTE_BUTTON);
    view->UpdateView(CHAN_UPD_TX_BUTTON);
    view->UpdateView(CHAN_UPD_UP_DOWN_BUTTONS);
    // Buttons are not hidden like indicators but get their disabled pictures. The list was not
    // cleared between the three calls, so it also fixes their order, with up before down.
    EXPECT_EQ(view->shown, (std::vector<S>{{102, PIC_mute_un_dis},
                                           {101, PIC_tx_but_dis},
                                           {103, PIC_FREQUENCY_SCROLL_UP_DIS},
                                           {104, PIC_Frequency_Scroll_Down_Dis}}));
}

// Code 255 lays the control out first: a function changed to none removes the
// up and down buttons, so code 56 sets no picture.
TEST_F(ChannelUpdatesTest, FullRefreshAfterTheUpDownFunctionWentAway) {
    iface(kTone).m_nUpDownFunction = UPDOWN_VOLUME;
    SinkView* view = place(kTone);
    ASSERT_NE(view->UpButton(), nullptr);
    // Changing the record alone leaves the buttons in place; they go when the full refresh lays
    // the control out again.
    iface(kTone).m_nUpDownFunction = UPDOWN_NONE;
    view->UpdateView(CHAN_UPD_ALL);
    EXPECT_EQ(view->UpButton(), nullptr);
    for (const SinkView::Shown& s : view->shown)
        EXPECT_LT(s.where, 103);
    // Proves that the refresh did set button pictures, so the loop above did not pass on an empty
    // list, and that transmit was painted once and not twice.
    EXPECT_TRUE(std::count_if(view->shown.begin(), view->shown.end(),
                              [](const SinkView::Shown& s) { return s.where == 101; }) == 1);
}

TEST_F(ChannelUpdatesTest, ClickOnTheTitleSelectsAndTheAnswerRepaintsTheTitle) {
    place(kTone, QPoint(60, 5));  // the lowest channel shown: the back-end selects it
    SinkView* view = place(kTrevi);
    const GdiRect title = view->LayoutRects()[pageobjects::kRectTitle];
    // One pixel inside the title's corner, where the background shows and not the text.
    const QPoint corner(title.left + 1, title.top + 1);
    // Drops the alpha byte on both sides, so only red, green and blue are compared.
    auto titleColour = [view, corner] { return Snapshot(view).pixel(corner) & 0xFFFFFF; };
    auto colour = [](int index) { return shell::ToQColor(g_ColorSettings[index]).rgb() & 0xFFFFFF; };
    ASSERT_EQ(channel(kTrevi)->m_nSelected, 0);
    EXPECT_EQ(titleColour(), colour(CHAN_TITLE_UNSEL_COL));

    // The click only sends the command. The selected flag and the new title colour come from the
    // simulator's answer, which is why the checks follow deliver().
    windowinput::Click(view, titleOf(view));
    deliver();
    EXPECT_EQ(commands(), std::vector<QByteArray>{bytes({CHAN_CMD_SELECT, kTrevi})});
    EXPECT_EQ(channel(kTrevi)->m_nSelected, 1);
    EXPECT_EQ(titleColour(), colour(CHAN_TITLE_SEL_COL));
    EXPECT_TRUE(m_popups.openings.empty());

    // Enter on the focused control selects too.
    view->TransmitButton()->setFocus();
    QTest::keyClick(view->TransmitButton(), Qt::Key_Return);
    // The channel is already selected, and Enter sends the same select command again: selection
    // does not toggle. Although the transmit button has the focus, no transmit command goes out.
    EXPECT_EQ(commands(),
              (std::vector<QByteArray>{bytes({CHAN_CMD_SELECT, kTrevi}), bytes({CHAN_CMD_SELECT, kTrevi})}));

    // Nothing while the channel cannot be operated.
    iface(kTrevi).m_bLinkUp = 0;
    windowinput::Click(view, titleOf(view));
    windowinput::Click(view, indicatorAreaOf(view));
    // Still the two earlier commands: with the link down, neither the title nor the indicator area
    // reacts.
    EXPECT_EQ(commands().size(), 2u);
    EXPECT_TRUE(m_popups.openings.empty());
}

TEST_F(ChannelUpdatesTest, MouseTransmitKeysWhileHeldAndBlocksOtherPresses) {
    SinkView* view = place(kTone);
    SinkView* other = place(kTrevi, QPoint(60, 5));
    CUniButton* tx = view->TransmitButton();
    IndicatorStatic* txIndicator = view->IndicatorStaticAt(1);
    ASSERT_NE(txIndicator, nullptr);
    EXPECT_FALSE(txIndicator->isVisible());

    windowinput::Press(tx, centreOf(tx));
    deliver();
    EXPECT_EQ(commands(), std::vector<QByteArray>{bytes({CHAN_CMD_TRANSMIT, kTone, 1})});
    // The press state is shared by all controls: 0 is no press, 1 a press by key, as in the space
    // bar test, and 2 a press by mouse.
    EXPECT_EQ(g_pageObjectPressState, 2);
    // The simulator's status keyed the channel: the transmit indicator shows it.
    EXPECT_NE(channel(kTone)->m_nTransmitState, 0);
    EXPECT_TRUE(txIndicator->isVisible());
    ASSERT_FALSE(view->shown.empty());
    EXPECT_EQ(view->shown.back(), (SinkView::Shown{1, PIC_tx}));

    // Other controls take no press, by mouse or by key, meanwhile.
    const QPoint at = centreOf(other->MuteButton());
    // A bare press sent directly to the other control while transmit is still held. No release
    // follows it, so the later release belongs to the first button.
    QMouseEvent press(QEvent::MouseButtonPress, at, other->MuteButton()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other->MuteButton(), &press);
    QTest::keyClick(other->TransmitButton(), Qt::Key_Space);
    deliver();
    EXPECT_EQ(other->PressedButton(), 0);
    // The space key click would have added an on and an off command had it been accepted.
    EXPECT_EQ(commands().size(), 1u);

    windowinput::Release(tx, centreOf(tx));
    deliver();
    // The third byte is the new state: 1 when the button goes down, 0 when it comes up.
    EXPECT_EQ(commands(), (std::vector<QByteArray>{bytes({CHAN_CMD_TRANSMIT, kTone, 1}),
                                                   bytes({CHAN_CMD_TRANSMIT, kTone, 0})}));
    EXPECT_EQ(g_pageObjectPressState, 0);
    EXPECT_EQ(channel(kTone)->m_nTransmitState, 0);
    EXPECT_FALSE(txIndicator->isVisible());
}

TEST_F(ChannelUpdatesTest, SpaceTransmitsOnceWhateverTheAutoRepeat) {
    SinkView* view = place(kTone);
    CUniButton* tx = view->TransmitButton();
    tx->setFocus();
    ASSERT_TRUE(tx->hasFocus());
    QTest::keyPress(tx, Qt::Key_Space);
    deliver();
    EXPECT_EQ(g_pageObjectPressState, 1);
    // A held key repeats as pairs of release and press, marked by the last argument. If the
    // control took them as real, three pairs would add six commands, and the transmission would
    // drop out each time.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(tx, &release);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(tx, &repeat);
        deliver();
    }
    EXPECT_EQ(commands(), std::vector<QByteArray>{bytes({CHAN_CMD_TRANSMIT, kTone, 1})});
    // This release carries no auto-repeat mark, so it is the one that ends the transmission.
    QTest::keyRelease(tx, Qt::Key_Space);
    deliver();
    EXPECT_EQ(commands(), (std::vector<QByteArray>{bytes({CHAN_CMD_TRANSMIT, kTone, 1}),
                                                   bytes({CHAN_CMD_TRANSMIT, kTone, 0})}));
    EXPECT_EQ(g_pageObjectPressState, 0);
}

TEST_F(ChannelUpdatesTest, MuteActsOnTheReleaseOnly) {
    SinkView* view = place(kTone);
    CUniButton* mute = view->MuteButton();
    windowinput::Press(mute, centreOf(mute));
    deliver();
    EXPECT_TRUE(commands().empty());
    windowinput::Release(mute, centreOf(mute));
    deliver();
    // Unlike transmit, mute has no state byte: the command names the channel and the back-end
    // settles the new state.
    EXPECT_EQ(commands(), std::vector<QByteArray>{bytes({CHAN_CMD_MUTE, kTone})});
    // A second release report (of a button no longer remembered) sends nothing.
    shell::SendWindowMessage(view, WM_BUTTONRELEASED, pageobjects::kChannelMuteButton, 0);
    EXPECT_EQ(commands().size(), 1u);
    EXPECT_EQ(channel(kTone)->m_nMuteState, 1);  // the simulator's answer
}

// A press whose record went away before its release must not leave the
// console refusing every later press.
TEST_F(ChannelUpdatesTest, ReleaseWithoutARecordEndsThePress) {
    SinkView* view = place(kTone);
    SinkView* other = place(kTrevi, QPoint(60, 5));
    CUniButton* tx = view->TransmitButton();
    windowinput::Press(tx, centreOf(tx));
    deliver();
    EXPECT_EQ(g_pageObjectPressState, 2);
    // Takes the record away in the middle of the press. The release can then name no channel to
    // switch off, but it still has to clear the shared press state.
    view->BindRecord(nullptr);
    windowinput::Release(tx, centreOf(tx));
    deliver();
    EXPECT_EQ(g_pageObjectPressState, 0);
    EXPECT_EQ(view->PressedButton(), 0);
    // Without a record the press is remembered but sends nothing; its release ends it too.
    m_sim.clock.advance(300);
    windowinput::Click(tx, centreOf(tx));
    deliver();
    EXPECT_EQ(g_pageObjectPressState, 0);
    EXPECT_EQ(commands().size(), 1u);  // the first transmit-on only

    windowinput::Click(other->MuteButton(), centreOf(other->MuteButton()));
    deliver();
    // The press state is global, so a mute click accepted by another control proves that it really
    // was freed.
    EXPECT_EQ(commands().back(), bytes({CHAN_CMD_MUTE, kTrevi}));
}

TEST_F(ChannelUpdatesTest, HeldButtonThatLosesTheFocusIsReleased) {
    SinkView* view = place(kTone);
    CUniButton* tx = view->TransmitButton();
    windowinput::Press(tx, centreOf(tx));
    deliver();
    ASSERT_EQ(view->PressedButton(), pageobjects::kChannelTransmitButton);
    ASSERT_TRUE(tx->hasFocus());
    // Moves the focus while the mouse button is still down. The control must treat this as a
    // release, or the channel would go on transmitting.
    view->MuteButton()->setFocus();
    deliver();
    EXPECT_EQ(commands().back(), bytes({CHAN_CMD_TRANSMIT, kTone, 0}));
    EXPECT_EQ(g_pageObjectPressState, 0);
    windowinput::Release(tx, centreOf(tx));
    deliver();
    // The on and the off from losing the focus; the real mouse release afterwards finds no
    // remembered press and adds no second off.
    EXPECT_EQ(commands().size(), 2u);
}

TEST_F(ChannelUpdatesTest, FocusRestsOnTheTransmitButtonAndTabCyclesTheButtons) {
    // Without a function there would be no up and down buttons, and the cycle would have two stops
    // instead of four.
    iface(kTone).m_nUpDownFunction = UPDOWN_VOLUME;
    SinkView* view = place(kTone);
    // A second control on the page, so that Tab would have somewhere to go if it left the first
    // one.
    place(kTrevi, QPoint(60, 5));
    view->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(view->TransmitButton()->hasFocus());
    const std::vector<QWidget*> forward = {view->DownButton(), view->MuteButton(), view->UpButton(),
                                           view->TransmitButton()};
    // Each key goes to whichever widget has the focus, so every step starts where the last one
    // ended; the fourth closes the circle at transmit.
    for (QWidget* next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), view->UpButton());
}

TEST_F(ChannelUpdatesTest, IndicatorAreaOpensThePopupAtTheRememberedPlace) {
    SinkView* view = place(kTone);
    windowinput::Click(view, indicatorAreaOf(view));
    ASSERT_EQ(m_popups.openings.size(), 1u);
    const auto& first = m_popups.openings[0];
    const QRect r(view->mapToGlobal(QPoint(0, 0)), view->size());
    EXPECT_EQ(first.kind, 'F');
    // The first opening is level with the control's top and just past its right edge.
    // QRect::right() would be one pixel less, hence x plus width.
    EXPECT_EQ(first.position, QPoint(r.x() + r.width(), r.y()));
    EXPECT_EQ(first.ownerRect, r);
    EXPECT_TRUE(first.firstPlacement);
    EXPECT_EQ(first.owner, view);
    EXPECT_TRUE(commands().empty());
    ASSERT_NE(view->FeaturesPopup(), nullptr);

    // An open popup is not opened twice; the channel's changes reach its rows.
    QTest::keyClick(view->TransmitButton(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(m_popups.openings.size(), 1u);
    view->UpdateView(CHAN_UPD_FREQUENCY);
    view->UpdateView(CHAN_UPD_VOLUME);
    view->UpdateView(CHAN_UPD_TEXT_INDICATOR_1);
    view->UpdateView(CHAN_UPD_FEATURE_0);
    QWidget* popup = view->FeaturesPopup();
    // Each of the four updates gives one row report, in the order of the calls.
    EXPECT_EQ(m_popups.rows,
              (std::vector<std::pair<QWidget*, int>>{{popup, 2}, {popup, -1}, {popup, 15}, {popup, 0}}));

    // It closes at (-20, 300): the next one opens there.
    shell::SendWindowMessage(view, WM_POPUPCLOSED, 0, (300 << 16) | 0xFFEC);
    EXPECT_EQ(view->FeaturesPopup(), nullptr);
    EXPECT_EQ(m_popups.openings.size(), 1u);
    QTest::keyClick(view->TransmitButton(), Qt::Key_Menu);
    ASSERT_EQ(m_popups.openings.size(), 2u);
    // The close report packs y into the high word and x into the low one. 0xFFEC is 65516, and
    // read as a signed 16-bit number that is 65516 - 65536 = -20, so a place left of the main
    // screen survives.
    EXPECT_EQ(m_popups.openings[1].position, QPoint(-20, 300));
    EXPECT_FALSE(m_popups.openings[1].firstPlacement);

    // With UNIQUE_CHAN_DLG_LOCATION every channel popup shares one place.
    shell::SendWindowMessage(view, WM_POPUPCLOSED, 0, (40 << 16) | 50);
    g_UniqueChanDlgLocation = 1;
    g_ptSharedChannelPopup = QPoint(7, 8);
    QTest::keyClick(view->TransmitButton(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(m_popups.openings.size(), 3u);
    // The last close left (50, 40) as the control's own place, but with the setting on the shared
    // point wins.
    EXPECT_EQ(m_popups.openings[2].position, QPoint(7, 8));
}

TEST_F(ChannelUpdatesTest, PopupKindFollowsTheReopenFlags) {
    SinkView* view = place(kTrevi);
    ChannelObjectDbase& c = *channel(kTrevi);
    windowinput::Click(view, indicatorAreaOf(view));
    ASSERT_NE(view->FeaturesPopup(), nullptr);

    // "Switch to Keypad View": the keypad opens at once at the same place.
    shell::SendWindowMessage(view, WM_POPUPCLOSED, pageobjects::kPopupReopenKeypad, (100 << 16) | 200);
    // The choice is 0 for the features popup, 1 for the keypad and 2 for a keypad that lasts one
    // opening. The reopen flag switches between 0 and 1, so the same flag later leads back.
    EXPECT_EQ(c.m_nPopupChoice, 1);
    ASSERT_EQ(m_popups.openings.size(), 2u);
    EXPECT_EQ(m_popups.openings[1].kind, 'T');
    // High word 100 is y and low word 200 is x.
    EXPECT_EQ(m_popups.openings[1].position, QPoint(200, 100));
    EXPECT_NE(view->KeypadPopup(), nullptr);

    // Closed by clicking elsewhere: the kind stays, the keypad comes again.
    shell::SendWindowMessage(view, WM_POPUPCLOSED, 0, 0);
    EXPECT_EQ(c.m_nPopupChoice, 1);
    EXPECT_EQ(m_popups.openings.size(), 2u);
    windowinput::Click(view, indicatorAreaOf(view));
    EXPECT_EQ(m_popups.openings.back().kind, 'T');

    // "Switch to Command View": back to the features popup.
    shell::SendWindowMessage(view, WM_POPUPCLOSED, pageobjects::kPopupReopenKeypad, 0);
    EXPECT_EQ(c.m_nPopupChoice, 0);
    EXPECT_EQ(m_popups.openings.back().kind, 'F');

    // The private-ID row: a keypad for one opening only.
    shell::SendWindowMessage(view, WM_POPUPCLOSED, pageobjects::kPopupReopenKeypadOnce, 0);
    EXPECT_EQ(c.m_nPopupChoice, 2);
    EXPECT_EQ(m_popups.openings.back().kind, 'T');
    shell::SendWindowMessage(view, WM_POPUPCLOSED, 0, 0);
    // Here a plain close resets the choice to 0, whereas choice 1 survived the same message above.
    EXPECT_EQ(c.m_nPopupChoice, 0);
}

TEST_F(ChannelUpdatesTest, CloseCodeClosesThePopupAndReopensItAfterItsReport) {
    SinkView* view = place(kTone);
    windowinput::Click(view, indicatorAreaOf(view));
    QPointer<QWidget> popup = view->FeaturesPopup();
    ASSERT_TRUE(popup && popup->isVisible());

    view->UpdateView(CHAN_UPD_CLOSE_POPUPS);
    // The code only marks the reopening; the new popup has to wait until the old one has reported
    // that it closed.
    EXPECT_TRUE(view->IsReopenPending());
    QApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
    shell::SendWindowMessage(view, WM_POPUPCLOSED, 0, 0);
    // The report carries no reopen flag, and such a report opens nothing by itself, so the second
    // opening comes from the pending mark.
    EXPECT_EQ(m_popups.openings.size(), 2u);
    EXPECT_FALSE(view->IsReopenPending());

    // Not while the session is being ended.
    testsupport::FakeFrameSession session;
    session.ending = true;
    // Declared after the session, so the link is removed before the object it points to goes away.
    tavro::ScopedLink<pageobjects::FrameSessionLink> sessionLink(&session);
    view->UpdateView(CHAN_UPD_RESET);
    EXPECT_FALSE(view->IsReopenPending());
    shell::SendWindowMessage(view, WM_POPUPCLOSED, 0, 0);
    // The popup is closed for good: with the session ending, nothing was marked as pending, so the
    // count stays at two.
    EXPECT_EQ(m_popups.openings.size(), 2u);
    // Without a popup the code does nothing.
    session.ending = false;
    view->UpdateView(CHAN_UPD_CLOSE_POPUPS);
    // The session is no longer ending, so the missing popup is the sole reason why nothing becomes
    // pending.
    EXPECT_FALSE(view->IsReopenPending());
}

TEST_F(ChannelUpdatesTest, UpAndDownButtonsStepTheirFunction) {
    ChannelInterfaceData& d = iface(kTone);
    d.m_nUpDownFunction = UPDOWN_FREQUENCY;
    SinkView* view = place(kTone);
    // The expected command depends on this starting point, so it is checked before the button is
    // pressed.
    ASSERT_EQ(d.m_nFrequency, 1);
    ASSERT_EQ(d.m_nFrequencyCount, 16);
    CUniButton* down = view->DownButton();
    windowinput::Press(down, centreOf(down));
    deliver();
    EXPECT_TRUE(commands().empty());  // on the release
    windowinput::Release(down, centreOf(down));
    deliver();
    EXPECT_EQ(commands(), std::vector<QByteArray>{bytes({CHAN_CMD_FREQUENCY, kTone, 2, 16})});

    // The encryption mode from "no value yet" with no allowed mode: nothing goes out.
    d.m_nUpDownFunction = UPDOWN_MODE;
    d.m_nMode = kFeatureNoValue;
    d.m_nDigitalModeKind = 0;
    // The function changed, so the control is laid out again. The up button is asked for after
    // this, since a full refresh can remove buttons.
    view->UpdateView(CHAN_UPD_ALL);
    m_sim.clock.advance(200);
    windowinput::Click(view->UpButton(), centreOf(view->UpButton()));
    deliver();
    EXPECT_EQ(commands().size(), 1u);
    // The press ends even though its step sent nothing, so later presses are still accepted.
    EXPECT_EQ(g_pageObjectPressState, 0);
}
