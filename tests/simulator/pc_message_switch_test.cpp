/*
 * Sends console messages to the simulator and checks the replies, the log records, the playing
 * sounds and the activity count. The first two tests walk the 256 type values and let
 * PcMessageRuleOf decide what to send and expect; the others send chosen messages and compare
 * fixed answers. Take() hands over the replies and empties the spy, so a reply left unread would
 * turn up in the next comparison.
 */
#include "tests/simulator/sim_switch_fixture.h"

#include "simulator/pc_message_table.h"
#include "simulator/simulator_globals.h"

#include "foundation/syserrx.h"

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;

namespace {

using simtest::Replies;

struct PcMessageSwitch : simtest::SwitchFixture {
    // The simulator still answers: the supervisory button toggles and reports.
    void ExpectStillWorking(int type) {
        // Read before the press because the press flips it: state 0 must answer 1, any other state
        // 0. The helper therefore works from either state and can be called repeatedly within one
        // test.
        const int before = Sim().m_supervisory.state;
        Send(PCCOP_SUPERVISORY);
        EXPECT_EQ(Take(), (Replies{{COPPC_SUPERVISORY, ByteList({before == 0 ? 1 : 0})}}))
            << "after type " << type;
    }
};

TEST_F(PcMessageSwitch, IgnoredAndNotYetSimulatedTypesAnswerNothing) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int type = 0; type < 256; ++type) {
        const PcMessageRule rule = PcMessageRuleOf(static_cast<std::uint8_t>(type));
        if (rule.handling == PcMessageHandling::Handled)
            continue;
        // The record count keeps running, so the test compares the difference across one Send
        // instead of an absolute number.
        const std::uint32_t logged = syserr::RecordCount();
        // A type that is not yet simulated gets exactly its minimum length, so the one expected
        // record cannot come from the length check.
        Send(type, QByteArray(rule.handling == PcMessageHandling::Ignored ? 45 : rule.minLength, '\0'));
        EXPECT_TRUE(Take().empty()) << type;
        EXPECT_EQ(syserr::RecordCount() - logged,
                  rule.handling == PcMessageHandling::NotYetSimulated ? 1u : 0u)
            << type;
    }
    ExpectStillWorking(255);
}

TEST_F(PcMessageSwitch, TooShortPayloadsAreLoggedAndChangeNothingVisible) {
    for (int type = 0; type < 256; ++type) {
        const PcMessageRule rule = PcMessageRuleOf(static_cast<std::uint8_t>(type));
        // With a minimum of 0 no payload can be too short, and the length below would be -1.
        // Ignored types log nothing at any length tried here, so they have no place in this test.
        if (rule.handling == PcMessageHandling::Ignored || rule.minLength == 0)
            continue;
        const std::uint32_t logged = syserr::RecordCount();
        // One byte under the minimum tests the limit itself: the login type, with a minimum of 12,
        // gets 11 bytes.
        Send(type, QByteArray(rule.minLength - 1, '\0'));
        EXPECT_TRUE(Take().empty()) << type;
        EXPECT_EQ(syserr::RecordCount() - logged, 1u) << type;
        // This presses the supervisory button once for each type tested, so its state alternates
        // from one pass to the next.
        ExpectStillWorking(type);
    }
}

// The steps share one simulator and run in order. The second supervisory and ring steps expect 0
// only because the step before switched the state to 1, so moving or removing one of them changes
// what the next must answer.
TEST_F(PcMessageSwitch, SimpleButtonsAnswerTheirState) {
    const struct {
        const char* what;
        int type;
        QByteArray payload;
        Replies replies;
    } steps[] = {
        {"monitor on", PCCOP_MONITOR, ByteList({1}), {{COPPC_MONITOR, ByteList({1})}}},
        {"monitor: other values do nothing", PCCOP_MONITOR, ByteList({2}), {}},
        {"monitor off", PCCOP_MONITOR, ByteList({0}), {{COPPC_MONITOR, ByteList({0})}}},
        {"supervisory toggles on", PCCOP_SUPERVISORY, {}, {{COPPC_SUPERVISORY, ByteList({1})}}},
        {"supervisory toggles off", PCCOP_SUPERVISORY, {}, {{COPPC_SUPERVISORY, ByteList({0})}}},
        {"ring silences", PCCOP_RING, {}, {{COPPC_RING, ByteList({1})}}},
        {"ring back", PCCOP_RING, {}, {{COPPC_RING, ByteList({0})}}},
        {"radio assist without a line in a patch",
         PCCOP_RADIO_ASSIST,
         ByteList({1}),
         {{COPPC_RADIO_ASSIST, ByteList({2})}}},
        {"radio assist released", PCCOP_RADIO_ASSIST, ByteList({0}), {{COPPC_RADIO_ASSIST, ByteList({0})}}},
        {"phone assist", PCCOP_PHONE_ASSIST, ByteList({1}), {{COPPC_PHONE_ASSIST, ByteList({2})}}},
        {"phone assist other value", PCCOP_PHONE_ASSIST, ByteList({7}), {}},
        {"phone/intercom transmit with nothing connected",
         PCCOP_PHONE_ICOM,
         ByteList({1}),
         {{COPPC_PHONE_ICOM, ByteList({2})}}},
        {"phone/intercom transmit released",
         PCCOP_PHONE_ICOM,
         ByteList({0}),
         {{COPPC_PHONE_ICOM, ByteList({0})}}},
        {"public address 4 and above are ignored", PCCOP_PUBLIC_ADDRESS, ByteList({4}), {}},
        {"page start with nothing selected",
         PCCOP_PAGE_START,
         {},
         {{COPPC_SELECTED_CHANNEL_ANSWER, ByteList({255})}}},
        {"page button reports safety off",
         PCCOP_PAGE_BUTTON,
         ByteList({1, 2}),
         {{COPPC_IS_PAGE_SAFETY_ON, ByteList({1, 2, 0})}}},
        {"a PC-to-CAB message is never answered", PCCAB_CALL_DIRECTOR, ByteList({1, 2, 3}), {}},
    };
    for (const auto& step : steps) {
        Send(step.type, step.payload);
        // The whole list is compared, so an extra reply fails as well as a missing one, and an
        // empty list means no answer at all.
        EXPECT_EQ(Take(), step.replies) << step.what;
    }
    EXPECT_EQ(Sim().ActivityCount(), 0) << "a transmit that answered 2 started no activity";
}

TEST_F(PcMessageSwitch, PublicAddressIsAnActivity) {
    Send(PCCOP_PUBLIC_ADDRESS, ByteList({2, 1}));
    ASSERT_EQ(Take().size(), 1u);
    EXPECT_EQ(Sim().ActivityCount(), 1);
    // The second byte 1 starts the announcement and 0 ends it; 9 is neither and must give no
    // answer.
    Send(PCCOP_PUBLIC_ADDRESS, ByteList({2, 9}));
    EXPECT_TRUE(Take().empty());
    Send(PCCOP_PUBLIC_ADDRESS, ByteList({2, 0}));
    const Replies off = Take();
    // Stops the test here if there is no reply, because off[0] below would read past the end of
    // the list.
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].type, COPPC_PUBLIC_ADDRESS);
    // Compares the last byte alone, which leaves the rest of the payload open.
    EXPECT_EQ(off[0].payload.right(1), ByteList({0}));
    EXPECT_EQ(Sim().ActivityCount(), 0);
}

TEST_F(PcMessageSwitch, PageStartNamesTheOnlySelectedChannel) {
    // Sets the flag on the simulator's channel directly, so no selection message adds replies of
    // its own.
    Sim().GetChannel(17)->m_selected = 1;
    Send(PCCOP_PAGE_START);
    EXPECT_EQ(Take(), (Replies{{COPPC_SELECTED_CHANNEL_ANSWER, ByteList({17})}}));
    // Channel 17 is still selected, so there are now two and no single number to name; the answer
    // falls back to 255, the same as with none selected.
    Sim().GetChannel(3)->m_selected = 1;
    Send(PCCOP_PAGE_START);
    EXPECT_EQ(Take(), (Replies{{COPPC_SELECTED_CHANNEL_ANSWER, ByteList({255})}}));
}

TEST_F(PcMessageSwitch, AlertWithNothingSelectedIsRefused) {
    Send(PCCOP_ALERT, ByteList({3, 1}));
    EXPECT_EQ(Take(), (Replies{{COPPC_STRING_TO_DISPLAY, ByteList({0, 41, 0, 0})}}));
    // The refusal is also audible: sound 994 must be the one sound playing.
    EXPECT_EQ(Playing(), std::vector<int>{994});
    Send(PCCOP_ALERT, ByteList({3, 0}));
    EXPECT_TRUE(Take().empty()) << "its release does nothing";
}

TEST_F(PcMessageSwitch, CommonTransmitWithNothingSelectedPromptsUntilReleased) {
    Send(PCCOP_COMMON_TRANSMIT, ByteList({1}));
    EXPECT_EQ(Playing(), std::vector<int>{379});
    Send(PCCOP_COMMON_TRANSMIT, ByteList({0}));
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(Take().empty());
    // Nothing was selected, so the press and release must leave no entry behind in the common
    // transmit list.
    EXPECT_TRUE(Sim().m_commonTransmit.empty());
}

TEST_F(PcMessageSwitch, LogoutStopsTheSoundsAndKeepsTheSimulator) {
    // A common transmit with nothing selected starts a prompt sound. The assertion below makes
    // sure there is something for the logout to stop, otherwise the later check would pass without
    // proving it.
    Send(PCCOP_COMMON_TRANSMIT, ByteList({1}));
    ASSERT_FALSE(Playing().empty());
    Send(PCCOP_LOGOUT);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(g_demoSimulator, sim());
    // Drops whatever the logout answered, so the comparison below sees the monitor reply alone.
    Take();
    Send(PCCOP_MONITOR, ByteList({1}));
    EXPECT_EQ(Take(), (Replies{{COPPC_MONITOR, ByteList({1})}}));
}

TEST_F(PcMessageSwitch, ChannelMessagesReachTheChannels) {
    // Channel 5 gets the bytes 0x34 and 0x12 without an answer. The request that follows must
    // return them in the same order, which shows that the first message reached the channel and
    // was kept.
    Send(PCCOP_ENTER_RAC, ByteList({5, 0x34, 0x12}));
    EXPECT_TRUE(Take().empty());
    Send(PCCOP_CURRENT_RAC_REQUEST, ByteList({5}));
    EXPECT_EQ(Take(), (Replies{{COPPC_CURRENT_RAC, ByteList({5, 0x34, 0x12})}}));
}

TEST_F(PcMessageSwitch, WithoutASimulatorNothingAnswers) {
    // The spy stays in place after the simulator is gone, so Take() can still show that nothing
    // arrived. The login below has the full 45 bytes, so its silence is not due to its length.
    harness.Remove();
    Send(PCCOP_SUPERVISORY);
    Send(PCCOP_LOGIN, QByteArray(45, ' '));
    EXPECT_TRUE(Take().empty());
}

}  // namespace
