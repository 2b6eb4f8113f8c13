// The window-free part of the activity log window: tabs, columns, sort, the
// shown entry, its buttons and pictures, and the 12/24-hour cells.

#include "logs/actlog_model.h"

#include "console/msg_types.h"
#include "foundation/link.h"
#include "foundation/unit_id.h"
#include "tests/logs/actlog_fixture.h"
#include "tests/support/recording_back_end.h"

using namespace actlogtest;

namespace {

// Column 0-5 texts of a list, top first, joined per row.
QStringList Column(const actlog::ActLogModel& model, int list, int column) {
    // One string per row, taken from the given cell, so an empty list gives an empty result and a
    // list comparison checks row count and order together.
    QStringList out;
    for (const actlog::Row& row : model.Rows(list))
        out << row.cells[column];
    return out;
}

}  // namespace

class ActLogViewModelTest : public ActLogTest {
protected:
    // Three entries with caller IDs 0042, 0007 and 0100, the last newest.
    void ThreeCallers() {
        // The entries are one second apart, so each has its own time. Under the default sort they
        // read 0100, 0007, 0042 from the top.
        int ms = 0;
        for (std::uint32_t id : {42u, 7u, 100u}) {
            model->OnCallerIdDetect(Event(ACT_LOG_CALL_ALERT, 0, id), At(ms));
            ms += 1000;
        }
    }
};

TEST_F(ActLogViewModelTest, SettingsWordChoosesTabsAndColumnOrder) {
    EXPECT_EQ(model->Tabs(), (std::vector<int>{0, 1}));  // 0xCF: All Calls and Emergency
    // Column 0 is shown by bit 3, column 1 by bit 2, column 2 by bit 1, column 3 by bit 0, column
    // 4 by bit 8 and column 5 by bit 9. Shown columns come first in ascending order, then the
    // hidden ones from 13 down. 0xCF has bits 0 to 3 set, which gives 0, 1, 2, 3 and then 13 to 4.
    EXPECT_EQ(actlog::ColumnOrder(0xCF), (std::vector<int>{0, 1, 2, 3, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4}));
    // 0x0A sets bits 3 and 1, so columns 0 and 2 show, and 0x3F0 adds 4 and 5. Columns 3 and 1
    // fall into the hidden tail.
    EXPECT_EQ(actlog::ColumnOrder(0x3F0 | 0x0A),
              (std::vector<int>{0, 2, 4, 5, 13, 12, 11, 10, 9, 8, 7, 6, 3, 1}));

    // The four tab bits, 4 to 7, are all clear here, so no list is left to show even though an
    // entry gets logged.
    g_ActivityLogSettings[0] = 0x0F;
    model->OnCallerIdDetect(Event(ACT_LOG_EMERG_ALARM), At(0));
    model->ApplySettings(0);
    EXPECT_TRUE(model->Tabs().empty());
    EXPECT_EQ(model->CurrentList(), -1);
    // Selecting a row with no current list must leave the shown entry empty instead of reaching
    // the logged alarm.
    model->SelectRow(0);
    EXPECT_EQ(model->ShownEntry().channel, actlog::kNoChannel);
    EXPECT_FALSE(model->AcoEnabled());
    EXPECT_FALSE(model->ClearEnabled());

    // With all tab bits set, the four tabs come back and the model recovers from having none.
    g_ActivityLogSettings[0] = 0x3F0 | 0x0F;
    model->ApplySettings(0);
    EXPECT_EQ(model->Tabs(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(model->TabOf(actlog::kSelectList), 2);
}

TEST_F(ActLogViewModelTest, SortFallsBackToTheFirstVisibleColumnDescending) {
    struct Row {
        // The settings word and mode go in, and the sort column and order are expected back. Order
        // 0 is descending and 1 ascending.
        unsigned word;
        int mode;
        int column, order;
    };
    const Row rows[] = {
        {0xCF, 3, 3, 0},          // Time On shown
        {0xC0 | 0x0E, 3, 0, 0},   // Time On hidden: Channel
        {0xC0 | 0x06, 3, 1, 0},   // and Channel hidden too: Caller ID
        {0xC0 | 0x100, 3, 4, 0},  // only Time Off
    };
    for (const Row& row : rows) {
        // The word has to be in the settings before ApplySettings runs. The same model goes
        // through all the rows, so each one also starts from the sort that the row before it left.
        g_ActivityLogSettings[0] = static_cast<std::uint16_t>(row.word);
        model->ApplySettings(row.mode);
        EXPECT_EQ(model->SortColumn(), row.column) << std::hex << row.word;
        EXPECT_EQ(model->SortOrder(), row.order) << std::hex << row.word;
    }
}

TEST_F(ActLogViewModelTest, HeaderClicksSortDescendingThenAscendingAndModeTwoRestores) {
    ThreeCallers();
    EXPECT_EQ(Column(*model, 0, 1), (QStringList{"M: 0100", "M: 0007", "M: 0042"}));
    // The first click on a column that is not the sort column sorts it descending, and a second
    // click turns the order round.
    model->OnColumnClick(actlog::kColCallerId);
    EXPECT_EQ(model->SortOrder(), 0);
    EXPECT_EQ(Column(*model, 0, 1), (QStringList{"M: 0100", "M: 0042", "M: 0007"}));
    model->OnColumnClick(actlog::kColCallerId);
    EXPECT_EQ(model->SortOrder(), 1);
    EXPECT_EQ(Column(*model, 0, 1), (QStringList{"M: 0007", "M: 0042", "M: 0100"}));
    // A different column starts at descending again, although Caller ID was ascending just before.
    model->OnColumnClick(actlog::kColType);
    EXPECT_EQ(model->SortColumn(), actlog::kColType);
    EXPECT_EQ(model->SortOrder(), 0);

    // A new row finds its place in the sorted list.
    model->OnColumnClick(actlog::kColCallerId);
    model->OnColumnClick(actlog::kColCallerId);  // Caller ID ascending
    // This is the newest entry, yet 0050 belongs between 0042 and 0100 because the list is sorted
    // by caller ID and not by time.
    model->OnCallerIdDetect(Event(ACT_LOG_CALL_ALERT, 0, 50), At(5000));
    EXPECT_EQ(Column(*model, 0, 1), (QStringList{"M: 0007", "M: 0042", "M: 0050", "M: 0100"}));

    // Mode 1 (a preview) does not save; mode 2 (cancel) goes back to the saved sort.
    model->ApplySort(3);
    model->OnColumnClick(actlog::kColChannel);
    // Mode 2 straight after a header click keeps Channel, so the clicked sort is the one it goes
    // back to. Mode 3 below returns to Time On.
    model->ApplySort(2);
    EXPECT_EQ(model->SortColumn(), actlog::kColChannel);
    model->ApplySort(3);
    EXPECT_EQ(model->SortColumn(), actlog::kColTimeOn);
}

TEST_F(ActLogViewModelTest, VisibleColumnsRefuseWidthsUnder25AndHiddenOnesAnyChange) {
    // The minimum is inclusive: 25 is accepted and 24 refused.
    EXPECT_TRUE(model->CanResizeColumn(actlog::kColChannel, 25));
    EXPECT_FALSE(model->CanResizeColumn(actlog::kColChannel, 24));
    EXPECT_FALSE(model->CanResizeColumn(actlog::kColTimeOff, 80));  // hidden under 0xCF
    EXPECT_FALSE(model->CanResizeColumn(actlog::kColEntryId, 80));
    // Width i is stored in settings word i + 1, as word 0 holds the visibility bits. Column 0 puts
    // 70 in word 1 and column 3 puts 73 in word 4, while the 74 for hidden column 4 is dropped.
    model->StoreColumnWidths({70, 71, 72, 73, 74, 75});
    EXPECT_EQ(g_ActivityLogSettings[1], 70);
    EXPECT_EQ(g_ActivityLogSettings[4], 73);
    EXPECT_EQ(g_ActivityLogSettings[5], console::kActivityLogDefaults[5]);  // hidden: kept
}

TEST_F(ActLogViewModelTest, RowColoursFollowTheKind) {
    struct Row {
        int kind;
        bool selected;
        std::uint32_t text, background;
    };
    // Kind 4 keeps its text colour when selected and changes just the background, whereas kind 2
    // changes both.
    const Row rows[] = {
        {5, false, 0x000000, 0xFF0000}, {4, false, 0xFF0000, 0xFFFFFF}, {2, false, 0x000000, 0xFFFFFF},
        {4, true, 0xFF0000, 0x0080FF},  {2, true, 0xFFFFFF, 0x0080FF},  {38, true, 0x0080FF, 0xFF0000},
    };
    for (const Row& row : rows) {
        const actlog::RowColours colours = actlog::RowColoursOf(row.kind, row.selected);
        EXPECT_EQ(colours.text, row.text) << row.kind << row.selected;
        EXPECT_EQ(colours.background, row.background) << row.kind << row.selected;
    }
}

TEST_F(ActLogViewModelTest, TheShownEntryFollowsTheSelectionThroughSortsAndRemovals) {
    ThreeCallers();
    model->SelectRow(2);  // M: 0042
    EXPECT_EQ(model->ShownEntry().entryId, 1);
    EXPECT_EQ(model->ShownEntry().name, "Fire Main");
    // Descending by caller ID gives 0100, 0042, 0007, so the selected entry moves from row 2 to
    // row 1. The selection is tied to the entry and not to the row number.
    model->OnColumnClick(actlog::kColCallerId);
    EXPECT_EQ(model->SelectedRow(), 1);
    EXPECT_EQ(model->ShownEntry().entryId, 1);
    // Removing the shown entry must clear both the shown entry and the selected row, or the window
    // would go on showing an entry that is no longer listed.
    model->RemoveChannelEntries(kChannel);
    EXPECT_EQ(model->ShownEntry().channel, actlog::kNoChannel);
    EXPECT_EQ(model->SelectedRow(), -1);
}

TEST_F(ActLogViewModelTest, ButtonPicturesFollowTheShownChannel) {
    EXPECT_EQ(model->InstantTxPicture(false), "tx_but_dis");  // nothing shown
    model->OnCallDetect(kChannel, 1, At(0));
    model->SelectRow(0);
    EXPECT_EQ(model->InstantTxPicture(false), "tx_but_dis");  // not operational
    // The button stays disabled until the channel is enabled at the console and its interface has
    // both link and ready set.
    Channel()->SetEnabledAtConsole(1);
    Channel()->SetInterfaceLinkUp(0, 1);
    Channel()->SetInterfaceReady(0, 1);
    EXPECT_EQ(model->InstantTxPicture(false), "tx_but");
    EXPECT_EQ(model->InstantTxPicture(true), "txerr");  // pressed while not transmitting
    Channel()->m_nTransmitState = 1;
    EXPECT_EQ(model->InstantTxPicture(true), "tx_but");
    EXPECT_EQ(model->StatePicture(), std::optional<QString>("tx"));
    Channel()->m_nTransmitState = 11;
    EXPECT_EQ(model->StatePicture(), std::optional<QString>("Dig_TX_Blink_Busy_Blink"));
    Channel()->m_nTransmitState = 12;
    // No value and an empty picture name are different results: state 12 gives no value, while
    // state 3 gives an empty name.
    EXPECT_EQ(model->StatePicture(), std::nullopt);
    Channel()->m_nTransmitState = 3;
    EXPECT_EQ(model->StatePicture(), std::optional<QString>(""));
    Channel()->m_nViewCount = 0;
    EXPECT_EQ(model->InstantTxPicture(false), "txerr");  // on no page
}

TEST_F(ActLogViewModelTest, TimesSwitchBetween24And12Hours) {
    model->OnCallDetect(kChannel, 1, QDateTime(kStart.date(), QTime(13, 5, 9)));
    // The end of the call fills Time Off in the row its start made, so each column still holds a
    // single text.
    model->OnCallDetect(kChannel, 0, QDateTime(kStart.date(), QTime(13, 6, 0)));
    model->ShowTimesIn12Hours();
    EXPECT_EQ(Column(*model, 0, actlog::kColTimeOn), QStringList{"01:05:09 PM"});
    EXPECT_EQ(Column(*model, 0, actlog::kColTimeOff), QStringList{"01:06:00 PM"});
    model->ShowTimesIn24Hours();
    EXPECT_EQ(Column(*model, 0, actlog::kColTimeOn), QStringList{"13:05:09"});
    g_TimeFormat12Hour = 1;
    // The entry is formatted by the 12-hour setting as it is logged, and hour 0 is written as 12
    // AM. It is expected on top although 00:10 is earlier in the day than 13:05.
    model->OnCallDetect(kChannel, 1, QDateTime(kStart.date(), QTime(0, 10, 0)));
    EXPECT_EQ(Column(*model, 0, actlog::kColTimeOn).first(), "12:10:00 AM");
}

TEST_F(ActLogViewModelTest, InstantTxKeysTheShownChannelOnceAndUnkeysOnRelease) {
    Channel()->SetEnabledAtConsole(1);
    Channel()->SetInterfaceLinkUp(0, 1);
    Channel()->SetInterfaceReady(0, 1);
    testsupport::RecordingBackEnd backEnd;
    // The link is declared after the back end, so it is destroyed first and does not outlast the
    // object it points to.
    tavro::ScopedLink<MsgBackEnd> link(&backEnd);
    model->OnCallDetect(kChannel, 1, At(0));
    model->SelectRow(0);
    EXPECT_TRUE(model->PressInstantTx());
    EXPECT_TRUE(model->IsInstantTxHeld());
    model->ReleaseInstantTx();
    model->ReleaseInstantTx();  // not held: nothing
    // One message for the press and one for the first release; the second release must add neither
    // a message nor a logged action.
    ASSERT_EQ(backEnd.sent.size(), 2u);
    EXPECT_EQ(backEnd.sent[0].type, PCCOP_CHANNEL_COMMAND);
    EXPECT_EQ(host.actions,
              (QStringList{"Button Down/Instant Tx (Act Log)", "Button Up/Instant Tx (Act Log)"}));
}

TEST_F(ActLogViewModelTest, InstantTxOnATreviChannelCallsOnlyAValidUnit) {
    Channel()->SetEnabledAtConsole(1);
    Channel()->SetInterfaceSignalingType(0, CHAN_SIG_TREVI);
    Channel()->GetCurrentInterface()->m_nUnitIdFormat = UNIT_ID_KIND_THREE_PART;
    Channel()->SetInterfaceLinkUp(0, 1);
    Channel()->SetInterfaceReady(0, 1);
    testsupport::RecordingBackEnd backEnd;
    tavro::ScopedLink<MsgBackEnd> link(&backEnd);
    ActLogEvent event = Event(ACT_LOG_CALL_ALERT);
    event.m_nIdType = CALLER_ID_TREVI_UFMI;
    // Clearing the data first means that just the two bytes set below decide how the unit ID is
    // read.
    event.m_unitIdData = {};
    event.m_unitIdData[0] = 0xFF;  // a first part above 0xFFFFF: no valid unit ID
    event.m_unitIdData[ActLogEvent::kCallerKindAt] = 1;
    model->OnCallerIdDetect(event, At(0));
    model->SelectRow(0);
    // The empty cell shows that the ID was already rejected when the entry was logged, before the
    // button is pressed.
    EXPECT_TRUE(model->Rows(actlog::kAllCalls)[0].cells[actlog::kColUnitId].isEmpty());
    model->PressInstantTx();
    EXPECT_TRUE(backEnd.sent.empty());  // no call of the unit, no keying
    model->ReleaseInstantTx();
}
