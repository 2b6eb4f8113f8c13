// The length and range guards of the incoming classes, and the processing that
// the message path itself carries out.

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/incoming_factory.h"
#include "console/link_parameters.h"
#include "msg_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using testsupport::Bytes;
using testsupport::MsgPathTest;

namespace {

// One row of the table below: a message type, its payload, and whether the message must get
// through all the guards.
struct GuardCase {
    int type;
    QByteArray payload;
    bool accepted;
};

// GoogleTest finds this function by its argument type and uses it to name a failing case, so the
// payload appears as readable hex.
void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << "type " << c.type << " payload " << c.payload.toHex(' ').constData();
}

// Runs a message through three gates in turn: the factory must build an object, the length must
// fit the type, and the object must accept its content. A false result does not tell which gate
// refused.
bool Accepts(int type, const QByteArray& payload) {
    const Msg message(std::uint8_t(type), payload);
    std::uint8_t copy[Msg::kCopySize] = {};
    // The result goes to the factory together with the copy, so the factory can tell whether the
    // copy was made.
    const bool copied = message.CopyPayload(copy);
    auto object = CreateIncomingMsg(message, copy, copied);
    // The order matters: a type for which the factory returns no object stops at the first test,
    // before the pointer is used.
    return object && InboundLengthFits(std::uint8_t(type), static_cast<int>(payload.size())) &&
           object->Accepts();
}

// With all bytes zero, a payload's selectors are 0 too, so pairs such as Zeros(9) and Zeros(8)
// differ in length alone.
QByteArray Zeros(int n) {
    return QByteArray(n, 0);
}

// Works on its own copy of the bytes and changes one of them. The index must lie inside the array;
// With(Zeros(20), 0, 16) gives 20 bytes that start with 16.
QByteArray With(QByteArray bytes, int index, int value) {
    bytes[index] = char(value);
    return bytes;
}

// Most rows stand next to a neighbor just across the limit. Some limits depend on the first byte:
// type 85 needs 20 bytes when it is 0, but only 7 when it is 1.
class IncomingGuard : public ::testing::TestWithParam<GuardCase> {};

}  // namespace

TEST_P(IncomingGuard, Holds) {
    // For type 1, {31, 3} passes at the upper end of both ranges, {32, 1} fails on the index, and
    // {5} fails because the state is missing.
    const GuardCase& c = GetParam();
    EXPECT_EQ(Accepts(c.type, c.payload), c.accepted);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(LengthsAndSelectors, IncomingGuard, ::testing::Values(
    // alarm: index 0-31, state 0-3
    GuardCase{1, Bytes({31, 3}), true}, GuardCase{1, Bytes({32, 1}), false},
    GuardCase{1, Bytes({5, 4}), false}, GuardCase{1, Bytes({5}), false},
    // alert: index 0-7, state 0, 1 or 3
    GuardCase{2, Bytes({7, 3}), true}, GuardCase{2, Bytes({0, 2}), false}, GuardCase{2, Bytes({8, 0}), false},
    // one-byte button states
    GuardCase{3, Bytes({1, 9}), true}, GuardCase{3, Bytes({2}), false}, GuardCase{3, {}, false},
    GuardCase{12, Bytes({0}), true}, GuardCase{12, Bytes({2}), false},
    GuardCase{13, Bytes({2}), true}, GuardCase{13, Bytes({3}), false},
    GuardCase{53, Bytes({2}), true}, GuardCase{54, Bytes({3}), false},
    // hold and release need exactly one byte; flash takes more
    GuardCase{8, Bytes({1}), true}, GuardCase{8, Bytes({1, 0}), false},
    GuardCase{9, Bytes({1, 0}), false}, GuardCase{10, Bytes({1, 0}), true},
    GuardCase{14, Bytes({3, 2}), true}, GuardCase{14, Bytes({4, 0}), false}, GuardCase{14, Bytes({0, 3}), false},
    // exact lengths
    GuardCase{28, Bytes({3, 0}), true}, GuardCase{28, Bytes({3}), false}, GuardCase{28, Bytes({3, 0, 0}), false},
    GuardCase{29, Zeros(3), true}, GuardCase{29, Zeros(4), false},
    GuardCase{31, Bytes({0x2C, 1}), true}, GuardCase{31, Zeros(3), false},
    GuardCase{34, Zeros(5), true}, GuardCase{34, Zeros(4), false}, GuardCase{34, Zeros(6), false},
    GuardCase{36, Zeros(18), true}, GuardCase{36, Zeros(17), false}, GuardCase{36, Zeros(19), false},
    GuardCase{62, Zeros(6), true}, GuardCase{62, Zeros(7), false},
    GuardCase{78, Zeros(15), true}, GuardCase{78, Zeros(14), false}, GuardCase{78, With(Bytes({2, 0}) + Zeros(13), 0, 2), false},
    GuardCase{79, Zeros(3), true}, GuardCase{79, Zeros(2), false},
    GuardCase{80, Zeros(17), true}, GuardCase{80, Zeros(16), false}, GuardCase{80, Zeros(18), false},
    // minimum lengths
    GuardCase{15, Zeros(9), true}, GuardCase{15, Zeros(8), false},
    GuardCase{24, Zeros(2), true}, GuardCase{24, Zeros(1), false},
    GuardCase{26, Zeros(3), true}, GuardCase{26, Zeros(2), false},
    GuardCase{38, Zeros(19), true}, GuardCase{38, Zeros(18), false},
    GuardCase{41, Zeros(10), true}, GuardCase{41, Zeros(9), false},
    GuardCase{42, Zeros(12), true}, GuardCase{42, Zeros(11), false},
    GuardCase{87, Zeros(2), true}, GuardCase{87, Zeros(1), false},
    GuardCase{192, Zeros(10), true}, GuardCase{192, Zeros(9), false},
    GuardCase{195, Zeros(8), true}, GuardCase{195, Zeros(7), false},
    GuardCase{196, Zeros(48), true}, GuardCase{196, Zeros(47), false},
    // payload not read
    GuardCase{6, {}, true}, GuardCase{22, {}, true}, GuardCase{23, {}, true},
    GuardCase{193, {}, true}, GuardCase{194, Zeros(3), true},
    // selectors
    GuardCase{18, Zeros(20), true}, GuardCase{18, With(Zeros(20), 0, 16), false},
    GuardCase{72, With(Zeros(22), 0, 1), true}, GuardCase{72, With(Zeros(22), 0, 2), false},
    GuardCase{39, Zeros(4), true}, GuardCase{39, With(Zeros(4), 0, 1), false},
    GuardCase{46, Bytes({2, 0x34, 0x12}), true}, GuardCase{46, Bytes({130, 0x34, 0x12}), false},
    GuardCase{48, Bytes({7, 255, 2, 1, 1}), true}, GuardCase{48, Bytes({8, 0, 0, 0, 0}), false},
    GuardCase{48, Bytes({0, 1, 3, 0, 0}), false}, GuardCase{48, Bytes({0, 1, 0, 2, 0}), false},
    GuardCase{49, With(With(Zeros(18), 0, 1), 1, 0x0B), true},   // kind 1, point 3000
    GuardCase{49, With(Zeros(18), 1, 0x0B), false},              // kind 0, point 3000
    GuardCase{49, With(Zeros(18), 5, 10), false}, GuardCase{49, With(Zeros(18), 14, 3), false},
    GuardCase{55, Bytes({2, 1, 1, 11}), true}, GuardCase{55, Bytes({3, 1, 0, 0}), false}, GuardCase{55, Bytes({0, 2, 0, 0}), false},
    GuardCase{58, Zeros(13), true}, GuardCase{58, With(Zeros(13), 0, 32), false}, GuardCase{58, With(Zeros(13), 9, 14), false},
    GuardCase{65, Bytes({0, 10, 1}), true}, GuardCase{65, Bytes({0, 11, 1}), false}, GuardCase{65, Bytes({4, 0}), false},
    GuardCase{65, Bytes({0, 1}), false}, GuardCase{65, Bytes({0, 1, 2}), false}, GuardCase{65, Bytes({2, 1}), false}, GuardCase{65, Bytes({2, 1, 0, 0}), true},
    GuardCase{66, Bytes({5, 1}), true}, GuardCase{66, Bytes({130, 1}), false},
    GuardCase{67, Bytes({5, 1, 0, 0x21, 0, 0, 0, 0, 0}), true},
    GuardCase{67, Bytes({5, 1, 0, 0xC0, 0, 0, 0, 0, 0}), false},  // ID type 12
    GuardCase{67, Bytes({5, 28, 0, 0, 0, 0, 0, 0, 0}), false},    // call type 28
    GuardCase{67, Bytes({5, 5, 0, 0, 0, 0, 0, 0, 0, 0}), false},  // call type 5 with 10 bytes
    GuardCase{69, Bytes({10, 1, 1}), true}, GuardCase{69, Bytes({11, 1, 1}), false},
    GuardCase{70, Bytes({1, 0, 0}), true}, GuardCase{70, Bytes({0, 0, 0}), false}, GuardCase{70, Bytes({11, 0, 0}), false},
    GuardCase{83, Bytes({26, 0, 0}), true}, GuardCase{83, Bytes({27, 0, 0}), false}, GuardCase{84, Bytes({10, 0, 0}), false},
    GuardCase{77, Bytes({0, 3}), true}, GuardCase{77, With(Zeros(18), 0, 1), true}, GuardCase{77, With(Zeros(17), 0, 1), false},
    GuardCase{77, Bytes({2, 0}), false},
    GuardCase{85, Zeros(20), true}, GuardCase{85, Zeros(19), false}, GuardCase{85, With(Zeros(7), 0, 1), true},
    GuardCase{85, With(Zeros(6), 0, 1), false}, GuardCase{85, Bytes({3, 0, 1}), true}, GuardCase{85, Bytes({4, 0, 1}), false},
    GuardCase{86, Bytes({3, 0, 0}), true}, GuardCase{86, Bytes({33, 0, 0}), false}, GuardCase{86, Bytes({12, 0, 0}), false},
    GuardCase{88, Bytes({0, 1, 2, 3, 4}), true}, GuardCase{88, Bytes({1, 1, 2, 3}), false}, GuardCase{88, Bytes({254}), true},
    GuardCase{88, {}, false},
    GuardCase{25, Bytes({0, 5}), true}, GuardCase{25, Bytes({29, 5}), false}, GuardCase{25, Bytes({29, 0, 5}), true},
    GuardCase{25, Bytes({0}), false},
    // the two classes built from the 28-byte copy
    GuardCase{89, Bytes({0, 11, 5, 0, 0, 1}), true}, GuardCase{89, Bytes({0, 11, 5, 0, 0}), false},
    GuardCase{89, Bytes({0, 12, 5, 0, 0, 1}), false},
    GuardCase{89, Bytes({0, 1, 5, 0, 1}), false}, GuardCase{89, Zeros(29), false},
    GuardCase{90, Zeros(28), true}, GuardCase{90, Zeros(29), false}, GuardCase{90, Bytes({2, 0}), false},
    GuardCase{90, Bytes({1, 1}), false}));
// clang-format on

TEST_F(MsgPathTest, CabNumbersWithTextAndCompatibility) {
    // Set high so that the cab's limit is the one that decides the common length at the end of the
    // test.
    g_LinkParameters.copMaxMessageLength = 191;
    // Two bytes of hardware number, high byte first, then 7 and 6 characters of version text, 15
    // bytes in all. The compatibility flag and the maximum length may follow.
    QByteArray payload = Bytes({0x12, 0x34}) + QByteArray("1234567") + QByteArray("A01.02");
    // The one extra byte is not enough for both the flag and the length, so the 9 is not taken and
    // the values stay at 0 and 48.
    Msg(CABPC_HW_AND_SW_NUMBER, payload + Bytes({9})).Dispatch();  // 16 bytes
    EXPECT_EQ(g_CabHardwareNumber, 0x1234);
    // The two text parts are joined with a hyphen.
    EXPECT_EQ(g_CabSoftwareVersion, QStringLiteral("1234567-A01.02"));
    EXPECT_EQ(g_CabHardwareVersion, QStringLiteral("UNKNOWN         "));
    EXPECT_EQ(g_LinkParameters.cabCompatible, 0);
    EXPECT_EQ(g_LinkParameters.cabMaxMessageLength, 48);

    // With both trailing bytes present, 1 becomes the compatibility flag and 60 the cab's maximum
    // length.
    Msg(CABPC_HW_AND_SW_NUMBER, payload + Bytes({1, 60})).Dispatch();  // 17 bytes
    EXPECT_EQ(g_LinkParameters.cabCompatible, 1);
    EXPECT_EQ(g_LinkParameters.cabMaxMessageLength, 60);
    // The smaller of 191 and 60.
    EXPECT_EQ(g_LinkParameters.GetMaxMessageLength(), 60);
}

TEST_F(MsgPathTest, CabNumbersWithoutCompleteTextTakeOnlyTheHardwareNumber) {
    // Text from an earlier message must not survive beside a new hardware number. The first pass
    // proves the clearing, as later passes find the string already empty.
    g_CabSoftwareVersion = QStringLiteral("old");
    // The version text is complete only at 15 bytes (2 + 7 + 6), so these lengths all cut it
    // short.
    for (int length = 10; length <= 14; ++length) {
        // The text is trimmed so that the whole payload has the wanted length. That length is also
        // the low byte of the hardware number, which gives every pass its own value to check.
        QByteArray payload = Bytes({0, length}) + QByteArray("1234567ABCDEF").left(length - 2);
        Msg(CABPC_HW_AND_SW_NUMBER, payload).Dispatch();
        EXPECT_EQ(g_CabHardwareNumber, length);
        EXPECT_TRUE(g_CabSoftwareVersion.isEmpty()) << length;
    }
    // Below the minimum length the message is dropped whole: 99 is not stored, and 14 remains from
    // the last pass of the loop.
    Msg(CABPC_HW_AND_SW_NUMBER, Bytes({0, 99}) + QByteArray("1234567")).Dispatch();  // 9 bytes
    EXPECT_EQ(g_CabHardwareNumber, 14);
}

TEST_F(MsgPathTest, BootstrapCabShowsItsStatusTextAndStillTakesTheFlags) {
    // The same 17-byte layout as a full cab message, ending with the flag 1 and the maximum length
    // 48.
    const QByteArray payload = Bytes({0, 1}) + QByteArray("7390512") + QByteArray("000001") + Bytes({1, 48});
    // With no dialog installed there is nobody to show the status, and the message must still be
    // handled without one.
    Msg(CABPC_HW_AND_SW_NUMBER, payload).Dispatch();  // login dialog closed
    OpenLoginDialog();
    Msg(CABPC_HW_AND_SW_NUMBER, payload).Dispatch();
    // Exactly one entry, from the second message; the first left nothing waiting for the dialog.
    EXPECT_EQ(login.statusTexts, std::vector<int>{576});
    EXPECT_EQ(g_LinkParameters.cabCompatible, 1);
}

TEST_F(MsgPathTest, NodeIdAndSoftwareNumber) {
    // The first byte is the node id and the second tells whether this is the master console.
    Msg(COPPC_CONFIG_NODE_ID, Bytes({12, 1})).Dispatch();
    EXPECT_EQ(g_ConsoleNodeId, 12);
    EXPECT_EQ(g_IsMasterConsole, 1);
    // A third byte breaks the exact length of two, so the id stays 12 instead of becoming 13.
    Msg(COPPC_CONFIG_NODE_ID, Bytes({13, 0, 0})).Dispatch();
    EXPECT_EQ(g_ConsoleNodeId, 12);

    // The first 16 characters are the software version and the rest is the database revision. The
    // padding spaces are kept in the version.
    Msg(COPPC_SOFTWARE_NUMBER, QByteArray("V1.2.3          R07")).Dispatch();
    EXPECT_EQ(g_CopSoftwareVersion, QStringLiteral("V1.2.3          "));
    EXPECT_EQ(g_DatabaseRevision, QStringLiteral("R07"));
}

TEST_F(MsgPathTest, MilestoneIsAcknowledgedOnlyDuringTheDownload) {
    // In state 2 the milestone gets no answer; state 1 is the one in which it is acknowledged.
    g_ConfigState = 2;
    Msg(COPPC_MILESTONE_CONFIG).Dispatch();
    EXPECT_TRUE(backEnd.sent.empty());
    g_ConfigState = 1;
    // The payload byte has no influence: the answer is the same acknowledgment with an empty
    // payload.
    Msg(COPPC_MILESTONE_CONFIG, Bytes({5})).Dispatch();
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0].type, PCCOP_CONFIG_ACK);
    EXPECT_TRUE(backEnd.sent[0].payload.isEmpty());
}

TEST_F(MsgPathTest, CrossBusyMessagesFillTheTable) {
    // The global table pointer is still null here, so the handler has to check it before use.
    Msg(COPPC_CROSS_BUSY_INFO, Bytes({0, 3, 1, 9, 2})).Dispatch();  // no table yet: ignored
    g_CrossBusyInfo = new CrossBusyInfo;
    CrossBusyInfo& table = *g_CrossBusyInfo;

    // The first byte selects the action. Kind 0 sets the pair that follows directly in the matrix.
    Msg(COPPC_CROSS_BUSY_INFO, Bytes({0, 3, 1, 9, 2})).Dispatch();
    EXPECT_TRUE(table.IsCrossBusy(9, 2, 3, 1));
    // Kind 1 clears, here with the two sides exchanged, which removes the relation in both
    // directions.
    Msg(COPPC_CROSS_BUSY_INFO, Bytes({1, 9, 2, 3, 1})).Dispatch();
    EXPECT_FALSE(table.IsCrossBusy(3, 1, 9, 2));

    // A table sent in parts takes effect when it is complete; a short remainder is dropped.
    Msg(COPPC_CROSS_BUSY_INFO, Bytes({3, 1, 0, 2, 0, 7})).Dispatch();
    // The kind 3 message held one whole entry of four bytes, 1/0 with 2/0, and a leftover 7. Kind
    // 4 adds a second entry, which makes the count 2 and not 3.
    Msg(COPPC_CROSS_BUSY_INFO, Bytes({4, 4, 4, 5, 5})).Dispatch();
    EXPECT_EQ(table.EntryCount(), 2);
    // Until the last part arrives, lookups still use the old matrix, so a half-received table has
    // no effect.
    EXPECT_FALSE(table.IsCrossBusy(1, 0, 2, 0));
    // Kind 5 adds its own entry and then rebuilds, so the pairs from all three parts become
    // visible together.
    Msg(COPPC_CROSS_BUSY_INFO, Bytes({5, 6, 0, 7, 0})).Dispatch();
    EXPECT_EQ(table.EntryCount(), 3);
    EXPECT_TRUE(table.IsCrossBusy(1, 0, 2, 0));
    EXPECT_TRUE(table.IsCrossBusy(5, 5, 4, 4));
    EXPECT_TRUE(table.IsCrossBusy(7, 0, 6, 0));

    // Kind 2 replaces the list and rebuilds at once.
    Msg(COPPC_CROSS_BUSY_INFO, Bytes({2, 8, 1, 9, 1})).Dispatch();
    // The three earlier entries are gone from the list, and the rebuild takes their relations out
    // of the matrix as well.
    EXPECT_EQ(table.EntryCount(), 1);
    EXPECT_FALSE(table.IsCrossBusy(1, 0, 2, 0));
    EXPECT_TRUE(table.IsCrossBusy(8, 1, 9, 1));

    // None of kinds 0 to 5 was answered. Only 254, sent without any pairs, brings the
    // acknowledgment.
    EXPECT_TRUE(backEnd.sent.empty());
    Msg(COPPC_CROSS_BUSY_INFO, Bytes({254})).Dispatch();
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0].type, PCCOP_CONFIG_ACK);
}
