// The rules of the enable/disable dialog, the Enter RAC dialog and the System
// Settings pages without their windows: the questions and bytes of the
// enable/disable requests, the RAC keypad's states, and what each system page
// sends on Preview, OK and Cancel through a recording back-end.

#include "dialogs/enable_disable_model.h"
#include "dialogs/rac_entry_model.h"
#include "dialogs/system_prefs_rules.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "foundation/console_folders.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "logs/caller_id_db.h"
#include "logs/logs_globals.h"
#include "tests/support/console_fakes.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace dialogs;
using testsupport::SentMsg;

namespace {

QByteArray SystemDialogsRulesBytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

class SystemDialogsRulesTest : public testing::Test {
protected:
    void SetUp() override {
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        for (int id = 0; id < 128; ++id)
            g_resourceDbase.FindRecord(RT_CHANNEL, id)->SetPresent(0);
        for (int id = 0; id < 36; ++id)
            g_resourceDbase.FindRecord(RT_ICOM_LINE, id)->SetPresent(0);
    }
    void TearDown() override {
        ResetResourceDbaseGlobals();
        ResetConsoleStateForTests();
    }
    static ChannelObjectDbase* Channel(int id, const char* name) {
        auto* record = static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
        record->SetPresent(1);
        record->SetName(QString::fromLatin1(name));
        return record;
    }
    static void Console(int id, const char* name) {
        PageObjectDbase* record = g_resourceDbase.FindRecord(RT_ICOM_LINE, id);
        record->SetPresent(1);
        record->SetName(QString::fromLatin1(name));
    }

    testsupport::RecordingBackEnd backEnd;
    testsupport::RecordingDocument document;
    testsupport::RecordingConsoleLog consoleLog;
    tavro::ScopedLink<MsgBackEnd> backEndLink{&backEnd};
    tavro::ScopedLink<shell::ConsoleDocLink> documentLink{&document};
    tavro::ScopedLink<shell::ConsoleLogLink> logLink{&consoleLog};
};

// ---- Enable/disable

TEST_F(SystemDialogsRulesTest, EnableDisableRequestsAskTheirJoinedTextAndSendTheirBytes) {
    g_AllowConsoleDisable = 1;
    g_AllowChannelDisable = 1;
    g_ConsoleNodeId = 0;
    Channel(17, "Fire Ops");
    Console(0, "Desk 1");
    Console(3, "Desk 4");
    using Kind = EnableDisableRequest::Kind;
    const struct {
        const char* what;
        EnableDisableRequest request;
        const char* text;
        QByteArray payload;
    } cases[] = {
        // The double space: string 370 ends with one and 372 begins with one.
        {"checked channel", EnableDisableModel::ChannelClick(3, 17, true),
         "You are about to  disable Fire Ops on Desk 4", SystemDialogsRulesBytes({0, 3, 17, 0, 0})},
        {"unchecked channel", EnableDisableModel::ChannelClick(3, 17, false),
         "You are about to  enable Fire Ops on Desk 4", SystemDialogsRulesBytes({0, 3, 17, 1, 0})},
        {"checked console", EnableDisableModel::ConsoleClick(3, true), "You are about to  disable Desk 4",
         SystemDialogsRulesBytes({1, 3, 0, 0, 0})},
        {"all consoles on", EnableDisableModel::AllConsoles(3, 17, true),
         "You are about to  enable Fire Ops on  all consoles.", SystemDialogsRulesBytes({0, 0, 17, 1, 1})},
        {"all consoles off", EnableDisableModel::AllConsoles(3, 17, false),
         "You are about to  disable Fire Ops on  all consoles.", SystemDialogsRulesBytes({0, 0, 17, 0, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.request.kind, Kind::Ask);
        EXPECT_EQ(c.request.text, QString::fromLatin1(c.text));
        EXPECT_EQ(c.request.payload, c.payload);
    }
}

TEST_F(SystemDialogsRulesTest, EnableDisableClicksThatAskNothing) {
    g_ConsoleNodeId = 0;
    Channel(17, "Fire Ops");
    Console(0, "Desk 1");
    Console(3, "Desk 4");
    using Kind = EnableDisableRequest::Kind;
    // Without the permissions every click is ignored, the own console's too.
    EXPECT_EQ(EnableDisableModel::ConsoleClick(0, true).kind, Kind::None);
    EXPECT_EQ(EnableDisableModel::ChannelClick(3, 17, true).kind, Kind::None);
    EXPECT_EQ(EnableDisableModel::AllConsoles(3, 17, true).kind, Kind::None);
    g_AllowConsoleDisable = 1;
    g_AllowChannelDisable = 1;
    const EnableDisableRequest own = EnableDisableModel::ConsoleClick(0, true);
    EXPECT_EQ(own.kind, Kind::OwnConsole);
    EXPECT_EQ(own.text, QStringLiteral("A console is not permitted to disable itself."));
    EXPECT_TRUE(own.payload.isEmpty());
    // An empty console list selects -1: no request, no look-up of a missing console.
    EXPECT_EQ(EnableDisableModel::ChannelClick(-1, 17, true).kind, Kind::None);
    EXPECT_EQ(EnableDisableModel::ChannelClick(5, 17, true).kind, Kind::None);   // no record
    EXPECT_EQ(EnableDisableModel::ChannelClick(36, 17, true).kind, Kind::None);  // out of range
    EXPECT_EQ(EnableDisableModel::ChannelClick(3, 18, true).kind, Kind::None);   // no channel
    EXPECT_EQ(EnableDisableModel::AllConsoles(36, 17, true).kind, Kind::None);
    EXPECT_EQ(EnableDisableModel::AllConsoles(3, 128, true).kind, Kind::None);
}

// ---- RAC

TEST_F(SystemDialogsRulesTest, RacCodesParseAsFourHexadecimalDigits) {
    EXPECT_EQ(RacEntryModel::ParseRacCode(QStringLiteral("1A2B")), 0x1A2B);
    EXPECT_EQ(RacEntryModel::ParseRacCode(QStringLiteral("dead")), 0xDEAD);
    EXPECT_EQ(RacEntryModel::ParseRacCode(QStringLiteral("12G4")), 0x1204);  // another character is 0
    EXPECT_EQ(RacEntryModel::ParseRacCode(QStringLiteral("123")), 0);
    EXPECT_EQ(RacEntryModel::ParseRacCode(QStringLiteral("12345")), 0);
    EXPECT_EQ(RacEntryModel::DigitKey(0), 0x8000u);
    EXPECT_EQ(RacEntryModel::DigitKey(9), 0x40u);
    EXPECT_EQ(RacEntryModel::DigitKey(15), 0x1u);
}

TEST_F(SystemDialogsRulesTest, RacKeypadStatesAndTheirMasks) {
    RacEntryModel model;
    EXPECT_EQ(model.Mask(), 0u);  // waiting: nothing
    model.SetCode(0x1A2B);
    EXPECT_EQ(model.Code(), QStringLiteral("1A2B"));
    EXPECT_EQ(model.State(), 1);
    EXPECT_EQ(model.Mask(), 0x7FFFCu);
    EXPECT_TRUE(model.CanSend());
    // Back after a received code: three digits, state 5.
    model.Back();
    EXPECT_EQ(model.Code(), QStringLiteral("1A2"));
    EXPECT_EQ(model.State(), 5);
    EXPECT_FALSE(model.CanSend());
    model.Clear();
    EXPECT_EQ(model.State(), 2);
    EXPECT_EQ(model.Mask(), 0xFFFCu);
    model.Back();  // an empty display stays state 2
    EXPECT_EQ(model.State(), 2);
    // E never first, F never.
    EXPECT_FALSE(model.IsEnabled(RacEntryModel::DigitKey(14)));
    model.Digit(u'E');
    EXPECT_EQ(model.State(), 2);
    const struct {
        QChar digit;
        int state;
        std::uint32_t mask;
    } steps[] = {{u'0', 3, 0x6FFFE}, {u'0', 4, 0x6FFFE}, {u'0', 5, 0x67FFE}, {u'1', 6, 0x70000}};
    for (const auto& step : steps) {
        model.Digit(step.digit);
        EXPECT_EQ(model.State(), step.state);
        EXPECT_EQ(model.Mask(), step.mask) << model.Code().toStdString();
        EXPECT_FALSE(model.IsEnabled(RacEntryModel::DigitKey(15)));
    }
    model.Digit(u'0');  // after "000" the 0 key is disabled, so 0000 cannot be typed
    EXPECT_EQ(model.Code(), QStringLiteral("0001"));
    EXPECT_TRUE(model.CanSend());
    // The back transitions 6 -> 5 -> 4 -> 3 -> 2.
    for (int state : {5, 4, 3, 2}) {
        model.Back();
        EXPECT_EQ(model.State(), state);
    }
    model.Wait();
    model.Clear();  // no effect while waiting
    EXPECT_EQ(model.State(), 0);
}

TEST_F(SystemDialogsRulesTest, RacEntryGoesToThePairedChannel) {
    Channel(4, "Ops")->m_nLinkedChannel = 9;
    Channel(5, "Main");
    EXPECT_EQ(RacEntryModel::EnterPayload(4, 0x1A2B), SystemDialogsRulesBytes({9, 0x2B, 0x1A}));
    EXPECT_EQ(RacEntryModel::EnterPayload(5, 0x1A2B), SystemDialogsRulesBytes({5, 0x2B, 0x1A}));
    EXPECT_EQ(RacEntryModel::RequestPayload(4), SystemDialogsRulesBytes({4}));
}

TEST_F(SystemDialogsRulesTest, RacAliasesComeFromTheChannelItsPairAndEveryChannel) {
    testsupport::TempDir dir;
    testsupport::EnvOverride registry{"TAVRO_REGISTRY", dir.file("registry").toLocal8Bit()};
    testsupport::EnvOverride xdg{"XDG_DATA_HOME", dir.file("data").toLocal8Bit()};
    ResetConsoleFolders();
    g_consoleSettings.Reset();
    g_consoleSettings.CallerIDDatabaseType = kCallerIdDbTypeLocal;
    testsupport::RecordingMessageBoxes boxes;
    boxes.answers = {6};  // the empty local file is made
    tavro::ScopedLink<console::MessageBoxService> boxesLink{&boxes};
    OpenCallerIdDatabase();
    ASSERT_TRUE(g_pCallerIDDB && g_pCallerIDDB->IsOpen());
    const struct {
        const char* alias;
        const char* type;
        const char* id;
        int channel;
    } rows[] = {{"Unit A", "Zulk Unit", "1A2B", 4}, {"Unit B", "Zulk Unit", "00FF", 9},
                {"All", "Zulk Unit", "0BCD", -1},   {"Elsewhere", "Zulk Unit", "1111", 7},
                {"Zero", "Zulk Unit", "0000", 4},   {"Portable", "Portable", "123", 4},
                {"Loop", "Zulk Unit", "0C0C", 5}};
    for (const auto& row : rows) {
        CallerIDRecord record{0, row.alias, row.type, row.id, row.channel};
        ASSERT_TRUE(g_pCallerIDDB->AddEntry(record)) << row.alias;
    }
    Channel(4, "Ops")->m_nLinkedChannel = 9;
    Channel(5, "Loop")->m_nLinkedChannel = 5;
    const auto names = [](int channel) {
        QStringList out;
        for (const RacListEntry& alias : RacEntryModel::FindAliases(channel))
            out << alias.name + QLatin1Char('=') + QString::number(alias.value, 16);
        return out;
    };
    // The channel's, its pair's, then every channel's; a zero code and other types are left out.
    EXPECT_EQ(names(4), (QStringList{"Unit A=1a2b", "Unit B=ff", "All=bcd"}));
    // A record found by two searches is listed twice.
    EXPECT_EQ(names(5), (QStringList{"Loop=c0c", "Loop=c0c", "All=bcd"}));
    ResetLogsGlobals();
    g_consoleSettings.Reset();
    ResetConsoleFolders();
}

// ---- System Settings pages

TEST_F(SystemDialogsRulesTest, SensitivityPreviewThenCancelSendsTheNewThenTheOpeningValues) {
    SensitivityRules rules;  // opened with 4, 4, 4, 4 and AGC 0
    rules.Apply({1, 2, 3, 7}, 2);
    EXPECT_EQ(g_IrrPlaybackSensitivity, 7);
    EXPECT_EQ(g_MicAgc, 2u);
    EXPECT_EQ(document.marks, 1);
    rules.Cancel();
    EXPECT_EQ(backEnd.sent,
              (std::vector<SentMsg>{{PCCAB_MIC_SENSITIVITY, SystemDialogsRulesBytes({1, 2, 3, 7})},
                                    {PCCAB_MIC_AGC, SystemDialogsRulesBytes({2, 2})},
                                    {PCCAB_MIC_SENSITIVITY, SystemDialogsRulesBytes({4, 4, 4, 4})},
                                    {PCCAB_MIC_AGC, SystemDialogsRulesBytes({0, 2})}}));
    EXPECT_EQ(g_GooseneckMicSensitivity, 4);
    EXPECT_EQ(g_MicAgc, 0u);

    // OK without changes still sends both, marks nothing; a Cancel after it sends nothing.
    backEnd.sent.clear();
    SensitivityRules unchanged;
    unchanged.Apply({4, 4, 4, 4}, -1);
    unchanged.Cancel();
    EXPECT_EQ(backEnd.types(), (std::vector<int>{PCCAB_MIC_SENSITIVITY, PCCAB_MIC_AGC}));
    EXPECT_EQ(document.marks, 1);
}

TEST_F(SystemDialogsRulesTest, TestsPageSequences) {
    TestsRules rules;
    rules.Activate();
    rules.ToneOnOff(5, 8);
    // Starting the microphone test stops the tone first.
    rules.MicrophoneOnOff(5, 8);
    EXPECT_FALSE(rules.ToneRunning());
    EXPECT_TRUE(rules.MicrophoneRunning());
    rules.ToggleToneToInterface();  // nothing sent
    rules.Apply();
    rules.KillActive(5, 8);
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{PCCAB_TEST_MODE, SystemDialogsRulesBytes({1})},
                                                  {PCCOP_TEST_MODE, SystemDialogsRulesBytes({1})},
                                                  {PCCAB_TEST_TONE, SystemDialogsRulesBytes({1, 5, 0})},
                                                  {PCCOP_TEST_MODE, SystemDialogsRulesBytes({1})},
                                                  {PCCAB_TEST_TONE, SystemDialogsRulesBytes({0, 5, 0})},
                                                  {PCCAB_TEST_MICROPHONE, SystemDialogsRulesBytes({1, 8})},
                                                  {PCCOP_TEST_MODE, SystemDialogsRulesBytes({1})},
                                                  {PCCAB_TONE_TO_INTERFACE, SystemDialogsRulesBytes({1})},
                                                  {PCCAB_TEST_MICROPHONE, SystemDialogsRulesBytes({0, 8})},
                                                  {PCCAB_TEST_MODE, SystemDialogsRulesBytes({0})},
                                                  {PCCOP_TEST_MODE, SystemDialogsRulesBytes({0})}}));
    // Cancel: a running test stops, the flag goes back and is sent, test mode off.
    backEnd.sent.clear();
    rules.ToneOnOff(6, 8);
    rules.Cancel(6, 8);
    EXPECT_EQ(g_ToneToInterfaceSetting, 0);
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{PCCAB_TEST_TONE, SystemDialogsRulesBytes({1, 6, 0})},
                                                  {PCCOP_TEST_MODE, SystemDialogsRulesBytes({1})},
                                                  {PCCAB_TEST_TONE, SystemDialogsRulesBytes({0, 6, 0})},
                                                  {PCCAB_TONE_TO_INTERFACE, SystemDialogsRulesBytes({0})},
                                                  {PCCAB_TEST_MODE, SystemDialogsRulesBytes({0})},
                                                  {PCCOP_TEST_MODE, SystemDialogsRulesBytes({0})}}));
}

TEST_F(SystemDialogsRulesTest, T3LinksFramesRequestsAndFields) {
    g_SixteenT1Frames = 0;
    QStringList names = T3LinksRules::FrameNames(1);
    ASSERT_EQ(names.size(), 8);
    EXPECT_EQ(names[0], QStringLiteral("(West Link) Frame 1"));
    g_SixteenT1Frames = 1;
    names = T3LinksRules::FrameNames(0);
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names[15], QStringLiteral("(East Link) Frame 16"));
    EXPECT_EQ(T3LinksRules::FrameNames(-1)[0], QStringLiteral("(?] Frame 1"));

    T3LinksRules::RequestStatus(1, 4);
    EXPECT_EQ(backEnd.sent,
              (std::vector<SentMsg>{{PCCOP_T3_STATUS_REQUEST, SystemDialogsRulesBytes({1})},
                                    {PCCOP_T1_STATUS_REQUEST, SystemDialogsRulesBytes({1, 4})}}));

    T3LinksRules rules;
    EXPECT_EQ(rules.FrameTexts(0), QStringList(10, QStringLiteral("X")));
    EXPECT_EQ(rules.T3Texts(0), QStringList(11, QStringLiteral("X")));
    // An answer for a frame that is no longer selected is dropped.
    EXPECT_FALSE(rules.SetFrameStatus(2, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rules.FrameTexts(2)[0], QStringLiteral("X"));
    EXPECT_TRUE(rules.SetFrameStatus(2, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rules.FrameTexts(2), (QStringList{"YELLOW", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(rules.FrameTexts(16)[0], QStringLiteral("X"));
    EXPECT_TRUE(rules.SetT3Status(0, 0, 4, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(rules.T3Texts(0)[0], QStringLiteral("OPERATION"));
    EXPECT_EQ(rules.T3Texts(0)[10], QStringLiteral("19"));
    EXPECT_EQ(T3LinksRules::AlarmText(0), QStringLiteral("RED"));
    EXPECT_EQ(T3LinksRules::AlarmText(5), QString());
}

TEST_F(SystemDialogsRulesTest, DateChecksAndTheLeapRule) {
    EXPECT_EQ(CheckDay(29, 2, 2001), 28);
    EXPECT_EQ(CheckDay(29, 2, 2004), 29);
    EXPECT_EQ(CheckDay(29, 2, 2005), 28);  // the year of 29 February 2004 changed to 2005
    EXPECT_EQ(CheckDay(31, 4, 2020), 30);
    EXPECT_EQ(CheckDay(0, 1, 2020), 1);
    EXPECT_EQ(CheckDay(32, 12, 2020), 31);
    EXPECT_EQ(CheckMonth(0), 1);
    EXPECT_EQ(CheckMonth(13), 12);
    EXPECT_EQ(CheckYear(2100), 2099);
    EXPECT_EQ(CheckYear(1979), 1980);
    EXPECT_EQ(CheckMinuteOrSecond(60), 59);
    EXPECT_EQ(CheckHour(0, true), 1);
    EXPECT_EQ(CheckHour(13, true), 12);
    EXPECT_EQ(CheckHour(24, false), 23);
    // 12 AM is hour 0, 12 PM hour 12.
    EXPECT_EQ(ToTwentyFourHour(12, false), 0);
    EXPECT_EQ(ToTwentyFourHour(12, true), 12);
    EXPECT_EQ(ToTwentyFourHour(3, true), 15);
    EXPECT_EQ(ToTwelveHour(0).hour, 12);
    EXPECT_FALSE(ToTwelveHour(0).pm);
    EXPECT_EQ(ToTwelveHour(12).hour, 12);
    EXPECT_TRUE(ToTwelveHour(12).pm);
    EXPECT_EQ(ToTwelveHour(23).hour, 11);
}

TEST_F(SystemDialogsRulesTest, DateAndTimeSendsOnlyAfterAChangeAndCancelSendsTheLaterTime) {
    g_TimeFormat12Hour = 1;
    const QDateTime opened(QDate(2024, 2, 29), QTime(23, 50, 30));
    DateTimeRules rules(opened, 1000);
    DateTimeValues values = rules.Opening();
    rules.Apply(values, 1500);
    EXPECT_TRUE(backEnd.sent.empty());  // unchanged: nothing
    rules.Cancel(2000);
    EXPECT_TRUE(backEnd.sent.empty());

    values.format = 0;
    values.hour = 7;
    rules.Apply(values, 1500);
    EXPECT_EQ(g_TimeFormat12Hour, 0u);
    EXPECT_EQ(document.marks, 1);
    rules.Apply(rules.Opening(), 1500);  // after one change every Preview sends
    // Ten minutes later: the back-end's clock gets the time of now, in the opening format.
    rules.Cancel(1000 + 10 * 60 * 1000);
    EXPECT_EQ(g_TimeFormat12Hour, 1u);
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{
                                {PCCOP_TIME_DATE, SystemDialogsRulesBytes({29, 2, 7, 232, 7, 50, 30, 0})},
                                {PCCOP_TIME_DATE, SystemDialogsRulesBytes({29, 2, 7, 232, 23, 50, 30, 1})},
                                {PCCOP_TIME_DATE, SystemDialogsRulesBytes({1, 3, 7, 232, 0, 0, 30, 1})}}));
}

// Only the format changed: the fields still show the opening time, so 16 carries
// the time of now, on every Preview and on OK.
TEST_F(SystemDialogsRulesTest, AFormatChangeAloneSendsTheTimeOfNow) {
    g_TimeFormat12Hour = 1;
    DateTimeRules rules(QDateTime(QDate(2024, 12, 31), QTime(23, 58, 0)), 1000);
    DateTimeValues values = rules.Opening();
    values.format = 0;
    rules.Apply(values, 1000 + 90 * 1000);
    rules.Apply(values, 1000 + 5 * 60 * 1000);
    EXPECT_EQ(document.marks, 2);
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{
                                {PCCOP_TIME_DATE, SystemDialogsRulesBytes({31, 12, 7, 232, 23, 59, 30, 0})},
                                {PCCOP_TIME_DATE, SystemDialogsRulesBytes({1, 1, 7, 233, 0, 3, 0, 0})}}));
}

TEST_F(SystemDialogsRulesTest, VolumeCancelAlwaysSendsAndApplyMarksOnlyAChange) {
    VolumeRules rules;
    rules.Cancel();
    const VolumeSettings defaults;
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{
                                {PCCOP_VOLUME_SETTINGS, SystemDialogsRulesBytes({0, 1, 15, 15, 2, 5, 1, 0})},
                                {PCCAB_VOLUME_SETTINGS, SystemDialogsRulesBytes({2, 5, 1})}}));
    rules.Apply(defaults);
    EXPECT_EQ(document.marks, 0);
    VolumeSettings louder = defaults;
    louder.receive = 7;
    louder.grant = 2;
    louder.emergency = 255;
    rules.Apply(louder);
    EXPECT_EQ(document.marks, 1);
    EXPECT_EQ(g_CallDirRxVolume, 7u);
    EXPECT_EQ(backEnd.sent.back(), (SentMsg{PCCAB_VOLUME_SETTINGS, SystemDialogsRulesBytes({7, 5, 1})}));
    EXPECT_EQ(backEnd.sent[backEnd.sent.size() - 2],
              (SentMsg{PCCOP_VOLUME_SETTINGS, SystemDialogsRulesBytes({2, 1, 255, 15, 7, 5, 1, 0})}));
    rules.Cancel();
    EXPECT_EQ(g_CallDirRxVolume, 2u);
    EXPECT_EQ(g_EmergChanVolume, 15u);
}

TEST_F(SystemDialogsRulesTest, SystemResetIsSentAndLogged) {
    SendSystemReset();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{PCCOP_SYSTEM_RESET, QByteArray()}}));
    EXPECT_EQ(consoleLog.lines, QStringList{QStringLiteral("System has been Reset|")});
}

}  // namespace
