#include "logs/actlog_model.h"

#include "console/msg_types.h"
#include "foundation/link.h"
#include "tests/logs/actlog_fixture.h"
#include "tests/support/recording_back_end.h"

using namespace actlogtest;

namespace {

// "kind|event number" of the channel's stored emergencies, newest first.
QStringList Stored() {
    QStringList out;
    for (const auto& record :
         dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kChannel))
             ->EmergencyRecords())
        out << QStringLiteral("%1|%2").arg(record.m_nCallType).arg(record.m_nSequence);
    return out;
}

// "kind" cells of a list's rows, top first.
QString Kinds(const actlog::ActLogModel& model, int list) {
    QStringList kinds;
    for (const actlog::Row& row : model.Rows(list))
        kinds << row.cells[actlog::kColKind];
    return kinds.join(u',');
}

}  // namespace

class ActLogEmergencyTest : public ActLogTest {
protected:
    void Detect(int kind, int eventNumber, int ms, int detail = 0) {
        EXPECT_TRUE(model->OnCallerIdDetect(Event(kind, detail, 42, eventNumber), At(ms)));
    }
    // Shows the newest entry: the top row of All Calls selected.
    void ShowTop() { model->SelectRow(0); }
};

TEST_F(ActLogEmergencyTest, AlarmAcknowledgedThenClearedWithItsFileLinesAndStore) {
    Detect(ACT_LOG_EMERG_ALARM, 7, 0);
    EXPECT_EQ(Stored(), QStringList{"5|7"});
    ShowTop();
    EXPECT_TRUE(model->AcoEnabled());
    EXPECT_FALSE(model->ClearEnabled());

    Detect(ACT_LOG_ACKED_EMERG, 7, 1000);
    EXPECT_EQ(Entries(), QStringList{"1|4|M: 0042|Acked Emerg|0|-|W"});
    EXPECT_EQ(Kinds(*model, actlog::kAllCalls), "4");
    EXPECT_EQ(Kinds(*model, actlog::kEmergencyList), "4");
    EXPECT_EQ(Stored(), QStringList{"4|7"});
    EXPECT_EQ(model->ShownEntry().kind, 4);
    EXPECT_FALSE(model->AcoEnabled());
    EXPECT_TRUE(model->ClearEnabled());

    Detect(ACT_LOG_CLEAR_EMERG, 7, 2000);
    EXPECT_EQ(Entries(), QStringList{"1|14|M: 0042|Clear Emerg|0|-|W"});
    EXPECT_EQ(AllRows(), "1///1");
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_EQ(host.lines, (QStringList{"M: 0042|Emerg Alarm|0|-", "M: 0042|Acked Emerg|1000|-",
                                       "M: 0042|Clear Emerg|2000|-"}));
    // Nothing is left to restore.
    model->RemoveChannelEntries(kChannel);
    model->RestoreChannelEmergencies(kChannel);
    EXPECT_TRUE(model->Entries().empty());
}

TEST_F(ActLogEmergencyTest, ClearWithDetailOnAnAcknowledgedAlarmShowsKind10) {
    Detect(ACT_LOG_EMERG_ALARM, 9, 0);
    Detect(ACT_LOG_ACKED_EMERG, 9, 500);
    Detect(ACT_LOG_CLEAR_EMERG, 9, 1000, 1);
    // The rows show the second alarm kind; the entry stays acknowledged.
    EXPECT_EQ(Kinds(*model, actlog::kAllCalls), "10");
    EXPECT_EQ(Kinds(*model, actlog::kEmergencyList), "10");
    EXPECT_EQ(Entries(), QStringList{"1|4|M: 0042|Acked Emerg|0|-|W"});
    Detect(ACT_LOG_CLEAR_EMERG, 9, 2000);
    EXPECT_EQ(Kinds(*model, actlog::kAllCalls), "14");
    EXPECT_TRUE(model->Rows(actlog::kEmergencyList).empty());
}

TEST_F(ActLogEmergencyTest, ClearWithDetailOnlyRepaintsTheRowsAndAFullClearStillFindsTheEntry) {
    Detect(ACT_LOG_EMERG_CALL, 9, 0);
    Detect(ACT_LOG_ACKED_EMERG_2, 9, 500);
    Detect(ACT_LOG_CLEAR_EMERG, 9, 1000, 1);
    EXPECT_EQ(Entries(), QStringList{"1|11|M: 0042|Acked Emerg|0|-|o"});
    EXPECT_EQ(Kinds(*model, actlog::kAllCalls), "13");
    EXPECT_EQ(Kinds(*model, actlog::kEmergencyList), "13");
    const actlog::RowColours normal = actlog::RowColoursOf(13, false);
    EXPECT_EQ(normal.text, 0x000000u);
    EXPECT_EQ(normal.background, 0xFFFFFFu);
    EXPECT_EQ(host.lines.size(), 1);  // the acknowledgement's line only

    Detect(ACT_LOG_CLEAR_EMERG, 9, 2000, 0);
    EXPECT_EQ(Entries(), QStringList{"1|14|M: 0042|Clear Emerg|0|-|o"});
    EXPECT_EQ(Kinds(*model, actlog::kAllCalls), "14");
    EXPECT_TRUE(model->Rows(actlog::kEmergencyList).empty());
    EXPECT_EQ(host.lines.last(), "M: 0042|Clear Emerg|2000|-");
}

TEST_F(ActLogEmergencyTest, AnAcknowledgementWithoutItsEntryOnlyUpdatesTheStore) {
    Channel()->m_nViewCount = 0;
    Detect(ACT_LOG_EMERG_ALARM, 7, 0);
    Channel()->m_nViewCount = 1;
    Detect(ACT_LOG_ACKED_EMERG, 7, 100);
    EXPECT_TRUE(model->Entries().empty());
    EXPECT_EQ(Stored(), QStringList{"4|7"});
    EXPECT_TRUE(host.lines.isEmpty());
}

TEST_F(ActLogEmergencyTest, ACancellationIsWrittenEvenForAChannelOnNoPage) {
    Channel()->m_nViewCount = 0;
    Detect(ACT_LOG_EMER_CANCELLATION, 3, 0);
    EXPECT_TRUE(model->Entries().empty());
    EXPECT_EQ(host.lines, QStringList{"M: 0042|Emer Cancellation|0|-"});
}

TEST_F(ActLogEmergencyTest, RestoringReplaysTheStoredEmergenciesOldestFirst) {
    Channel()->m_nViewCount = 0;
    Detect(ACT_LOG_EMERG_ALARM, 1, 0);
    Detect(ACT_LOG_EMERG_CALL, 2, 1000);
    Detect(ACT_LOG_GC_IN_EMERGENCY, 3, 2000);
    EXPECT_EQ(Stored(), (QStringList{"38|3", "12|2", "5|1"}));
    Channel()->m_nViewCount = 1;
    model->RestoreChannelEmergencies(kChannel);
    EXPECT_EQ(Entries(), (QStringList{"3|38|M: 0042|GC in Emergency|2000|-|W",
                                      "2|12|M: 0042|Emerg Call|1000|-|W", "1|5|M: 0042|Emerg Alarm|0|-|W"}));
    EXPECT_EQ(AllRows(), "3,2,1/3,2,1//3,2,1");
    EXPECT_EQ(host.lines.size(), 3);
    // The replay leaves the store as it was.
    EXPECT_EQ(Stored().size(), 3);

    model->ClearStoredEmergencies();
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(ActLogEmergencyTest, AStoredEmergencyFromTheBackEndIsWrittenWithItsOwnTime) {
    ActLogEvent event = Event(ACT_LOG_EMERG_CALL, 0, 42, 4);
    event.m_bStoredEmergency = 1;
    EXPECT_TRUE(model->OnCallerIdDetect(event, At(-60000)));
    EXPECT_EQ(Entries(), QStringList{"1|12|M: 0042|Emerg Call|-60000|-|W"});
    EXPECT_EQ(Stored(), QStringList{"12|4"});
}

TEST_F(ActLogEmergencyTest, AcoAndClearSendMessage58AndLogTheirLines) {
    testsupport::RecordingBackEnd backEnd;
    tavro::ScopedLink<MsgBackEnd> link(&backEnd);
    Detect(ACT_LOG_EMERG_ALARM, 0x0102, 0);
    ShowTop();
    model->SendEmergencyCommand(false);
    model->SendEmergencyCommand(true);
    ASSERT_EQ(backEnd.sent.size(), 2u);
    EXPECT_EQ(backEnd.sent[0],
              (testsupport::SentMsg{PCCOP_EMERGENCY_ACO, QByteArray("\x05\x01\x02\x00", 4)}));
    EXPECT_EQ(backEnd.sent[1],
              (testsupport::SentMsg{PCCOP_EMERGENCY_ACO, QByteArray("\x05\x01\x02\x01", 4)}));
    EXPECT_EQ(host.actions, (QStringList{"Button Down/Emergency ACO", "Button Down/Emergency Clear"}));
}
