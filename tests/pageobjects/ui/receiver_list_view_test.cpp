// The voting-receiver list view on a page over the simulator's demonstration
// receiver cells (cells 4c to 4c + 3 of channel c): a channel selected at the
// back-end shows its receivers, real clicks and keys move the cell cursor and
// work the Force Vote and Disable buttons, and the back-end's status answers
// repaint the receivers' pictures.

#include "pageobjects/ui/receiver_list_object_view.h"

#include "console/bitset_msgs.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/msg_types.h"
#include "console/receiver_list_dbase.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/summary_list_dbase.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "foundation/stdiofileex.h"
#include "foundation/text_lines.h"
#include "pageobjects/pageobjects_globals.h"
#include "pageobjects/ui/metafile_button.h"
#include "pageobjects/ui/page_object_factory.h"
#include "pageobjects/ui/page_object_image_store.h"
#include "pageobjects/ui/receiver_list_ctrl.h"
#include "pageobjects/ui/view_resize_grip.h"
#include "shell/page_coordinate_scaler.h"
#include "shell/ui/resource_page.h"
#include "shell/view_router.h"
#include "shell/window_message.h"
#include "tests/pageobjects/ui/page_refresh.h"
#include "tests/pageobjects/ui/picture_folder_fixture.h"
#include "tests/pageobjects/ui/pixel_probe.h"
#include "tests/pageobjects/ui/window_input.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/sim_harness.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

using testsupport::ByteList;
using testsupport::SentMsg;
using testsupport::SimulatorHarness;

using testsupport::PageRefresh;

namespace {

// Fixture that closes the loop between the view and the simulator. A message sent by the view is
// recorded in m_backEnd.sent and handed on to the simulator. Refreshes raised through the
// ViewRefreshSink link go by way of PageRefresh to the views on m_page. Much of this travels as
// posted window messages, so a test has to call deliver() before it looks at the view, which the
// helpers below do themselves.
class ReceiverListViewTest : public PictureFolderTest {
protected:
    // The base class comes first because it sets up the temporary program folder and registry
    // store. The picture store, page globals and scaler are ready before the page exists, and the
    // links to the back-end and the views are usable before the channel bitset goes out.
    void SetUp() override {
        PictureFolderTest::SetUp();
        PageObjectImageStore::Instance()->LoadAllFrom(committedPictures());
        pageobjects::ResetPageObjectGlobals();
        // The global holds the address of a fixture member, so TearDown has to clear it before the
        // fixture is destroyed.
        g_pPageScaler = &m_scaler;
        g_ReceiverColumn = 1;
        g_ShowTooltips = 1;
        m_window.resize(900, 600);
        m_page = new ResourcePage(&m_window, QStringLiteral("Receivers"));
        m_page->resize(900, 600);
        m_page->show();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QApplication::setActiveWindow(&m_window);
        // Parks the pointer near the bottom right corner of the window. A view placed at 5,5 mm
        // starts at pixel 20,20 and is 320 x 224, so the pointer is well clear of it.
        windowinput::Move(&m_window, QPoint(895, 595));
        m_refresh = std::make_unique<PageRefresh>(m_page);
        m_viewsLink = std::make_unique<tavro::ScopedLink<console::ViewRefreshSink>>(m_refresh.get());
        // From here on a message the console sends is answered by the simulator within the send.
        // The lambda uses m_sim, which is declared before m_backEnd and so outlives it.
        m_backEnd.answer = [this](const Msg& message) { m_sim.sim().ReceiveFromPc(message); };
        receivers()->SetPresent(1);
        // The console shows channels 0-9, so the back-end lets them be selected.
        for (int c = 0; c < 10; ++c)
            ++m_sim.channelRecord(c)->m_nViewCount;
        // Goes out after the view counts are raised, so the back-end learns of channels 0-9 as
        // shown. Its traffic is then cleared, and tests start with an empty record of sent
        // messages.
        PcCopChannelBitsetMsg().Send();
        m_backEnd.sent.clear();
    }
    // The order matters. A button still held is released while its view exists, and the refresh
    // link is cut before the page goes, so no refresh can reach a deleted page. Only when the page
    // and its views are gone are the scaler, the picture store and the globals they draw on taken
    // away.
    void TearDown() override {
        windowinput::ReleaseHeldButton(&m_window);
        m_viewsLink.reset();
        // Deleted by hand although the window is its parent: Qt takes a deleted child out of its
        // parent, so m_window does not delete it again.
        delete m_page;
        QApplication::setActiveWindow(nullptr);
        ResetPageScalerGlobal();
        DestroyPageObjectImageStore();
        pageobjects::ResetPageObjectGlobals();
        PictureFolderTest::TearDown();
    }

    // Looked up afresh on every call. The result is null if record 0 is absent or of another
    // class, and the tests use it unchecked.
    static ReceiverListObjectDbase* receivers() {
        return dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.FindRecord(RT_RECEIVER_LIST, 0));
    }
    // Through the factory, as the Resources Management dialog creates views.
    ReceiverListObjectView* place(QPoint mm) {
        const pageobjects::PageObjectClassInfo* info = pageobjects::FindClassForType(RT_RECEIVER_LIST);
        auto* view = qobject_cast<ReceiverListObjectView*>(info->createForRecord(m_page, receivers()));
        m_page->AddObject(view);
        view->SetLogicalPosition(mm);
        view->RecalcLayout();
        // Filling comes after position and layout. The refresh may post messages, hence the
        // deliver() before the view is handed to the test.
        view->UpdateView(255);
        deliver();
        return view;
    }
    // Sends the posted window messages first, for every receiver since the first argument is null,
    // in three rounds. Then it runs the ordinary event loop once for what is left, such as paints.
    static void deliver() {
        for (int i = 0; i < 3; ++i)
            QApplication::sendPostedEvents(nullptr, shell::WindowMessage::eventType());
        QApplication::processEvents();
    }
    // Selects a channel at the back-end, which deselects the one selected before:
    // the list follows the selection.
    static void select(int channel) {
        // The command enters at the back-end and not through the view, so the list changes only if
        // the back-end's answer comes back through the record and the refresh link.
        SimulatorHarness::send(PCCOP_CHANNEL_COMMAND, {2, channel});
        deliver();
    }
    // The receiver-cell messages sent since the last call.
    std::vector<SentMsg> cellMessages() {
        std::vector<SentMsg> out;
        // The exchange empties the recorder, so messages of other types are dropped too. Tests
        // also call this with the result ignored, to forget what was sent so far.
        for (const SentMsg& m : std::exchange(m_backEnd.sent, {}))
            if (m.type == PCCOP_RECEIVER_CELL)
                out.push_back(m);
        return out;
    }
    // The message expected for one button event: the cell number as two bytes, high byte first,
    // then the action (0 Force Vote, 1 Disable), then 0 for the press or 1 for the release.
    // Releasing Force Vote on cell 9 gives 0, 9, 0, 1.
    static SentMsg cellMsg(int cell, int action, int released) {
        return {PCCOP_RECEIVER_CELL, ByteList({cell >> 8, cell & 0xFF, action, released})};
    }
    // Leaves the mouse button down, so that a test can act while the button is held. Pair it with
    // release(); TearDown lets go of a button that is still held.
    static void press(QWidget* w) {
        windowinput::Press(w, w->rect().center());
        deliver();
    }
    static void release(QWidget* w) {
        windowinput::Release(w, w->rect().center());
        deliver();
    }
    static void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w, k, modifiers);
        deliver();
    }
    // Clicks the middle of a cell of the list.
    static void clickCell(ReceiverListObjectView* view, int row, int column) {
        // Clicks go to the viewport because the rectangles from CellRect are in its coordinates,
        // not those of the list's frame. The cell has to be in sight for the click to land on it.
        QWidget* viewport = view->List()->viewport();
        windowinput::Click(viewport, view->List()->CellRect(row, column).center());
        deliver();
    }
    static QString text(ReceiverListObjectView* view, int row, int column) {
        return view->List()->GetItemText(row, column);
    }
    // Compares with the stored picture itself, not with drawn pixels, so it tells which picture
    // the button was given whatever its size.
    static bool shows(const MetafileButton* button, PageObjectPictureId id) {
        return button->GetPicture().sharesWith(PageObjectImageStore::Instance()->Get(id));
    }
    // Waits out the buttons' hold-off after a release.
    void holdOff() { m_sim.clock.advance(ReceiverListObjectView::kButtonHoldOffMs); }

    // Also owns the clock that holdOff() advances, so the hold-off passes without real waiting.
    SimulatorHarness m_sim;
    // 1280 / 320 and 1024 / 256 both give 4, so millimetres and pixels convert without rounding in
    // the checks.
    PageCoordinateScaler m_scaler{QSize(1280, 1024), QSize(320, 256)};  // 4 pixels per millimetre
    QWidget m_window;
    ResourcePage* m_page = nullptr;
    std::unique_ptr<PageRefresh> m_refresh;
    // Declared after m_refresh so that it is destroyed first; the two links below follow their
    // targets for the same reason.
    std::unique_ptr<tavro::ScopedLink<console::ViewRefreshSink>> m_viewsLink;
    testsupport::RecordingBackEnd m_backEnd;
    tavro::ScopedLink<MsgBackEnd> m_backEndLink{&m_backEnd};
    // Takes the host role for channel views, so in this fixture PageRefresh serves as the refresh
    // sink only.
    testsupport::RecordingMainFrame m_frame;
    tavro::ScopedLink<console::RecordViewHost> m_frameLink{&m_frame};
};

TEST_F(ReceiverListViewTest, ASelectedChannelShowsItsReceiversInPositionOrder) {
    ReceiverListObjectView* view = place(QPoint(5, 5));
    EXPECT_EQ(view->size(), QSize(320, 224));  // 80 x 56 mm
    // The back-end starts with channel 0 selected.
    ASSERT_EQ(view->List()->GetItemCount(), 4);
    EXPECT_EQ(view->List()->GetItemData(0), pageobjects::ReceiverRowItemData(0, 0));
    // Channel 0 owns cells 0 to 3, and the demonstration order swaps the first two, so position 0
    // is cell 1.
    EXPECT_EQ(view->CurrentCell(), 1);

    select(2);
    ReceiverListObjectDbase* record = receivers();
    ASSERT_EQ(view->List()->GetItemCount(), 4);
    for (int position = 0; position < 4; ++position) {
        // Channel 2 owns cells 8 to 11, shown in the order 9, 8, 10, 11. Position 2 gives 8 + 2 =
        // 10.
        const int cell = position == 0 ? 9 : position == 1 ? 8 : 8 + position;  // demonstration order
        EXPECT_EQ(text(view, position, 0), m_sim.channelRecord(2)->GetName());
        EXPECT_EQ(text(view, position, 1), record->GetCellName(cell)) << position;
        // Column 7 carries the status number of the row's first receiver as text; 6 is what an
        // idle receiver reports.
        EXPECT_EQ(text(view, position, 7), QStringLiteral("6"));
        EXPECT_EQ(view->List()->GetItemData(position), pageobjects::ReceiverRowItemData(position, 2));
    }
    EXPECT_EQ(view->CurrentCell(), 9);
    EXPECT_TRUE(view->ForceVoteButton()->isEnabled());
    EXPECT_TRUE(shows(view->ForceVoteButton(), PIC_forcevotetx));
    EXPECT_TRUE(view->DisableButton()->isEnabled());
    EXPECT_TRUE(shows(view->DisableButton(), PIC_disabled));

    // Three per row: one row, the view widened to 120 mm at the next layout.
    g_ReceiverColumn = 3;
    // Changing the global alone does not rebuild the rows; the views have to be told to refresh.
    console::UpdateViews(0, RT_RECEIVER_LIST, 3);
    deliver();
    // Four receivers at three per row: cells 9, 8 and 10 in row 0 and cell 11 alone in row 1.
    // Names stand in columns 1, 3 and 5, so the third receiver is in column 5, and column 3 of row
    // 1 is empty.
    ASSERT_EQ(view->List()->GetItemCount(), 2);
    EXPECT_EQ(text(view, 0, 5), record->GetCellName(10));
    EXPECT_EQ(text(view, 1, 1), record->GetCellName(11));
    EXPECT_EQ(text(view, 1, 3), QString());
    view->RecalcLayout();
    EXPECT_EQ(view->width(), 480);

    // Another channel selected: channel 2 leaves the list.
    select(5);
    ASSERT_EQ(view->List()->GetItemCount(), 2);
    EXPECT_EQ(view->List()->GetItemData(0), pageobjects::ReceiverRowItemData(0, 5));
    // Channel 5 owns cells 20 to 23, and its first position is again the second cell, 21.
    EXPECT_EQ(view->CurrentCell(), 21);

    // The record holds no channel: no rows, no cell, both buttons disabled.
    receivers()->RemoveChannel(5);
    // The record was changed directly and not by a back-end message, so the test asks for the
    // refresh itself.
    console::UpdateViews(0, RT_RECEIVER_LIST, 3);
    deliver();
    EXPECT_EQ(view->List()->GetItemCount(), 0);
    EXPECT_EQ(view->CurrentCell(), -1);
    EXPECT_FALSE(view->ForceVoteButton()->isEnabled());
    EXPECT_TRUE(shows(view->ForceVoteButton(), PIC_forcevotetxdisabled));
    EXPECT_FALSE(view->DisableButton()->isEnabled());
    EXPECT_TRUE(shows(view->DisableButton(), PIC_disablebtndisabled));
}

TEST_F(ReceiverListViewTest, ForceVoteHeldSendsPressAndReleaseAndTheAnswersRepaintTheCell) {
    ReceiverListObjectView* view = place(QPoint(5, 5));
    select(2);
    ASSERT_EQ(view->CurrentCell(), 9);
    // Drops whatever was sent during placement and selection, so the comparisons below see button
    // traffic only.
    cellMessages();
    const QRect picture = view->List()->CellRect(0, 2);
    // The reference image of the picture cell beside the receiver's name. It is taken before the
    // press and compared again after the release, which shows that the picture returns to exactly
    // its former state.
    const QImage idle = Snapshot(view->List()->viewport()).copy(picture);

    press(view->ForceVoteButton());
    // The press is sent at once and not at the end of the click, since a forced vote lasts only as
    // long as the button is held.
    EXPECT_EQ(cellMessages(), (std::vector<SentMsg>{cellMsg(9, 0, 0)}));
    EXPECT_EQ(m_sim.spy.ofType(COPPC_RECEIVER_CELL_STATUS).size(), 1u);
    EXPECT_EQ(text(view, 0, 7), QStringLiteral("3"));  // forced vote
    const QImage forced = Snapshot(view->List()->viewport()).copy(picture);
    EXPECT_NE(forced, idle) << "the answer repaints the receiver's picture";
    EXPECT_TRUE(view->ForceVoteButton()->isEnabled());

    release(view->ForceVoteButton());
    EXPECT_EQ(cellMessages(), (std::vector<SentMsg>{cellMsg(9, 0, 1)}));
    EXPECT_EQ(text(view, 0, 7), QStringLiteral("6"));
    EXPECT_EQ(Snapshot(view->List()->viewport()).copy(picture), idle);
    EXPECT_EQ(view->PressedButton(), 0);

    // Disable toggles the receiver's disabled state; Force Vote is then refused.
    holdOff();
    // Follows holdOff() because the Force Vote release has just started the hold-off; the
    // simulated clock would otherwise still stand inside it.
    press(view->DisableButton());
    release(view->DisableButton());
    EXPECT_EQ(cellMessages(), (std::vector<SentMsg>{cellMsg(9, 1, 0), cellMsg(9, 1, 1)}));
    // A full press and release leaves the status at 1, disabled. Disable itself stays enabled so
    // that the receiver can be switched back.
    EXPECT_EQ(text(view, 0, 7), QStringLiteral("1"));
    EXPECT_FALSE(view->ForceVoteButton()->isEnabled());
    EXPECT_TRUE(view->DisableButton()->isEnabled());
}

TEST_F(ReceiverListViewTest, ARefreshWhileAButtonIsHeldSendsTheReleaseFirst) {
    ReceiverListObjectView* view = place(QPoint(5, 5));
    select(2);
    cellMessages();
    press(view->ForceVoteButton());
    ASSERT_EQ(view->PressedButton(), ReceiverListObjectView::kForceVoteId);

    select(3);  // channel 2 leaves the list, channel 3 joins it
    // Both messages name cell 9, the cell that was pressed, and not cell 13, which is current by
    // now. A release sent after the list changed could name the wrong cell and leave cell 9
    // forced.
    EXPECT_EQ(cellMessages(), (std::vector<SentMsg>{cellMsg(9, 0, 0), cellMsg(9, 0, 1)}));
    EXPECT_EQ(view->PressedButton(), 0);
    EXPECT_EQ(receivers()->GetCellStatus(9), 6) << "the simulator heard the release";
    EXPECT_EQ(view->List()->GetItemCount(), 4);
    EXPECT_EQ(view->CurrentCell(), 13);

    // The real mouse button is still down up to here. The view has already reported the release,
    // so this one must not be sent again, least of all for the new current cell.
    release(view->ForceVoteButton());
    EXPECT_TRUE(cellMessages().empty()) << "the late mouse release sends nothing more";
}

TEST_F(ReceiverListViewTest, AHeldButtonThatLosesTheFocusIsReleased) {
    ReceiverListObjectView* view = place(QPoint(5, 5));
    select(2);
    cellMessages();
    press(view->ForceVoteButton());
    ASSERT_TRUE(view->ForceVoteButton()->hasFocus());

    key(view->ForceVoteButton(), Qt::Key_Tab);  // the mouse is still down
    EXPECT_TRUE(view->DisableButton()->hasFocus());
    // The first message is the press, the second is caused by the loss of focus alone, as no mouse
    // release has happened yet.
    EXPECT_EQ(cellMessages(), (std::vector<SentMsg>{cellMsg(9, 0, 0), cellMsg(9, 0, 1)}));
    EXPECT_EQ(view->PressedButton(), 0);
    EXPECT_FALSE(view->ForceVoteButton()->isDown());

    release(view->ForceVoteButton());
    EXPECT_TRUE(cellMessages().empty());
    // The space key presses and releases too.
    holdOff();
    // Press and release are sent apart, with a delivery between them, so that the view handles the
    // press before the key comes up.
    QTest::keyPress(view->DisableButton(), Qt::Key_Space);
    deliver();
    QTest::keyRelease(view->DisableButton(), Qt::Key_Space);
    deliver();
    EXPECT_EQ(cellMessages(), (std::vector<SentMsg>{cellMsg(9, 1, 0), cellMsg(9, 1, 1)}));
}

TEST_F(ReceiverListViewTest, TheCellCursorFollowsArrowsAndClicks) {
    ReceiverListObjectView* view = place(QPoint(5, 5));
    select(2);
    ReceiverListCustomListCtrl* list = view->List();
    list->setFocus();
    deliver();

    // One receiver per row: Left and Right do nothing, Down goes to the next receiver.
    key(list, Qt::Key_Right);
    key(list, Qt::Key_Left);
    // A cursor is a row and a column of the list, and the column is that of a receiver's name: 1
    // for the first receiver in a row, 3 for the second.
    EXPECT_EQ(list->Cursor(), (pageobjects::ReceiverCursor{0, 1}));
    key(list, Qt::Key_Down);
    EXPECT_EQ(list->Cursor(), (pageobjects::ReceiverCursor{1, 1}));
    EXPECT_EQ(view->CurrentCell(), 8);
    key(list, Qt::Key_Up);
    // The second Up meets the top row: the cursor stays there on cell 9 and the focus does not
    // move on.
    key(list, Qt::Key_Up);
    EXPECT_EQ(view->CurrentCell(), 9);
    EXPECT_TRUE(list->hasFocus()) << "arrow keys never leave the list";

    // Two per row: Right, clicks on named receiver cells only.
    g_ReceiverColumn = 2;
    console::UpdateViews(0, RT_RECEIVER_LIST, 3);
    view->resize(560, 260);  // every column in sight
    deliver();
    // The rows are now cells 9 and 8, then 10 and 11. The cursor is still at row 0, column 1, so
    // Right lands on column 3, which is cell 8.
    ASSERT_EQ(list->GetItemCount(), 2);
    key(list, Qt::Key_Right);
    EXPECT_EQ(list->Cursor(), (pageobjects::ReceiverCursor{0, 3}));
    EXPECT_EQ(view->CurrentCell(), 8);
    clickCell(view, 1, 3);
    EXPECT_EQ(list->Cursor(), (pageobjects::ReceiverCursor{1, 3}));
    EXPECT_EQ(view->CurrentCell(), 11);
    clickCell(view, 1, 2);  // a status cell does not take the cursor
    clickCell(view, 0, 0);  // nor does a channel name
    EXPECT_EQ(list->Cursor(), (pageobjects::ReceiverCursor{1, 3}));
    EXPECT_EQ(view->CurrentCell(), 11);
    // Up keeps the column: from row 1, column 3 (cell 11) to row 0, column 3 (cell 8).
    key(list, Qt::Key_Up);
    EXPECT_EQ(view->CurrentCell(), 8);

    // A cell cursor on a channel the record no longer holds clears the cell.
    receivers()->RemoveChannel(2);
    // No refresh was asked for, so the list still has the old row to click on. The cell is looked
    // up in the record at the click, finds no channel there and becomes -1, which disables both
    // buttons.
    clickCell(view, 1, 1);
    EXPECT_EQ(view->CurrentCell(), -1);
    EXPECT_FALSE(view->ForceVoteButton()->isEnabled());
    EXPECT_FALSE(view->DisableButton()->isEnabled());
}

// The focus runs in a ring: list, Force Vote, Disable, the view itself, then the list again.
// Backtab runs it the other way.
TEST_F(ReceiverListViewTest, TabWalksListButtonsAndView) {
    ReceiverListObjectView* view = place(QPoint(5, 5));
    select(2);
    view->List()->setFocus();
    deliver();
    key(view->List(), Qt::Key_Tab);
    EXPECT_TRUE(view->ForceVoteButton()->hasFocus());
    key(view->ForceVoteButton(), Qt::Key_Tab);
    EXPECT_TRUE(view->DisableButton()->hasFocus());
    key(view->DisableButton(), Qt::Key_Tab);
    EXPECT_TRUE(view->hasFocus());
    key(view, Qt::Key_Tab);
    EXPECT_TRUE(view->List()->hasFocus());
    key(view->List(), Qt::Key_Backtab);
    EXPECT_TRUE(view->hasFocus());
    key(view, Qt::Key_Tab);
    key(view->List(), Qt::Key_Tab);
    key(view->ForceVoteButton(), Qt::Key_Backtab);
    EXPECT_TRUE(view->List()->hasFocus());
    // Arrow keys on a button stay there.
    key(view->List(), Qt::Key_Tab);
    key(view->ForceVoteButton(), Qt::Key_Right);
    EXPECT_TRUE(view->ForceVoteButton()->hasFocus());

    // A disabled Force Vote is skipped both ways.
    holdOff();
    press(view->DisableButton());
    release(view->DisableButton());  // the receiver is disabled now
    ASSERT_FALSE(view->ForceVoteButton()->isEnabled());
    // Focus is put back on the list because the press had moved it to Disable. With Force Vote
    // disabled the ring goes straight between list and Disable in both directions.
    view->List()->setFocus();
    key(view->List(), Qt::Key_Tab);
    EXPECT_TRUE(view->DisableButton()->hasFocus());
    key(view->DisableButton(), Qt::Key_Backtab);
    EXPECT_TRUE(view->List()->hasFocus());
}

// Only the receiver's name cell has a tip; the channel name and the picture beside it give an
// empty string.
TEST_F(ReceiverListViewTest, ToolTipsOfTheButtonsAndTheReceiverColumns) {
    ReceiverListObjectView* view = place(QPoint(5, 5));
    select(2);
    EXPECT_EQ(view->List()->ToolTipAt(view->List()->CellRect(0, 1).center()),
              QStringLiteral("Click to select (Arrows)"));
    EXPECT_EQ(view->List()->ToolTipAt(view->List()->CellRect(0, 0).center()), QString());
    EXPECT_EQ(view->List()->ToolTipAt(view->List()->CellRect(0, 2).center()), QString());
}

TEST_F(ReceiverListViewTest, PlacementSizeAndWidthsRoundTripThroughAConfigurationFile) {
    ReceiverListObjectView* view = place(QPoint(30, 20));
    select(2);
    view->resize(400, 300);
    g_bAllowLayoutReconfig = 1;
    view->SetLayoutAllowed(true);
    // The operator widens the channel column of a list of several rows.
    view->List()->header()->resizeSection(0, 140);
    // With several rows a divider drag is kept in the stored widths, the ones written to the file.
    // With a single row it is not, as the resize test below shows.
    EXPECT_EQ(view->List()->GetColumnWidths()[0], 140);
    view->List()->header()->resizeSection(1, 10);  // below the minimum
    EXPECT_EQ(view->List()->GetColumnWidth(1), 25);

    const QString path = m_dir.file("receivers.cfg");
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(
            path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::modeWriteUnicode));
        StdioFileLineWriter writer(file);
        view->WriteLayout(writer);
        // Closed explicitly, with the result checked, because the same path is opened for reading
        // just below.
        ASSERT_TRUE(file.Close());
    }
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::modeRead));
    StdioFileLineReader reader(file);
    QString header;
    // The section header is read here because the loader expects the reader to stand on the
    // placement line. The 1050 in it is the number the factory creates the view from.
    ASSERT_TRUE(reader.ReadString(header));
    EXPECT_EQ(header, QStringLiteral("[DB_RECEIVER_LIST_0 - 1050]"));
    pageobjects::PageObjectFactory factory;
    auto* read = qobject_cast<ReceiverListObjectView*>(factory.CreateForSection(1050, m_page));
    ASSERT_TRUE(read);
    // Counted after the view is created but before it is loaded: creation alone names no record,
    // and it is the load that binds the view to one.
    const int views = receivers()->m_nViewCount;
    ASSERT_TRUE(factory.LoadLayout(read, reader, 1050));
    m_page->AddObject(read);
    deliver();
    EXPECT_EQ(receivers()->m_nViewCount, views + 1);
    EXPECT_EQ(read->GetLogicalPosition(), QPoint(30, 20));
    EXPECT_EQ(read->size(), QSize(400, 300));
    EXPECT_EQ(read->List()->GetColumnWidths(), view->List()->GetColumnWidths());
    EXPECT_EQ(read->List()->GetColumnWidth(0), 140);
    EXPECT_EQ(read->List()->GetItemCount(), 4);
    // The parts follow the size: buttons at the bottom, the list over the rest.
    EXPECT_EQ(read->LayoutRects()[pageobjects::kRecvRectForceVote].bottom, 300 - 3 - 10);
    EXPECT_EQ(read->LayoutRects()[pageobjects::kRecvRectList].right, 400 - 3 - 10);
    // Deleting a bound view gives its count back to the record, so a leaked count would show here.
    delete read;
    EXPECT_EQ(receivers()->m_nViewCount, views);

    // A line naming no record leaves the view unbound, and the loader drops it.
    StringListLineReader absent(QStringList{QStringLiteral("7 1 1 9 9 1 1 1 1 1 1 1")});
    PageObject* unbound = factory.CreateForSection(1050, m_page);
    // The first field is the record number, and there is no receiver list record 7. The load
    // fails, the object remains the caller's to delete, and the count of record 0 is untouched.
    EXPECT_FALSE(factory.LoadLayout(unbound, absent, 1050));
    delete unbound;
    EXPECT_EQ(receivers()->m_nViewCount, views);
}

TEST_F(ReceiverListViewTest, ResizedByItsHandlesOnlyWhileLayoutIsAllowed) {
    ReceiverListObjectView* view = place(QPoint(5, 5));
    QWidget* corner = view->ResizeGrip()->HandleWidget(pageobjects::ViewResizeGrip::kCorner);
    EXPECT_FALSE(corner->isVisible());
    g_bAllowLayoutReconfig = 1;
    view->SetLayoutAllowed(true);
    EXPECT_TRUE(corner->isVisible());
    // With one row a divider drag changes the column on screen, not the stored widths.
    for (int cell : {1, 2, 3})
        receivers()->RemoveCell(cell);
    console::UpdateViews(0, RT_RECEIVER_LIST, 3);
    deliver();
    // Channel 0 is still selected from the start, so only its cell 0 is left and the list has one
    // row.
    ASSERT_EQ(view->List()->GetItemCount(), 1);
    view->List()->header()->resizeSection(1, 150);
    EXPECT_EQ(view->List()->GetColumnWidth(1), 150);
    // The stored width stays at 100 although the screen shows 150, and so 100 is what the
    // placement line below contains.
    EXPECT_EQ(view->List()->GetColumnWidths()[1], 100);

    // The corner handle: the new size, never below the minimum, kept in the placement line.
    const QPoint from = corner->rect().center();
    // The drag is given in window coordinates because the handle moves with the corner as the view
    // grows; positions relative to the handle would shift during the drag.
    const QPoint at = windowinput::InWindow(corner, from);
    windowinput::Press(corner, from);
    QTest::mouseMove(m_window.windowHandle(), at + QPoint(20, 10));
    QTest::mouseMove(m_window.windowHandle(), at + QPoint(40, 20));
    QTest::mouseRelease(m_window.windowHandle(), Qt::LeftButton, {}, at + QPoint(40, 20));
    // 320 + 40 by 224 + 20 pixels.
    EXPECT_EQ(view->size(), QSize(360, 244));
    // QRect::right() in Qt is the last column inside the rectangle, hence the + 1 before comparing
    // it with an edge.
    EXPECT_EQ(view->List()->geometry().right() + 1,
              view->LayoutRects()[pageobjects::kRecvRectInner].right - 10);
    StringLineWriter writer;
    view->WriteLayout(writer);
    // The fields are the record number, the position, the right and bottom edges and seven column
    // widths. The position is in millimetres and the size is added to it in pixels: 5 + 360 = 365
    // and 5 + 244 = 249.
    EXPECT_EQ(writer.Text(),
              QStringLiteral("[DB_RECEIVER_LIST_0 - 1050]\n0 5 5 365 249 100 100 50 0 0 0 0\n"));
    // Worked out again because the handle has moved with the corner.
    const QPoint now = windowinput::InWindow(corner, corner->rect().center());
    windowinput::Press(corner, corner->rect().center());
    QTest::mouseMove(m_window.windowHandle(), now - QPoint(200, 200));
    QTest::mouseMove(m_window.windowHandle(), now - QPoint(400, 400));
    QTest::mouseRelease(m_window.windowHandle(), Qt::LeftButton, {}, now - QPoint(400, 400));
    // 400 pixels back from a 360 x 244 view would make both sides negative, so the size stops at
    // the minimum.
    EXPECT_EQ(view->size(), view->MinimumTrackSize());

    view->SetLayoutAllowed(false);
    EXPECT_FALSE(corner->isVisible());
}

TEST_F(ReceiverListViewTest, AScriptedRunLogsNoUnknownMessages) {
    // The overrides come before the view is created, so that its messages are already logged to
    // the test's own folder, where the log is read back at the end.
    testsupport::EnvOverride tmp("DIR_TMP", m_dir.path().toLocal8Bit());
    testsupport::EnvOverride mask("SYSERRLOG", QByteArray("2"));
    ReceiverListObjectView* view = place(QPoint(5, 5));
    g_ReceiverColumn = 2;
    select(2);
    select(7);
    view->List()->setFocus();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_A, Qt::Key_Left, Qt::Key_Up, Qt::Key_Tab})
        key(QApplication::focusWidget(), k);
    clickCell(view, 1, 3);
    press(view->ForceVoteButton());
    release(view->ForceVoteButton());
    windowinput::Move(view->ForceVoteButton(), QPoint(3, 3));
    view->repaint();
    // Click reports posted straight to the view, without a click on the list behind them; they too
    // must leave no unknown message or assertion in the log.
    shell::PostWindowMessage(view, WM_RECEIVERLISTCLICK, 1, 0x1000000);
    shell::PostWindowMessage(view, WM_RECEIVERLISTCLICK, 1, 0xFFFFFF);
    console::UpdateViews(0, RT_RECEIVER_LIST, 7, 9);
    console::UpdateViews(0, RT_RECEIVER_LIST, 2);
    deliver();
    // The one record the run asks for: a press report from no button of the view.
    shell::PostWindowMessage(view, WM_BUTTONPRESSED, 9, 0);
    deliver();
    const QByteArray log = testsupport::readFile(m_dir.file("syserrlog.txt"));
    EXPECT_FALSE(log.contains("Unknown message")) << log.constData();
    // Exactly one entry, for the deliberate id 9. It also shows that the log was really being
    // written, without which the checks for absent text would prove nothing.
    EXPECT_EQ(log.count("Unexpected Button Id Value=9"), 1) << log.constData();
    EXPECT_EQ(log.count("Assertion failure"), 0) << log.constData();
}

}  // namespace

namespace {

// For people: the receiver list with two receivers per row over channels 2
// and 3 in every receiver status the back-end reports, beside a summary list
// of the same channels, written to <build>/lists.png.
TEST_F(ReceiverListViewTest, ScreenshotOfBothListViews) {
    // Set before the view is placed, so the first fill already puts two receivers in a row.
    g_ReceiverColumn = 2;
    ReceiverListObjectView* view = place(QPoint(5, 5));
    // Channel 3 is added to the record directly. Selecting channel 2 afterwards removes only the
    // channel selected before it, channel 0, so channels 2 and 3 are both listed.
    receivers()->AddChannel(3);
    select(2);
    view->RecalcLayout();
    // Channel 2's receivers: forced vote, voted, disabled, failed; channel 3's: I/O failed, call.
    const std::pair<int, int> statuses[] = {{9, 3}, {8, 4}, {10, 1}, {11, 2}, {13, 0}, {12, 5}};
    // Six cells get the statuses 0 to 5; cells 14 and 15 are left as they were, at 6. The status
    // is set in the record, and the refresh names the one cell that changed.
    for (const auto& [cell, status] : statuses) {
        receivers()->SetCellStatus(cell, status);
        console::UpdateViews(0, RT_RECEIVER_LIST, 7, cell);
    }
    auto* summaryRecord =
        dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0));
    ASSERT_TRUE(summaryRecord);
    for (int c : {0, 1, 2, 3, 4})
        summaryRecord->AddChannel(c);
    const pageobjects::PageObjectClassInfo* info = pageobjects::FindClassForType(RT_SUMMARY_LIST);
    ASSERT_TRUE(info);
    PageObject* summary = info->createForRecord(m_page, summaryRecord);
    m_page->AddObject(summary);
    summary->SetLogicalPosition(QPoint(130, 5));
    summary->RecalcLayout();
    summary->UpdateView(255);
    deliver();
    // With two per row, column 8 is the status of the row's second receiver: cell 8, set to 4
    // above.
    EXPECT_EQ(text(view, 0, 8), QStringLiteral("4"));
    const QImage shot = m_page->grab(QRect(QPoint(16, 16), QPoint(844, 248))).toImage();
    // A QRect made from two corners includes both: 844 - 16 + 1 = 829 and 248 - 16 + 1 = 233.
    EXPECT_EQ(shot.size(), QSize(829, 233));
    EXPECT_TRUE(shot.save(testsupport::buildPath(QStringLiteral("lists.png"))));
}

}  // namespace
