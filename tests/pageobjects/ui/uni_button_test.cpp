// CUniButton on a parent that records the buttons' reports: the shape takes
// the mouse only inside it, the state faces and edge, hover, caption and hold-off.

#include "pageobjects/ui/uni_button.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/frame_colours.h"
#include "shell/ui/color_ref.h"
#include "tests/pageobjects/ui/message_recorder.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/manual_scheduler.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

using UniButtonEntry = MessageRecorder::Entry;
using UniButtonEntries = std::vector<UniButtonEntry>;
using pageobjects::GdiRect;
using pageobjects::SpanRegion;

namespace {

// Records the mouse presses that reach it (those the button lets through).
class Host : public MessageRecorder {
public:
    using MessageRecorder::MessageRecorder;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        MessageRecorder::mousePressEvent(event);
    }
};

const ColorRef kFace = MakeColorRef(200, 190, 180);
const ColorRef kPressedFace = MakeColorRef(156, 175, 194);
const ColorRef kHoverFace = MakeColorRef(215, 205, 195);
const ColorRef kDisabledFace = MakeColorRef(120, 120, 120);

class UniButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        pageobjects::ResetPageObjectGlobals();
        m_host.resize(300, 200);
        m_host.show();
        m_host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
        windowinput::Move(&m_host, QPoint(295, 195));  // the mouse rests where no button stands
    }
    void TearDown() override {
        windowinput::ReleaseHeldButton(&m_host);
        QApplication::setActiveWindow(nullptr);
        pageobjects::ResetPageObjectGlobals();
    }

    // A button shaped as the left half of the ellipse in (20, 20, 180, 120).
    CUniButton* addHalfEllipse(int edgeWidth = 2) {
        auto* b = new CUniButton(true, &m_host);
        const SpanRegion half =
            SpanRegion::FromEllipse({20, 20, 180, 120}).Subtracted(SpanRegion::FromRect({100, 20, 180, 120}));
        EXPECT_TRUE(b->Create(QStringLiteral("Mute"), 0, 0, half, 2, edgeWidth, kFace, kPressedFace,
                              kHoverFace, kDisabledFace));
        b->show();
        return b;
    }
    // The face colour at a point well inside the shape, away from edge and caption.
    static QRgb faceAt(CUniButton* b) { return Snapshot(b).pixel(10, 50) & 0xFFFFFF; }
    static QRgb rgb(ColorRef c) { return shell::ToQColor(c).rgb() & 0xFFFFFF; }

    testsupport::ManualTimerScheduler m_clock;
    Host m_host;
};

}  // namespace

TEST_F(UniButtonTest, TheWindowStandsOverTheShapeAndTakesTheMouseOnlyInsideIt) {
    CUniButton* b = addHalfEllipse();
    EXPECT_EQ(b->geometry(), QRect(20, 20, 80, 100));
    EXPECT_TRUE(b->ButtonRegion().Contains(1, 50));
    EXPECT_FALSE(b->ButtonRegion().Contains(1, 1));

    // The top left corner of the box lies outside the ellipse: the click goes to the window below.
    windowinput::Click(&m_host, QPoint(21, 21));
    EXPECT_EQ(m_host.presses, 1);
    EXPECT_TRUE(m_host.takeButtons().empty());
    EXPECT_EQ(m_host.childAt(QPoint(21, 21)), nullptr);
    EXPECT_EQ(m_host.childAt(QPoint(40, 70)), b);

    // Inside the shape the button reports its press and release.
    windowinput::Click(&m_host, QPoint(40, 70));
    EXPECT_EQ(m_host.presses, 1);
    EXPECT_EQ(m_host.takeButtons(), (UniButtonEntries{{WM_BUTTONPRESSED, 2}, {WM_BUTTONRELEASED, 2}}));

    // A new shape moves the window onto it.
    b->SetButtonRegion(SpanRegion::FromRect({150, 150, 170, 160}));
    EXPECT_EQ(b->geometry(), QRect(150, 150, 20, 10));
    windowinput::Click(&m_host, QPoint(40, 70));
    EXPECT_EQ(m_host.presses, 2);
}

TEST_F(UniButtonTest, StateFacesByPriorityRenderedOncePerChange) {
    CUniButton* b = addHalfEllipse();
    EXPECT_EQ(b->StateColours().focus, MakeColorRef(185, 175, 165));  // normal darker by 0x0F0F0F
    EXPECT_EQ(faceAt(b), rgb(kFace));
    const int renders = b->RenderCount();
    EXPECT_EQ(renders, 1);

    b->setFocus();
    EXPECT_EQ(faceAt(b), rgb(MakeColorRef(185, 175, 165)));
    b->SetHover(true);  // hover before focus
    EXPECT_EQ(faceAt(b), rgb(kHoverFace));
    windowinput::Press(b, QPoint(20, 50));
    EXPECT_EQ(faceAt(b), rgb(kPressedFace));  // pressed before hover
    b->setEnabled(false);
    EXPECT_EQ(faceAt(b), rgb(kDisabledFace));  // disabled before everything
    EXPECT_EQ(b->RenderCount(), renders);      // the faces were only copied

    b->SetStateColours(kFace, kPressedFace, kHoverFace, MakeColorRef(1, 2, 3));
    EXPECT_EQ(faceAt(b), rgb(MakeColorRef(1, 2, 3)));
    EXPECT_EQ(b->RenderCount(), renders + 1);
    b->SetButtonRegion(SpanRegion::FromRect({20, 20, 60, 60}));
    b->grab();
    EXPECT_EQ(b->RenderCount(), renders + 2);
}

// A hidden button (its page is not shown) keeps no state faces, and draws the
// same face again when it is shown.
TEST_F(UniButtonTest, HiddenButtonKeepsNoFacesAndShowsTheSameAgain) {
    CUniButton* b = addHalfEllipse();
    const QImage shown = b->grab().toImage();
    EXPECT_TRUE(b->HoldsFaces());
    m_host.hide();
    EXPECT_FALSE(b->HoldsFaces());
    m_host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    EXPECT_EQ(b->grab().toImage(), shown);
    EXPECT_TRUE(b->HoldsFaces());
}

TEST_F(UniButtonTest, EdgeFollowsTheCurveAndTheCut) {
    CUniButton* b = addHalfEllipse();
    const QImage face = Snapshot(b);
    const QPalette& pal = b->palette();
    auto colour = [&pal](pageobjects::FrameColour c) {
        return pageobjects::FrameQColor(pal, c).rgb() & 0xFFFFFF;
    };
    using C = pageobjects::FrameColour;
    // Raised: light and highlight on the curve at the far left, dark shadow and
    // shadow along the cut on the right (the one-pixel bands on the outside).
    EXPECT_EQ(face.pixel(0, 50) & 0xFFFFFF, colour(C::Light));
    EXPECT_EQ(face.pixel(1, 50) & 0xFFFFFF, colour(C::Highlight));
    EXPECT_EQ(face.pixel(79, 50) & 0xFFFFFF, colour(C::DarkShadow));
    EXPECT_EQ(face.pixel(78, 50) & 0xFFFFFF, colour(C::Shadow));
    // Pressed: the dark colours move to the curve.
    windowinput::Press(b, QPoint(20, 50));
    const QImage pressed = Snapshot(b);
    EXPECT_EQ(pressed.pixel(0, 50) & 0xFFFFFF, colour(C::Shadow));
    EXPECT_EQ(pressed.pixel(1, 50) & 0xFFFFFF, colour(C::DarkShadow));
    EXPECT_EQ(pressed.pixel(79, 50) & 0xFFFFFF, colour(C::Highlight));
}

TEST_F(UniButtonTest, HoverNeedsAnActiveWindowUnlessTrackedAlways) {
    CUniButton* b = addHalfEllipse();
    windowinput::Move(b, QPoint(30, 50));
    EXPECT_TRUE(b->IsHovered());
    windowinput::Move(&m_host, QPoint(295, 195));
    EXPECT_FALSE(b->IsHovered());

    QApplication::setActiveWindow(nullptr);  // another program is active
    windowinput::Move(b, QPoint(30, 50));
    EXPECT_FALSE(b->IsHovered());
    windowinput::Move(&m_host, QPoint(295, 195));
    b->SetTrackAlways(true);
    windowinput::Move(b, QPoint(30, 50));
    EXPECT_TRUE(b->IsHovered());
}

TEST_F(UniButtonTest, HoverIsFrozenWhilePushedAndFocusLossEndsThePush) {
    CUniButton* b = addHalfEllipse();
    windowinput::Move(b, QPoint(30, 50));
    windowinput::Press(b, QPoint(30, 50));
    EXPECT_TRUE(b->IsPushed());
    windowinput::Move(&m_host, QPoint(295, 195));  // off and back on while held
    EXPECT_TRUE(b->IsHovered());
    windowinput::Release(b, QPoint(30, 50));
    EXPECT_FALSE(b->IsPushed());

    b->setFocus();
    windowinput::Press(b, QPoint(30, 50));
    EXPECT_TRUE(b->IsPushed());
    b->clearFocus();
    EXPECT_FALSE(b->IsPushed());
}

TEST_F(UniButtonTest, DisabledCaptionIsEmbossed) {
    CUniButton* b = addHalfEllipse();
    const QColor text = b->palette().color(QPalette::ButtonText);
    const QColor light = b->palette().color(QPalette::Light);
    const QColor dark = b->palette().color(QPalette::Dark);
    const QRect enabledCaption = BoundsOfColour(Snapshot(b).copy(15, 35, 50, 30), text);
    EXPECT_FALSE(enabledCaption.isNull());

    b->setEnabled(false);
    const QImage disabled = Snapshot(b).copy(15, 35, 50, 30);
    EXPECT_TRUE(BoundsOfColour(disabled, text).isNull() || text == dark);
    const QRect shadow = BoundsOfColour(disabled, dark);
    const QRect highlight = BoundsOfColour(disabled, light);
    ASSERT_FALSE(shadow.isNull());
    ASSERT_FALSE(highlight.isNull());
    EXPECT_EQ(highlight.bottomRight(), shadow.bottomRight() + QPoint(1, 1));
}

TEST_F(UniButtonTest, OwnHoldOffRefusesASecondPressWithinIt) {
    CUniButton* b = addHalfEllipse();
    b->m_nOwnHoldOff = 200;
    windowinput::Click(b, QPoint(30, 50));
    EXPECT_EQ(m_host.takeButtons(), (UniButtonEntries{{WM_BUTTONPRESSED, 2}, {WM_BUTTONRELEASED, 2}}));
    m_clock.advance(199);
    windowinput::Click(b, QPoint(30, 50));
    EXPECT_TRUE(m_host.takeButtons().empty());
    EXPECT_FALSE(b->IsPushed());
    m_clock.advance(1);
    windowinput::Click(b, QPoint(30, 50));
    EXPECT_EQ(m_host.takeButtons(), (UniButtonEntries{{WM_BUTTONPRESSED, 2}, {WM_BUTTONRELEASED, 2}}));
}

TEST_F(UniButtonTest, EmptyShapeDrawsNothing) {
    auto* b = new CUniButton(true, &m_host);
    ASSERT_TRUE(b->Create(QStringLiteral("x"), 5, 5, SpanRegion(), 1, 1, kFace, kFace, kFace, kFace));
    b->show();
    EXPECT_TRUE(b->geometry().isEmpty());
    b->grab();
    EXPECT_EQ(b->RenderCount(), 0);
}
