// The simulated alert tone, manual paging and base intercom, driven through the
// console's messages on the fake clock.

#include "tests/simulator/fake_paging.h"
#include "tests/simulator/sim_switch_fixture.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "simulator/alert_manager.h"
#include "simulator/manual_page_simulator.h"
#include "simulator/simulator_timers.h"
#include "simulator/sound_table.h"

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;
using simtest::Replies;
using testsupport::DispatchedMsg;
using testsupport::SimulatorHarness;

namespace {

DispatchedMsg Alert(int alert, int state) {
    return {COPPC_ALERT, ByteList({alert, state})};
}

// One idle message for each alert in ascending order. The replies are compared as whole lists, so
// the order counts as well as the content.
Replies AllAlertsIdle() {
    Replies out;
    for (int i = 0; i < AlertManager::kAlertCount; ++i)
        out.push_back(Alert(i, 0));
    return out;
}

// Keeps the order of the replies. Keying and unkeying channels sends messages of other types in
// between, which an exact comparison of the alert messages must not see.
Replies OfType(const Replies& replies, int type) {
    Replies out;
    std::copy_if(replies.begin(), replies.end(), std::back_inserter(out),
                 [type](const DispatchedMsg& m) { return m.type == type; });
    return out;
}

struct Alerts : simtest::SwitchFixture {
    // Channel 5 is on the console but not selected, so tests can tell keying the selection from
    // keying whatever is shown.
    void SetUp() override { ShowOnConsole({2, 5}); }  // channel 2 selected
    Channel& Ch(int n) { return *Sim().GetChannel(n); }
};

TEST_F(Alerts, AnAlertKeysTheSelectionAndEndsFiveSecondsAfterItsStop) {
    Send(PCCOP_ALERT, ByteList({2, 1}));
    EXPECT_EQ(OfType(Take(), COPPC_ALERT), (Replies{Alert(2, 1)}));
    const RecordedBuffer* tone = PlayingSound(kWaveAlert2);
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(tone->looping);
    EXPECT_EQ(Ch(2).m_transmitState, kTransmitting);
    EXPECT_EQ(Ch(5).m_transmitState, kNotTransmitting);

    Send(PCCOP_ALERT, ByteList({2, 0}));
    // State 3 is the time between the stop and the end: the sound is already off, but the alerts
    // are not reported idle until the timer runs out.
    EXPECT_EQ(Take(), (Replies{Alert(2, 3)}));
    EXPECT_EQ(PlayingSound(kWaveAlert2), nullptr);
    Clock().advance(3000);
    Send(PCCOP_ALERT, ByteList({2, 0}));  // a second stop sets no new timer
    EXPECT_EQ(Take(), (Replies{Alert(2, 3)}));
    // The time counts from the first stop: 3000 ms have passed, and this goes to 1 ms before the
    // end. Had the second stop restarted the timer, the idle messages would not come with the next
    // millisecond.
    Clock().advance(kAlertEndMs - 3000 - 1);
    EXPECT_TRUE(Take().empty());
    Clock().advance(1);
    EXPECT_EQ(OfType(Take(), COPPC_ALERT), AllAlertsIdle());
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
    EXPECT_FALSE(Sim().IsTimerActive(kAlertEndTimerId));
    // The alert and the channel it keyed have both given back their share of the count.
    EXPECT_EQ(Sim().ActivityCount(), 0);
}

TEST_F(Alerts, AnAlertWhilePagingIsRefused) {
    simtest::FakePaging paging;
    paging.list = 1;
    Send(PCCOP_ALERT, ByteList({2, 1}));
    // The text message is the whole reply, so no alert state is reported for the refused request.
    EXPECT_EQ(Take(), (Replies{{COPPC_STRING_TO_DISPLAY, ByteList({0, 8, 0, 0})}}));
    EXPECT_NE(PlayingSound(kWaveRefusal), nullptr);
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
}

TEST_F(Alerts, AnAlertWithoutASoundOfItsOwnPlaysTheLastOne) {
    Send(PCCOP_ALERT, ByteList({6, 1}));
    Send(PCCOP_ALERT, ByteList({6, 0}));
    // Lets alert 6 end completely, so the sound found further down was started by alert 9.
    Clock().advance(kAlertEndMs);
    Send(PCCOP_ALERT, ByteList({9, 1}));
    // Looks at the last alert message because the replies still hold those of alert 6, including
    // the idle round from its end.
    EXPECT_TRUE(OfType(Take(), COPPC_ALERT).back() == Alert(9, 1));
    EXPECT_NE(PlayingSound(kWaveAlert6), nullptr);
    for (int alert = 0; alert < AlertManager::kAlertCount; ++alert)
        EXPECT_GT(AlertManager::AlertWave(alert), 0) << alert;
    EXPECT_EQ(AlertManager::AlertWave(5), kWaveAlert5);
    // The first number without a wave of its own. Alert 9 above lies beyond it and therefore falls
    // back on the sound played before.
    EXPECT_EQ(AlertManager::AlertWave(8), -1);
}

TEST_F(Alerts, SelectedChannelsJoinAndTheLastDeselectionEndsTheAlert) {
    Send(PCCOP_ALERT, ByteList({0, 1}));
    Ch(5).Select();
    EXPECT_EQ(Ch(5).m_transmitState, kTransmitting) << "joins the running alert";
    Ch(2).Deselect();
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
    // Channel 5 is still selected, so the alert goes on after channel 2 has left it.
    EXPECT_EQ(Sim().m_alertManager->State(), AlertManager::kAlerting);
    // Drops the messages so far, so the idle round below can come from the last deselection alone.
    Take();
    Ch(5).Deselect();
    EXPECT_EQ(OfType(Take(), COPPC_ALERT), AllAlertsIdle());
    EXPECT_EQ(Ch(5).m_transmitState, kNotTransmitting);
}

TEST_F(Alerts, ANewSelectionGroupEndsTheAlert) {
    Send(PCCOP_ALERT, ByteList({1, 1}));
    Take();
    Send(PCCOP_MSEL, ByteList({4}));
    // The clock has not moved, so the alert ended at once and not through the end timer.
    EXPECT_EQ(OfType(Take(), COPPC_ALERT), AllAlertsIdle());
}

TEST_F(Alerts, BaseIntercomKeysTheSelectionWhilePressed) {
    Send(PCCOP_BASE_INTERCOM, ByteList({1}));
    EXPECT_EQ(Take().front(), (DispatchedMsg{COPPC_BASE_INTERCOM, ByteList({1})}));
    EXPECT_EQ(Ch(2).m_transmitState, kTransmitting);
    EXPECT_EQ(Sim().ActivityCount(), 2) << "the intercom and the keyed channel";
    // Neither the press value 1 nor the release value 0: it draws no reply, and the release that
    // follows still works as usual.
    Send(PCCOP_BASE_INTERCOM, ByteList({3}));
    EXPECT_TRUE(Take().empty());
    Send(PCCOP_BASE_INTERCOM, ByteList({0}));
    EXPECT_EQ(Take().front(), (DispatchedMsg{COPPC_BASE_INTERCOM, ByteList({0})}));
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
    EXPECT_EQ(Sim().ActivityCount(), 0);
}

TEST_F(Alerts, OnlyWhatRaisedTheActivityCountLowersIt) {
    // The second value is the channel and the third keys or unkeys it. This gives the count one
    // holder that has nothing to do with alerts or the intercom.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({0, 5, 1}));  // the operator keys channel 5
    ASSERT_EQ(Ch(5).m_transmitState, kTransmitting);
    ASSERT_EQ(Sim().ActivityCount(), 1);
    // Alerts ended while they sound (by a new alert, by a group change) and a
    // base-intercom release without its press.
    Send(PCCOP_ALERT, ByteList({2, 1}));
    // Alert 2 is still sounding, so starting this one has to give back what alert 2 added.
    Send(PCCOP_ALERT, ByteList({3, 1}));
    Send(PCCOP_MSEL, ByteList({4}));
    Send(PCCOP_BASE_INTERCOM, ByteList({0}));
    // Still the operator's channel 5. One decrease too many would make it 0 and one too few would
    // leave it at 2.
    EXPECT_EQ(Sim().ActivityCount(), 1);
    // The link-sense flicker goes on while channel 5 transmits.
    Clock().advance(10 * kSenseStateIntervalMs);
    EXPECT_TRUE(Sim().IsTimerActive(kSenseStateTimerId));
    Send(PCCOP_CHANNEL_COMMAND, ByteList({0, 5, 0}));
    EXPECT_EQ(Sim().ActivityCount(), 0);
}

// ---- Manual paging

struct ManualPage : Alerts {
    // A manual page request: channel, format, no custom code; list values when listFlag.
    static QByteArray Request(int channel, int format, int listFlag = 0, int value2 = 0, int phase = 0,
                              int value = 0) {
        // Bytes not set below stay 0. Byte 3 is one of them, and at 0 the request carries no
        // custom code.
        QByteArray payload(24, '\0');
        // The cast keeps the low eight bits, so 255, which asks for the selected channel, and
        // phases such as 0x82 arrive with the same bit pattern.
        payload[0] = static_cast<char>(channel);
        payload[2] = static_cast<char>(format);
        payload[20] = static_cast<char>(listFlag);
        payload[21] = static_cast<char>(value2);
        payload[22] = static_cast<char>(phase);
        payload[23] = static_cast<char>(value);
        return payload;
    }
    static DispatchedMsg Status(int v1, int v2, int a, int b) {
        return {COPPC_STATUS_MANUAL_PAGE, ByteList({v1, v2, a, b, 0, 0})};
    }
    simtest::FakePaging paging;
};

TEST_F(ManualPage, RefusalsShowTheirTextInTheDialogThatAsked) {
    Ch(5).Select();
    Take();
    Send(PCCOP_MANUAL_PAGE, Request(255, 0));
    // The leading 0 means the page failed. The channel comes back as asked for, 255, because none
    // was settled on.
    EXPECT_EQ(Take(), (Replies{{COPPC_ANSWER_MANUAL_PAGE, ByteList({0, 0, 0, 0, 255, 0})}}));
    EXPECT_EQ(paging.statuses, (std::vector<std::string>{"manual 4 Multiple channel selected"}));

    Ch(5).Deselect();
    Ch(2).Deselect();
    Take();
    // A non-zero list flag makes it a request from the page list: the answer repeats the 7 and the
    // 9, and the text goes to the list dialog instead of the manual one.
    Send(PCCOP_MANUAL_PAGE, Request(255, 0, 7, 9, 1, 0));
    EXPECT_EQ(Take(), (Replies{{COPPC_ANSWER_MANUAL_PAGE, ByteList({0, 7, 9, 0, 255, 0})}}));
    EXPECT_EQ(paging.statuses.back(), "list 4 No channel selected");

    // Names its channel, so the empty selection does not matter and the refusal has another
    // reason.
    Send(PCCOP_MANUAL_PAGE, Request(51, 0, 7, 9, 1, 0));
    EXPECT_EQ(Take(), (Replies{{COPPC_ANSWER_MANUAL_PAGE, ByteList({0, 7, 9, 0, 51, 0})}}));
    EXPECT_EQ(paging.statuses.back(), "list 4 No paging on Trevi");
    EXPECT_EQ(Sim().GetChannel(51)->m_transmitState, kNotTransmitting);
}

TEST_F(ManualPage, APagePlaysTheFormatToneForThreeSeconds) {
    // A setting of 2 plays the tone at volume 0, which is full volume in DirectSound's scale,
    // where lower values are negative. A setting of 1 gives -1000 and 0 no tone, as the table in
    // the next test shows.
    g_PagingToneVolume = 2;
    Send(PCCOP_MANUAL_PAGE, Request(255, 0));
    EXPECT_EQ(Take().front(), Status(0, 0, 1, 36));
    const RecordedBuffer* tone = PlayingSound(kWavePagingFormat0);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->volume, 0);
    EXPECT_FALSE(tone->looping);
    EXPECT_EQ(Ch(2).m_transmitState, kTransmitting);

    Clock().advance(kManualPageDefaultMs - 1);
    EXPECT_TRUE(Take().empty());
    Clock().advance(1);
    const Replies replies = Take();
    EXPECT_EQ(replies.front(), Status(0, 0, 0, 35));
    const int frequency = SimulatorHarness::channelRecord(2)->GetCurrentInterface()->m_nFrequency;
    // The leading 1 means success. The channel is now 2 and not the 255 of the request, since the
    // selection was resolved when the page started, and the last value is that channel's
    // frequency.
    EXPECT_EQ(replies.back(),
              (DispatchedMsg{COPPC_ANSWER_MANUAL_PAGE, ByteList({1, 0, 0, 0, 2, frequency})}));
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
    EXPECT_FALSE(Sim().IsTimerActive(kManualPageTimerId));
}

TEST_F(ManualPage, ToneByFormatAndSetting) {
    // The last two rows have no tone for different reasons: format 0 because the setting is 0,
    // format 20 because no wave belongs to it even at setting 2.
    const struct {
        int format;
        std::uint32_t setting;
        int wave;  // -1: no tone
        int volume;
    } cases[] = {
        {1, 1, kWavePagingFormat1, -1000},
        {4, 2, kWavePagingFormats2To5, 0},
        {9, 2, kWavePagingFormats6To9, 0},
        {10, 2, kWavePagingFormat10, 0},
        {11, 2, kWavePagingFormats11And31, 0},
        {31, 2, kWavePagingFormats11And31, 0},
        {12, 2, kWavePagingFormat12, 0},
        {255, 2, kWavePagingFormat255, 0},
        {0, 0, -1, 0},
        {20, 2, -1, 0},
    };
    for (const auto& c : cases) {
        g_PagingToneVolume = c.setting;
        Send(PCCOP_MANUAL_PAGE, Request(2, c.format));
        const std::vector<int> playing = Playing();
        if (c.wave < 0) {
            EXPECT_TRUE(playing.empty()) << c.format;
        } else {
            // Compares the whole list, so a second sound running beside the expected one fails
            // too.
            ASSERT_EQ(playing, std::vector<int>{c.wave}) << c.format;
            EXPECT_EQ(PlayingSound(c.wave)->volume, c.volume) << c.format;
        }
        EXPECT_EQ(Ch(2).m_transmitState, kTransmitting) << "keyed with or without a tone: " << c.format;
        // Runs the page to its end, so the next row starts with an idle channel.
        Clock().advance(kManualPageDefaultMs);
        EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting) << c.format;
    }
}

TEST_F(ManualPage, APageWithVoiceRunsTheVoicePhaseWhileTheOperatorKeys) {
    paging.formatOption = 5;
    Send(PCCOP_MANUAL_PAGE, Request(2, 3));
    Take();
    Clock().advance(kManualPageDefaultMs);
    Replies replies = Take();
    // The third value is 1 where a page without voice ends with 0: the tone is over, but the page
    // is not.
    EXPECT_EQ(replies.front(), Status(0, 0, 1, 35));
    EXPECT_TRUE(std::find(replies.begin(), replies.end(), Status(0, 0, 2, 39)) != replies.end());
    EXPECT_EQ(replies.back().type, COPPC_ANSWER_MANUAL_PAGE);
    EXPECT_EQ(replies.back().payload.at(3), 1) << "in the voice phase";
    EXPECT_NE(PlayingSound(kWaveVoicePhase), nullptr);
    // The page still holds the channel here; the operator has not keyed yet.
    EXPECT_EQ(Ch(2).m_transmitState, kTransmitting);

    // The operator keys: the phase goes on in steps of 500 ms.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({0, 2, 1}));
    Clock().advance(ManualPageSimulator::kVoicePhaseMs);
    // The channel is keyed when the voice phase runs out, so the phase is reported again instead
    // of ending.
    EXPECT_EQ(OfType(Take(), COPPC_STATUS_MANUAL_PAGE), (Replies{Status(0, 0, 2, 39)}));
    Send(PCCOP_CHANNEL_COMMAND, ByteList({0, 2, 0}));
    Take();
    // The key was released within a step, and the phase ends when that step runs out, not at the
    // release.
    Clock().advance(ManualPageSimulator::kVoiceRepeatMs);
    replies = Take();
    EXPECT_EQ(replies.front(), Status(0, 0, 1, 35));
    EXPECT_EQ(replies.back(), (DispatchedMsg{COPPC_VOICE_ANNOTATION_ANSWER, ByteList({1, 0, 0})}));
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
    EXPECT_EQ(Sim().m_manualPage->HighestValue(), 5);
}

TEST_F(ManualPage, AnAbortEndsThePageAtOnce) {
    Send(PCCOP_MANUAL_PAGE, Request(2, 0));
    Take();
    Send(PCCOP_PAGE_ABORT);
    const Replies replies = Take();
    // The last value is 15 instead of the 35 of a page that ran to its end.
    EXPECT_EQ(replies.front(), Status(0, 0, 0, 15));
    // Compares the first four bytes, which leaves out the channel and the frequency. The leading 0
    // marks the page as not completed.
    EXPECT_EQ(replies.back().payload.left(4), ByteList({0, 0, 0, 0}));
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
    EXPECT_FALSE(Sim().IsTimerActive(kManualPageTimerId));
    // Longer than the page would have run, so a timer left behind would show up as a message.
    Clock().advance(10000);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ManualPage, CustomCodesAreFoundByTheirText) {
    paging.customCodes = {{3, "ABC"}};
    paging.customOption = 5;
    QByteArray request = Request(2, 255);
    request[3] = 3;
    // Differs from the stored code in its last letter alone, so a match on byte 3 or on the first
    // letters would wrongly start the voice page. Three bytes replace three, so the payload keeps
    // its 24 bytes and the later fields stay in place.
    request.replace(4, 3, "ABD");
    Send(PCCOP_MANUAL_PAGE, request);
    EXPECT_EQ(Sim().m_manualPage->Phase(), ManualPageSimulator::kPlainPage);
    // Ends the plain page, so the phase read next belongs to the second request.
    Send(PCCOP_PAGE_ABORT);
    request.replace(4, 3, "ABC");
    Send(PCCOP_MANUAL_PAGE, request);
    EXPECT_EQ(Sim().m_manualPage->Phase(), ManualPageSimulator::kPageWithVoice);
}

// The end of a page unkeys its channel at most once per request it holds, even
// when the channel never reports that it stopped transmitting.
TEST_F(ManualPage, ThePageEndsEvenWhenItsChannelKeepsTransmitting) {
    Send(PCCOP_MANUAL_PAGE, Request(2, 0));
    Ch(2).m_transmitRequests = 0;  // the channel keeps its transmit state with no request left
    Take();
    Clock().advance(kManualPageDefaultMs);
    EXPECT_EQ(Take().back().type, COPPC_ANSWER_MANUAL_PAGE);
    // The page is over although the channel's state never changed. A loop waiting for that state
    // would not return.
    EXPECT_EQ(Ch(2).m_transmitState, kTransmitting);
}

TEST_F(ManualPage, ThePageListRunsLastPageUnkeysEveryChannelOfTheRun) {
    // De-key mode 2 keeps a channel keyed for the next page of the run.
    Send(PCCOP_MANUAL_PAGE, Request(2, 0, 1, 1, 2));
    Clock().advance(kManualPageDefaultMs);
    EXPECT_EQ(Ch(2).m_transmitState, kTransmitting);
    // The last page (0x80) on another channel, also of mode 2: once it is over nothing stays keyed.
    Send(PCCOP_MANUAL_PAGE, Request(5, 0, 2, 1, 0x82));
    EXPECT_EQ(Ch(5).m_transmitState, kTransmitting);
    Clock().advance(kManualPageDefaultMs);
    // Channel 2 was keyed by the page before and is not named in the last one, so the run has to
    // remember the channels it left keyed.
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
    EXPECT_EQ(Ch(5).m_transmitState, kNotTransmitting);

    // A refused last page unkeys the run's channels as well.
    Send(PCCOP_MANUAL_PAGE, Request(2, 0, 1, 1, 2));
    Clock().advance(kManualPageDefaultMs);
    ASSERT_EQ(Ch(2).m_transmitState, kTransmitting);
    Ch(2).Deselect();
    Take();
    // 255 with nothing selected is refused before a page starts, so the cleanup cannot wait for a
    // page to end. 0x81 again carries the last-page bit.
    Send(PCCOP_MANUAL_PAGE, Request(255, 0, 2, 1, 0x81));
    EXPECT_EQ(paging.statuses.back(), "list 4 No channel selected");
    EXPECT_EQ(Ch(2).m_transmitState, kNotTransmitting);
}

}  // namespace
