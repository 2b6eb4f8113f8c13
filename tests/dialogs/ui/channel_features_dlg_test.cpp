// The channel features popup as the operator meets it: opened by a click on a
// channel control bound to a simulator channel, grown on its timer, scrolled by
// whole rows, closed by Escape and by deactivation, placed where it was left.
// Screenshots for people: build/features_popup_{analog,digital,mobile,trevi}.png.

#include "dialogs/ui/channel_features_dlg.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "dialogs/ui/channel_features_popups.h"
#include "foundation/link.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/button_st.h"
#include "pageobjects/ui/channel_object_view.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/resource_page.h"
#include "shell/window_message.h"
#include "tests/dialogs/ui/features_popup_fixture.h"
#include "tests/support/sim_harness.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>

#include <algorithm>
#include <climits>

// The click is sent straight to the control and the clock is then stepped by hand, so the popup
// can be caught at its 5 by 5 start. WindowRect holds the final rectangle from the first moment,
// while geometry is what has been reached so far; IsOpened turns true once the growth is over.
TEST_F(FeaturesPopupTest, OpensAtTheControlsTopRightAndGrowsToItsRectangle) {
    ChannelObjectView* view = place(kTone);
    const QPoint topRight = view->mapToGlobal(QPoint(view->width(), 0));
    QTest::mouseClick(view, Qt::LeftButton, {}, indicatorAreaOf(view));
    auto* popup = qobject_cast<ChannelFeaturesDlg*>(view->FeaturesPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->geometry(), QRect(topRight, QSize(5, 5)));
    EXPECT_EQ(popup->WindowRect().topLeft(), topRight);
    EXPECT_FALSE(popup->IsOpened());

    // Every 10 ms a step, never past the final size, until it stands at its rectangle.
    QSize last = popup->size();
    // The limit of 20 ticks ends the loop even if the popup never reports itself opened; the exact
    // count is checked afterwards. Eight ticks of 10 ms mean that the growth takes 80 ms of
    // simulated time.
    int ticks = 0;
    while (!popup->IsOpened() && ticks < 20) {
        m_sim.clock.advance(10);
        ++ticks;
        EXPECT_LE(popup->width(), popup->WindowRect().width());
        EXPECT_GE(popup->width(), last.width());
        last = popup->size();
    }
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(popup->geometry(), popup->WindowRect());
    EXPECT_EQ(popup->focusWidget(), popup->VolumeSlider());
    // Another 100 ms would be ten more steps if the growth timer still had an effect, so an
    // unchanged geometry shows that the growth has ended for good.
    m_sim.clock.advance(100);
    EXPECT_EQ(popup->geometry(), popup->WindowRect());

    // The rows are the channel's row set; the top bar carries "Keep visible".
    const dialogs::FeatureRowSet rows = dialogs::ComputeRows(*channel(kTone));
    // The comparison works both ways: a row in the set must have a button and a row outside it
    // must have none. Row 53 is expected whether or not ComputeRows lists it.
    for (int row = 0; row < dialogs::kFeatureRowCount; ++row)
        EXPECT_EQ(popup->RowButton(row) != nullptr, rows.test(static_cast<std::size_t>(row)) || row == 53)
            << row;
    EXPECT_EQ(popup->VolumeSlider()->value(), channel(kTone)->GetVolume());
    EXPECT_EQ(popup->GetChannelId(), kTone);
}

TEST_F(FeaturesPopupTest, EscapeClosesAndTheNextOpeningUsesTheStoredPosition) {
    ChannelObjectView* view = place(kTone);
    ChannelFeaturesDlg* popup = open(view);
    ASSERT_NE(popup, nullptr);
    // The popup is moved by code here, without a drag, so the position has to be picked up from
    // the window itself and not from the drag handling.
    popup->move(300, 200);
    QTest::keyClick(popup->VolumeSlider(), Qt::Key_Escape);
    closeAndDeliver();
    EXPECT_EQ(view->FeaturesPopup(), nullptr);

    // The view has let go of the first popup, so the pointer is replaced by that of the new one
    // before anything else is read through it.
    popup = open(view);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->geometry().topLeft(), QPoint(300, 200));

    // The close button closes it too.
    QTest::mouseClick(popup->RowButton(dialogs::kRowClose), Qt::LeftButton);
    closeAndDeliver();
    EXPECT_EQ(view->FeaturesPopup(), nullptr);
}

// The popup moves itself with the pointer: a window manager's move would take
// the activation away and close the popup at the first press.
TEST_F(FeaturesPopupTest, ADragOnTheBackgroundMovesThePopupWhereItOpensNextTime) {
    ChannelObjectView* view = place(kTone);
    ChannelFeaturesDlg* popup = open(view);
    ASSERT_NE(popup, nullptr);
    // The point (-1, -1) stands for no background found; the drag would then have no place to
    // start from, so the test stops here.
    ASSERT_NE(backgroundOf(popup), QPoint(-1, -1));
    const QPoint before = popup->pos();
    dragBackground(popup, QPoint(-60, 80));
    // Pending closes are let through before the check, so finding the same popup afterwards shows
    // that the drag did not ask for a close. A popup at (400, 100) ends at (340, 180).
    closeAndDeliver();
    ASSERT_EQ(view->FeaturesPopup(), popup);
    EXPECT_EQ(popup->pos(), before + QPoint(-60, 80));
    // A move with the button up afterwards moves nothing.
    QTest::mouseMove(popup, backgroundOf(popup) + QPoint(30, 30));
    EXPECT_EQ(popup->pos(), before + QPoint(-60, 80));

    QTest::keyClick(popup->VolumeSlider(), Qt::Key_Escape);
    closeAndDeliver();
    popup = open(view);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->pos(), before + QPoint(-60, 80));
}

TEST_F(FeaturesPopupTest, DeactivationClosesUnlessKeepVisible) {
    ChannelObjectView* view = place(kTone);
    ChannelFeaturesDlg* popup = open(view);
    ASSERT_NE(popup, nullptr);
    // The popup is made active first, so that activating the main window is a real change of
    // activation and the popup has something to lose.
    QApplication::setActiveWindow(popup);
    QApplication::setActiveWindow(&m_window);
    closeAndDeliver();
    EXPECT_EQ(view->FeaturesPopup(), nullptr);

    popup = open(view);
    ASSERT_NE(popup, nullptr);
    QApplication::setActiveWindow(popup);
    CButtonST* keep = popup->RowButton(dialogs::kRowKeepVisible);
    ASSERT_NE(keep, nullptr);
    QTest::mouseClick(keep, Qt::LeftButton);
    EXPECT_EQ(keep->GetCheck(), 1);
    // The same change of activation that closed the popup above is repeated with the box checked.
    // Only the check differs, so the popup staying open is the work of "Keep visible".
    QApplication::setActiveWindow(&m_window);
    closeAndDeliver();
    EXPECT_EQ(view->FeaturesPopup(), popup);

    // Without a window manager a click elsewhere moves no activation: the click closes it.
    m_sim.clock.advance(200);  // the row's release hold-off
    // The second click on the same row takes the check from 1 back to 0, which makes the popup
    // close on outside clicks again.
    QTest::mouseClick(keep, Qt::LeftButton);
    EXPECT_EQ(keep->GetCheck(), 0);
    QTest::mouseClick(m_page, Qt::LeftButton, {}, QPoint(700, 500));
    closeAndDeliver();
    EXPECT_EQ(view->FeaturesPopup(), nullptr);
}

// Two popups open (the first kept visible): the wheel over the first one's rows
// scrolls the first one only, though the second one's filter sees the wheel first.
TEST_F(FeaturesPopupTest, TheWheelScrollsThePopupItIsOver) {
    // The mobile channel gets enough rows at size 2 to overflow, as the IsScrolling check
    // confirms; without that the wheel could not move the first popup and the test would prove
    // nothing.
    offerEverything(kMobile, 0);
    g_MenuItemsSize = 2;
    ChannelObjectView* first = place(kMobile);
    ChannelFeaturesDlg* under = open(first);
    ASSERT_NE(under, nullptr);
    ASSERT_TRUE(under->IsScrolling());
    QApplication::setActiveWindow(under);
    // The first popup must be kept visible before the second one opens, because the opening takes
    // the activation away and would otherwise close it.
    QTest::mouseClick(under->RowButton(dialogs::kRowKeepVisible), Qt::LeftButton);
    ASSERT_EQ(under->RowButton(dialogs::kRowKeepVisible)->GetCheck(), 1);
    m_sim.clock.advance(200);
    ChannelFeaturesDlg* over = open(place(kTone, QPoint(120, 5)));
    ASSERT_NE(over, nullptr);
    closeAndDeliver();
    ASSERT_EQ(first->FeaturesPopup(), under);

    CButtonST* target = under->RowButton(shownRows(under)[1]);
    // The angle of -120 is one wheel notch downwards. The event is sent to the row and also
    // carries that row's true global position, so receiver and pointer position agree on the first
    // popup.
    QWheelEvent down(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &down);
    EXPECT_GT(under->ScrollPosition(), 0);
    EXPECT_EQ(over->ScrollPosition(), 0);
}

TEST_F(FeaturesPopupTest, OpensLeftOfAControlAtTheRightEdge) {
    const QRect work = workArea();
    ChannelObjectView* view = place(kTone);
    view->move(work.right() - view->width() - 2, 10);
    const QPoint topLeft = view->mapToGlobal(QPoint(0, 0));
    ChannelFeaturesDlg* popup = open(view);
    ASSERT_NE(popup, nullptr);
    // QRect's right is the last column inside the rectangle, so one is added to get the edge. A
    // popup at x 500 and 200 wide has its right at 699, and the control must then start at 700:
    // the two touch without overlapping.
    EXPECT_EQ(popup->geometry().right() + 1, topLeft.x());
}

TEST_F(FeaturesPopupTest, TallRowListsScrollByWholeRows) {
    offerEverything(kMobile, 0);
    g_MenuItemsSize = 2;
    ChannelObjectView* view = place(kMobile);
    ChannelFeaturesDlg* popup = open(view);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsScrolling());
    // The height is limited to two thirds of the work area, so 720 for a work area 1080 high; rows
    // that do not fit are reached by scrolling.
    EXPECT_LE(popup->height(), 2 * workArea().height() / 3);
    QScrollBar* bar = popup->ScrollBar();
    EXPECT_TRUE(bar->isVisible());
    const QRect area = popup->RowArea();
    // The window ends at the last fully visible row.
    std::vector<int> shown = shownRows(popup);
    ASSERT_FALSE(shown.empty());
    // The loop does not stop at the first row that fits, so the last one found wins; this relies
    // on shownRows listing the rows from top to bottom. That row's bottom must be exactly the
    // area's bottom, which means no strip of a cut-off row is left below it.
    int lastInside = -1;
    for (int row : shown)
        if (popup->RowButton(row)->geometry().bottom() + 1 <= area.bottom() + 1)
            lastInside = row;
    EXPECT_EQ(popup->RowButton(lastInside)->geometry().bottom(), area.bottom());

    // The wheel over a row: one row down, the next row's top at the area's top.
    const int first = shown.front();
    const int second = shown[1];
    // The second row is the target because it is still shown after one step down, while the first
    // is hidden. It can therefore also receive the wheel event that scrolls back.
    CButtonST* target = popup->RowButton(second);
    QWheelEvent down(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &down);
    EXPECT_TRUE(popup->RowButton(first)->isHidden());
    EXPECT_EQ(popup->RowButton(second)->y(), area.top());
    EXPECT_GT(popup->ScrollPosition(), 0);
    EXPECT_EQ(bar->value(), popup->ScrollPosition());

    // The wheel up brings it back; the scroll bar's line-down arrow steps one row.
    QWheelEvent up(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    // This event was built after the first scroll, so its global position follows the row to its
    // new place at the top of the area.
    QApplication::sendEvent(popup->RowButton(second), &up);
    EXPECT_EQ(popup->RowButton(first)->y(), area.top());
    EXPECT_EQ(bar->value(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
    EXPECT_EQ(popup->RowButton(second)->y(), area.top());

    // End: the last row ends the area, the thumb at its end; Home: back to the top.
    QTest::keyClick(popup->RowButton(second), Qt::Key_End);
    // At the end the list is aligned by its last row's bottom, not by a row's top as in single
    // steps. The loop below checks that no row still shown sticks out above the area.
    EXPECT_EQ(popup->RowButton(dialogs::kRowPatchState)->geometry().bottom(), area.bottom());
    EXPECT_EQ(bar->value(), bar->maximum());
    for (int row : shownRows(popup))
        EXPECT_GE(popup->RowButton(row)->y(), area.top()) << row;
    QTest::keyClick(popup->RowButton(dialogs::kRowPatchState), Qt::Key_Home);
    EXPECT_EQ(popup->RowButton(first)->y(), area.top());
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(FeaturesPopupTest, ALongerCaptionWidensEveryRowAndTheWindow) {
    // Setting each bit of the mask before the opening makes the private id row available; the
    // check on its button depends on it.
    channel(kTrevi)->GetCurrentInterface()->m_nFeatureMenuMask = ~0u;
    ChannelObjectView* view = place(kTrevi);
    ChannelFeaturesDlg* popup = open(view);
    ASSERT_NE(popup, nullptr);
    CButtonST* privateId = popup->RowButton(dialogs::kRowPrivateId);
    ASSERT_NE(privateId, nullptr);
    const int width = popup->width();
    const int rowWidth = privateId->width();

    channel(kTrevi)->GetCurrentInterface()->m_csPrivateId =
        QStringLiteral("1234*5678*9012 of a long caption");
    // The new id is only stored in the channel's data; this call makes the row read it again and
    // lays out the popup anew.
    popup->UpdateFeatureRow(dialogs::kRowPrivateId);
    EXPECT_TRUE(privateId->text().endsWith(QStringLiteral("of a long caption")));
    const int grown = privateId->width() - rowWidth;
    EXPECT_GT(grown, 0);
    // The window grows by just what the rows gain: rows going from 180 to 260 turn a window of 200
    // into one of 280. The close button follows the right edge, its last column then being 276.
    EXPECT_EQ(popup->width(), width + grown);
    EXPECT_EQ(popup->RowButton(dialogs::kRowExitActiveService)->width(), privateId->width());
    EXPECT_EQ(popup->RowButton(dialogs::kRowClose)->geometry().right(), popup->width() - 4);
}

// Records what the popup posts to the main window.
class MainWindowRecorder : public QObject {
public:
    // The target is a single global one and the destructor clears it without restoring an earlier
    // one, so two recorders must not overlap. It has to exist before the popup posts anything that
    // a test wants to see.
    MainWindowRecorder() { shell::SetMainWindowTarget(this); }
    ~MainWindowRecorder() override { shell::SetMainWindowTarget(nullptr); }
    std::vector<std::pair<unsigned, qintptr>> posted;  // message, lParam or wParam

protected:
    bool event(QEvent* event) override {
        if (auto* m = shell::WindowMessage::from(event)) {
            // The help message carries its topic in wParam, while the number of a message box is
            // read from lParam. Storing whichever applies lets both be compared as one pair, such
            // as WM_HELPTOPIC with 95.
            posted.emplace_back(m->message(), m->message() == WM_HELPTOPIC ? m->wParam() : m->lParam());
            return true;
        }
        return QObject::event(event);
    }
};

TEST_F(FeaturesPopupTest, UnknownSignallingWarnsAndKeepsTheCommonRowsF1AsksForHelp) {
    MainWindowRecorder main;
    ChannelInterfaceData& d = *channel(kTone)->GetCurrentInterface();
    d.m_nSignalingType = 9;
    // With each mask bit set, the mask cannot be why a row is absent; the missing rows are then
    // due to the signalling type alone.
    d.m_nFeatureMenuMask = ~0u;
    ChannelObjectView* view = place(kTone);
    view->UpdateView(255);
    ChannelFeaturesDlg* popup = open(view);
    ASSERT_NE(popup, nullptr);
    // Posted messages reach the recorder only when events are delivered. Counting equal pairs then
    // ignores other messages but still catches a warning posted twice.
    deliver();
    const std::pair<unsigned, qintptr> warning{WM_SHOWMESSAGEBOX, 392};
    EXPECT_EQ(std::count(main.posted.begin(), main.posted.end(), warning), 1);
    for (int row = 0; row < dialogs::kFeatureRowCount; ++row)
        EXPECT_EQ(popup->RowButton(row) != nullptr,
                  row == 1 || row == 49 || row == 50 || row == 51 || row == 53)
            << row;

    main.posted.clear();
    QTest::keyClick(popup->VolumeSlider(), Qt::Key_F1);
    deliver();
    const std::pair<unsigned, qintptr> help{WM_HELPTOPIC, 95};
    EXPECT_EQ(std::count(main.posted.begin(), main.posted.end(), help), 1);
}

// For people: each kind of channel at the three sizes, side by side.
TEST_F(FeaturesPopupTest, Screenshots) {
    const std::pair<const char*, int> kinds[] = {
        {"analog", kTone}, {"digital", kDigital}, {"mobile", kMobile}, {"trevi", kTrevi}};
    offerEverything(kMobile, 2);
    for (const auto& [name, id] : kinds) {
        channel(id)->GetCurrentInterface()->m_nFeatureMenuMask = ~0u;
        std::vector<QImage> shots;
        for (int size = 0; size <= 2; ++size) {
            // The size is set before the control is placed and the popup opened, so each picture
            // shows a popup built at that size.
            g_MenuItemsSize = static_cast<std::uint32_t>(size);
            ChannelObjectView* view = place(id);
            ChannelFeaturesDlg* popup = open(view);
            ASSERT_NE(popup, nullptr) << name;
            shots.push_back(popup->grab().toImage());
            // The popup is a child of the view, so deleting the view removes both and the next
            // size starts with nothing left open.
            delete view;
        }
        int width = 0, height = 0;
        for (const QImage& shot : shots) {
            width += shot.width() + 10;
            height = std::max(height, shot.height());
        }
        // Each shot brings its own gap of 10 and the extra 10 is the left margin. Widths of 100,
        // 120 and 150 give a sheet 410 wide, with the shots drawn at x 10, 120 and 250.
        QImage sheet(width + 10, height + 20, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        int x = 10;
        for (const QImage& shot : shots) {
            painter.drawImage(x, 10, shot);
            x += shot.width() + 10;
        }
        // The painter is still in scope, so it is ended by hand to finish the drawing before the
        // image is saved.
        painter.end();
        EXPECT_TRUE(sheet.save(testsupport::buildPath(QStringLiteral("features_popup_%1.png")).arg(name)));
    }
}
