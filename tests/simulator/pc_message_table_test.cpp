/*
 * Checks the table that gives each message type its handling, name and minimum payload length. One
 * test compares the 256 type values with a list of ignored types written out separately here, so a
 * change on one side alone shows as a mismatch; the other pins a few names and lengths.
 */
#include "simulator/pc_message_table.h"

#include "console/msg_types.h"

#include <gtest/gtest.h>

#include <set>

using namespace TavroDemoCOPSimulator;

namespace {

// The types the back-end ignores without an answer.
bool IgnoredType(int t) {
    // Types between the listed ranges must be handled: 27 and 28 lie between 15 to 26 and 29, and
    // 75 is the highest because the last range starts at 76.
    return t == 0 || (t >= 15 && t <= 26) || t == 29 || t == 30 || t == 33 || t == 35 || t == 38 || t == 39 ||
           t == 43 || t == 44 || (t >= 48 && t <= 50) || t == 53 || (t >= 55 && t <= 57) ||
           (t >= 61 && t <= 65) || t == 70 || t == 73 || t == 74 || t > 75;
}

// Every type the console sends is simulated now.
const std::set<int> kNotYetSimulated{};

TEST(PcMessageTable, EveryTypeIsHandledIgnoredOrKnownToComeLater) {
    for (int t = 0; t < 256; ++t) {
        const PcMessageRule rule = PcMessageRuleOf(static_cast<std::uint8_t>(t));
        if (IgnoredType(t)) {
            EXPECT_EQ(rule.handling, PcMessageHandling::Ignored) << t;
            continue;
        }
        // While the set above is empty, this demands Handled for each type that is not ignored.
        EXPECT_EQ(rule.handling,
                  kNotYetSimulated.count(t) ? PcMessageHandling::NotYetSimulated : PcMessageHandling::Handled)
            << t;
        EXPECT_TRUE(IsOutboundMsgType(static_cast<std::uint8_t>(t))) << t << " is a type the console sends";
        ASSERT_NE(rule.name, nullptr) << t;
    }
}

TEST(PcMessageTable, NamesAndLengthsOfSomeTypes) {
    EXPECT_STREQ(PcMessageRuleOf(PCCOP_LOGIN).name, "PCCOP_LOGIN");
    // This minimum is below the size of a real login: a request of 43 bytes passes it and is then
    // turned down by the login code itself.
    EXPECT_EQ(PcMessageRuleOf(PCCOP_LOGIN).minLength, 12);
    EXPECT_EQ(PcMessageRuleOf(PCCOP_ALERT).minLength, 2);
    EXPECT_EQ(PcMessageRuleOf(PCCOP_CHANNEL_COMMAND).minLength, 2);
    EXPECT_EQ(PcMessageRuleOf(PCCOP_ALL_MUTE).minLength, 0);
    EXPECT_EQ(PcMessageRuleOf(PCCOP_MANUAL_PAGE).minLength, 21);
    EXPECT_EQ(PcMessageRuleOf(PCCAB_CALL_DIRECTOR).handling, PcMessageHandling::Ignored);
}

}  // namespace
