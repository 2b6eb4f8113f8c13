/*
 * Drives MetafileButton with simulated mouse, keyboard and focus input and checks what it reports
 * to its parent, how its hold-off lock refuses presses, and how it paints its picture. The
 * fixture's parent is a MessageRecorder, so a report travels from the button into the recorder's
 * list, which a test then takes and compares. Taking the list also empties it, so a comparison
 * covers only what came since the last take. Time is moved by hand through a manual scheduler,
 * which lets a test stop one step before a lock ends. The shared lock lives in globals that the
 * fixture resets around the tests.
 */
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/pageobjects_globals.h"
#include "tests/pageobjects/ui/message_recorder.h"
#include "tests/support/manual_scheduler.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <memory>

using MetafileButtonEntry = MessageRecorder::Entry;
using MetafileButtonEntries = std::vector<MetafileButtonEntry>;

namespace {

// The wParam of a report is the control id, and 1 is the default id in addButton. Tests that use
// other ids spell out their pairs.
constexpr MetafileButtonEntry kPressed{WM_BUTTONPRESSED, 1};
constexpr MetafileButtonEntry kReleased{WM_BUTTONRELEASED, 1};

class MetafileButtonTest : public ::testing::Test {
protected:
    // The parent must be shown and active before a test starts, because a child of an inactive
    // window does not get the keyboard focus that several tests rely on.
    void SetUp() override {
        pageobjects::ResetPageObjectGlobals();
        m_parent.resize(300, 100);
        m_parent.show();
        m_parent.activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override { pageobjects::ResetPageObjectGlobals(); }

    // A button with control id id at x in the recording parent.
    MetafileButton* addButton(bool ownState, int x, int id = 1) {
        // The parent owns the button, so tests keep plain pointers and delete nothing unless the
        // deletion is what they test. With a width of 60, buttons at x 10, 80 and 150 do not
        // overlap.
        auto* button = new MetafileButton(ownState, &m_parent);
        button->setControlId(id);
        button->setGeometry(x, 10, 60, 50);
        button->show();
        return button;
    }

    // Declared before m_parent so that it is destroyed after it: buttons still alive at the end go
    // away with the parent while the scheduler still exists.
    testsupport::ManualTimerScheduler m_clock;
    MessageRecorder m_parent;
};

}  // namespace

TEST_F(MetafileButtonTest, WithoutHoldOffEveryPressAndReleaseIsReported) {
    MetafileButton* button = addButton(true, 10);
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(button->isDown());
    // Taken before the release, which shows that the press is reported at once and not together
    // with the release.
    EXPECT_EQ(m_parent.takeButtons(), MetafileButtonEntries{kPressed});
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(m_parent.takeButtons(), MetafileButtonEntries{kReleased});
    EXPECT_EQ(clicks.count(), 1);

    QTest::mouseClick(button, Qt::LeftButton);  // no lock without a hold-off
    EXPECT_EQ(m_parent.takeButtons(), (MetafileButtonEntries{kPressed, kReleased}));
    // With no hold-off set, no timer may be left behind.
    EXPECT_EQ(m_clock.activeCount(), 0);

    // The right button is no press.
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_TRUE(m_parent.takeButtons().empty());
}

TEST_F(MetafileButtonTest, OwnHoldOffSwallowsPressesUntilTimerOneFires) {
    MetafileButton* button = addButton(true, 10, 7);
    // The length is set on the button itself, so this lock involves no global. The test checks it
    // at 199, one step short, and again at 200.
    button->m_nOwnHoldOff = 200;
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(m_parent.takeButtons(), (MetafileButtonEntries{{WM_BUTTONPRESSED, 7}, {WM_BUTTONRELEASED, 7}}));
    EXPECT_EQ(button->m_nOwnReady, 0);
    EXPECT_TRUE(button->IsHoldOffTimerRunning());

    m_clock.advance(199);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_FALSE(button->isDown());
    QTest::mouseRelease(button, Qt::LeftButton);
    QTest::mouseDClick(button, Qt::LeftButton);  // a double click is refused too
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_TRUE(m_parent.takeButtons().empty());
    // The count is still that of the first click: refused input gives neither a report nor a
    // clicked signal.
    EXPECT_EQ(clicks.count(), 1);

    m_clock.advance(1);
    EXPECT_EQ(button->m_nOwnReady, 1);
    EXPECT_FALSE(button->IsHoldOffTimerRunning());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(m_parent.takeButtons(), (MetafileButtonEntries{{WM_BUTTONPRESSED, 7}, {WM_BUTTONRELEASED, 7}}));
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(MetafileButtonTest, DoubleClickOnAReadyButtonGivesTwoPressReleasePairs) {
    MetafileButton* button = addButton(true, 10);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    // Delivers the second press as a double-click event, which must count as an ordinary press. It
    // needs its own release below.
    QTest::mouseDClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isDown());
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(m_parent.takeButtons(), (MetafileButtonEntries{kPressed, kReleased, kPressed, kReleased}));
    EXPECT_EQ(clicks.count(), 2);
}

// Buttons made with ownState false share g_transmitButtonReady, so a click on a locks b as well.
// The clock stops at 299 of 300 to show that the lock still holds, then moves the last step.
TEST_F(MetafileButtonTest, SharedLockRefusesPressesOnEveryAttachedButton) {
    g_transmitButtonHoldOff = 300;
    MetafileButton* a = addButton(false, 10);
    MetafileButton* b = addButton(false, 80, 2);
    MetafileButton* own = addButton(true, 150, 3);

    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_EQ(m_parent.takeButtons(), (MetafileButtonEntries{kPressed, kReleased}));
    EXPECT_EQ(g_transmitButtonReady, 0);

    m_clock.advance(299);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(m_parent.takeButtons().empty());
    QTest::mouseClick(own, Qt::LeftButton);  // a button with its own state is not locked
    EXPECT_EQ(m_parent.takeButtons(), (MetafileButtonEntries{{WM_BUTTONPRESSED, 3}, {WM_BUTTONRELEASED, 3}}));

    m_clock.advance(1);  // a's timer ends the lock
    EXPECT_EQ(g_transmitButtonReady, 1);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(m_parent.takeButtons(), (MetafileButtonEntries{{WM_BUTTONPRESSED, 2}, {WM_BUTTONRELEASED, 2}}));
}

TEST_F(MetafileButtonTest, DestroyingAButtonDuringItsLockEndsTheLock) {
    g_transmitButtonHoldOff = 300;
    auto* a = addButton(false, 10);
    MetafileButton* b = addButton(false, 80, 2);
    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_EQ(g_transmitButtonReady, 0);
    // The timer that would end the shared lock belongs to a. If its destruction did not set the
    // flag back to 1, b would stay locked with nothing left to free it.
    delete a;
    EXPECT_EQ(g_transmitButtonReady, 1);
    EXPECT_EQ(m_clock.activeCount(), 0);
    // Drops the reports of a's click so that the last comparison sees only those of b.
    m_parent.takeButtons();
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(m_parent.takeButtons(), (MetafileButtonEntries{{WM_BUTTONPRESSED, 2}, {WM_BUTTONRELEASED, 2}}));
}

TEST_F(MetafileButtonTest, SpaceKeyPressesAndReleasesThroughTheSameRules) {
    MetafileButton* button = addButton(true, 10);
    button->m_nOwnHoldOff = 200;
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    button->setFocus();
    m_parent.takeButtons();

    QTest::keyPress(button, Qt::Key_Space);
    QTest::keyPress(button, Qt::Key_Space, Qt::NoModifier);  // a second press while held: nothing
    EXPECT_TRUE(button->isDown());
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(m_parent.takeButtons(), (MetafileButtonEntries{kPressed, kReleased}));
    EXPECT_EQ(clicks.count(), 1);

    // The release of the space key started the 200-step hold-off just as a mouse release does, and
    // the clock has not moved since.
    QTest::keyClick(button, Qt::Key_Space);  // locked
    EXPECT_TRUE(m_parent.takeButtons().empty());
    EXPECT_FALSE(button->isDown());
}

// Space held on one transmit button, then another transmit button clicked: the
// click's release locks the shared flag, yet the held button's release must
// still be reported, or its transmit would stay keyed.
TEST_F(MetafileButtonTest, ReleaseOfAnAcceptedPressIsNeverSwallowedByTheSharedLock) {
    g_transmitButtonHoldOff = 300;
    MetafileButton* held = addButton(false, 10, 1);
    MetafileButton* other = addButton(false, 80, 2);
    // If the click moved the focus, held would be released by losing it, as the next test shows,
    // and not by the key release meant here.
    other->setFocusPolicy(Qt::NoFocus);  // clicking it leaves the focus where it is
    held->setFocus();
    ASSERT_TRUE(held->hasFocus());
    m_parent.takeButtons();

    QTest::keyPress(held, Qt::Key_Space);
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(g_transmitButtonReady, 0);
    QTest::keyRelease(held, Qt::Key_Space);
    EXPECT_FALSE(held->isDown());
    // The order shows the overlap: button 2 is pressed and released while button 1 is held, and
    // the release of 1 arrives although the flag is already 0.
    EXPECT_EQ(
        m_parent.takeButtons(),
        (MetafileButtonEntries{
            {WM_BUTTONPRESSED, 1}, {WM_BUTTONPRESSED, 2}, {WM_BUTTONRELEASED, 2}, {WM_BUTTONRELEASED, 1}}));

    // The lock that other started still runs its full time and then ends.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_TRUE(m_parent.takeButtons().empty());
    // The clock has stood still since other was released, so 300 steps cover the whole hold-off.
    m_clock.advance(300);
    EXPECT_EQ(g_transmitButtonReady, 1);
}

TEST_F(MetafileButtonTest, ClickingAnotherControlReleasesASpaceHeldButton) {
    g_transmitButtonHoldOff = 300;
    MetafileButton* held = addButton(false, 10, 1);
    auto* other = new QPushButton(QStringLiteral("other"), &m_parent);
    other->setGeometry(150, 10, 60, 30);
    other->show();
    held->setFocus();
    m_parent.takeButtons();

    QTest::keyPress(held, Qt::Key_Space);
    QTest::mouseClick(other, Qt::LeftButton);  // takes the focus
    EXPECT_TRUE(other->hasFocus());
    EXPECT_FALSE(held->isDown());
    const MetafileButtonEntries got = m_parent.takeButtons();
    // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), (MetafileButtonEntry{WM_BUTTONPRESSED, 1}));
    // Searches the list, so the test does not fix where the release stands among the reports after
    // the press.
    EXPECT_NE(std::find(got.begin(), got.end(), MetafileButtonEntry{WM_BUTTONRELEASED, 1}), got.end());
    EXPECT_EQ(g_transmitButtonReady, 0);  // that release started the lock
}

TEST_F(MetafileButtonTest, FocusChangesAreReportedToTheParent) {
    MetafileButton* button = addButton(true, 10, 4);
    MetafileButton* next = addButton(true, 80, 5);
    // Clears what creating and showing the buttons may have left, posted messages included, so
    // that the next check starts from an empty list.
    m_parent.take();
    button->setFocus();
    EXPECT_TRUE(m_parent.takeArrived().empty());  // set-focus is posted
    EXPECT_EQ(m_parent.take(), (MetafileButtonEntries{{WM_CHILDSETFOCUS, 4}}));

    next->setFocus();
    // The kill-focus of the first button is sent (already there), the set-focus of the next posted.
    EXPECT_EQ(m_parent.takeArrived(), (MetafileButtonEntries{{WM_CHILDKILLFOCUS, 4}}));
    EXPECT_EQ(m_parent.take(), (MetafileButtonEntries{{WM_CHILDSETFOCUS, 5}}));
}

TEST_F(MetafileButtonTest, PictureSetBeforeTheWindowIsShownAndMovesWhenPressed) {
    // The picture is given while the button has neither parent nor window, so it must be kept
    // until the first paint. Ownership passes to m_parent with setParent, which also leaves the
    // widget hidden until show.
    auto* button = new MetafileButton(true);  // no window yet
    button->SetPicture(pageobjects::Picture::fromSvgData(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)"));
    button->setParent(&m_parent);
    button->setGeometry(10, 10, 40, 30);
    button->show();

    const QImage up = button->grab().toImage();
    EXPECT_EQ(up.pixel(4, 4), qRgb(255, 0, 0));  // the face inside the 4-pixel margin
    // The last pixel of the face: in a 40 by 30 button with a margin of 4 it is x = 40 - 4 - 1 =
    // 35 and y = 30 - 4 - 1 = 25. The square picture is stretched to reach it.
    EXPECT_EQ(up.pixel(35, 25), qRgb(255, 0, 0));
    EXPECT_NE(up.pixel(3, 3) & 0xFFFFFF, 0xFF0000u);  // the margin keeps the edge and focus frame

    button->setDown(true);
    const QImage down = button->grab().toImage();
    EXPECT_NE(down.pixel(4, 4) & 0xFFFFFF, 0xFF0000u);  // moved by (1, 1)
    EXPECT_EQ(down.pixel(5, 5), qRgb(255, 0, 0));
    // The far corner moves along with the near one, from (35, 25) to (36, 26), so the face is
    // shifted and not shrunk.
    EXPECT_EQ(down.pixel(36, 26), qRgb(255, 0, 0));
    EXPECT_EQ(down.pixel(0, 0), button->palette().color(QPalette::Shadow).rgb());  // sunken edge
    EXPECT_EQ(up.pixel(0, 0), button->palette().color(QPalette::Light).rgb());     // raised edge

    button->SetPicture({});
    const QImage blank = button->grab().toImage();
    // The point (20, 15) lies well inside the former face. Without a picture the plain button
    // colour shows there, even though the button is still down.
    EXPECT_EQ(blank.pixel(20, 15), button->palette().color(QPalette::Button).rgb());
}
