#include "shell/main_frame_timers.h"

#include "console/channel_codes.h"
#include "console/channel_interface_data.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/frame_timer_ids.h"
#include "console/link_parameters.h"
#include "console/login_dialog_link.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <utility>

#include <vector>

using shell::MainFrameTimers;

namespace {

struct Sent {
    int type;
    QByteArray payload;
};

class RecordingHost : public shell::MainFrameTimerHost, public MsgBackEnd, public console::LoginDialogLink {
public:
    QTime CurrentTime() const override { return now; }
    void SetClockText(const QString& text) override { clock = text; }
    void OnLowResourcesTimer() override { calls.push_back("low resources"); }
    void UpdateViews(int index, int type, int code, int extra) override {
        calls.push_back(QStringLiteral("update %1 %2 %3 %4").arg(index).arg(type).arg(code).arg(extra));
    }
    void RefreshChannelViews(int channel) override {
        calls.push_back(QStringLiteral("refresh %1").arg(channel));
    }
    void OnTrailingIdTimeout(int channel) override {
        calls.push_back(QStringLiteral("trailing %1").arg(channel));
    }
    void OnLeadingIdTimeout(int channel) override {
        calls.push_back(QStringLiteral("leading %1").arg(channel));
    }
    void HidePatchMessage(int patch) override { calls.push_back(QStringLiteral("patch %1").arg(patch)); }
    void ReceiveFromPc(const Msg& message) override { sent.push_back({message.Type(), message.Payload()}); }
    void StepProgress() override {}
    void SetStatusText(int id) override { loginTexts.push_back(id); }
    void OnBeginConfig() override {}
    void StartProgress(int) override {}
    void ResetProgress() override {}
    void OnEndConfig() override {}
    void AutoLogin() override {}
    void OnPasswordAcceptance(int, int) override {}

    QTime now{0, 0};
    QString clock;
    std::vector<QString> calls;
    std::vector<Sent> sent;
    std::vector<int> loginTexts;
};

class MainFrameTimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        ResetLinkParametersForTests();
        g_resourceDbase.CreateRecord(4, QStringLiteral("Ch 5"), RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.FindRecord(RT_CHANNEL, 4)->SetPresent(1);  // as the configuration reports it
        g_resourceDbase.FindRecord(RT_CHANNEL, 4)->SetEnabled(1);
        tavro::InstallLink<MsgBackEnd>(&host);
    }
    void TearDown() override {
        tavro::InstallLink<MsgBackEnd>(nullptr);
        tavro::InstallLink<console::LoginDialogLink>(nullptr);
        ResetResourceDbaseGlobals();
        ResetConsoleStateForTests();
        ResetLinkParametersForTests();
    }
    ChannelObjectDbase* channel() {
        return static_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, 4));
    }
    // Starts timer id and lets it expire once on the fake clock.
    void Expire(unsigned id, unsigned ms = 100) {
        table.SetTimer(id, ms);
        scheduler.advance(ms);
    }
    std::vector<QString> Take() { return std::exchange(host.calls, {}); }

    testsupport::ManualTimerScheduler scheduler;
    RecordingHost host;
    // The table only calls back once the clock moves, after owned exists.
    platform::TimerTable table{[this](unsigned id) { owned.OnTimer(id); }};
    MainFrameTimers owned{table, host};
};

using Calls = std::vector<QString>;

TEST(ClockTextTest, TwelveAndTwentyFourHourForms) {
    struct Case {
        QTime time;
        bool twelve;
        const char* text;
    };
    for (const Case& c :
         {Case{QTime(0, 5, 9), true, "12:05:09 AM"}, Case{QTime(9, 0, 1), true, "09:00:01 AM"},
          Case{QTime(12, 0, 0), true, "12:00:00 PM"}, Case{QTime(13, 7, 1), true, "01:07:01 PM"},
          Case{QTime(23, 59, 59), true, "11:59:59 PM"}, Case{QTime(13, 7, 1), false, "13:07:01"},
          Case{QTime(0, 5, 9), false, "00:05:09"}})
        EXPECT_EQ(shell::ClockText(c.time, c.twelve), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(MainFrameTimersTest, ClockRunsEvery200MsWithTheConfiguredForm) {
    owned.Start();
    host.now = QTime(13, 7, 1);
    scheduler.advance(199);
    EXPECT_TRUE(host.clock.isEmpty());
    scheduler.advance(1);
    EXPECT_EQ(host.clock, QStringLiteral("13:07:01"));
    g_TimeFormat12Hour = 1;
    scheduler.advance(200);
    EXPECT_EQ(host.clock, QStringLiteral("01:07:01 PM"));
}

TEST_F(MainFrameTimersTest, EveryFamilyReachesItsActionAndKillsItself) {
    struct Case {
        unsigned id;
        const char* call;
    };
    for (const Case& c :
         {Case{1004, "trailing 4"}, Case{7004, "leading 4"}, Case{6009, "patch 9"}, Case{5004, "refresh 4"},
          Case{2004, "update 4 100 0 -1"}, Case{4004, "update 4 100 57 -1"}, Case{8004, "update 4 100 57 -1"},
          Case{8504, "update 4 100 57 -1"}, Case{9004, "update 4 100 57 -1"}, Case{10, "low resources"}}) {
        Expire(c.id);
        EXPECT_EQ(Take(), (Calls{QString::fromLatin1(c.call)})) << c.id;
        if (c.id != 10) {
            EXPECT_FALSE(table.IsActive(c.id)) << c.id;
        }
    }
}

TEST_F(MainFrameTimersTest, ChannelTimersWithoutARecordOnlyKillThemselves) {
    for (unsigned id : {1005u, 2005u, 4005u, 5005u, 7005u, 8005u, 8505u, 9005u, 1999u}) {
        Expire(id);
        EXPECT_FALSE(table.IsActive(id)) << id;
    }
    EXPECT_TRUE(Take().empty());
    // Ids of no family are ignored and keep running.
    Expire(9500);
    Expire(2);
    EXPECT_TRUE(table.IsActive(9500));
    EXPECT_TRUE(Take().empty());
}

TEST_F(MainFrameTimersTest, ChannelActionsChangeTheRecord) {
    ChannelObjectDbase* ch = channel();
    ch->m_nActivityState = 1;
    Expire(2004);
    EXPECT_EQ(ch->m_nActivityState, 0);

    ch->m_nTxTimeout = 1;
    ch->m_nTxTimeoutWarning = 1;
    Expire(5004);
    EXPECT_EQ(ch->m_nTxTimeout, 0);
    EXPECT_EQ(ch->m_nTxTimeoutWarning, 1);

    ch->m_csRadioDisplayText = {QStringLiteral("a"), QStringLiteral("b")};
    Expire(8004);
    EXPECT_TRUE(ch->m_csRadioDisplayText[0].isEmpty() && ch->m_csRadioDisplayText[1].isEmpty());

    ch->m_csDisplayText = QStringLiteral("disp");
    ch->m_nDisplayTextHighlight = 1;
    ch->m_csCallTypeText = QStringLiteral("type");
    Expire(8504);
    EXPECT_TRUE(ch->m_csDisplayText.isEmpty());
    EXPECT_EQ(ch->m_nDisplayTextHighlight, 0);
    EXPECT_TRUE(ch->m_csCallTypeText.isEmpty());

    ch->m_bDisplayTimerRunning = 1;
    ch->m_csStatusText = QStringLiteral("s1");
    ch->m_csStatusText2 = QStringLiteral("s2");
    Expire(9004);
    EXPECT_EQ(ch->m_bDisplayTimerRunning, 0);
    EXPECT_TRUE(ch->m_csStatusText.isEmpty() && ch->m_csStatusText2.isEmpty());
}

TEST_F(MainFrameTimersTest, CallHoldEndKeepsTextsWhileACallIsDetected) {
    ChannelObjectDbase* ch = channel();
    ch->m_bDisplayHold = 1;
    ch->m_bCallDetect = 1;
    ch->m_csCallText = QStringLiteral("call");
    Expire(4004);
    EXPECT_EQ(ch->m_bDisplayHold, 0);
    EXPECT_EQ(ch->m_csCallText, QStringLiteral("call"));
    EXPECT_TRUE(Take().empty());

    ch->m_bCallDetect = 0;
    ch->m_csDisplayText = QStringLiteral("disp");
    ch->m_csStatusText = QStringLiteral("status");
    Expire(4004);
    EXPECT_TRUE(ch->m_csCallText.isEmpty());
    EXPECT_TRUE(ch->m_csDisplayText.isEmpty());
    EXPECT_TRUE(ch->m_csStatusText.isEmpty());

    // A mobile keeps its display text.
    ch->SetCurrentSignalingType(CHAN_SIG_MOBILE);
    ch->m_csDisplayText = QStringLiteral("disp");
    ch->m_csCallText = QStringLiteral("call");
    Expire(4004);
    EXPECT_EQ(ch->m_csDisplayText, QStringLiteral("disp"));
    EXPECT_TRUE(ch->m_csCallText.isEmpty());
}

TEST_F(MainFrameTimersTest, TreviDisplayTimeoutNeedsTheTalkgroupText) {
    ChannelObjectDbase* ch = channel();
    ch->SetCurrentSignalingType(CHAN_SIG_TREVI);
    ch->m_csStatusText = QStringLiteral("status");
    ch->m_bTalkgroupText = 0;
    Expire(9004);
    EXPECT_EQ(ch->m_csStatusText, QStringLiteral("status"));
    EXPECT_TRUE(Take().empty());
    ch->m_bTalkgroupText = 1;
    Expire(9004);
    EXPECT_TRUE(ch->m_csStatusText.isEmpty());
}

TEST_F(MainFrameTimersTest, LinkStartRetriesThreeTimesThenMarksTheCopIncompatible) {
    tavro::InstallLink<console::LoginDialogLink>(&host);
    g_LinkState = 1;
    table.SetTimer(console::kLinkStartTimer, console::kLinkStartPeriodMs);
    scheduler.advance(3 * 5000);
    ASSERT_EQ(host.sent.size(), 3u);
    EXPECT_EQ(host.sent[0].type, 74);
    EXPECT_EQ(host.sent[0].payload, QByteArray::fromHex("01bf"));
    EXPECT_EQ(g_LinkState, 1);
    scheduler.advance(5000);
    EXPECT_EQ(host.sent.size(), 3u);
    EXPECT_EQ(g_LinkState, 2);
    EXPECT_EQ(host.loginTexts, std::vector<int>{360});
    // Outside the link start the expiry does nothing.
    scheduler.advance(5000);
    EXPECT_EQ(host.sent.size(), 3u);
    EXPECT_EQ(host.loginTexts.size(), 1u);
}

TEST_F(MainFrameTimersTest, KeepAliveSendsOnlyWhileActive) {
    Expire(console::kKeepAliveTimer);
    EXPECT_TRUE(host.sent.empty());
    g_bKeepAliveActive = true;
    scheduler.advance(100);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].type, 29);
    EXPECT_TRUE(host.sent[0].payload.isEmpty());
}

TEST_F(MainFrameTimersTest, KillAllLeavesOnlyThePatchFamily) {
    owned.Start();
    for (unsigned id : {3u, 4u, 10u, 21u, 1000u, 2127u, 4050u, 5000u, 7127u, 8000u, 8599u, 9127u, 6003u})
        table.SetTimer(id, 1000);
    owned.KillAll();
    EXPECT_EQ(scheduler.activeCount(), 1);
    EXPECT_TRUE(table.IsActive(6003));
}

}  // namespace
