// A mobile radio's indicators, display menu and keys, and the Trevi feature
// answers, through the messages the console sends and receives.

#include "tests/simulator/sim_switch_fixture.h"

#include "simulator/trevi_calls.h"

#include "console/channel_object_dbase.h"
#include "console/msg_types.h"

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;
using simtest::Replies;
using testsupport::DispatchedMsg;
using testsupport::SimulatorHarness;

namespace {

// Channel numbers, chosen so that each radio type under test appears once. The type matters
// because the same key works different indicators on different types.
constexpr int kConsolette = 47;          // mobile type 0
constexpr int kLumo = 48;                // mobile type 2
constexpr int kVesk = 49;                // mobile type 3
constexpr int kRadioControlsTrevi = 55;  // Trevi, one talkgroup
constexpr int kTreviPrivate = 54;        // Trevi, no talkgroup

// Builds the display message the console should receive: sub-code, channel, 0 and the text filled
// with blanks to 16 characters. "Z1  Police" has 10 characters and gets 6 blanks; the text must
// not be longer than 16.
QByteArray Display(int channel, const char* text) {
    QByteArray out = ByteList({CHAN_STAT_RADIO_DISPLAY, channel, 0});
    QByteArray t(text);
    t.append(QByteArray(16 - t.size(), ' '));
    return out + t;
}

// Picks the channel messages whose first payload byte is the sub-code and keeps their order. Each
// channel message must have at least one byte, since at(0) is read without a length check.
std::vector<QByteArray> ChannelReplies(const Replies& replies, int subCode) {
    std::vector<QByteArray> out;
    for (const auto& m : replies)
        if (m.type == COPPC_CHANNEL && m.payload.at(0) == subCode)
            out.push_back(m.payload);
    return out;
}

struct RadioControls : simtest::SwitchFixture {
    // ShowOnConsole ends by dropping the replies it caused, so each test starts with none waiting.
    void SetUp() override { ShowOnConsole({kConsolette, kLumo, kVesk, kRadioControlsTrevi, kTreviPrivate}); }
    // A full key stroke is a press (1) followed by a release (0). The replies to both collect
    // until the next Take().
    static void Key(int channel, int key) {
        Send(PCCOP_CHANNEL_COMMAND, ByteList({CHAN_CMD_KEY, channel, key, 1}));
        Send(PCCOP_CHANNEL_COMMAND, ByteList({CHAN_CMD_KEY, channel, key, 0}));
    }
    // Takes the waiting replies and keeps the last display, so other kinds of reply are lost to
    // the caller. Without a display the result is empty, which matches no Display() text.
    QByteArray LastDisplay() {
        const auto d = ChannelReplies(Take(), CHAN_STAT_RADIO_DISPLAY);
        return d.empty() ? QByteArray() : d.back();
    }
};

TEST(RadioStartUp, TheSimulatorLightsTheRadiosAndShowsTheirMenu) {
    testsupport::SimulatorHarness h;
    testsupport::DispatchSpy spy;
    // The harness has built its own simulator before this spy starts to listen. A second one is
    // built so that its start-up messages are caught.
    const DemoCopSimulator second;
    const Replies replies = spy.messages();
    // Looks for an exact message anywhere in the list, so the order of the start-up messages is
    // left open.
    auto has = [&](const QByteArray& p) {
        return std::find(replies.begin(), replies.end(), DispatchedMsg{COPPC_CHANNEL, p}) != replies.end();
    };
    // After 11 and the channel comes the number of indicators, then a pair of indicator and state
    // for each. Here 4 announces indicators 2, 3, 4 and 20, each with state 0.
    EXPECT_TRUE(has(ByteList({11, kConsolette, 4, 2, 0, 3, 0, 4, 0, 20, 0})));
    EXPECT_TRUE(has(ByteList({11, kLumo, 8, 5, 0, 6, 0, 7, 0, 8, 0, 20, 0, 23, 0, 22, 0, 24, 0})));
    EXPECT_TRUE(has(ByteList({11, kVesk, 3, 20, 0, 22, 0, 24, 0})));
    EXPECT_TRUE(has(Display(kConsolette, "Z1  Police")));
    // Position 0 of the type-3 radio: its position indicator is off.
    EXPECT_TRUE(has(ByteList({11, kVesk, 1, 30, 0})));
}

TEST_F(RadioControls, PositionKeysWalkThePageAndWrap) {
    // The radio starts at position 0, "Police", so the list begins with position 1 and its eighth
    // press wraps round to "Police".
    const char* names[] = {"Sherriff", "State", "FBI", "Fire", "SWAT", "Depot", "Logistics", "Police"};
    for (const char* name : names) {
        Key(kConsolette, 20);
        EXPECT_EQ(LastDisplay(), Display(kConsolette, (QByteArray("Z1  ") + name).constData()));
    }
    // From position 0 the key for the other direction wraps to position 7, "Logistics".
    Key(kConsolette, 21);
    EXPECT_EQ(LastDisplay(), Display(kConsolette, "Z1  Logistics"));
}

TEST_F(RadioControls, TheNextPageKeyCyclesTheZonesAndKeepsTheirPositions) {
    Key(kConsolette, 20);  // page 0 at position 1
    Take();
    Key(kConsolette, 7);  // action 5 on a type-0 radio
    EXPECT_EQ(LastDisplay(), Display(kConsolette, "Z2  FBI"));
    // Counting "Police" as 0, "FBI" is position 3 and "SWAT" position 5. The step down from the
    // start of the page therefore goes to 5 and not to "State" at 2.
    Key(kConsolette, 21);  // page 1 below its start wraps to 5
    EXPECT_EQ(LastDisplay(), Display(kConsolette, "Z2  SWAT"));
    Key(kConsolette, 7);
    EXPECT_EQ(LastDisplay(), Display(kConsolette, "Z3  Depot"));
    // The third page change wraps from zone 3 to zone 1. It shows "Sherriff", the position set by
    // the first key; a position that was not kept would show "Police".
    Key(kConsolette, 7);
    EXPECT_EQ(LastDisplay(), Display(kConsolette, "Z1  Sherriff"));
}

TEST_F(RadioControls, IndicatorKeysInvertTheRecordsIndicators) {
    // The expected bytes are a count followed by pairs of indicator and new state: {2, 20, 1, 2,
    // 1} means that two indicators changed, 20 to on and 2 to on.
    struct Case {
        int channel;
        int key;
        std::vector<int> expected;  // after [11, channel]; empty: nothing sent
    };
    // The type-3 radio starts with indicators 5 and 7 on; the others all off.
    const Case cases[] = {
        {kConsolette, 0, {2, 20, 1, 2, 1}},
        {kConsolette, 1, {1, 3, 1}},
        {kConsolette, 2, {1, 4, 1}},
        {kConsolette, 6, {}},
        {kLumo, 3, {2, 20, 1, 5, 1}},
        {kLumo, 4, {2, 6, 1, 23, 1}},
        {kLumo, 5, {2, 7, 1, 24, 1}},
        {kLumo, 6, {2, 8, 1, 22, 1}},
        {kVesk, 1, {1, 24, 1}},
        {kVesk, 2, {1, 22, 1}},
        {kVesk, 4, {}},
    };
    // The cases share one simulator, but no indicator appears twice for the same radio. Each one
    // therefore goes from off to on, whatever the order of the cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " key " << c.key);
        Key(c.channel, c.key);
        const auto indicators = ChannelReplies(Take(), CHAN_STAT_TEXT_INDICATORS);
        if (c.expected.empty()) {
            EXPECT_TRUE(indicators.empty());
            continue;
        }
        // Key() sends a press and a release, so exactly one message also shows that the pair
        // inverts the indicators once and does not switch them back.
        ASSERT_EQ(indicators.size(), 1u);
        QByteArray expected = ByteList({11, c.channel});
        for (int b : c.expected)
            expected.append(static_cast<char>(b));
        EXPECT_EQ(indicators[0], expected);
    }
}

TEST_F(RadioControls, FeatureRequestsAreEchoedAsTreviAnswers) {
    struct Case {
        std::vector<int> request;
        std::vector<int> answer;  // empty: no answer
    };
    // Codes 0, 1 and 2 come back unchanged, while 3, 4 and 5 are answered as 4, 5 and 6. In the
    // short form the value moves from byte 4 to byte 5, and code 0 carries it twice: a request
    // with value 3 ends its answer in 0, 3, 3. The 18-byte form is returned whole with just the
    // code changed, and one byte more gets no answer.
    const Case cases[] = {
        // The value follows the header, as the console's senders put it: [header, value, 0].
        {{0, 0, kRadioControlsTrevi, 0, 0, 0}, {0, 0, kRadioControlsTrevi, 0, 0, 0, 0}},
        {{0, 0, kRadioControlsTrevi, 0, 3, 0}, {0, 0, kRadioControlsTrevi, 0, 0, 3, 3}},
        {{0, 1, kRadioControlsTrevi, 0, 2, 0}, {0, 1, kRadioControlsTrevi, 0, 0, 2}},
        {{0, 2, kRadioControlsTrevi, 0, 2, 0}, {0, 2, kRadioControlsTrevi, 0, 0, 2}},
        {{0, 3, kRadioControlsTrevi, 0, 1, 0}, {0, 4, kRadioControlsTrevi, 0, 0, 1}},
        {{0, 5, kRadioControlsTrevi, 0, 9, 0}, {0, 6, kRadioControlsTrevi, 0, 0, 9}},
        {{0, 4, kRadioControlsTrevi, 0, 0, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {0, 5, kRadioControlsTrevi, 0, 0, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{0, 0, kRadioControlsTrevi, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},  // 19 bytes
        {{0, 0, kRadioControlsTrevi, 0}, {}},                                               // no value byte
    };
    for (const Case& c : cases) {
        QByteArray request;
        for (int b : c.request)
            request.append(static_cast<char>(b));
        Send(PCCOP_CHANNEL_FEATURE, request);
        QByteArray answer;
        for (int b : c.answer)
            answer.append(static_cast<char>(b));
        // No answer means an empty list of replies, not a COPPC_TREVI message with an empty
        // payload.
        const Replies expected = c.answer.empty() ? Replies{} : Replies{{COPPC_TREVI, answer}};
        EXPECT_EQ(Take(), expected) << request.toHex().constData();
    }
}

TEST_F(RadioControls, ATalkgroupAnswerUpdatesTheRecord) {
    Send(PCCOP_CHANNEL_FEATURE, ByteList({0, CHAN_FEAT_TALKGROUP, kRadioControlsTrevi, 0, 0, 0}));
    // The console's own record is read right after Send, so the answer must have been dispatched
    // and processed within that call.
    EXPECT_EQ(SimulatorHarness::channelRecord(kRadioControlsTrevi)->GetTreviTalkgroup(), 0);
    EXPECT_EQ(SimulatorHarness::channelRecord(kRadioControlsTrevi)->GetTreviTalkgroupFlag(), 0);
}

TEST_F(RadioControls, ExitActiveServiceEndsThePrivateCall) {
    // Starts the call that the exit request is to end; its own replies are dropped before the
    // request is sent.
    Sim().SimulateChannelCall(kTreviPrivate, 1, 2, QStringLiteral("5"));
    Take();
    Send(PCCOP_CHANNEL_FEATURE, ByteList({0, CHAN_FEAT_EXIT_ACTIVE_SERVICE, kTreviPrivate, 0, 0, 0}));
    // Keeps three kinds of reply in the order they arrived, so the indexes below do not depend on
    // channel messages sent in between.
    Replies trevi;
    for (const auto& m : Take())
        if (m.type == COPPC_TREVI || m.type == COPPC_ACTIVITY_LOG || m.type == COPPC_ACT_LOG_CALL_DETECT)
            trevi.push_back(m);
    // The checks below read entries 0 to 3, so fewer than four must stop the test; further entries
    // are allowed.
    ASSERT_GE(trevi.size(), 4u);
    // Event 33, talkgroup 82, with the interface's private ID "1" as unit.
    EXPECT_EQ(trevi[0].payload.at(3), 33);
    EXPECT_EQ(trevi[0].payload.at(15), 1);
    EXPECT_EQ(static_cast<std::uint8_t>(trevi[0].payload.at(25)), 82);
    EXPECT_EQ(trevi[1].payload, ByteList({0, 3, kTreviPrivate, 0, 0, 0}));
    EXPECT_EQ(trevi[2].payload, ByteList({0, 2, kTreviPrivate, 0, 0, 2}));  // no talkgroups: private
    EXPECT_EQ(trevi[3].type, COPPC_ACT_LOG_CALL_DETECT);
    // The messages alone would not prove the end of the call, so the simulator's own channel must
    // be back in state 0 too.
    EXPECT_EQ(Sim().GetChannel(kTreviPrivate)->m_receiveState, 0);
}

TEST_F(RadioControls, CallIdTransmitsAPrivateCallAndRestoresTheCallMode) {
    ChannelObjectDbase& record = *SimulatorHarness::channelRecord(kRadioControlsTrevi);
    // Saved before the request and compared after it, so the test holds for whatever mode the
    // record starts with.
    const int mode = record.GetTreviCallMode();
    Send(PCCOP_CHANNEL_FEATURE,
         ByteList({0, CHAN_FEAT_CALL_ID, kRadioControlsTrevi, 0, 0, 7, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}));
    const Replies replies = Take();
    EXPECT_EQ(record.GetTreviCallMode(), mode);
    EXPECT_EQ(Sim().GetChannel(kRadioControlsTrevi)->m_transmitState, 1);
    // Collects byte 3 of the activity log messages, which holds the event number. Exactly 31 and
    // then 32 must appear; other replies do not count.
    std::vector<int> events;
    for (const auto& m : replies)
        if (m.type == COPPC_ACTIVITY_LOG)
            events.push_back(m.payload.at(3));
    EXPECT_EQ(events, (std::vector<int>{31, 32}));
    // Calling front() on an empty list is undefined, so the test stops here if nothing came back.
    ASSERT_FALSE(replies.empty());
    // The answer to the feature request must come before the log entries and the other replies of
    // the transmit.
    EXPECT_EQ(replies.front(), (DispatchedMsg{COPPC_TREVI, ByteList({0, 5, kRadioControlsTrevi, 0, 0, 7, 0, 0,
                                                                     0, 0, 9, 0, 0, 0, 0, 0, 0, 0})}));
}

}  // namespace
