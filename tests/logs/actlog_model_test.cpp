#include "logs/actlog_model.h"

#include "console/frame_timer_ids.h"
#include "tests/logs/actlog_fixture.h"

#include <functional>
#include <vector>

using namespace actlogtest;

namespace {

// One scripted event of a sequence.
struct Step {
    enum Op { On, Off, Cid, TrailTO, LeadTO } op;
    int ms = 0;
    int kind = 0;
    int detail = 0;
    std::uint32_t id = 42;
    int eventNumber = 0;
    int result = -1;  // the expected result of Cid (0/1), or -1 unchecked
};
Step CallOn(int ms, int joined = -1) {
    return {Step::On, ms, 0, 0, 0, 0, joined};
}
Step CallOff(int ms) {
    return {Step::Off, ms};
}
Step Id(int ms, int kind, int detail = 0, std::uint32_t id = 42, int result = -1) {
    return {Step::Cid, ms, kind, detail, id, 0, result};
}
Step Trail() {
    return {Step::TrailTO};
}
Step Lead() {
    return {Step::LeadTO};
}

struct PttIdCase {
    const char* what;
    int wait;      // the channel's PTT-ID wait t
    bool digital;  // a conventional digital PTT-ID interface
    std::vector<Step> steps;
    QStringList entries;  // Entries(): newest first
    QString rows;         // AllRows()
    QStringList timers;
    QStringList lines;
};

}  // namespace

class ActLogMatchingTest : public ActLogTest {
protected:
    void Run(const PttIdCase& c) {
        SCOPED_TRACE(c.what);
        SetWait(c.wait);
        if (c.digital)
            MakeDigital();
        for (const Step& step : c.steps) {
            switch (step.op) {
                case Step::On: {
                    const bool joined = model->OnCallDetect(kChannel, 1, At(step.ms));
                    if (step.result >= 0) {
                        EXPECT_EQ(joined, step.result == 1) << "call-on at " << step.ms;
                    }
                    break;
                }
                case Step::Off:
                    model->OnCallDetect(kChannel, 0, At(step.ms));
                    break;
                case Step::Cid: {
                    const bool shown =
                        model->OnCallerIdDetect(Event(step.kind, step.detail, step.id), At(step.ms));
                    if (step.result >= 0) {
                        EXPECT_EQ(shown, step.result == 1) << "caller ID at " << step.ms;
                    }
                    break;
                }
                case Step::TrailTO:
                    model->OnTrailingIdTimeout(kChannel);
                    break;
                case Step::LeadTO:
                    model->OnLeadingIdTimeout(kChannel);
                    break;
            }
        }
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(AllRows(), c.rows);
        EXPECT_EQ(host.timers, c.timers);
        EXPECT_EQ(host.lines, c.lines);
    }
};

TEST_F(ActLogMatchingTest, ScriptedSequencesMatchCallsAndCallerIds) {
    const PttIdCase cases[] = {
        {"leading ID, call, call-off, the same trailing ID on a digital interface: one entry, no extra line",
         0,
         true,
         {Id(0, ACT_LOG_PTT_ID, 1), CallOn(1000, 1), CallOff(5000), Id(5500, ACT_LOG_PTT_ID, 3, 42, 0)},
         {"1|2|M: 0042|PTT ID|0|5000|W"},
         "1///1",
         {"+7005/2500", "-7005", "+1005/2500", "-1005", "-7005"},
         {"M: 0042|PTT ID|0|5000"}},
        {"the same trailing ID before the call-off on a digital interface: the call-off closes it at once",
         0,
         true,
         {Id(0, ACT_LOG_PTT_ID, 1), CallOn(1000, 1), Id(3000, ACT_LOG_PTT_ID, 3, 42, 0), CallOff(5000)},
         {"1|2|M: 0042|PTT ID|0|5000|W"},
         "1///1",
         {"+7005/2500", "-7005", "-1005", "-7005"},
         {"M: 0042|PTT ID|0|5000"}},
        {"leading ID without a call: the wait expires, the next call closes it with a No Trailing line",
         0,
         false,
         {Id(0, ACT_LOG_PTT_ID, 1), Lead(), CallOn(4000, 0)},
         {"2||||4000|-|o", "1|2|M: 0042|PTT ID|0|-|W"},
         "2,1///2,1",
         {"+7005/2500"},
         {"M: 0042|PTT ID|0|-", "M: 0042|No Trailing PTT ID|0|-"}},
        {"call-off without caller ID and t = 0: closed at once",
         0,
         false,
         {CallOn(0, 0), CallOff(3000)},
         {"1||||0|3000|W"},
         "1///1",
         {},
         {"||0|3000"}},
        {"call-off without caller ID and t = 500: closed by the trailing-ID wait of t + 1500",
         500,
         false,
         {CallOn(0), CallOff(3000), Trail()},
         {"1||||0|3000|W"},
         "1///1",
         {"+1005/2000"},
         {"||0|3000"}},
        {"a plain caller ID 100 ms after the call with t = 300 joins the call and closes it",
         300,
         false,
         {CallOn(0), CallOff(1000), Id(1100, ACT_LOG_PTT_ID, 0, 42, 1), Trail()},
         {"1|2|M: 0042|PTT ID|0|1000|W"},
         "1///1",
         {"+1005/1800"},
         {"M: 0042|PTT ID|0|1000"}},
        {"the same caller ID with t = 50 closes the call and opens an entry of its own",
         50,
         false,
         {CallOn(0), CallOff(1000), Id(1100, ACT_LOG_PTT_ID)},
         {"2|2|M: 0042|PTT ID|1100|-|o", "1||||0|1000|W"},
         "2,1///2,1",
         {"+1005/1550"},
         {"||0|1000"}},
        {"a second call-on closes the open entry; the first closes nothing",
         0,
         false,
         {CallOn(0), CallOn(1000)},
         {"2||||1000|-|o", "1||||0|-|W"},
         "2,1///2,1",
         {},
         {"||0|-"}},
        {"GC Stopped on an empty channel: Time Off = Time On, written at once, not shown on the control",
         0,
         false,
         {Id(0, ACT_LOG_GC_STOPPED, 0, 42, 0)},
         {"1|30|M: 0042|GC Stopped|0|0|W"},
         "1///1",
         {},
         {"M: 0042|GC Stopped|0|0"}},
        {"GC Emerg Continued stays open and goes to the Emergency list",
         0,
         false,
         {Id(0, ACT_LOG_GC_EMERG_CONTINUED, 0, 42, 0)},
         {"1|39|M: 0042|GC Emerg Continued|0|-|o"},
         "1/1//1",
         {},
         {}},
        {"a call 200 ms after the last ended (t = 500) continues it; the wait closes it",
         500,
         false,
         {CallOn(0), CallOff(1000), CallOn(1200, 0), CallOff(2000), Trail()},
         {"1||||0|1000|W"},
         "1///1",
         {"+1005/2000"},
         {"||0|1000"}},
        {"a Call Alert is written without Time Off; the next call-off only fills it in",
         0,
         false,
         {Id(0, ACT_LOG_CALL_ALERT), CallOff(500)},
         {"1|3|M: 0042|Call Alert|0|500|W"},
         "1///1",
         {},
         {"M: 0042|Call Alert|0|-"}},
        {"a trailing ID alone on a digital interface: the call-off closes the entry with a No Leading line",
         0,
         true,
         {CallOn(0), Id(300, ACT_LOG_PTT_ID, 2), CallOff(1000)},
         {"1|2|M: 0042|PTT ID|0|1000|W"},
         "1///1",
         {},
         {"M: 0042|PTT ID|0|1000", "M: 0042|No Leading PTT ID|0|1000"}},
        {"a new leading ID after a closed call waits for its call",
         0,
         false,
         {CallOn(0), CallOff(1000), Id(2000, ACT_LOG_PTT_ID, 1)},
         {"2|2|M: 0042|PTT ID|2000|-|o", "1||||0|1000|W"},
         "2,1///2,1",
         {"+7005/2500"},
         {"||0|1000"}},
        {"a leading ID after a call's end (t = 500) stops the trailing wait and opens its own entry",
         500,
         false,
         {CallOn(0), CallOff(1000), Id(1100, ACT_LOG_PTT_ID, 1)},
         {"2|2|M: 0042|PTT ID|1100|-|o", "1||||0|1000|W"},
         "2,1///2,1",
         {"+1005/2000", "-1005", "+7005/2500"},
         {"||0|1000"}},
        {"a different trailing ID after a leading one closes the first and opens a second",
         0,
         true,
         {Id(0, ACT_LOG_PTT_ID, 1), CallOn(500, 1), Id(900, ACT_LOG_PTT_ID, 2, 77, 1)},
         {"2|2|M: 0077|PTT ID|900|-|o", "1|2|M: 0042|PTT ID|0|-|W"},
         "2,1///2,1",
         {"+7005/2500", "-7005", "-1005", "-7005"},
         {"M: 0042|PTT ID|0|-", "M: 0042|No Trailing PTT ID|0|-"}},
    };
    for (const PttIdCase& c : cases) {
        TearDown();
        SetUp();
        host = RecordingHost();
        Run(c);
    }
}

TEST_F(ActLogTest, ChannelsNotLoggedOrDisabledHereLogNothing) {
    Channel()->m_nViewCount = 0;
    EXPECT_FALSE(model->OnCallDetect(kChannel, 1, At(0)));
    EXPECT_TRUE(model->OnCallerIdDetect(Event(ACT_LOG_PTT_ID), At(0)));
    // An emergency still goes into the channel's stored emergencies.
    model->OnCallerIdDetect(Event(ACT_LOG_EMERG_ALARM, 0, 42, 7), At(0));
    EXPECT_TRUE(model->Entries().empty());
    ASSERT_EQ(Channel()->EmergencyRecords().size(), 1u);

    // Shown through the summary list, but disabled at this console.
    Channel()->m_nViewCount = 1;
    g_EnableDisableData->SetChannelEnabled(0, kChannel, 0);
    model->OnCallerIdDetect(Event(ACT_LOG_PTT_ID), At(0));
    EXPECT_TRUE(model->Entries().empty());
}

TEST_F(ActLogTest, TracesNameEveryStepOnlyWhileTheSwitchIsOn) {
    model->OnCallDetect(kChannel, 1, At(0));
    EXPECT_TRUE(host.traces.isEmpty());
    actlog::SetActLogTrace(1);
    model->OnCallDetect(kChannel, 1, At(1000));
    model->OnCallDetect(kChannel, 0, At(2000));
    model->OnCallerIdDetect(Event(ACT_LOG_PTT_ID, 2), At(2100));
    EXPECT_EQ(host.traces, (QStringList{"Call ON", "Insert Call", "Close Opened Call", "Call OFF",
                                        "No TimeOff No CallerID", "Trailing", "New Call"}));
}

TEST_F(ActLogTest, TrimmingDropsTheOldestNonEmergencyAndNeverAnEmergency) {
    model->OnCallerIdDetect(Event(ACT_LOG_EMERG_ALARM, 0, 42, 1), At(0));
    for (int i = 1; i <= actlog::kMaxEntries; ++i)
        model->OnCallDetect(kChannel, 1, At(i * 10));
    // 1001 entries were made: the oldest call (id 2) went, queued unwritten; the alarm stays.
    EXPECT_EQ(model->Entries().size(), std::size_t(actlog::kMaxEntries));
    EXPECT_EQ(model->Entries().back().m_csEntryId, "1");
    EXPECT_EQ(std::next(model->Entries().rbegin())->m_csEntryId, "3");
    EXPECT_EQ(model->Rows(actlog::kAllCalls).size(), std::size_t(actlog::kMaxEntries));
    EXPECT_EQ(model->Rows(actlog::kEmergencyList).size(), 1u);
    EXPECT_TRUE(host.status.isEmpty());

    // Only emergencies left: the list grows and the status bar says so.
    model->ClearAll();
    for (int i = 0; i <= actlog::kMaxEntries; ++i)
        model->OnCallerIdDetect(Event(ACT_LOG_EMERG_CALL, 0, 42, i), At(i));
    EXPECT_EQ(model->Entries().size(), std::size_t(actlog::kMaxEntries + 1));
    EXPECT_EQ(host.status, QStringList{"Activity Log : Full of Emergency"});
}

TEST_F(ActLogTest, TrimmingKeepsAcknowledgedAndSecondEmergencies) {
    // Kinds 4 and 11 (acknowledged alarm and call), 10 and 13 (the second alarm and call kinds).
    model->OnCallerIdDetect(Event(ACT_LOG_EMERG_ALARM, 0, 42, 1), At(0));
    model->OnCallerIdDetect(Event(ACT_LOG_ACKED_EMERG, 0, 42, 1), At(10));
    model->OnCallerIdDetect(Event(ACT_LOG_EMERG_ALARM_2, 0, 43, 2), At(20));
    model->OnCallerIdDetect(Event(ACT_LOG_EMERG_CALL, 0, 44, 3), At(30));
    model->OnCallerIdDetect(Event(ACT_LOG_ACKED_EMERG_2, 0, 44, 3), At(40));
    model->OnCallerIdDetect(Event(ACT_LOG_EMERG_CALL_2, 0, 45, 4), At(50));
    for (int i = 1; i <= actlog::kMaxEntries; ++i)
        model->OnCallDetect(kChannel, 1, At(100 + i * 10));
    ASSERT_EQ(model->Entries().size(), std::size_t(actlog::kMaxEntries));
    QStringList oldest;
    for (auto it = model->Entries().rbegin(); oldest.size() < 5; ++it)
        oldest << it->m_csKind;
    EXPECT_EQ(oldest, (QStringList{"4", "10", "11", "13", ""}));
    EXPECT_EQ(RowIds(actlog::kEmergencyList), "4,3,2,1");
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(ActLogTest, TrimmingAGroupCallEmergencyTakesItsEmergencyRowWithIt) {
    model->OnCallerIdDetect(Event(ACT_LOG_GC_EMERG_CONTINUED, 0, 42, 1), At(0));
    for (int i = 1; i <= actlog::kMaxEntries; ++i)
        model->OnCallDetect(kChannel, 1, At(i * 10));
    EXPECT_EQ(model->Entries().back().m_csEntryId, "2");
    EXPECT_TRUE(model->Rows(actlog::kEmergencyList).empty());
}

TEST_F(ActLogTest, EntryIdsCountFromOneAndAfterTheWrapSkipIdsStillShown) {
    model->OnCallDetect(kChannel, 1, At(0));
    model->OnCallDetect(kChannel, 1, At(10));
    EXPECT_EQ(RowIds(actlog::kAllCalls), "2,1");

    model->SetEntryIdCounterForTests(0xFFFD, false);
    model->OnCallDetect(kChannel, 1, At(20));  // 0xFFFE
    model->OnCallDetect(kChannel, 1, At(30));  // 0xFFFF: wrapped from here on
    model->OnCallDetect(kChannel, 1, At(40));  // 0 is free
    model->OnCallDetect(kChannel, 1, At(50));  // 0 is held, 1 is held, 2 is held: 3
    EXPECT_EQ(RowIds(actlog::kAllCalls), "3,0,65535,65534,2,1");
    model->RemoveChannelEntries(kChannel);
    model->OnCallDetect(kChannel, 1, At(60));  // the counter's own value is free again
    EXPECT_EQ(RowIds(actlog::kAllCalls), "3");
}

TEST_F(ActLogTest, ClearAllAndRemoveChannelQueueTheUnwrittenEntriesOnce) {
    g_resourceDbase.CreateRecord(6, "Police", RT_CHANNEL, RC_CHANNEL);
    Channel(6)->SetPresent(1);
    Channel(6)->m_nViewCount = 1;
    model->OnCallDetect(kChannel, 1, At(0));
    model->OnCallDetect(6, 1, At(10));
    model->RemoveChannelEntries(6);
    EXPECT_EQ(AllRows(), "1///1");
    EXPECT_EQ(host.lines, QStringList{"||10|-"});
    model->ClearAll();
    EXPECT_EQ(AllRows(), "///");
    EXPECT_EQ(host.lines, (QStringList{"||10|-", "||0|-"}));
    model->ClearAll();
    EXPECT_EQ(host.lines.size(), 2);
}

TEST_F(ActLogTest, WithoutFileLoggingNothingIsQueued) {
    actlog::ActLogModel quiet(&host, false);
    quiet.ApplySettings(3);
    quiet.OnCallDetect(kChannel, 1, At(0));
    quiet.OnCallDetect(kChannel, 0, At(10));
    quiet.OnCallerIdDetect(Event(ACT_LOG_EMER_CANCELLATION), At(20));
    EXPECT_TRUE(host.lines.isEmpty());
    EXPECT_TRUE(quiet.Entries().front().m_bWritten);
}

TEST_F(ActLogTest, IsTimeoutElapsedOnlyStrictlyAfterTimeOffPlusTheWait) {
    ActLogCallInfo entry;
    EXPECT_FALSE(actlog::ActLogModel::IsTimeoutElapsed(100, At(500), entry));
    entry.m_timeOff = At(0);
    EXPECT_FALSE(actlog::ActLogModel::IsTimeoutElapsed(100, At(100), entry));
    EXPECT_TRUE(actlog::ActLogModel::IsTimeoutElapsed(100, At(101), entry));
}
