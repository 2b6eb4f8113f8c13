// The Indicators page as the operator meets it, over the simulator's
// demonstration channels: selecting a channel, pressing and holding entries of
// the available list, dragging indicators onto the preview (the drag's events
// are delivered to the page as the platform would), the blinking highlight,
// copy and paste, the display size, and OK.
// Screenshots for people: build/channel_sheet_indicators_{analog,mobile}.png.

#include "dialogs/ui/channel_indicators_page.h"

#include "console/channel_object_dbase.h"
#include "dialogs/ui/channel_config_sheet.h"
#include "dialogs/ui/indicator_preview_widgets.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/list_ctrl.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "shell/message_box_style.h"
#include "shell/ui/digital_indicator.h"
#include "shell/ui/session_loops.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/sim_harness.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <functional>
#include <memory>

using dialogs::ChannelConfigSheet;
using testsupport::SimulatorHarness;

namespace {

// Channel ids, not row numbers: rowOf() searches the list for the row that edits the id. The
// caption test relies on the differences between the three: the layout flag is disabled for 0,
// enabled with the title bar caption for 40, and enabled with the channel name caption for 47.
constexpr int kPageTone = 0;
constexpr int kPageDigital = 40;
constexpr int kPageMobile = 47;

// Opens the whole configuration sheet over the simulator and works the Indicators page with mouse
// and key events. The nested loop of a drag is replaced by a script that notes where the drag came
// from and which start delay was in force, then hands the page and the drag's data to
// m_dragScript. There the test sends the enter, move, leave and drop events itself, so a complete
// drag runs inside the mouse move or clock step that started it.
class IndicatorsPageTest : public testing::Test {
protected:
    // The global state is reset and filled before the sheet is built, and TearDown undoes it only
    // after the sheet is gone. A fatal assertion in here makes the framework skip the test body,
    // but TearDown still runs.
    void SetUp() override {
        pageobjects::ResetPageObjectGlobals();
        msgbox::ResetAnswerQueue();
        PageObjectImageStore::Instance()->LoadAllFrom(
            testsupport::sourcePath(QStringLiteral("resources/pictures/svg")));
        // The global points into this fixture, so TearDown has to clear it before the fixture
        // itself is destroyed.
        g_pDigitalIndicator = &m_digitalIndicator;
        m_sheet = std::make_unique<ChannelConfigSheet>(nullptr);
        // The cast is unchecked and relies on kIndicatorsPage naming a page of this class; the
        // assertion after it notices only a null page.
        m_page = static_cast<ChannelIndicatorsPage*>(m_sheet->Page(ChannelConfigSheet::kIndicatorsPage));
        ASSERT_NE(m_page, nullptr);
        // The lambda captures the fixture, which is why TearDown removes the script before
        // anything else. The start delay is read here because the page raises it only while the
        // drag runs; once the triggering call returns, the old value is back.
        shell::SetNestedLoopScript([this](const shell::NestedLoop& drag) -> QAction* {
            auto& page = *static_cast<ChannelIndicatorsPage*>(drag.owner);
            EXPECT_EQ(&page, m_page);
            ++m_drags;
            m_dragOrigin = page.DragOrigin();
            m_dragDelayDuringDrag = QGuiApplication::styleHints()->startDragTime();
            // Calling an empty std::function throws, and tests that only count drags leave the
            // script empty. Such a drag ends with no event delivered to the page.
            if (m_dragScript)
                m_dragScript(page, drag.data);
            return nullptr;
        });
        m_sheet->move(0, 0);
        m_sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_sheet.get()));
        // The page is found by its pointer, so the tests do not depend on its place among the
        // tabs. It must be the active one, since the clicks and visibility checks need it on
        // screen.
        for (int i = 0; i < m_sheet->GetPageCount(); ++i)
            if (m_sheet->GetPage(i) == m_page)
                m_sheet->SetActivePage(i);
        ASSERT_TRUE(m_page->WasShown());
    }
    // The order matters: first the script that captures the fixture, then the sheet, and only then
    // the indicator pointer and the image store, so that both still exist while the sheet is being
    // destroyed.
    void TearDown() override {
        shell::SetNestedLoopScript(nullptr);
        m_sheet.reset();
        m_page = nullptr;
        g_pDigitalIndicator = nullptr;
        DestroyPageObjectImageStore();
        msgbox::ResetAnswerQueue();
        pageobjects::ResetPageObjectGlobals();
    }

    // Gives the record itself, not a copy. The paste test changes wildcards through it and the OK
    // test reads the written layout back from it.
    static ChannelObjectDbase* channel(int id) { return SimulatorHarness::channelRecord(id); }

    // A row stands for one interface of one channel, so both values must match. Rows without an
    // edit are passed over, and -1 means that the channel has no such row.
    int rowOf(int id, int iface = 0) const {
        for (int row = 0; row < m_page->channelList()->GetItemCount(); ++row) {
            const IndicatorLayoutEdit* edit = m_page->RowEdit(row);
            if (edit && edit->m_pChannel->GetId() == id && edit->m_nInterface == iface)
                return row;
        }
        return -1;
    }
    // Selects by a real click, so the page reacts as it does for the operator. The row is scrolled
    // into view first, because a click at coordinates outside the viewport would miss it. A failed
    // assertion ends only this helper; the calling test goes on with the failure recorded.
    void select(int id) {
        const int row = rowOf(id);
        ASSERT_GE(row, 0) << "channel " << id;
        ListCtrl* list = m_page->channelList();
        list->scrollToItem(list->topLevelItem(row));
        const QRect r = list->GetItemBounds(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_EQ(list->GetSelectedRow(), row);
    }
    // The position controls have consecutive ids, so position k is IDC_POSITION_0 + k. A drag that
    // starts on a position reports that same id as its origin.
    dialogs::IndicatorPositionStatic* position(int k) const {
        return m_page->control<dialogs::IndicatorPositionStatic>(ChannelIndicatorsPage::IDC_POSITION_0 + k);
    }
    // geometry() is relative to the parent widget, which makes this a point in the page's
    // coordinates, as the drag events sent to the page need.
    QPoint centreOf(int k) const { return position(k)->geometry().center(); }
    // Finds an entry by the element code in its user data, not by its caption. Null means the
    // element is not on offer, as is the case once it has been placed on the preview.
    QListWidgetItem* entry(int element) const {
        ChannelIndicatorsPage::IndicatorsListBox* list = m_page->availableList();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == element)
                return list->item(i);
        return nullptr;
    }
    // The rectangle is in viewport coordinates, so the mouse events that use this point go to the
    // list's viewport and not to the list itself.
    QPoint entryPoint(QListWidgetItem* item) const {
        return m_page->availableList()->visualItemRect(item).center();
    }
    // Presses on an element's entry of the available list.
    void pressEntry(int element) {
        // The button stays down afterwards, which leaves a drag attempt pending. It ends with
        // releaseEntry(), with Escape, or by turning into a drag.
        QListWidgetItem* item = entry(element);
        ASSERT_NE(item, nullptr) << "element " << element;
        QTest::mousePress(m_page->availableList()->viewport(), Qt::LeftButton, {}, entryPoint(item));
    }
    // The entry is looked up again instead of being kept from the press, because a drag in between
    // may have taken it off the list.
    void releaseEntry(int element) {
        QTest::mouseRelease(m_page->availableList()->viewport(), Qt::LeftButton, {},
                            entryPoint(entry(element)));
    }

    // The drag's events, as the platform delivers them to the page.
    static bool enter(ChannelIndicatorsPage& page, const QMimeData* data, QPoint at) {
        // A drop event starts out ignored, so true means that the page accepted it. The same holds
        // for move() and drop() below.
        QDragEnterEvent event(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&page, &event);
        return event.isAccepted();
    }
    // Qt passes moves, drops and leaves on to the widget that accepted the last enter. A script
    // therefore calls enter() first, and calls it again after leave().
    static bool move(ChannelIndicatorsPage& page, const QMimeData* data, QPoint at) {
        QDragMoveEvent event(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&page, &event);
        return event.isAccepted();
    }
    static bool drop(ChannelIndicatorsPage& page, const QMimeData* data, QPoint at) {
        QDropEvent event(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&page, &event);
        return event.isAccepted();
    }
    static void leave(ChannelIndicatorsPage& page) {
        QDragLeaveEvent event;
        QApplication::sendEvent(&page, &event);
    }
    // Drags an element of the list to a point of the page: pressed, moved out of its entry.
    void dragEntryTo(int element, QPoint at) {
        // The point is captured by value because the script is kept in a member. The results of
        // the three events are dropped on purpose: the helper also serves drags that must be
        // refused, and the caller judges by the layout afterwards.
        m_dragScript = [at](ChannelIndicatorsPage& page, QMimeData* data) {
            enter(page, data, at);
            move(page, data, at);
            drop(page, data, at);
        };
        pressEntry(element);
        // A point outside the entry starts the drag at once, without the hold time. The script has
        // run to its end when this call returns.
        QTest::mouseMove(m_page->availableList()->viewport(), QPoint(-20, -20));
        releaseEntry(element);
        // Cleared so that a later drag in the same test cannot repeat this drop by accident.
        m_dragScript = nullptr;
    }

    void screenshot(const char* name) {
        // Lets pending layout and paint work finish, so the picture shows the state that the test
        // has just reached.
        QApplication::processEvents();
        m_sheet->grab().save(testsupport::buildPath(QStringLiteral("%1.png")).arg(QString::fromLatin1(name)));
    }

    // Declared first, so it outlives every other member. Its clock moves only when a test advances
    // it, so the five second hold costs no real waiting.
    SimulatorHarness m_sim;
    DigitalIndicator m_digitalIndicator;
    std::unique_ptr<ChannelConfigSheet> m_sheet;
    // Belongs to the sheet and is valid only as long as m_sheet is.
    ChannelIndicatorsPage* m_page = nullptr;
    // Counts the drags that started, whether or not anything was dropped or accepted.
    int m_drags = 0;
    // Stays -1 until a drag has run; then kDragFromList or the control id of the position dragged
    // from.
    int m_dragOrigin = -1;
    int m_dragDelayDuringDrag = 0;
    std::function<void(ChannelIndicatorsPage&, QMimeData*)> m_dragScript;
};

}  // namespace

TEST_F(IndicatorsPageTest, ANewChannelShowsTheFixedIndicatorsAndOffersTheRest) {
    ASSERT_GT(m_page->channelList()->GetItemCount(), 0);
    select(kPageTone);
    const IndicatorLayoutEdit* edit = m_page->SelectedEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(position(0)->IsIdle());
    EXPECT_FALSE(position(1)->IsIdle());
    // The list must hold everything the channel can offer, less what is already placed. There are
    // 13 slots and 255 marks an empty one: with just two filled, eleven hold 255, 13 - 11 = 2, and
    // the list is two entries shorter than the full offer.
    EXPECT_EQ(m_page->availableList()->count(),
              static_cast<int>(dialogs::OfferedIndicators(*edit, {}).size()) -
                  (13 - static_cast<int>(std::count(edit->m_slots.begin(), edit->m_slots.end(), 255))));
    EXPECT_TRUE(m_page->availableList()->isEnabled());
    EXPECT_TRUE(m_page->control(ChannelIndicatorsPage::IDC_COPY)->isEnabled());
    EXPECT_FALSE(m_page->control(ChannelIndicatorsPage::IDC_PASTE)->isEnabled());
    screenshot("channel_sheet_indicators_analog");
}

TEST_F(IndicatorsPageTest, APressAndReleaseOnAnEntryOnlySelectsItAndHoldingStartsTheDrag) {
    select(kPageTone);
    // The start delay is a setting of the whole application, so the page has to put back exactly
    // this value after each drag.
    const int before = QGuiApplication::styleHints()->startDragTime();
    pressEntry(CHAN_IND_PATCH);
    EXPECT_EQ(m_page->availableList()->currentItem(), entry(CHAN_IND_PATCH));
    EXPECT_TRUE(m_page->IsDragPending());
    releaseEntry(CHAN_IND_PATCH);
    EXPECT_FALSE(m_page->IsDragPending());
    EXPECT_EQ(m_drags, 0);
    EXPECT_EQ(QGuiApplication::styleHints()->startDragTime(), before);

    // Held still: the drag starts after 5 s, with the raised delay, which is then restored.
    pressEntry(CHAN_IND_PATCH);
    // Stopping one millisecond short and then adding it fixes the limit at exactly 5000 ms: no
    // drag at 4999, one at 5000.
    m_sim.clock.advance(4999);
    EXPECT_EQ(m_drags, 0);
    m_sim.clock.advance(1);
    EXPECT_EQ(m_drags, 1);
    EXPECT_EQ(m_dragOrigin, dialogs::kDragFromList);
    EXPECT_EQ(m_dragDelayDuringDrag, ChannelIndicatorsPage::kHeldDragDelayMs);
    EXPECT_EQ(QGuiApplication::styleHints()->startDragTime(), before);
    releaseEntry(CHAN_IND_PATCH);

    // Leaving the entry's rectangle starts it at once; Escape ends an attempt.
    pressEntry(CHAN_IND_VOLUME);
    // The point lies outside the viewport and so outside each entry. The clock is not advanced, so
    // only the movement can have started this second drag.
    QTest::mouseMove(m_page->availableList()->viewport(), QPoint(-5, -5));
    EXPECT_EQ(m_drags, 2);
    releaseEntry(CHAN_IND_VOLUME);
    pressEntry(CHAN_IND_VOLUME);
    QTest::keyClick(m_page->availableList(), Qt::Key_Escape);
    EXPECT_FALSE(m_page->IsDragPending());
    // 6000 ms is past the hold limit, so a timer that Escape had left running would have raised
    // the count to 3.
    m_sim.clock.advance(6000);
    EXPECT_EQ(m_drags, 2);
}

TEST_F(IndicatorsPageTest, TheHighlightBlinksOverAFreePositionAndStopsWhenThePointerLeavesOrDrops) {
    select(kPageTone);
    std::vector<std::string> seen;
    // The checks in this script run inside the mouse move further down, while the captured locals
    // still exist. Were no drag to start, none of them would run; the assertion on m_drags after
    // the release rules that out.
    m_dragScript = [&](ChannelIndicatorsPage& page, QMimeData* data) {
        EXPECT_TRUE(enter(page, data, centreOf(5)));
        EXPECT_TRUE(move(page, data, centreOf(5)));
        EXPECT_TRUE(page.IsHighlightTimerRunning());
        EXPECT_EQ(page.HighlightWindow(), position(5));
        // The highlight changes every 100 ms: lit at 100, dark at 200, lit again at 300. It is
        // left lit here, so the refused move that follows has something to erase.
        m_sim.clock.advance(100);
        EXPECT_TRUE(position(5)->IsHighlighted());
        m_sim.clock.advance(100);
        EXPECT_FALSE(position(5)->IsHighlighted());
        m_sim.clock.advance(100);
        EXPECT_TRUE(position(5)->IsHighlighted());
        // Over the fixed position 0, which the page itself stands behind: refused
        // for a drag from the list, and the highlight is erased.
        EXPECT_FALSE(move(page, data, centreOf(0)));
        EXPECT_FALSE(page.IsHighlightTimerRunning());
        EXPECT_FALSE(position(5)->IsHighlighted());
        // Back over the free position, then leaving the page.
        EXPECT_TRUE(move(page, data, centreOf(5)));
        // The blinking starts afresh after the refusal, so one step of 100 ms is enough to light
        // the position again before the pointer leaves.
        m_sim.clock.advance(100);
        EXPECT_TRUE(position(5)->IsHighlighted());
        leave(page);
        EXPECT_FALSE(page.IsHighlightTimerRunning());
        EXPECT_FALSE(position(5)->IsHighlighted());
        // Dropped: placed there, and the highlight is gone.
        EXPECT_TRUE(enter(page, data, centreOf(5)));
        // Lit once more just before the drop, so the check after it proves that the drop itself
        // clears the highlight.
        m_sim.clock.advance(100);
        EXPECT_TRUE(drop(page, data, centreOf(5)));
        EXPECT_FALSE(page.IsHighlightTimerRunning());
        EXPECT_FALSE(position(5)->IsHighlighted());
    };
    pressEntry(CHAN_IND_FREQUENCY);
    QTest::mouseMove(m_page->availableList()->viewport(), QPoint(-5, -5));
    releaseEntry(CHAN_IND_FREQUENCY);
    ASSERT_EQ(m_drags, 1);
    // The layout is held both ways: m_positions gives the position of an element, m_slots the
    // element in a position. A placed element also leaves the available list.
    EXPECT_EQ(m_page->SelectedEdit()->m_positions[CHAN_IND_FREQUENCY], 5);
    EXPECT_EQ(entry(CHAN_IND_FREQUENCY), nullptr);
    EXPECT_FALSE(position(5)->IsIdle());
}

TEST_F(IndicatorsPageTest, DragsBetweenPositionsAndOffThePreviewAndForeignDragsAreRefused) {
    select(kPageTone);
    dragEntryTo(CHAN_IND_VOLUME, centreOf(3));
    // The rest of the test moves this indicator about, so it stops here if the first drop did not
    // take effect.
    ASSERT_EQ(m_page->SelectedEdit()->m_slots[3], CHAN_IND_VOLUME);
    // The drag cursor stands over what can be dragged only.
    EXPECT_EQ(position(3)->cursor().shape(), Qt::BitmapCursor);
    EXPECT_NE(position(4)->cursor().shape(), Qt::BitmapCursor);
    EXPECT_NE(position(0)->cursor().shape(), Qt::BitmapCursor);
    // An occupied position refuses a list entry.
    dragEntryTo(CHAN_IND_PATCH, centreOf(3));
    EXPECT_EQ(m_page->SelectedEdit()->m_slots[3], CHAN_IND_VOLUME);
    EXPECT_NE(entry(CHAN_IND_PATCH), nullptr);
    // The fixed positions start no drag.
    QTest::mousePress(position(0), Qt::LeftButton);
    EXPECT_FALSE(m_page->IsDragPending());
    QTest::mouseRelease(position(0), Qt::LeftButton);

    // From position 3 to position 9, then onto the available list (the page's target).
    m_dragScript = [this](ChannelIndicatorsPage& page, QMimeData* data) {
        enter(page, data, centreOf(9));
        EXPECT_TRUE(drop(page, data, centreOf(9)));
    };
    QTest::mousePress(position(3), Qt::LeftButton);
    // The point is to the left of the control. Leaving a position starts its drag at once, just as
    // leaving an entry of the list does.
    QTest::mouseMove(position(3), QPoint(-30, 5));
    QTest::mouseRelease(position(3), Qt::LeftButton);
    EXPECT_EQ(m_dragOrigin, ChannelIndicatorsPage::IDC_POSITION_0 + 3);
    EXPECT_EQ(m_page->SelectedEdit()->m_slots[9], CHAN_IND_VOLUME);
    EXPECT_TRUE(position(3)->IsIdle());
    m_dragScript = [this](ChannelIndicatorsPage& page, QMimeData* data) {
        // Dropping on the list takes the indicator off the preview: its position becomes
        // CHAN_POS_NONE and its entry returns to the list.
        const QPoint onList = m_page->availableList()->geometry().center();
        enter(page, data, onList);
        EXPECT_TRUE(drop(page, data, onList));
    };
    QTest::mousePress(position(9), Qt::LeftButton);
    // This drag is started by holding still, which shows that the 5000 ms rule covers positions as
    // well as list entries.
    m_sim.clock.advance(5000);
    QTest::mouseRelease(position(9), Qt::LeftButton);
    EXPECT_EQ(m_page->SelectedEdit()->m_positions[CHAN_IND_VOLUME], CHAN_POS_NONE);
    EXPECT_NE(entry(CHAN_IND_VOLUME), nullptr);

    // Data from anywhere else, even in our format, is refused.
    m_dragScript = [this](ChannelIndicatorsPage& page, QMimeData* data) {
        QMimeData other;
        other.setText(QStringLiteral("indicator"));
        EXPECT_FALSE(enter(page, &other, centreOf(6)));
        QMimeData forged;
        // The format name is taken from the real drag, so the format alone cannot be the reason
        // for the refusal.
        forged.setData(data->formats().first(), "1:2");
        EXPECT_FALSE(enter(page, &forged, centreOf(6)));
        EXPECT_FALSE(drop(page, &forged, centreOf(6)));
    };
    pressEntry(CHAN_IND_PATCH);
    m_sim.clock.advance(5000);
    releaseEntry(CHAN_IND_PATCH);
    EXPECT_EQ(m_page->SelectedEdit()->m_slots[6], 255);
}

TEST_F(IndicatorsPageTest, SmallSizeHidesPositionsWithoutDroppingThem) {
    select(kPageTone);
    dragEntryTo(CHAN_IND_PATCH, centreOf(10));
    auto* size = m_page->control<QComboBox>(ChannelIndicatorsPage::IDC_DISPLAY_SIZE);
    size->setFocus();
    // Home picks the first size, 0, and End further down the last, 2. Real keys are used so that
    // the page hears of the change as it does from the operator.
    QTest::keyClick(size, Qt::Key_Home);
    QApplication::processEvents();
    EXPECT_EQ(m_page->SelectedEdit()->m_nDisplaySize, 0);
    EXPECT_TRUE(position(2)->isVisible());
    EXPECT_FALSE(position(3)->isVisible());
    EXPECT_FALSE(position(10)->isVisible());
    // The hidden position keeps its indicator in the edit, which is why it shows again, still
    // filled, when the large size returns.
    EXPECT_EQ(m_page->SelectedEdit()->m_positions[CHAN_IND_PATCH], 10);
    QTest::keyClick(size, Qt::Key_End);
    EXPECT_EQ(m_page->SelectedEdit()->m_nDisplaySize, 2);
    EXPECT_TRUE(position(10)->isVisible());
    EXPECT_FALSE(position(10)->IsIdle());
}

// The groups' mnemonics reach the controls they frame: Alt+H the channel list,
// Alt+I the initial size (enabled once a channel is chosen), from wherever the
// focus is on the page.
TEST_F(IndicatorsPageTest, TheGroupsMnemonicsReachTheirControls) {
    // Keyboard focus is reported only for the active window, so the test waits for activation
    // before it relies on focusWidget().
    m_sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_sheet.get(); }));
    select(kPageTone);
    auto* size = m_page->control<QComboBox>(ChannelIndicatorsPage::IDC_DISPLAY_SIZE);
    ASSERT_NE(size, nullptr);
    const struct {
        Qt::Key letter;
        QWidget* control;
    } groups[] = {{Qt::Key_H, m_page->channelList()}, {Qt::Key_I, size}};
    QWidget* const starts[] = {m_sheet.get(), m_page->control(ChannelIndicatorsPage::IDC_COPY),
                               m_page->control(ChannelIndicatorsPage::IDC_AVAILABLE)};
    for (const auto& group : groups) {
        for (QWidget* start : starts) {
            start->setFocus();
            // Sent to the window, as a key press from the platform arrives, so that the mnemonic
            // is resolved from wherever the focus was just put. Two letters from three starting
            // points make six cases.
            QTest::keyClick(m_sheet->windowHandle(), group.letter, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), group.control)
                << "Alt+" << char(group.letter) << " from " << start->metaObject()->className();
        }
    }
}

// Both the caption and the enabled state depend on the selected channel. The mobile channel comes
// last, so its caption has to replace the one shown for the channel before it.
TEST_F(IndicatorsPageTest, TheLayoutFlagCaptionFollowsTheSignalling) {
    auto* flag = m_page->control<QCheckBox>(ChannelIndicatorsPage::IDC_LAYOUT_FLAG);
    select(kPageTone);
    EXPECT_FALSE(flag->isEnabled());
    EXPECT_EQ(flag->text(), QStringLiteral("Third Row Title Bar"));
    select(kPageDigital);
    EXPECT_TRUE(flag->isEnabled());
    EXPECT_EQ(flag->text(), QStringLiteral("Third Row Title Bar"));
    select(kPageMobile);
    EXPECT_TRUE(flag->isEnabled());
    EXPECT_EQ(flag->text(), QStringLiteral("Display Channel Name"));
    screenshot("channel_sheet_indicators_mobile");
}

TEST_F(IndicatorsPageTest, CopyAndPasteByFamily) {
    auto* copy = m_page->control<QPushButton>(ChannelIndicatorsPage::IDC_COPY);
    auto* paste = m_page->control<QPushButton>(ChannelIndicatorsPage::IDC_PASTE);
    auto* label = m_page->control<QLabel>(ChannelIndicatorsPage::IDC_COPY_FROM);
    select(kPageTone);
    dragEntryTo(CHAN_IND_PATCH, centreOf(4));
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Copy from: %1").arg(channel(kPageTone)->GetName()));
    // Onto the source row itself: nothing.
    QTest::mouseClick(paste, Qt::LeftButton);
    EXPECT_TRUE(msgbox::AskedBoxes().isEmpty());
    EXPECT_TRUE(paste->isEnabled());

    // Another family: refused with the incompatibility box.
    select(kPageDigital);
    // The answer is queued before the click, because the box is asked and answered while the click
    // is being handled.
    msgbox::QueueAnswer(1);
    QTest::mouseClick(paste, Qt::LeftButton);
    // Exactly one box also confirms that the paste onto the source row asked nothing.
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_TRUE(msgbox::AskedBoxes()[0].text.startsWith(QStringLiteral("Copy unauthorized")));
    EXPECT_EQ(m_page->SelectedEdit()->m_positions[CHAN_IND_PATCH], CHAN_POS_NONE);

    // The same family: pasted; the copy stays pending for other rows.
    int other = -1;
    // Any other channel with signalling type 0 to 3 will do as a destination of the source's
    // family. Searching for one keeps the test free of a further fixed id.
    for (int row = 0; row < m_page->channelList()->GetItemCount(); ++row) {
        const IndicatorLayoutEdit* e = m_page->RowEdit(row);
        const int type = e->m_pChannel->GetSignalingType(e->m_nInterface);
        if (e->m_pChannel->GetId() != kPageTone && type >= 0 && type <= 3) {
            other = e->m_pChannel->GetId();
            break;
        }
    }
    ASSERT_GE(other, 0);
    select(other);
    QTest::mouseClick(paste, Qt::LeftButton);
    EXPECT_EQ(m_page->SelectedEdit()->m_positions[CHAN_IND_PATCH], 4);
    EXPECT_TRUE(paste->isEnabled());

    // Editing the source cancels the copy.
    select(kPageTone);
    // Volume is placed only after the first paste, so the destination does not have it yet. The
    // later checks use this to tell No from Yes.
    dragEntryTo(CHAN_IND_VOLUME, centreOf(6));
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(label->isVisible());

    // Wildcard 1 onto a channel without wildcards: asked; No keeps the
    // destination, Yes pastes the rest with Wildcard 1 not placed.
    channel(kPageTone)->GetInterface(0)->m_nWildcard1 = 0;
    // The source now has Wildcard 1 and the destination does not, so this one element of the copy
    // cannot be placed there and the page has to ask.
    channel(other)->GetInterface(0)->m_nWildcard1 = kFeatureNotConfigured;
    select(kPageTone);
    dragEntryTo(CHAN_IND_WILDCARD_1, centreOf(8));
    ASSERT_EQ(m_page->SelectedEdit()->m_slots[8], CHAN_IND_WILDCARD_1);
    QTest::mouseClick(copy, Qt::LeftButton);
    select(other);
    // Also empties the list of boxes asked, so the count of 1 below covers only this question.
    msgbox::ResetAnswerQueue();
    msgbox::QueueAnswer(7);
    QTest::mouseClick(paste, Qt::LeftButton);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1);
    EXPECT_TRUE(msgbox::AskedBoxes()[0].text.startsWith(QStringLiteral("Some data copied from the source")));
    EXPECT_EQ(m_page->SelectedEdit()->m_positions[CHAN_IND_VOLUME], CHAN_POS_NONE);
    msgbox::QueueAnswer(6);
    // No second copy is made: answering No has left the first one pending. The volume arrives at
    // position 6, while position 8, meant for the wildcard, stays idle.
    QTest::mouseClick(paste, Qt::LeftButton);
    EXPECT_EQ(m_page->SelectedEdit()->m_positions[CHAN_IND_VOLUME], 6);
    EXPECT_EQ(m_page->SelectedEdit()->m_positions[CHAN_IND_WILDCARD_1], CHAN_POS_NONE);
    EXPECT_TRUE(position(8)->IsIdle());
}

TEST_F(IndicatorsPageTest, OkMovesTheIndicatorOnTheChannelRecordAndRefreshesItsViews) {
    testsupport::RecordingDocument document;
    select(kPageTone);
    ASSERT_NE(entry(CHAN_IND_FREQUENCY), nullptr);
    dragEntryTo(CHAN_IND_FREQUENCY, centreOf(5));
    // Drops the updates that building the sheet and selecting the channel may have caused, so only
    // those made by OK are counted.
    m_sim.views.calls.clear();
    m_page->OnOK();
    EXPECT_EQ(channel(kPageTone)->GetInterface(0)->m_elementLayout[CHAN_IND_FREQUENCY], 5);
    EXPECT_TRUE(document.modified);
    // The channel is rebuilt once; channels whose layout stayed as it was are left alone.
    const auto refreshes = [this](int id) {
        // Counts only updates that match in all four values, so an update of another kind for the
        // same channel does not disturb the result.
        return std::count(m_sim.views.calls.begin(), m_sim.views.calls.end(),
                          testsupport::ViewUpdate{id, 100, 255, -1});
    };
    EXPECT_EQ(refreshes(kPageTone), 1);
    EXPECT_EQ(refreshes(kPageDigital), 0);
}
