// The channel control on a page, bound to demonstration channels of the
// simulator: its layout, button shapes, looks and hold-offs with real mouse
// input, its title and colours, and its placement in a configuration file.

#include "pageobjects/ui/channel_object_view.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "foundation/stdiofileex.h"
#include "foundation/text_lines.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/indicator_static.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/color_ref.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "tests/pageobjects/ui/picture_folder_fixture.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/sim_harness.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <functional>

using pageobjects::GdiRect;
using pageobjects::SpanRegion;
using testsupport::SimulatorHarness;

namespace {

// Demonstration channels by signalling type.
constexpr int kChannelObjectViewTone = 0;      // "Back-up"
// The section test spells this number out in its text line "40 12 30", and the file test does the
// same with 47 for kMobile in the expected file content, so changing either constant means
// changing those strings too.
constexpr int kChannelObjectViewDigital = 40;  // conventional digital, three title rows
constexpr int kMobile = 47;                    // "Consolette"
constexpr int kChannelObjectViewTrevi = 51;    // "Trevi UFMI"

// A channel control that records the button reports it receives.
class RecordingView : public ChannelObjectView {
public:
    using ChannelObjectView::ChannelObjectView;
    // Button ids in the order their reports arrive. The buttons post their reports, so both lists
    // stay as they were after a click until deliver() has run.
    std::vector<int> pressed, released;

protected:
    // Records the id first and then calls the base handler, so the control still does its own
    // work. Without that call the checks on PressedButton() would no longer exercise the real
    // handling.
    void OnButtonPressed(int id) override {
        pressed.push_back(id);
        ChannelObjectView::OnButtonPressed(id);
    }
    void OnButtonReleased(int id) override {
        released.push_back(id);
        ChannelObjectView::OnButtonReleased(id);
    }
};

// Fixture that gives each test a simulator, a 900 x 700 window and one visible page to place
// controls on. SetUp installs process-wide state (image store, page scaler, page object globals)
// and TearDown takes it back, so a test may change globals such as g_ColorSettings without
// affecting the next one.
class ChannelControlTest : public PictureFolderTest {
protected:
    void SetUp() override {
        PictureFolderTest::SetUp();
        // Loaded before a control exists, because the layout test expects the transmit button to
        // have its picture as soon as it is placed.
        PageObjectImageStore::Instance()->LoadAllFrom(committedPictures());
        pageobjects::ResetPageObjectGlobals();
        // The global points into this fixture object, so TearDown has to reset it before the
        // fixture is destroyed.
        g_pPageScaler = &m_scaler;
        m_window.resize(900, 700);
        m_page = new ResourcePage(&m_window, QStringLiteral("Dispatch"));
        m_page->resize(900, 700);
        m_page->show();  // pages start hidden until their tab is chosen
        m_window.show();
        // Input and pixel checks need a window that is really on screen. If this fails, the test
        // body is skipped, but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QApplication::setActiveWindow(&m_window);
        // A pointer left over a button would give it the hover look and change the colours that
        // the pixel tests read.
        windowinput::Move(&m_window, QPoint(895, 695));  // the mouse rests where no control stands
    }
    void TearDown() override {
        // A failed ASSERT can leave a test between a press and its release, and a button still
        // held would disturb the following test.
        windowinput::ReleaseHeldButton(&m_window);
        // Deletes the controls still parented to the page while the image store, the scaler and
        // the simulator's channel records they use still exist. The globals are cleared only after
        // this.
        delete m_page;
        QApplication::setActiveWindow(nullptr);
        ResetPageScalerGlobal();
        DestroyPageObjectImageStore();
        pageobjects::ResetPageObjectGlobals();
        // Needed because the cross test overwrites an entry of g_ColorSettings.
        SetDefaultColors();
        PictureFolderTest::TearDown();
    }

    // Looks the record up at each call instead of keeping a pointer, so the contact sheet can
    // rebuild the simulator between samples and then ask again.
    static ChannelObjectDbase* channel(int id) { return SimulatorHarness::channelRecord(id); }
    // Returns a reference into the live record. A change made through it shows in a control only
    // at the next UpdateView(), or in place() when it is made beforehand.
    static ChannelInterfaceData& iface(int id) { return *channel(id)->GetCurrentInterface(); }

    // A control of channel id at (x, y) mm, laid out as the Resources Management dialog does.
    RecordingView* place(int id, QPoint mm = QPoint(5, 5)) {
        // The page owns the control as its Qt parent, so tests need not delete it. A test that
        // wants to see the view count drop deletes it early, which also removes it from the page.
        auto* view = new RecordingView(m_page, channel(id));
        // Set before UpdateView(), which lays the control out from it: at 4 pixels per millimetre,
        // (10, 4) mm becomes pixel (40, 16).
        view->SetLogicalPosition(mm);
        view->UpdateView(255);
        // Lets pending layout and paint events run, so callers can read geometry and pixels at
        // once.
        QApplication::processEvents();
        return view;
    }
    // Handles the buttons' posted reports.
    static void deliver() { QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType()); }

    // A point inside button b's shape, in b's coordinates, away from its picture.
    static QPoint faceOf(CUniButton* b) {
        // The middle row is where a half ellipse reaches furthest out, so 6 pixels in from the
        // outer edge is still inside the shape. The mute button is the left half and is probed
        // from the left, the transmit button from the right: in a box from 0 to 60 the points are
        // x = 6 and x = 54.
        const GdiRect box = b->ButtonRegion().BoundingRect();
        const int y = box.top + box.height() / 2;
        return b->controlId() == pageobjects::kChannelMuteButton ? QPoint(box.left + 6, y)
                                                                 : QPoint(box.right - 6, y);
    }
    // A point in the middle of button b's shape, in b's coordinates.
    static QPoint insideOf(CUniButton* b) {
        const GdiRect box = b->ButtonRegion().BoundingRect();
        const int y = box.top + box.height() / 2;
        // Takes the first span of the middle row and halves it, so a span from 10 to 30 gives x =
        // 20. Working from the span and not from the box keeps the point inside shapes that fill
        // only part of their box. The row must hold at least one span.
        const SpanRegion::Span span = b->ButtonRegion().Row(y).at(0);
        return QPoint((span.left + span.right) / 2, y);
    }
    // The mask drops the alpha byte, here and in pixel(), so that 0xFFC0C0C0 and 0x00C0C0C0
    // compare equal.
    static QRgb rgb(ColorRef c) { return shell::ToQColor(c).rgb() & 0xFFFFFF; }
    // Takes a new snapshot at each call and so sees the look of that moment. To compare several
    // areas of one state, keep a single Snapshot() as the cross test does.
    static QRgb pixel(QWidget* w, QPoint p) { return Snapshot(w).pixel(p) & 0xFFFFFF; }
    // The shape of button b in its control's coordinates.
    static SpanRegion shapeOf(CUniButton* b) { return b->ButtonRegion().Translated(b->x(), b->y()); }

    // Declared first and therefore destroyed last, after the window and the scaler.
    SimulatorHarness m_sim;
    PageCoordinateScaler m_scaler{QSize(1280, 1024), QSize(320, 256)};  // 4 pixels per millimetre
    QWidget m_window;
    // A child of m_window, but deleted explicitly in TearDown so that the controls go before the
    // globals they use.
    ResourcePage* m_page = nullptr;
};

}  // namespace

TEST_F(ChannelControlTest, BuiltAndLaidOutFromADemonstrationChannel) {
    RecordingView* view = place(kChannelObjectViewTone, QPoint(10, 4));
    // The position is 10 x 4 = 40 and 4 x 4 = 16 pixels, the size 40 x 4 = 160 and 56 x 4 = 224.
    EXPECT_EQ(view->geometry(), QRect(40, 16, 160, 224));  // 40 x 56 mm, display size 2
    EXPECT_EQ(channel(kChannelObjectViewTone)->GetViewCount(), 1);
    const pageobjects::ChannelLayoutRects& r = view->LayoutRects();
    EXPECT_EQ(r[pageobjects::kRectTitle].height(), 56);  // 14 mm
    EXPECT_EQ(r[CHAN_POS_ROW3_5].right, r[pageobjects::kRectContent].right);

    ASSERT_NE(view->TransmitButton(), nullptr);
    ASSERT_NE(view->MuteButton(), nullptr);
    // The up and down buttons exist only while the interface has an up/down function, which this
    // channel lacks until a test sets one.
    EXPECT_EQ(view->UpButton(), nullptr);
    EXPECT_EQ(view->DownButton(), nullptr);
    EXPECT_EQ(view->TransmitButton()->controlId(), 1);
    EXPECT_EQ(view->MuteButton()->controlId(), 2);
    EXPECT_EQ(g_transmitButtonHoldOff, 300);  // the shared lock
    EXPECT_EQ(view->MuteButton()->m_nOwnHoldOff, 200);
    EXPECT_EQ(view->TransmitButton()->StateColours().pressed, MakeColorRef(156, 175, 194));
    EXPECT_FALSE(view->TransmitButton()->GetPicture().isNull());  // "tx_but"

    // The default element layout places indicators 0 and 1: two statics, hidden.
    for (int p = 0; p < CHAN_POS_COUNT; ++p) {
        // A position without an element gives a null pointer, so callers must check before using
        // the result, as the contact sheet does too.
        IndicatorStatic* s = view->IndicatorStaticAt(p);
        EXPECT_EQ(s != nullptr, p < 2) << p;
        if (s) {
            EXPECT_EQ(s->geometry(), r[static_cast<std::size_t>(p)].toQRect());
            EXPECT_FALSE(s->isVisible());
        }
    }

    // Title texts and the tag texts built from them.
    EXPECT_EQ(view->TitleTexts()[0], "Back-up");
    EXPECT_EQ(view->TitleTexts()[2], channel(kChannelObjectViewTone)->GetDisplayText());
    EXPECT_TRUE(view->windowTitle().startsWith("Back-up,")) << view->windowTitle().toStdString();
    EXPECT_TRUE(view->windowTitle().endsWith(",MTab;"));
    EXPECT_EQ(view->TransmitButton()->windowTitle(), "Back-up,TX_BTN,MTab;");
    EXPECT_EQ(view->MuteButton()->windowTitle(), "Back-up,MT_BTN,MTab;");

    // Tool tips of the areas and the buttons.
    EXPECT_EQ(view->ToolCount(), 4);
    const QPoint title = r[pageobjects::kRectTitle].toQRect().center();
    EXPECT_EQ(view->ToolTipAt(title), "Click to select/deselect (Enter)");
    EXPECT_EQ(view->ToolTipAt(r[CHAN_POS_ROW2_1].toQRect().center()),
              "Click to open menu / keypad (Shift+F10)");
    CUniButton* mute = view->MuteButton();
    // ToolTipAt() takes the control's coordinates and faceOf() gives the button's, hence mapTo().
    // The point has to lie in the button's shape, not merely in its rectangle.
    EXPECT_EQ(view->ToolTipAt(mute->mapTo(view, faceOf(mute))), "Mute / Unmute");
    CUniButton* tx = view->TransmitButton();
    EXPECT_EQ(view->ToolTipAt(tx->mapTo(view, faceOf(tx))), "Instant transmit");
}

TEST_F(ChannelControlTest, ClickOutsideTheEllipseHalvesReachesTheControlBelow) {
    RecordingView* view = place(kChannelObjectViewTone);
    CUniButton* mute = view->MuteButton();
    // Uses the control's coordinates, because the corner is afterwards clicked on the control
    // itself.
    const GdiRect box = shapeOf(mute).BoundingRect();
    const QPoint corner(box.left + 1, box.top + 1);  // inside the box, outside the ellipse
    ASSERT_FALSE(shapeOf(mute).Contains(corner));
    // The button's rectangle covers this point, yet the window must find the control there: the
    // button takes part in hit testing with its shape only.
    EXPECT_EQ(m_window.childAt(view->mapTo(&m_window, corner)), view);

    windowinput::Click(view, corner);
    deliver();
    EXPECT_TRUE(view->pressed.empty());
    // The control took the click; its focus rests on the transmit button.
    EXPECT_TRUE(view->TransmitButton()->hasFocus());

    windowinput::Click(mute, faceOf(mute));
    deliver();
    // 2 is the mute button's control id. Exactly one entry in each list also shows that the
    // earlier click on the corner left no late report behind.
    EXPECT_EQ(view->pressed, std::vector<int>{2});
    EXPECT_EQ(view->released, std::vector<int>{2});
    EXPECT_EQ(view->PressedButton(), 0);
}

TEST_F(ChannelControlTest, HoverPressedAndFocusLooks) {
    RecordingView* view = place(kChannelObjectViewTone);
    CUniButton* mute = view->MuteButton();
    const QPoint at = faceOf(mute);
    // The expected colours are all derived from the button's own palette, so the test holds under
    // any desktop theme.
    const ColorRef face = shell::FromQColor(mute->palette().color(QPalette::Button));
    EXPECT_EQ(pixel(mute, at), rgb(face));

    windowinput::Move(mute, at);
    EXPECT_TRUE(mute->IsHovered());
    // Hovering lightens each component by 15, so a face of 192 would become 207. The focus look
    // further down darkens by the same amount, to 177.
    EXPECT_EQ(pixel(mute, at), rgb(pageobjects::AddToEachComponent(face, 0x0F)));

    windowinput::Press(mute, at);
    // No deliver() is needed here: the pressed look belongs to the button itself and does not wait
    // for the posted report.
    EXPECT_EQ(pixel(mute, at), rgb(MakeColorRef(156, 175, 194)));
    windowinput::Release(mute, at);
    // Moves the pointer off the button so that the focus look can be read without the hover look.
    windowinput::Move(view, QPoint(2, 2));
    EXPECT_FALSE(mute->IsHovered());

    ASSERT_TRUE(mute->hasFocus());  // the click gave it the focus
    EXPECT_EQ(pixel(mute, at), rgb(pageobjects::AddToEachComponent(face, -0x0F)));
    // The other button keeps the plain face, which shows that the focus look is drawn for the
    // focused button alone.
    EXPECT_EQ(pixel(view->TransmitButton(), faceOf(view->TransmitButton())), rgb(face));
}

TEST_F(ChannelControlTest, PressesWithinTheHoldOffsAreRefused) {
    RecordingView* view = place(kChannelObjectViewTone);
    CUniButton* mute = view->MuteButton();
    CUniButton* tx = view->TransmitButton();
    windowinput::Click(mute, faceOf(mute));
    // Time for the hold-off comes from the simulator's clock, so the test steps to either side of
    // the limit without waiting.
    m_sim.clock.advance(199);
    windowinput::Click(mute, faceOf(mute));  // within the mute button's 200 ms
    deliver();
    EXPECT_EQ(view->pressed, std::vector<int>{2});
    // Now exactly 200 ms after the first click, which is enough. It also shows that the refused
    // click at 199 ms did not restart the hold-off, or this one would be refused as well.
    m_sim.clock.advance(1);
    windowinput::Click(mute, faceOf(mute));
    deliver();
    EXPECT_EQ(view->pressed, (std::vector<int>{2, 2}));

    // The transmit button locks every transmit button for 300 ms.
    RecordingView* other = place(kChannelObjectViewTrevi, QPoint(60, 5));
    windowinput::Click(tx, faceOf(tx));
    // 250 ms is past the mute button's 200 ms but within the shared 300 ms, so the refusal here
    // comes from the transmit lock, although the lock was set by a different control's button.
    m_sim.clock.advance(250);
    windowinput::Click(other->TransmitButton(), faceOf(other->TransmitButton()));
    deliver();
    EXPECT_TRUE(other->pressed.empty());
    m_sim.clock.advance(50);
    windowinput::Click(other->TransmitButton(), faceOf(other->TransmitButton()));
    deliver();
    // A single entry: the click refused at 250 ms was dropped, not queued until the lock ended at
    // 300 ms.
    EXPECT_EQ(other->pressed, std::vector<int>{1});
}

// Space holds one control's transmit button while another transmit button on
// the shared lock is clicked: that click locks every transmit button, yet the
// held button's release is still reported, or its channel would stay keyed.
TEST_F(ChannelControlTest, ReleaseOfAHeldTransmitIsReportedDespiteTheSharedLock) {
    // The held control's reports are the ones checked. The second button is a child of the window,
    // so its reports do not go into this control's lists.
    RecordingView* held = place(kChannelObjectViewTone);
    CUniButton other(false, &m_window);  // a transmit button elsewhere, on the same lock
    ASSERT_TRUE(other.Create("Tx", 600, 500, SpanRegion::FromEllipse({0, 0, 60, 40}), 9, 2, 0xC0C0C0,
                             0x808080, 0xD0D0D0, 0xC0C0C0));
    *other.m_pHoldOff = 300;
    other.setFocusPolicy(Qt::NoFocus);  // the click leaves the focus where it is
    other.show();
    held->TransmitButton()->setFocus();
    ASSERT_TRUE(held->TransmitButton()->hasFocus());

    QTest::keyPress(held->TransmitButton(), Qt::Key_Space);
    // The centre of the 60 x 40 ellipse, so the click is certain to hit the button's shape.
    windowinput::Click(&other, QPoint(30, 20));
    // Confirms that the lock is in force at the moment of the release. Without this the test could
    // pass with no lock at all and prove nothing.
    EXPECT_EQ(g_transmitButtonReady, 0);
    QTest::keyRelease(held->TransmitButton(), Qt::Key_Space);
    deliver();
    EXPECT_EQ(held->pressed, std::vector<int>{1});
    EXPECT_EQ(held->released, std::vector<int>{1});
    // The control has also forgotten the held button. A lost release would leave its id here.
    EXPECT_EQ(held->PressedButton(), 0);
}

TEST_F(ChannelControlTest, UpDownButtonsComeAndGoWithTheFunction) {
    // Set before the control is placed, so the first UpdateView() already creates the two extra
    // buttons.
    iface(kChannelObjectViewTone).m_nUpDownFunction = UPDOWN_VOLUME;
    RecordingView* view = place(kChannelObjectViewTone);
    ASSERT_NE(view->UpButton(), nullptr);
    ASSERT_NE(view->DownButton(), nullptr);
    EXPECT_EQ(view->UpButton()->controlId(), 3);
    EXPECT_EQ(view->DownButton()->controlId(), 4);
    EXPECT_EQ(view->ToolCount(), 6);
    CUniButton* up = view->UpButton();
    // Worked out once and kept as a plain point, because it is used again after the up button has
    // been removed and could no longer be asked.
    const QPoint upPoint = up->mapTo(view, insideOf(up));
    EXPECT_EQ(view->ToolTipAt(upPoint), "Increase volume");
    EXPECT_EQ(view->DownButton()->windowTitle(), "Back-up,DN_BTN,MTab;");
    // Tab order: transmit, down, mute, up.
    EXPECT_EQ(view->TransmitButton()->nextInFocusChain(), view->DownButton());
    EXPECT_EQ(view->MuteButton()->nextInFocusChain(), view->UpButton());

    iface(kChannelObjectViewTone).m_nUpDownFunction = UPDOWN_FREQUENCY;
    view->UpdateView(255);
    // Going from volume to frequency changes the tool tips in place. A count above 6 would mean
    // that the old tools had been left registered beside the new ones.
    EXPECT_EQ(view->ToolCount(), 6);
    EXPECT_EQ(view->ToolTipAt(upPoint), "Next frequency");

    iface(kChannelObjectViewTone).m_nUpDownFunction = UPDOWN_NONE;
    view->UpdateView(255);
    EXPECT_EQ(view->UpButton(), nullptr);
    EXPECT_EQ(view->DownButton(), nullptr);
    EXPECT_EQ(view->ToolCount(), 4);
    // Another area may own this point once the button is gone, so the check is only that the old
    // tip has disappeared.
    EXPECT_NE(view->ToolTipAt(upPoint), "Next frequency");

    // The two remaining buttons are the two halves of the ellipse again.
    const pageobjects::ChannelLayoutRects& r = view->LayoutRects();
    // The whole ellipse spans the width of the content area and the height of the button strip. It
    // is built afresh here so as not to depend on the buttons' own shapes.
    const SpanRegion ellipse =
        SpanRegion::FromEllipse({r[pageobjects::kRectContent].left, r[pageobjects::kRectButtons].top,
                                 r[pageobjects::kRectContent].right, r[pageobjects::kRectButtons].bottom});
    // The union equals the ellipse only if the two halves leave no gap and reach nowhere outside
    // it. The next check places the seam at the left edge of the right half.
    EXPECT_EQ(shapeOf(view->MuteButton()).United(shapeOf(view->TransmitButton())), ellipse);
    EXPECT_EQ(shapeOf(view->MuteButton()).BoundingRect().right, r[pageobjects::kRectButtonsRight].left);
}

TEST_F(ChannelControlTest, FrameBandAndTitleFollowSelectionAndEmergency) {
    RecordingView* view = place(kChannelObjectViewTone);
    const pageobjects::ChannelLayoutRects& r = view->LayoutRects();
    // One pixel inside the inner frame's left edge, level with the top of the row below the title,
    // where the band shows and no text is drawn.
    const QPoint band(r[pageobjects::kRectInner].left + 1, r[CHAN_POS_ROW2_1].top);
    const QPoint titleCorner(r[pageobjects::kRectTitle].left + 1, r[pageobjects::kRectTitle].top + 1);
    EXPECT_EQ(pixel(view, band), rgb(g_ColorSettings[CHAN_BACKGROUND_COL]));
    EXPECT_EQ(pixel(view, titleCorner), rgb(g_ColorSettings[CHAN_TITLE_UNSEL_COL]));

    // Writing the record's fields does not repaint anything. The control picks the new state up in
    // UpdateView(), and the title flag alone is enough to recolour the band too.
    channel(kChannelObjectViewTone)->m_nSelected = 1;
    channel(kChannelObjectViewTone)->m_nEmergencyState = 2;
    view->UpdateView(CHAN_UPD_TITLE);
    EXPECT_EQ(pixel(view, band), rgb(g_ColorSettings[CHAN_NEW_EMERGENCY_COL]));
    EXPECT_EQ(pixel(view, titleCorner), rgb(g_ColorSettings[CHAN_TITLE_SEL_COL]));
    EXPECT_GT(CountColour(Snapshot(view), shell::ToQColor(g_ColorSettings[CHAN_NEW_EMERGENCY_COL]),
                          r[pageobjects::kRectTitle].toQRect()),
              0);  // the texts in the emergency colour
}

TEST_F(ChannelControlTest, ChannelThatCannotBeOperatedShowsItsNameUnderACross) {
    // Has to come before place(), so that the first drawing already uses it. With a grey text
    // colour, the later count of (192, 192, 192) pixels could find text instead of the shadow.
    g_ColorSettings[CHAN_TEXT_UNSEL_COL] = MakeColorRef(0, 0, 255);  // apart from the grey shadow
    RecordingView* view = place(kChannelObjectViewTrevi);
    const QRect title = view->LayoutRects()[pageobjects::kRectTitle].toQRect();
    // Baseline: with the channel operable the title holds no red, so red found later can only come
    // from the cross.
    EXPECT_EQ(CountColour(Snapshot(view), Qt::red, title), 0);

    iface(kChannelObjectViewTrevi).m_bLinkUp = 0;  // enabled here, interface down: red
    view->UpdateView(CHAN_UPD_TITLE);
    EXPECT_EQ(view->TitleTexts(), (pageobjects::ChannelTitleTexts{"Trevi UFMI", "", "", "", "", ""}));
    const QImage red = Snapshot(view);
    // The bounds are found within the copied title area and moved back into the control's
    // coordinates, ready to compare with the yellow cross below.
    const QRect cross = BoundsOfColour(red.copy(title), Qt::red).translated(title.topLeft());
    EXPECT_GT(cross.width(), title.width() / 2);
    EXPECT_GT(CountColour(red, QColor(192, 192, 192), title), 0);  // the shadow
    EXPECT_EQ(CountColour(red, Qt::yellow, title), 0);

    // The link is still down at this point, so yellow here also shows which state wins: a channel
    // not enabled at this console is drawn yellow whatever its link does.
    channel(kChannelObjectViewTrevi)->SetEnabledAtConsole(0);  // not enabled here: yellow
    view->UpdateView(CHAN_UPD_TITLE);
    const QImage yellow = Snapshot(view);
    EXPECT_EQ(CountColour(yellow, Qt::red, title), 0);
    // Equal bounds mean that only the colour of the cross depends on the reason, not its size or
    // place.
    EXPECT_EQ(BoundsOfColour(yellow.copy(title), Qt::yellow).translated(title.topLeft()), cross);
}

TEST_F(ChannelControlTest, SectionLoadsOnlyForAPresentChannel) {
    RecordingView* view = new RecordingView(m_page);
    // The fields are channel id, x and y in millimetres. There is only one line, so the refused
    // call for kind 151 must leave it unread for the call with 150 to succeed.
    StringListLineReader lines({"40 12 30"});
    EXPECT_FALSE(view->LoadLayout(lines, 151));  // a foreign section kind reads nothing
    EXPECT_TRUE(view->LoadLayout(lines, 150));
    EXPECT_EQ(view->Channel(), channel(kChannelObjectViewDigital));
    EXPECT_EQ(channel(kChannelObjectViewDigital)->GetViewCount(), 1);
    EXPECT_EQ(view->GetLogicalPosition(), QPoint(12, 30));
    // 60 mm x 4 = 240 pixels high, against 224 for the tone channel: the third title row adds 4
    // mm.
    EXPECT_EQ(view->size(), QSize(160, 240));  // display size 2 with three title rows: 60 mm
    EXPECT_FALSE(view->LayoutRects()[pageobjects::kRectTitleRow3].isEmpty());
    delete view;
    // Destroying the control takes its view off the channel's count again, so the record does not
    // go on counting controls that no longer exist.
    EXPECT_EQ(channel(kChannelObjectViewDigital)->GetViewCount(), 0);

    channel(9)->SetPresent(0);
    // Three ways to fail: a channel marked as not present, the id 200, and a line with two numbers
    // where three are needed. Each must leave the control without a channel.
    for (const char* line : {"9 1 1", "200 1 1", "1 2"}) {
        RecordingView dropped(m_page);
        StringListLineReader missing({QString::fromLatin1(line)});
        EXPECT_FALSE(dropped.LoadLayout(missing, 150)) << line;
        EXPECT_EQ(dropped.Channel(), nullptr);
    }
    // A refused load must not have attached a view, not even for a moment without taking it back.
    EXPECT_EQ(channel(9)->GetViewCount(), 0);
}

// A section written into a real configuration file reads back into an equal control.
TEST_F(ChannelControlTest, SectionWrittenAndReadBackThroughAFile) {
    const QString path = m_dir.file("console.dmo");
    {
        // The inner block ends the life of the writer and its file before the file is read back.
        RecordingView* view = place(kMobile, QPoint(33, 71));
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(
            path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::modeWriteUnicode));
        StdioFileLineWriter writer(file);
        view->WriteLayout(writer);
        EXPECT_FALSE(writer.Failed());
        delete view;
    }
    // The section is a header line with the kind, then channel id, x and y. The position is stored
    // in millimetres as it was set, not as the pixels 132 and 284, so it does not depend on the
    // scale in use.
    EXPECT_EQ(testsupport::readFile(path), testsupport::utf16File("[DB_CHANNEL_0 - 150]\r\n47 33 71\r\n"));

    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
    StdioFileLineReader reader(file);
    QString header;
    // LoadLayout() starts at the line after the header, so the caller has to consume the header
    // first.
    ASSERT_TRUE(reader.ReadString(header));
    RecordingView copy(m_page);
    EXPECT_TRUE(copy.LoadLayout(reader, 150));
    EXPECT_EQ(copy.Channel(), channel(kMobile));
    EXPECT_EQ(copy.GetLogicalPosition(), QPoint(33, 71));
}

// For people: build/channel_controls.png.
TEST_F(ChannelControlTest, ContactSheetOfChannelControls) {
    // One picture on the sheet. setup changes the channel's record after the simulator is rebuilt
    // and before the control is made, so the control is built from the changed state.
    struct Sample {
        const char* label;
        int channel;
        std::function<void(ChannelObjectDbase&, ChannelInterfaceData&)> setup;
        bool showCells = false;
    };
    auto displaySize = [](int size) {
        // Captures size by value, because the returned function is stored in the samples and runs
        // long after this call has ended.
        return [size](ChannelObjectDbase&, ChannelInterfaceData& d) { d.m_nDisplaySize = size; };
    };
    // An element at every position, to show the cells of a display size.
    auto everyCell = [](int size) {
        return [size](ChannelObjectDbase&, ChannelInterfaceData& d) {
            d.m_nDisplaySize = size;
            // Gives position p the element numbered p, so no position is left empty and every cell
            // gets a static to show.
            for (int p = 0; p < CHAN_POS_COUNT; ++p)
                d.m_elementLayout[static_cast<std::size_t>(p)] = static_cast<ChanElementsPosAndSizesEnum>(p);
        };
    };
    const std::vector<Sample> samples = {
        {"tone, size 0", kChannelObjectViewTone, displaySize(0)},
        {"tone, size 1", kChannelObjectViewTone, displaySize(1)},
        {"tone, size 2", kChannelObjectViewTone, displaySize(2)},
        {"digital, size 0", kChannelObjectViewDigital, displaySize(0)},
        {"digital, size 1", kChannelObjectViewDigital, displaySize(1)},
        {"digital, size 2", kChannelObjectViewDigital, displaySize(2)},
        {"mobile, size 0", kMobile, displaySize(0)},
        {"mobile, size 1", kMobile, displaySize(1)},
        {"mobile, size 2", kMobile, displaySize(2)},
        {"trevi, size 0", kChannelObjectViewTrevi, displaySize(0)},
        {"trevi, size 1", kChannelObjectViewTrevi, displaySize(1)},
        {"trevi, size 2", kChannelObjectViewTrevi, displaySize(2)},
        {"selected", kChannelObjectViewTone,
         [](ChannelObjectDbase& c, ChannelInterfaceData&) { c.m_nSelected = 1; }},
        {"new emergency", kChannelObjectViewTone,
         [](ChannelObjectDbase& c, ChannelInterfaceData&) {
             c.m_nSelected = 1;
             c.m_nEmergencyState = 2;
         }},
        {"acknowledged", kChannelObjectViewTrevi,
         [](ChannelObjectDbase& c, ChannelInterfaceData&) { c.m_nEmergencyState = 1; }},
        {"link down", kChannelObjectViewTone,
         [](ChannelObjectDbase&, ChannelInterfaceData& d) { d.m_bLinkUp = 0; }},
        {"disabled here", kChannelObjectViewTrevi,
         [](ChannelObjectDbase& c, ChannelInterfaceData&) { c.SetEnabledAtConsole(0); }},
        {"volume buttons", kChannelObjectViewTone,
         [](ChannelObjectDbase&, ChannelInterfaceData& d) { d.m_nUpDownFunction = UPDOWN_VOLUME; }},
        {"cells, size 0", kChannelObjectViewTone, everyCell(0), true},
        {"cells, size 1", kChannelObjectViewTone, everyCell(1), true},
        {"cells, size 2", kChannelObjectViewTone, everyCell(2), true},
        {"cells, size 2, digital", kChannelObjectViewDigital, everyCell(2), true},
        {"frequency buttons", kChannelObjectViewDigital,
         [](ChannelObjectDbase&, ChannelInterfaceData& d) { d.m_nUpDownFunction = UPDOWN_FREQUENCY; }},
        {"not enabled, mobile", kMobile,
         [](ChannelObjectDbase& c, ChannelInterfaceData&) { c.SetEnabledAtConsole(0); }},
    };
    // The pictures the cells show here (the channel's own indicators follow its record).
    const PageObjectPictureId cellPictures[CHAN_POS_COUNT] = {
        PIC_call_ind, PIC_tx,   PIC_idle,   PIC_freq1,        PIC_codesql2, PIC_volume_ind7, PIC_repeat,
        PIC_sitesel1, PIC_Key1, PIC_patch1, PIC_encryptionon, PIC_takeover, PIC_Dig_Scan};
    const int columns = 6, cellWidth = 190, cellHeight = 290;
    // Rounds the number of rows up: 24 samples in 6 columns give (24 + 5) / 6 = 4 rows, a 25th
    // would start a fifth.
    QImage sheet(columns * cellWidth, static_cast<int>((samples.size() + columns - 1) / columns) * cellHeight,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        // The previous control was destroyed at the end of its pass, so none is still attached to
        // a record when the simulator is rebuilt.
        m_sim.Rebuild();  // each sample starts from the demonstration configuration
        s.setup(*channel(s.channel), iface(s.channel));
        RecordingView view(m_page, channel(s.channel));
        view.SetLogicalPosition(QPoint(0, 0));
        view.UpdateView(255);
        for (int p = 0; p < CHAN_POS_COUNT; ++p) {
            if (IndicatorStatic* cell = view.IndicatorStaticAt(p); cell && s.showCells) {
                // Filled in after UpdateView(), so that the update does not put the channel's own
                // indicator state over the sample pictures.
                cell->SetPicture(PageObjectImageStore::Instance()->Get(cellPictures[p]));
                cell->show();
            }
        }
        // Fills the sheet row by row: sample 8 falls in column 2 of row 1, at x = 380, y = 290.
        const int x = static_cast<int>(i % columns) * cellWidth,
                  y = static_cast<int>(i / columns) * cellHeight;
        painter.setPen(Qt::black);
        painter.drawText(x + 8, y + 16, QString::fromLatin1(s.label));
        // Offsets of 8 and 24 leave 182 x 266 pixels in each cell, room for the 160 x 240 control
        // of the three-row digital channel below its label.
        painter.drawPixmap(x + 8, y + 24, view.grab());
        EXPECT_FALSE(view.TransmitButton()->ButtonRegion().IsEmpty()) << s.label;
    }
    // Ends painting before the image is saved, so that no painter is still active on it.
    painter.end();
    const QString path = testsupport::buildPath(QStringLiteral("channel_controls.png"));
    EXPECT_TRUE(sheet.save(path)) << path.toStdString();
}

// A control drops its drawn face while its page is hidden and draws the same face
// again when the page is shown.
TEST_F(ChannelControlTest, HiddenPageKeepsNoFaceAndShowsTheSameAgain) {
    RecordingView* view = place(kChannelObjectViewTone, QPoint(10, 4));
    // Taken while the page is visible, as the reference for the comparison after the page has been
    // hidden and shown.
    const QImage shown = Snapshot(view);
    EXPECT_TRUE(view->HoldsFace());
    m_page->hide();
    // Checked straight after hide(), without running the event loop: the face must go as part of
    // hiding.
    EXPECT_FALSE(view->HoldsFace());
    m_page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    EXPECT_EQ(Snapshot(view), shown);
    // Comes after the second snapshot, which needs the face drawn again. Asked right after show(),
    // the answer could depend on whether painting had already happened.
    EXPECT_TRUE(view->HoldsFace());
}
