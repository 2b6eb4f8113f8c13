#include "shell/call_display.h"

#include "console/call_text_formatter.h"
#include "console/channel_interface_data.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "shell/main_frame_timers.h"
#include "tests/support/console_fakes.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kChannel = 5;
const QString kCaller = QStringLiteral("Unit 1234");
const QString kKind = QStringLiteral("Status : 012");
const QString kTreviStatus = QStringLiteral("Trevi status 7");

class ScriptedFormatter : public console::CallTextFormatter {
public:
    QString FormatCallerIdText(const ActLogEvent& event) override {
        events.push_back(event);
        return caller;
    }
    QString FormatCallTypeText(const ActLogEvent&) override { return kind; }
    QString FormatTreviStatusText(const ActLogEvent&) override { return status; }
    QString caller = kCaller;
    QString kind = kKind;
    QString status = kTreviStatus;
    std::vector<ActLogEvent> events;
};

// The channel's display texts, compared as one value.
struct Texts {
    std::string display;
    int highlight;
    std::string callType, call, status;
    int hold, callDetect;
    bool operator==(const Texts&) const = default;
};
void PrintTo(const Texts& t, std::ostream* os) {
    *os << "{display '" << t.display << "'/" << t.highlight << ", type '" << t.callType << "', call '"
        << t.call << "', status '" << t.status << "', hold " << t.hold << ", detect " << t.callDetect << "}";
}

// Table rows run SetUp and TearDown around each row, so every row starts clean.
class CallDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        g_CallLedDelaySeconds = 3;
        g_resourceDbase.CreateRecord(kChannel, QStringLiteral("Ch 6"), RT_CHANNEL, RC_CHANNEL);
        Record()->SetPresent(1);
        Record()->m_nSelected = 1;
        tavro::InstallLink<console::FrameTimerLink>(&frame);
        tavro::InstallLink<console::ViewRefreshSink>(&views);
        tavro::InstallLink<console::CallTextFormatter>(&formatter);
        frame.calls.clear();
        frame.timersWork = true;
        views.calls.clear();
        formatter.events.clear();
    }
    void TearDown() override {
        tavro::InstallLink<console::FrameTimerLink>(nullptr);
        tavro::InstallLink<console::ViewRefreshSink>(nullptr);
        tavro::InstallLink<console::CallTextFormatter>(nullptr);
        ResetResourceDbaseGlobals();
        ResetConsoleStateForTests();
    }
    static ChannelObjectDbase* Record() {
        return static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kChannel));
    }
    // Texts from an earlier call, so that a change or its absence shows.
    static void FillOldTexts() {
        ChannelObjectDbase* r = Record();
        r->m_csDisplayText = QStringLiteral("old display");
        r->m_nDisplayTextHighlight = 1;
        r->m_csCallTypeText = QStringLiteral("old type");
        r->m_csCallText = QStringLiteral("old call");
        r->m_csStatusText = QStringLiteral("old status");
    }
    static Texts Current() {
        const ChannelObjectDbase* r = Record();
        return {r->m_csDisplayText.toStdString(),
                r->m_nDisplayTextHighlight,
                r->m_csCallTypeText.toStdString(),
                r->m_csCallText.toStdString(),
                r->m_csStatusText.toStdString(),
                r->m_bDisplayHold,
                r->m_bCallDetect};
    }
    std::vector<int> ViewCodes() const {
        std::vector<int> codes;
        for (const auto& call : views.calls) {
            EXPECT_EQ(call.index, kChannel);
            EXPECT_EQ(call.typeCode, RT_CHANNEL);
            EXPECT_EQ(call.extra, -1);
            codes.push_back(call.changeCode);
        }
        return codes;
    }
    static ActLogEvent Event(int idType, int callType) {
        ActLogEvent event;
        event.m_nChannel = kChannel;
        event.m_nIdType = idType;
        event.m_nKind = static_cast<std::uint8_t>(callType);
        event.SetIdValue(1234);
        return event;
    }

    testsupport::RecordingMainFrame frame;
    testsupport::RecordingViews views;
    ScriptedFormatter formatter;
};

using Timers = std::vector<std::string>;
using Codes = std::vector<int>;

// ---- Call activity

// Set-up beyond a selected channel with old texts, no hold and a 3-second display time.
struct ActivitySetup {
    int signalling = 0;
    int actLogByte = 0;
    int activity = 0;
    int transmit = 0;
    int holdBefore = 0;
};

struct ActivityCase {
    const char* name;
    int idType;
    int callType;
    Texts after;
    Timers timers;
    Codes views;
    ActivitySetup setup = {};
};

// Display C (highlight 0) with the call-type and call texts; the status text stays.
Texts Shown(const char* display, const char* callType, const char* call) {
    return {display, 0, callType, call, "old status", 1, 0};
}
// The display line stays; the call-type and call texts as given.
Texts Kept(const char* callType, const char* call, int hold = 1) {
    return {"old display", 1, callType, call, "old status", hold, 0};
}
// A received Trevi call alert: "Call Alert" on the display line, the caller beside it.
Texts CallAlertShown(const char* status) {
    return {"Call Alert", 0, "Unit 1234", "Unit 1234", status, 1, 0};
}
const Texts kUnchanged = Kept("old type", "old call", 0);
const Texts kUnchangedHeld = Kept("old type", "old call", 1);
const Timers kHold3s{"kill 4005", "set 4005 3000"};
const Timers kHold10s{"kill 4005", "set 4005 10000"};
const Timers kStatusThenHold{"kill 9005", "set 9005 10000", "kill 4005", "set 4005 10000"};
const Codes kTextAndFeature{57, 61};

TEST_F(CallDisplayTest, CallActivityTable) {
    const char* c = "Unit 1234";
    const char* t = "Status : 012";
    const ActivitySetup receiving{.activity = 1};
    const ActivitySetup transmitting{.activity = 1, .transmit = 1};
    const ActivitySetup logged{.actLogByte = 1};
    const std::vector<ActivityCase> cases = {
        {"mobile PTT ID", 1, 2, Shown(c, "", c), kHold3s, kTextAndFeature},
        {"portable emergency alarm", 2, 5, Shown(c, "Emerg Alarm", c), kHold3s, kTextAndFeature},
        {"unlisted PTT ID", 11, 2, Shown(c, "", c), kHold3s, kTextAndFeature},
        {"unlisted call alert: no change", 11, 3, kUnchangedHeld, kHold3s, kTextAndFeature},
        {"Zulk PTT ID", 3, 2, Shown(c, "", c), kHold3s, kTextAndFeature},
        {"Zulk call alert", 3, 3, Shown(c, "Call Alert", c), kHold3s, kTextAndFeature},
        {"Zulk emergency alarm 5", 3, 5, Shown(c, "Emerg Alarm", c), kHold3s, kTextAndFeature},
        {"Zulk emergency alarm 10", 3, 10, Shown(c, "Emerg Alarm", c), kHold3s, kTextAndFeature},
        {"Zulk status", 3, 6, Shown(c, t, c), kHold3s, kTextAndFeature},
        {"Zulk message", 3, 7, Shown(c, t, c), kHold3s, kTextAndFeature},
        {"Zulk vehicle", 3, 8, Shown(c, t, c), kHold3s, kTextAndFeature},
        {"Zulk voice alert", 3, 9, Shown(c, "Voice Alert", c), kHold3s, kTextAndFeature},
        {"Zulk emergency call 12", 3, 12, Shown(c, "Emerg Call", c), kHold3s, kTextAndFeature},
        {"Zulk emergency call 13", 3, 13, Shown(c, "Emerg Call", c), kHold3s, kTextAndFeature},
        {"DTMF PTT ID", 6, 2, Shown(c, "", c), kHold3s, kTextAndFeature},
        {"DTMF selective call", 6, 26, Shown(t, "", ""), kHold3s, kTextAndFeature, {.signalling = 1}},
        {"DTMF selective call without signalling", 6, 26, Shown("", "", ""), kHold3s, kTextAndFeature},
        {"Pavo PTT ID", 7, 2, Shown(c, "", c), kHold3s, kTextAndFeature},
        {"Pavo call alert", 7, 3, Shown(c, "Call Alert", c), kHold3s, kTextAndFeature},
        {"Pavo emergency alarm 5", 7, 5, Shown(c, "Emerg Alarm", c), kHold3s, kTextAndFeature},
        {"Pavo emergency alarm 10", 7, 10, Shown(c, "Emerg Alarm", c), kHold3s, kTextAndFeature},
        {"Pavo voice alert", 7, 9, Shown(c, "Voice Alert", c), kHold3s, kTextAndFeature},
        {"Pavo emergency call 12", 7, 12, Shown(c, "Emerg Call", c), kHold3s, kTextAndFeature},
        {"Pavo emergency call 13", 7, 13, Shown(c, "Emerg Call", c), kHold3s, kTextAndFeature},
        {"Pavo status", 7, 15, Shown(c, t, c), kHold3s, kTextAndFeature},
        {"Pavo message", 7, 16, Shown(c, t, c), kHold3s, kTextAndFeature},
        {"Pavo status 6: no change", 7, 6, kUnchangedHeld, kHold3s, kTextAndFeature},
        {"digital unit PTT ID", 10, 2, Kept("old type", c), kHold3s, kTextAndFeature},
        {"digital unit emergency alarm", 10, 10, Kept("old type", c), kHold3s, kTextAndFeature},
        {"digital unit emergency call", 10, 13, Kept("old type", c), kHold3s, kTextAndFeature},
        {"digital unit call alert: no change", 10, 3, kUnchangedHeld, kHold3s, kTextAndFeature},
        {"Trevi private call while receiving", 12, 32, Kept(c, c), kHold3s, kTextAndFeature, receiving},
        {"Trevi caller ID while receiving", 13, 41, Kept(c, c), kHold3s, kTextAndFeature, receiving},
        {"Trevi caller ID on an idle channel", 13, 41, kUnchanged, {}, {57}},
        {"Trevi private call while transmitting", 14, 32, kUnchanged, {}, {57}, transmitting},
        {"Trevi call alert received", 12, 36, CallAlertShown("old status"), kHold10s, kTextAndFeature},
        {"Trevi alert with status", 13, 36, CallAlertShown("Trevi status 7"), kStatusThenHold,
         kTextAndFeature, logged},
        {"Trevi other kind ends a hold", 12, 2, Kept("", "", 0), {"kill 4005"}, {57}, {.holdBefore = 1}},
        {"Trevi status other kind", 14, 28, Kept("", "", 0), {"kill 4005"}, {57}},
        {"status ID type: no change", 4, 2, kUnchangedHeld, kHold3s, kTextAndFeature},
        {"mobile call alert: no change", 1, 3, kUnchangedHeld, kHold3s, kTextAndFeature},
        {"ID type 0: no change", 0, 2, kUnchangedHeld, kHold3s, kTextAndFeature},
    };
    for (const ActivityCase& row : cases) {
        SCOPED_TRACE(row.name);
        SetUp();
        FillOldTexts();
        ChannelObjectDbase* r = Record();
        r->m_nActivityState = row.setup.activity;
        r->m_nTransmitState = row.setup.transmit;
        r->m_bDisplayHold = row.setup.holdBefore;
        ActLogEvent event = Event(row.idType, row.callType);
        event.m_nDetail = static_cast<std::uint8_t>(row.setup.signalling);
        event.m_nNumber = static_cast<std::uint8_t>(row.setup.actLogByte);

        shell::ShowChannelCallActivity(event);

        EXPECT_EQ(Current(), row.after);
        EXPECT_EQ(frame.calls, row.timers);
        EXPECT_EQ(ViewCodes(), row.views);
        const bool queued = row.views.size() == 2;
        ASSERT_EQ(r->GetUnitIdQueue().GetCount(), queued ? 1u : 0u);
        if (queued) {
            EXPECT_EQ(r->GetUnitIdQueue().GetAt(0), UnitIdQueue::Entry(QStringLiteral("1234"), kCaller));
        }
        TearDown();
    }
}

TEST_F(CallDisplayTest, CallActivityIsSkipped) {
    struct Case {
        const char* name;
        int callType;
        int firstFlag;
        int selected;
        int allChannels;
    };
    for (const Case& row : {Case{"acked emergency 4", 4, 0, 1, 1}, Case{"acked emergency 11", 11, 0, 1, 1},
                            Case{"clear emergency", 14, 0, 1, 1}, Case{"time from the payload", 2, 1, 1, 1},
                            Case{"unselected channel", 2, 0, 0, 0}}) {
        SCOPED_TRACE(row.name);
        SetUp();
        FillOldTexts();
        Record()->m_nSelected = row.selected;
        g_CallActivityDisplay = row.allChannels;
        ActLogEvent event = Event(CALLER_ID_MOBILE, row.callType);
        event.m_bStoredEmergency = row.firstFlag;

        shell::ShowChannelCallActivity(event);

        EXPECT_EQ(Current(), kUnchanged);
        EXPECT_TRUE(frame.calls.empty());
        EXPECT_TRUE(views.calls.empty());
        EXPECT_EQ(Record()->GetUnitIdQueue().GetCount(), 0u);
        TearDown();
    }
}

// A full clear of an emergency ends the display of the unit it was shown for
// (the texts of a call still detected stay); a clear of another unit, or one
// with a detail byte (an emergency call kept open), leaves the display.
TEST_F(CallDisplayTest, ClearOfTheShownEmergencyEndsItsDisplay) {
    const Texts shownHeld{"Unit 1234", 0, "Emerg Alarm", "Unit 1234", "", 1, 0};
    struct Case {
        const char* name;
        const char* shownFor;
        int detail;
        int callDetect;
        Texts after;
        Timers timers;
        Codes views;
    };
    for (const Case& row : {
             Case{"the shown unit", "Unit 1234", 0, 0, Texts{"", 0, "", "", "", 0, 0}, {"kill 4005"}, {57}},
             Case{"while its call is detected",
                  "Unit 1234",
                  0,
                  1,
                  Texts{"Unit 1234", 0, "Emerg Alarm", "Unit 1234", "", 0, 1},
                  {"kill 4005"},
                  {}},
             Case{"another unit",
                  "Unit 99",
                  0,
                  0,
                  Texts{"Unit 1234", 0, "Emerg Alarm", "Unit 99", "", 1, 0},
                  {},
                  {}},
             Case{"with a detail byte", "Unit 1234", 1, 0, shownHeld, {}, {}},
         }) {
        SCOPED_TRACE(row.name);
        SetUp();
        Record()->SetCurrentSignalingType(CHAN_SIG_TONE);
        ChannelObjectDbase* r = Record();
        r->m_csDisplayText = kCaller;
        r->m_csCallTypeText = QStringLiteral("Emerg Alarm");
        r->m_csCallText = QString::fromLatin1(row.shownFor);
        r->m_bDisplayHold = 1;
        r->m_bCallDetect = row.callDetect;
        ActLogEvent event = Event(CALLER_ID_MOBILE, ACT_LOG_CLEAR_EMERG);
        event.m_nDetail = static_cast<std::uint8_t>(row.detail);

        shell::ShowChannelCallActivity(event);

        EXPECT_EQ(Current(), row.after);
        EXPECT_EQ(frame.calls, row.timers);
        EXPECT_EQ(ViewCodes(), row.views);
        TearDown();
    }
}

TEST_F(CallDisplayTest, AllChannelsFlagShowsUnselectedChannels) {
    Record()->m_nSelected = 0;
    g_CallActivityDisplay = 1;
    shell::ShowChannelCallActivity(Event(CALLER_ID_MOBILE, ACT_LOG_PTT_ID));
    EXPECT_EQ(Record()->m_csCallText, kCaller);
    EXPECT_EQ(ViewCodes(), kTextAndFeature);
}

TEST_F(CallDisplayTest, ChannelWithoutRecordIsIgnored) {
    ActLogEvent event = Event(CALLER_ID_MOBILE, ACT_LOG_PTT_ID);
    event.m_nChannel = kChannel + 1;
    shell::ShowChannelCallActivity(event);
    shell::SetChannelCallDetect(kChannel + 1, kCaller, kKind, false);
    shell::ClearChannelCallDetect(kChannel + 1);
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_TRUE(views.calls.empty());
    EXPECT_TRUE(formatter.events.empty());
}

TEST_F(CallDisplayTest, FormatterGetsTheEventUnchanged) {
    ActLogEvent event = Event(CALLER_ID_ZULK_UNIT, ACT_LOG_STATUS);
    event.m_nDetail = 7;
    event.m_nEventNumber = 0x1234;
    shell::ShowChannelCallActivity(event);
    ASSERT_EQ(formatter.events.size(), 1u);
    EXPECT_EQ(std::memcmp(&formatter.events[0], &event, sizeof event), 0);
}

TEST_F(CallDisplayTest, NoFormatterGivesEmptyTextsAndQueuesNothing) {
    tavro::InstallLink<console::CallTextFormatter>(nullptr);
    FillOldTexts();
    shell::ShowChannelCallActivity(Event(CALLER_ID_ZULK_UNIT, ACT_LOG_STATUS));
    EXPECT_EQ(Current(), Shown("", "", ""));
    EXPECT_EQ(ViewCodes(), Codes{57});
    EXPECT_EQ(Record()->GetUnitIdQueue().GetCount(), 0u);
}

TEST_F(CallDisplayTest, HoldTimeFollowsTheCallDisplayTime) {
    struct Case {
        int seconds;
        int idType, callType;
        Timers timers;
        int hold;
    };
    for (const Case& row :
         {Case{0, CALLER_ID_MOBILE, ACT_LOG_PTT_ID, {}, 0},
          Case{60, CALLER_ID_MOBILE, ACT_LOG_PTT_ID, {"kill 4005", "set 4005 60000"}, 1},
          Case{0, CALLER_ID_TREVI_UFMI, ACT_LOG_CA_RECEIVED, {"kill 4005", "set 4005 10000"}, 1},
          Case{30, CALLER_ID_TREVI_UFMI, ACT_LOG_CA_RECEIVED, {"kill 4005", "set 4005 30000"}, 1}}) {
        SCOPED_TRACE(row.seconds);
        SetUp();
        g_CallLedDelaySeconds = row.seconds;
        shell::ShowChannelCallActivity(Event(row.idType, row.callType));
        EXPECT_EQ(frame.calls, row.timers);
        EXPECT_EQ(Record()->m_bDisplayHold, row.hold);
        TearDown();
    }
}

TEST_F(CallDisplayTest, HoldFlagStaysClearWhenTheTimerCannotRun) {
    frame.timersWork = false;
    shell::ShowChannelCallActivity(Event(CALLER_ID_MOBILE, ACT_LOG_PTT_ID));
    EXPECT_EQ(Record()->m_bDisplayHold, 0);

    tavro::InstallLink<console::FrameTimerLink>(nullptr);
    Record()->m_bDisplayHold = 1;
    shell::ShowChannelCallActivity(Event(CALLER_ID_MOBILE, ACT_LOG_PTT_ID));
    EXPECT_EQ(Record()->m_bDisplayHold, 0);
    EXPECT_EQ(Record()->m_csCallText, kCaller);
}

// ---- Call detect

struct DetectCase {
    const char* name;
    int signaling;
    int holdBefore;
    bool keepHeld;
    const char* callText;
    Texts after;
    Timers timers;
};

// Call detected: status text emptied, call-detect flag set.
Texts Detected(const char* display, int highlight, const char* callType, const char* call, int hold = 0) {
    return {display, highlight, callType, call, "", hold, 1};
}
Texts OldTextsDetected(int hold) {
    return {"old display", 1, "old type", "old call", "", hold, 1};
}
const char* const kOld = "old display";
const Timers kKillHold{"kill 4005"};

TEST_F(CallDisplayTest, CallDetectStart) {
    const char* c = "caller";
    const std::vector<DetectCase> cases = {
        {"other interface", CHAN_SIG_TONE, 0, false, c, Detected(c, 0, "kind", c), {}},
        {"other interface ends a hold", CHAN_SIG_TONE, 1, false, c, Detected(c, 0, "kind", c), kKillHold},
        {"held texts are kept", CHAN_SIG_TONE, 1, true, c, OldTextsDetected(1), {}},
        {"keepHeld without a hold", CHAN_SIG_TONE, 0, true, c, OldTextsDetected(0), {}},
        {"empty texts clear the display", CHAN_SIG_NONE, 0, false, "", Detected("", 0, "kind", ""), {}},
        {"mobile: call text only", CHAN_SIG_MOBILE, 0, false, c, Detected(kOld, 1, "old type", c), {}},
        {"Trevi with a caller", CHAN_SIG_TREVI, 0, false, c, Detected(kOld, 1, c, c), {}},
        {"Trevi without a caller", CHAN_SIG_TREVI, 1, false, "", Detected(kOld, 1, "old type", ""),
         kKillHold},
    };
    for (const DetectCase& row : cases) {
        SCOPED_TRACE(row.name);
        SetUp();
        FillOldTexts();
        Record()->SetCurrentSignalingType(row.signaling);
        Record()->m_bDisplayHold = row.holdBefore;

        shell::SetChannelCallDetect(kChannel, QString::fromUtf8(row.callText), QStringLiteral("kind"),
                                    row.keepHeld);

        EXPECT_EQ(Current(), row.after);
        EXPECT_EQ(frame.calls, row.timers);
        EXPECT_EQ(ViewCodes(), Codes{57});
        TearDown();
    }
}

struct ClearCase {
    const char* name;
    int signaling;
    int hold;
    int seconds;
    Texts after;
    Codes views;
};

TEST_F(CallDisplayTest, CallDetectEnd) {
    const Texts cleared{"", 0, "", "", "", 0, 0};
    const Texts mobileCleared{"old display", 1, "old type", "", "", 0, 0};
    const std::vector<ClearCase> cases = {
        {"other interface", CHAN_SIG_TONE, 0, 3, cleared, {57}},
        {"mobile keeps its display line", CHAN_SIG_MOBILE, 0, 3, mobileCleared, {57}},
        {"Trevi back to its talkgroup text", CHAN_SIG_TREVI, 0, 3, cleared, {57}},
        {"held texts stay", CHAN_SIG_TONE, 1, 3, kUnchangedHeld, {}},
        {"no call display time", CHAN_SIG_TONE, 0, 0, kUnchanged, {}},
    };
    for (const ClearCase& row : cases) {
        SCOPED_TRACE(row.name);
        SetUp();
        FillOldTexts();
        ChannelObjectDbase* r = Record();
        r->SetCurrentSignalingType(row.signaling);
        r->GetCurrentInterface()->m_nActiveCallType = 0;  // Trevi: no call, no talkgroups
        r->GetCurrentInterface()->m_nTalkgroupCount = 0;
        r->m_bDisplayHold = row.hold;
        r->m_bCallDetect = 1;
        g_CallLedDelaySeconds = row.seconds;

        shell::ClearChannelCallDetect(kChannel);

        EXPECT_EQ(Current(), row.after);
        EXPECT_TRUE(frame.calls.empty());
        EXPECT_EQ(ViewCodes(), row.views);
        TearDown();
    }
}

// ---- The hold and its timer, through the frame's own timer handling

class TimerTableFrame : public testsupport::RecordingMainFrame, public shell::MainFrameTimerHost {
public:
    bool SetTimer(unsigned id, unsigned ms) override {
        table.SetTimer(id, ms);
        return true;
    }
    void KillTimer(unsigned id) override { table.KillTimer(id); }
    void SetClockText(const QString&) override {}
    void OnLowResourcesTimer() override {}
    void UpdateViews(int index, int type, int code, int extra) override {
        console::UpdateViews(index, type, code, extra);
    }
    void RefreshChannelViews(int) override {}
    void OnTrailingIdTimeout(int) override {}
    void OnLeadingIdTimeout(int) override {}
    void HidePatchMessage(int) override {}

    platform::TimerTable table{[this](unsigned id) { timers.OnTimer(id); }};
    shell::MainFrameTimers timers{table, *this};
};

TEST_F(CallDisplayTest, HeldCallTextsEndWithTheHoldTimer) {
    testsupport::ManualTimerScheduler clock;
    TimerTableFrame timerFrame;
    tavro::InstallLink<console::FrameTimerLink>(&timerFrame);
    Record()->SetCurrentSignalingType(CHAN_SIG_TONE);

    shell::SetChannelCallDetect(kChannel, QString(), QString(), false);
    shell::ShowChannelCallActivity(Event(CALLER_ID_MOBILE, ACT_LOG_PTT_ID));
    shell::ClearChannelCallDetect(kChannel);  // held: the texts stay
    clock.advance(2999);
    EXPECT_EQ(Current(), Texts({"Unit 1234", 0, "", "Unit 1234", "", 1, 0}));

    clock.advance(1);
    EXPECT_EQ(Current(), Texts({"", 0, "", "", "", 0, 0}));
    EXPECT_FALSE(timerFrame.table.IsActive(4000 + kChannel));
    tavro::InstallLink<console::FrameTimerLink>(nullptr);
}

TEST_F(CallDisplayTest, NewCallEndsTheHoldBeforeItsTimer) {
    testsupport::ManualTimerScheduler clock;
    TimerTableFrame timerFrame;
    tavro::InstallLink<console::FrameTimerLink>(&timerFrame);
    Record()->SetCurrentSignalingType(CHAN_SIG_TONE);

    shell::ShowChannelCallActivity(Event(CALLER_ID_MOBILE, ACT_LOG_PTT_ID));
    EXPECT_TRUE(timerFrame.table.IsActive(4000 + kChannel));
    shell::SetChannelCallDetect(kChannel, QStringLiteral("next"), QString(), false);
    EXPECT_FALSE(timerFrame.table.IsActive(4000 + kChannel));
    clock.advance(5000);
    EXPECT_EQ(Current(), Texts({"next", 0, "", "next", "", 0, 1}));
    tavro::InstallLink<console::FrameTimerLink>(nullptr);
}

}  // namespace
