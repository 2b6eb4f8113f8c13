#include "pageobjects/ui/button_st.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/bitmap_resources.h"
#include "shell/ui/color_ref.h"
#include "tests/pageobjects/qt_geometry_print.h"
#include "tests/pageobjects/ui/message_recorder.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/support/manual_scheduler.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QHelpEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolTip>

using Entry = MessageRecorder::Entry;
using Entries = std::vector<Entry>;

namespace {

constexpr ColorRef kMagenta = 0xFF00FF;
const QColor kIn(200, 0, 0);   // the in picture
const QColor kOut(0, 0, 200);  // the out picture
const QColor kHoverFace(150, 230, 150), kHoverText(0, 120, 0);
const QColor kNormalFace(225, 225, 225), kNormalText(20, 20, 20);
const QColor kFocusFace(250, 240, 170), kFocusText(0, 0, 255);

// A bitmap of one colour whose top-left pixel is the transparent magenta.
QImage Bitmap(QColor colour, QSize size = QSize(12, 10)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, 0xFFFF00FF);
    return image;
}

class ButtonStTest : public ::testing::Test {
protected:
    void SetUp() override {
        pageobjects::ResetPageObjectGlobals();
        m_parent.resize(400, 200);
        m_parent.show();
        m_parent.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_parent));
        // The mouse rests in a corner where no button stands, so new buttons start unhovered.
        QTest::mouseMove(&m_parent, kRestingPlace);
    }
    void TearDown() override { pageobjects::ResetPageObjectGlobals(); }

    static constexpr QPoint kRestingPlace{395, 195};

    CButtonST* addButton(unsigned style, const QString& caption, QRect geometry = QRect(10, 10, 120, 30),
                         int id = 1) {
        auto* b = new CButtonST(true, style, &m_parent);
        b->setControlId(id);
        b->setText(caption);
        b->setGeometry(geometry);
        QFont font = b->font();
        font.setPixelSize(14);
        font.setStyleStrategy(QFont::NoAntialias);  // caption pixels in exactly the pen colour
        b->setFont(font);
        const QColor colours[6] = {kHoverFace, kHoverText, kNormalFace, kNormalText, kFocusFace, kFocusText};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(b->SetColor(i, shell::FromQColor(colours[i]), false), 0);
        b->show();
        return b;
    }
    static void setPictures(CButtonST* b, bool withOut = true) {
        const QImage in = Bitmap(kIn), out = Bitmap(kOut);
        ASSERT_EQ(b->SetBitmapHandles(&in, kMagenta, withOut ? &out : nullptr, kMagenta), 0);
    }
    static void hover(CButtonST* b) {
        QTest::mouseMove(b, QPoint(b->width() - 5, b->height() / 2));
        ASSERT_TRUE(b->IsHovered());
    }

    testsupport::ManualTimerScheduler m_clock;
    MessageRecorder m_parent;
};

}  // namespace

TEST_F(ButtonStTest, PushButtonShowsItsInPictureWhileHoveredOrPressedAndMovesWhenPressed) {
    CButtonST* b = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("Go"));
    setPictures(b);
    // The 12 x 10 picture stands 3 pixels from the left, centred vertically (y 10).
    const QRect image(3, 10, 12, 10);

    QImage idle = Snapshot(b);
    EXPECT_EQ(BoundsOfColour(idle, kOut), image);
    EXPECT_EQ(idle.pixel(3, 10) & 0xFFFFFF,
              kNormalFace.rgb() & 0xFFFFFF);  // the magenta pixel lets the face through
    EXPECT_EQ(CountColour(idle, kIn), 0);
    EXPECT_EQ(idle.pixel(0, 0) & 0xFFFFFF, kNormalFace.rgb() & 0xFFFFFF);  // no border

    hover(b);
    const QImage hovered = Snapshot(b);
    EXPECT_EQ(BoundsOfColour(hovered, kIn), image);
    EXPECT_EQ(hovered.pixel(0, 0), b->palette().color(QPalette::Light).rgb());  // raised border
    EXPECT_EQ(hovered.pixel(b->width() - 1, b->height() - 1), b->palette().color(QPalette::Dark).rgb());
    const QRect captionUp = BoundsOfColour(hovered, kHoverText);
    ASSERT_FALSE(captionUp.isNull());
    EXPECT_GT(captionUp.left(), image.right());  // after the picture

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(b->width() - 5, b->height() / 2));
    const QImage pressed = Snapshot(b);
    EXPECT_EQ(BoundsOfColour(pressed, kIn), image.translated(1, 1));
    // The click gave the button the focus: the caption takes the focus colour, one pixel further.
    EXPECT_EQ(BoundsOfColour(pressed, kFocusText), captionUp.translated(1, 1));
    EXPECT_EQ(pressed.pixel(0, 0), b->palette().color(QPalette::Dark).rgb());  // sunken border
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(b->width() - 5, b->height() / 2));

    // Without an out picture the in picture shows in every state.
    setPictures(b, false);
    QTest::mouseMove(&m_parent, kRestingPlace);
    EXPECT_FALSE(b->IsHovered());
    EXPECT_EQ(BoundsOfColour(Snapshot(b), kIn), image);
}

TEST_F(ButtonStTest, PictureWithoutCaptionIsCentred) {
    CButtonST* b = addButton(CButtonST::BS_PUSHBUTTON, QString(), QRect(10, 10, 40, 30));
    setPictures(b);
    EXPECT_EQ(BoundsOfColour(Snapshot(b), kOut), QRect(14, 10, 12, 10));
}

TEST_F(ButtonStTest, FocusedHoveredButtonHasFaceColourZeroAndCaptionColourFive) {
    CButtonST* b = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("Wide"));
    b->setFocus();
    ASSERT_TRUE(b->hasFocus());
    QImage focused = Snapshot(b);
    EXPECT_EQ(focused.pixel(b->width() - 3, 3) & 0xFFFFFF, kFocusFace.rgb() & 0xFFFFFF);
    EXPECT_GT(CountColour(focused, kFocusText), 0);

    hover(b);
    const QImage both = Snapshot(b);
    EXPECT_EQ(both.pixel(b->width() - 3, 3) & 0xFFFFFF, kHoverFace.rgb() & 0xFFFFFF);
    EXPECT_GT(CountColour(both, kFocusText), 0);
    EXPECT_EQ(CountColour(both, kHoverText), 0);
}

TEST_F(ButtonStTest, DisabledCaptionIsEmbossedUnlessTheButtonKeepsItsEnabledLook) {
    CButtonST* b = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("Patch"));
    b->setEnabled(false);
    const QImage embossed = Snapshot(b);
    EXPECT_EQ(CountColour(embossed, kNormalText), 0);
    EXPECT_GT(CountColour(embossed, b->palette().color(QPalette::Dark), QRect(5, 5, 110, 20)), 0);

    EXPECT_EQ(b->SetKeepEnabledLook(true), 0);
    EXPECT_GT(CountColour(Snapshot(b), kNormalText), 0);
}

TEST_F(ButtonStTest, CheckBoxShowsOutOrInByItsCheckState) {
    CButtonST* autoCheck = addButton(CButtonST::BS_AUTOCHECKBOX, QStringLiteral("Takeover"));
    setPictures(autoCheck);
    QSignalSpy clicks(autoCheck, &QAbstractButton::clicked);

    hover(autoCheck);  // hovering does not change a check box's picture
    EXPECT_GT(CountColour(Snapshot(autoCheck), kOut), 0);
    QTest::mouseClick(autoCheck, Qt::LeftButton, {}, QPoint(60, 15));
    EXPECT_EQ(autoCheck->GetCheck(), 1);
    EXPECT_EQ(clicks.count(), 1);
    QImage checked = Snapshot(autoCheck);
    EXPECT_GT(CountColour(checked, kIn), 0);
    EXPECT_EQ(BoundsOfColour(checked, kIn), QRect(3, 10, 12, 10));  // a check box does not move

    autoCheck->setFocus();
    QTest::keyClick(autoCheck, Qt::Key_Space);  // the space key toggles it too
    EXPECT_EQ(autoCheck->GetCheck(), 0);
    EXPECT_GT(CountColour(Snapshot(autoCheck), kOut), 0);

    // A plain check box leaves its state to the owner.
    CButtonST* plain = addButton(CButtonST::BS_CHECKBOX, QStringLiteral("Wildcard"), QRect(10, 50, 120, 30));
    setPictures(plain);
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(plain->GetCheck(), 0);
    plain->SetCheck(true);
    EXPECT_GT(CountColour(Snapshot(plain), kIn), 0);
    EXPECT_TRUE(plain->IsCheckBox());

    // A push button has no check state.
    CButtonST* push = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("Push"), QRect(10, 90, 120, 30));
    push->SetCheck(true);
    EXPECT_EQ(push->GetCheck(), 0);
}

TEST_F(ButtonStTest, PopupMenuOpensBelowTheButtonAndSendsTheCommandToItsOwner) {
    CButtonST* b = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("Display size"));
    MessageRecorder owner;
    EXPECT_EQ(b->SetMenu(131, &owner), 0);
    ASSERT_NE(b->Menu(), nullptr);
    m_parent.take();

    bool sawPressed = false;
    QPoint menuAt;
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        sawPressed = b->IsPopupShown() && b->CurrentLook().pressed;
        menuAt = popup->pos();
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(sawPressed);
    EXPECT_EQ(menuAt, b->mapToGlobal(QPoint(0, b->height())));
    EXPECT_FALSE(b->IsPopupShown());
    EXPECT_EQ(owner.take(), (Entries{{WM_COMMAND, 32842}}));  // "&Medium"
    for (const Entry& e : m_parent.take())
        EXPECT_NE(e.first, WM_COMMAND);

    // A menu that does not exist: 1, and the button has none.
    EXPECT_EQ(b->SetMenu(4242, &owner), 1);
    EXPECT_EQ(b->Menu(), nullptr);
    EXPECT_EQ(b->SetMenu(0, nullptr), 0);
}

TEST_F(ButtonStTest, DisablingTheFocusedButtonMovesTheFocusOn) {
    CButtonST* first = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("One"), QRect(10, 10, 80, 30), 1);
    CButtonST* second = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("Two"), QRect(100, 10, 80, 30), 2);
    first->setFocus();
    hover(first);
    first->setEnabled(false);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_FALSE(first->IsHovered());

    // The last focusable control: the parent takes the focus.
    second->setEnabled(false);
    EXPECT_FALSE(second->hasFocus());
    EXPECT_TRUE(m_parent.hasFocus());
}

TEST_F(ButtonStTest, DoubleClickDuringTheHoldOffIsIgnored) {
    CButtonST* b = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("Key"));
    b->m_nOwnHoldOff = 200;
    m_parent.take();
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(m_parent.takeButtons(), (Entries{{WM_BUTTONPRESSED, 1}, {WM_BUTTONRELEASED, 1}}));

    m_clock.advance(150);
    QTest::mouseDClick(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_TRUE(m_parent.takeButtons().empty());

    m_clock.advance(50);
    QTest::mouseDClick(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(m_parent.takeButtons(), (Entries{{WM_BUTTONPRESSED, 1}, {WM_BUTTONRELEASED, 1}}));
}

TEST_F(ButtonStTest, HoverEndsWhenTheMouseLeavesOrTheWindowIsDeactivated) {
    CButtonST* b = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("Hover"));
    hover(b);
    QTest::mouseMove(&m_parent, kRestingPlace);
    EXPECT_FALSE(b->IsHovered());

    hover(b);
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(b->IsHovered());
}

TEST_F(ButtonStTest, EnterClicksAndSpaceReportsPressAndRelease) {
    CButtonST* b = addButton(CButtonST::BS_DEFPUSHBUTTON, QStringLiteral("OK"));
    EXPECT_TRUE(b->IsDefaultButton());
    b->SetButtonStyle(CButtonST::BS_PUSHBUTTON);
    EXPECT_FALSE(b->IsDefaultButton());
    b->SetButtonStyle(CButtonST::BS_AUTOCHECKBOX);  // not a push-button type: the flag stays
    EXPECT_FALSE(b->IsDefaultButton());

    QSignalSpy clicks(b, &QAbstractButton::clicked);
    b->setFocus();
    m_parent.take();
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(b, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(m_parent.takeButtons(), (Entries{{WM_BUTTONPRESSED, 1}, {WM_BUTTONRELEASED, 1}}));
}

TEST_F(ButtonStTest, ReturnCodesOfColoursAndBitmaps) {
    CButtonST* b = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("Codes"));
    const ColorRef before = b->GetColor(5);
    EXPECT_EQ(b->SetColor(6, 0x123456), 3);
    EXPECT_EQ(b->SetColor(-1, 0x123456), 3);
    EXPECT_EQ(b->GetColor(5), before);

    const QImage invalid;
    EXPECT_EQ(b->SetBitmapHandles(&invalid, kMagenta), 1);
    EXPECT_FALSE(b->HasImage());
    setPictures(b);
    const QImage in = Bitmap(kIn);
    EXPECT_EQ(b->SetBitmapHandles(&in, kMagenta, &invalid, kMagenta), 1);  // everything released
    EXPECT_FALSE(b->HasImage());
    EXPECT_EQ(b->SetBitmapHandles(nullptr, 0, &in, kMagenta), 0);  // an out picture alone is ignored
    EXPECT_FALSE(b->HasImage());

    EXPECT_EQ(b->SetBitmaps(4242, kMagenta), 0);  // a missing resource: no picture
    EXPECT_FALSE(b->HasImage());
    EXPECT_EQ(b->SetBitmaps(143, kMagenta), 0);
    EXPECT_TRUE(b->HasImage());

    b->SetDefaultColors();
    EXPECT_EQ(b->GetColor(0), shell::FromQColor(QApplication::palette().color(QPalette::Button)));
    EXPECT_EQ(b->GetColor(5), shell::FromQColor(QApplication::palette().color(QPalette::ButtonText)));
}

TEST_F(ButtonStTest, ToolTipWrapsAtItsMaximumWidthAndFollowsActivation) {
    CButtonST* b = addButton(CButtonST::BS_PUSHBUTTON, QStringLiteral("Tip"));
    const QString longText = QStringLiteral("Back to default window position ").repeated(6).trimmed();
    b->SetTooltipText(longText);
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), b->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(b, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    const QStringList lines = QToolTip::text().split(u'\n');
    EXPECT_GT(lines.size(), 1);
    const QFontMetrics fm(QToolTip::font());
    for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line), CButtonST::kTipMaxWidth);
    EXPECT_EQ(lines.join(u' '), longText);
    QToolTip::hideText();

    b->SetTooltipText(QStringLiteral("Close this window"), false);  // inactive: no tip
    QApplication::sendEvent(b, &help);
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Close this window"));
    b->SetTooltipText(QString());  // a null text changes nothing
    EXPECT_EQ(b->TooltipText(), QStringLiteral("Close this window"));
}

TEST(BitmapResources, CommittedBitmapsHaveTheirTransparentColourMasked) {
    const QImage close = pageobjects::LoadBitmapResource(143);
    ASSERT_FALSE(close.isNull());
    EXPECT_EQ(close.size(), QSize(19, 19));
    const QImage small = pageobjects::LoadBitmapResource(235);
    EXPECT_EQ(small.size(), QSize(17, 23));  // the row pictures' three sizes
    EXPECT_EQ(pageobjects::LoadBitmapResource(255).size(), QSize(26, 28));
    EXPECT_EQ(pageobjects::LoadBitmapResource(275).size(), QSize(36, 36));
    EXPECT_TRUE(pageobjects::LoadBitmapResource(0).isNull());
    EXPECT_TRUE(pageobjects::LoadBitmapResource(4242).isNull());

    // The corners around the 17 x 17 tile were magenta: the loader made them see-through.
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(small.pixel(8, 11)), 255);
    // The mask of a colour, and the image with the masked pixels see-through.
    QImage tile(3, 1, QImage::Format_RGB32);
    tile.setPixel(0, 0, 0xFFFF00FF);
    tile.setPixel(1, 0, 0xFF102030);
    tile.setPixel(2, 0, 0xFFFF00FE);
    const QImage mask = pageobjects::MakeTransparencyMask(tile, pageobjects::kBitmapTransparentColour);
    EXPECT_EQ(mask.pixelIndex(0, 0), 1);
    EXPECT_EQ(mask.pixelIndex(1, 0), 0);
    EXPECT_EQ(mask.pixelIndex(2, 0), 0);
    const QImage drawn = pageobjects::ApplyTransparencyMask(tile, mask);
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
    EXPECT_EQ(drawn.pixel(1, 0), 0xFF102030u);
    EXPECT_TRUE(pageobjects::MakeTransparencyMask(QImage(), 0).isNull());
}

// No bitmap of the resources, as the program loads it, shows a magenta pixel.
TEST(BitmapResources, NoLoadedBitmapShowsTheTransparentColour) {
    const QStringList files = QDir(QStringLiteral(":/tavro/bitmaps")).entryList({QStringLiteral("*.png")});
    ASSERT_GT(files.size(), 100);
    int withMagenta = 0;
    for (const QString& file : files) {
        const unsigned id = QFileInfo(file).baseName().toUInt();
        SCOPED_TRACE(id);
        const QImage image = pageobjects::LoadBitmapResource(id);
        ASSERT_FALSE(image.isNull());
        // The file itself holds the colour where the bitmap is meant to be see-through.
        withMagenta += QImage(QStringLiteral(":/tavro/bitmaps/") + file)
                               .convertToFormat(QImage::Format_RGB32)
                               .createMaskFromColor(0xFFFF00FF, Qt::MaskInColor)
                               .isNull()
                           ? 0
                           : 1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) != 0 && (pixel & 0xFFFFFF) == 0xFF00FF) {
                    ADD_FAILURE() << "magenta at " << x << "," << y;
                    return;
                }
            }
        }
    }
    EXPECT_GT(withMagenta, 0);
}
