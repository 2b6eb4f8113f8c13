// The activity-log and caller-ID messages: calls detected on channels, caller-ID
// events and their times, Trevi activity-log entries and the caller ID of a line.

#include "console/actlog_event.h"
#include "console/line_records.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "tests/console/runtime_fakes.h"

#include <QtCore/QDateTime>

#include <string>
#include <vector>

using resdbtest::Bytes;
using resdbtest::ViewCall;
using runtimetest::kThisConsole;
using runtimetest::RuntimeMsgTest;
using Calls = std::vector<std::string>;

namespace {

using ActLogMsgTest = RuntimeMsgTest;

// Within a minute of now: the local time taken when the message was processed.
bool IsNow(const QDateTime& t) {
    return qAbs(t.secsTo(QDateTime::currentDateTime())) < 60;
}

TEST_F(ActLogMsgTest, CallDetectOpensTheEntryOfAnEnabledChannel) {
    enableDisable->SetChannelEnabled(kThisConsole, 5, 1);
    windows.callDetectFlag = true;
    Dispatch(COPPC_ACT_LOG_CALL_DETECT, {130, 1});
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_TRUE(frame.calls.empty());

    Dispatch(COPPC_ACT_LOG_CALL_DETECT, {5, 1});
    EXPECT_EQ(windows.calls, (Calls{"actlog call 5 1"}));
    EXPECT_EQ(frame.calls, (Calls{"call detect 5   1"}));
    ASSERT_EQ(windows.callTimes.size(), 1u);
    EXPECT_TRUE(IsNow(windows.callTimes[0]));

    Clear();
    Dispatch(COPPC_ACT_LOG_CALL_DETECT, {5, 0});
    EXPECT_EQ(windows.calls, (Calls{"actlog call 5 0"}));
    EXPECT_EQ(frame.calls, (Calls{"call clear 5"}));

    // A channel disabled for this console stays out of the activity log.
    enableDisable->SetChannelEnabled(kThisConsole, 5, 0);
    Clear();
    Dispatch(COPPC_ACT_LOG_CALL_DETECT, {5, 1});
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_EQ(frame.calls, (Calls{"call detect 5   0"}));
}

TEST_F(ActLogMsgTest, CallerIdDetectBuildsTheEvent) {
    Dispatch(COPPC_ACT_LOG_CALLER_ID_DETECT, {3, 2, 9, 0x21, 0, 0, 0x12, 0x34, 6});
    ASSERT_EQ(windows.events.size(), 1u);
    const auto& [event, received] = windows.events[0];
    EXPECT_EQ(event.m_nChannel, 3);
    EXPECT_EQ(event.m_nKind, ACT_LOG_PTT_ID);
    EXPECT_EQ(event.m_nIdType, 2);
    EXPECT_EQ(event.m_nDigitCount, 1);  // the sub-kind
    EXPECT_EQ(event.IdValue(), 0x1234u);
    EXPECT_EQ(event.m_nDetail, 9);   // signalling byte
    EXPECT_EQ(event.m_nVariant, 6);  // caller-ID byte
    EXPECT_EQ(event.m_nEventNumber, 0);
    EXPECT_EQ(event.m_bStoredEmergency, 0);
    EXPECT_TRUE(IsNow(received));
    EXPECT_EQ(frame.calls, (Calls{"call activity 3"}));

    // The activity log decides whether the channel shows it.
    windows.showOnChannel = false;
    Clear();
    Dispatch(COPPC_ACT_LOG_CALLER_ID_DETECT, {3, 2, 9, 0x21, 0, 0, 0x12, 0x34, 6});
    EXPECT_EQ(windows.calls, (Calls{"actlog id 3 2"}));
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(ActLogMsgTest, CallerIdDetectIgnoresOutOfRangeBytes) {
    const std::vector<int> payloads[] = {
        {128, 2, 0, 0x21, 0, 0, 0, 1, 0},   // channel
        {3, 28, 0, 0x21, 0, 0, 0, 1, 0},    // call type
        {3, 2, 0, 0xC0, 0, 0, 0, 1, 0},     // ID type 12
        {3, 2, 0, 0x29, 0, 0, 0, 1, 0},     // sub-kind 9
        {3, 5, 0, 0x21, 0, 0, 0, 1, 0, 0},  // an emergency needs 11 bytes
        {3, 2, 0, 0x21, 0, 0, 0, 1},        // 8 bytes
    };
    for (const auto& p : payloads) {
        QByteArray payload;
        for (int b : p)
            payload.append(static_cast<char>(b));
        Dispatch(COPPC_ACT_LOG_CALLER_ID_DETECT, payload);
    }
    EXPECT_TRUE(windows.calls.empty());
}

// An emergency with its time: [channel, 0x80 | 5, 0, 0x21, id, 0, event hi, lo, h, m, s, y, month, day].
QByteArray TimedEmergency(int month, int day, int hour = 10) {
    return Bytes({3, 0x85, 0, 0x21, 0, 0, 0, 42, 0, 0x01, 0x02, hour, 20, 30, 26, month, day});
}

TEST_F(ActLogMsgTest, CallerIdTimesCountMonthAndDayFromZero) {
    struct Case {
        const char* name;
        int month, day, hour;
        QDate date;  // invalid: the message is dropped
    };
    const Case cases[] = {
        {"first of January", 0, 0, 10, QDate(2026, 1, 1)},
        {"December", 11, 4, 10, QDate(2026, 12, 5)},
        {"31 May", 4, 30, 10, QDate(2026, 5, 31)},
        {"31 April", 3, 30, 10, QDate()},
        {"month 12", 12, 0, 10, QDate()},
        {"day 31", 0, 31, 10, QDate()},
        {"hour 24", 0, 0, 24, QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Dispatch(COPPC_ACT_LOG_CALLER_ID_DETECT, TimedEmergency(c.month, c.day, c.hour));
        if (!c.date.isValid()) {
            EXPECT_TRUE(windows.events.empty());
            continue;
        }
        ASSERT_EQ(windows.events.size(), 1u);
        const auto& [event, received] = windows.events[0];
        EXPECT_EQ(received, QDateTime(c.date, QTime(10, 20, 30)));
        EXPECT_EQ(event.m_bStoredEmergency, 1);
        EXPECT_EQ(event.m_nEventNumber, 0x0102);
        EXPECT_EQ(event.m_nKind, ACT_LOG_EMERG_ALARM);
    }
    // Without the time bit the local time is taken, and a short time is not read.
    Clear();
    QByteArray untimed = TimedEmergency(3, 30);
    untimed[1] = 5;
    Dispatch(COPPC_ACT_LOG_CALLER_ID_DETECT, untimed);
    Dispatch(COPPC_ACT_LOG_CALLER_ID_DETECT, TimedEmergency(3, 30).left(16));
    ASSERT_EQ(windows.events.size(), 2u);
    EXPECT_TRUE(IsNow(windows.events[0].second));
    EXPECT_TRUE(IsNow(windows.events[1].second));
    EXPECT_EQ(windows.events[1].first.m_bStoredEmergency, 0);
}

// A Trevi activity-log entry of the kind with the call type and time fields.
QByteArray TreviEntry(int kind, int callType, int month, int day, int hour) {
    QByteArray p = Bytes({kind, 0, 9, callType, 26, month, day, hour, 5, 6, 1});
    p += QByteArray("UFMI-123456*");  // 12 unit-ID bytes
    p += Bytes({2, 1, 17, 0x0A, 0x0B});
    return p;
}

TEST_F(ActLogMsgTest, ActivityLogEntryBuildsTheTreviEvent) {
    Dispatch(COPPC_ACTIVITY_LOG, TreviEntry(1, 40, 6, 14, 8));
    ASSERT_EQ(windows.events.size(), 2u);
    const auto& [event, received] = windows.events[0];
    EXPECT_EQ(event.m_nChannel, 9);
    EXPECT_EQ(event.m_nKind, ACT_LOG_GC_EMERG_STOPPED);
    EXPECT_EQ(event.UnitIdBytes(), QByteArray("UFMI-123456*"));
    EXPECT_EQ(event.CallerKind(), 2);
    EXPECT_EQ(event.m_nIdType, CALLER_ID_TREVI_UFMI);
    EXPECT_EQ(event.m_nNumber, 17);
    EXPECT_EQ(event.m_nEventNumber, 0x0A0B);
    EXPECT_EQ(event.m_bStoredEmergency, 1);
    EXPECT_EQ(event.m_bRestored, 0);
    EXPECT_EQ(received, QDateTime(QDate(2026, 7, 15), QTime(8, 5, 6)));
    // The end of a group call emergency clears the emergency too, with the same time.
    EXPECT_EQ(windows.events[1].first.m_nKind, ACT_LOG_CLEAR_EMERG);
    EXPECT_EQ(windows.events[1].second, received);

    // Kind 0 carries no event number and submits once.
    Clear();
    Dispatch(COPPC_ACTIVITY_LOG, TreviEntry(0, 40, 6, 14, 8));
    ASSERT_EQ(windows.events.size(), 1u);
    EXPECT_EQ(windows.events[0].first.m_nEventNumber, 0);
}

TEST_F(ActLogMsgTest, ActivityLogFallsBackToTheLocalTime) {
    struct Case {
        int month, day, hour;
        QDate date;  // invalid: local time
    };
    const Case cases[] = {{0, 0, 8, QDate(2026, 1, 1)},
                          {11, 30, 8, QDate(2026, 12, 31)},
                          {4, 30, 8, QDate(2026, 5, 31)},
                          {3, 30, 8, QDate()},
                          {12, 0, 8, QDate()},
                          {0, 0, 24, QDate()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << " " << c.hour);
        Clear();
        Dispatch(COPPC_ACTIVITY_LOG, TreviEntry(0, 2, c.month, c.day, c.hour));
        ASSERT_EQ(windows.events.size(), 1u);
        if (c.date.isValid())
            EXPECT_EQ(windows.events[0].second, QDateTime(c.date, QTime(c.hour, 5, 6)));
        else
            EXPECT_TRUE(IsNow(windows.events[0].second));
    }
    Clear();
    QByteArray badKind = TreviEntry(2, 2, 0, 0, 8);
    QByteArray badSecond = TreviEntry(0, 2, 0, 0, 8);
    badSecond[1] = 1;
    Dispatch(COPPC_ACTIVITY_LOG, badKind);
    Dispatch(COPPC_ACTIVITY_LOG, badSecond);
    EXPECT_TRUE(windows.events.empty());
}

TEST_F(ActLogMsgTest, CallerIdOfALine) {
    auto* line = static_cast<TelephoneObjectDbase*>(Ready(RT_PHONE_LINE, 4));
    Dispatch(COPPC_CALLER_ID, Bytes({4}) + QByteArray("5551234 SMITH"));
    EXPECT_EQ(line->m_csCallerId, QStringLiteral("5551234 SMITH"));
    // A line not present keeps its text, the refresh still comes.
    Dispatch(COPPC_CALLER_ID, Bytes({9}) + QByteArray("77"));
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{4, RT_PHONE_LINE, 5, -1}, {9, RT_PHONE_LINE, 5, -1}}));
}

}  // namespace
