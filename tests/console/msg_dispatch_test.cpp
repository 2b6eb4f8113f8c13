// The message object, the send entry, the dispatcher and its type tables.

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/incoming_factory.h"
#include "console/incoming_msgs.h"
#include "foundation/link.h"
#include "msg_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

using testsupport::Bytes;
using testsupport::MsgPathTest;

namespace {

// The incoming type numbers that have no class, as the protocol lists them.
std::set<int> UnlistedInboundTypes() {
    std::set<int> types{0, 16, 17, 19, 20, 21, 27, 32, 35, 40, 43, 45, 50, 51, 52, 56, 63, 64, 68};
    for (int t = 92; t <= 191; ++t)
        types.insert(t);
    for (int t = 197; t <= 255; ++t)
        types.insert(t);
    return types;
}

// An incoming object with the 28-byte copy it may read, as the dispatcher holds them.
struct Built {
    std::uint8_t copy[Msg::kCopySize] = {};
    std::unique_ptr<CGMsgVirtual> object;
    explicit operator bool() const { return object != nullptr; }
    CGMsgVirtual* operator->() const { return object.get(); }
    CGMsgVirtual& operator*() const { return *object; }
};

std::unique_ptr<Built> Create(const Msg& message) {
    auto built = std::make_unique<Built>();
    const bool copied = message.CopyPayload(built->copy);
    built->object = CreateIncomingMsg(message, built->copy, copied);
    return built;
}

}  // namespace

TEST(MsgTypeTable, EveryListedTypeCreatesItsClassAndNoOtherTypeCreatesAnything) {
    const std::set<int> unlisted = UnlistedInboundTypes();
    std::set<int> listed;
#define TAVRO_CHECK_CLASS(value, name, cls, progress, source, length, bytes) \
    {                                                                        \
        Msg message(value, Bytes({0}));                                      \
        std::unique_ptr<Built> built = Create(message);                      \
        ASSERT_TRUE(*built) << #cls;                                         \
        const auto& object = **built;                                        \
        EXPECT_EQ(typeid(object), typeid(cls)) << "type " << value;          \
        EXPECT_EQ(int(name), value);                                         \
        listed.insert(value);                                                \
    }
    TAVRO_INBOUND_MSG_TYPES(TAVRO_CHECK_CLASS)
#undef TAVRO_CHECK_CLASS
    EXPECT_EQ(listed.size(), 78u);
    for (int type = 0; type <= 255; ++type) {
        EXPECT_NE(listed.count(type), unlisted.count(type)) << "type " << type;
        EXPECT_EQ(IsInboundMsgType(std::uint8_t(type)), listed.count(type) == 1) << "type " << type;
        if (!listed.count(type)) {
            Msg message(std::uint8_t(type), Bytes({1, 2, 3}));
            EXPECT_FALSE(*Create(message)) << "type " << type;
        }
    }
}

TEST(MsgTypeTable, OutboundNumbers) {
    int count = 0;
#define TAVRO_COUNT(value, name) ++count;
    TAVRO_OUTBOUND_MSG_TYPES(TAVRO_COUNT)
#undef TAVRO_COUNT
    EXPECT_EQ(count, 65);
    EXPECT_EQ(PCCOP_ALARM, 1);
    EXPECT_EQ(PCCOP_PUBLIC_ADDRESS, 14);
    EXPECT_EQ(PCCOP_CONFIG_ACK, 26);
    EXPECT_EQ(PCCOP_LOGIN, 28);
    EXPECT_EQ(PCCOP_BITSET, 41);
    EXPECT_EQ(PCCOP_COMM_CAPABILITY_REQUEST, 74);
    EXPECT_EQ(PCCOP_CHANNEL_FEATURE, 75);
    EXPECT_EQ(PCCAB_CONFIG, 192);
    EXPECT_EQ(PCCAB_CALL_DIRECTOR, 201);
    for (int type : {0, 15, 19, 33, 76, 191, 202, 255})
        EXPECT_FALSE(IsOutboundMsgType(std::uint8_t(type))) << type;
    // The same number means different things in the two directions.
    EXPECT_EQ(int(PCCOP_BITSET), int(COPPC_INTERCOM_CONFIG));
}

TEST(MsgTypeTable, ProgressRuleOfEveryType) {
    const std::set<int> always{15, 28, 30, 31, 36, 41, 42, 47, 49, 57, 58, 59, 73};
    const std::set<int> download{1, 2, 3, 5, 8, 9, 12, 25, 38, 55, 67, 77, 78, 82, 85, 88};
    for (int type = 0; type <= 255; ++type) {
        const MsgProgress expected = always.count(type)     ? MsgProgress::Always
                                     : download.count(type) ? MsgProgress::Download
                                                            : MsgProgress::Never;
        EXPECT_EQ(InboundMsgProgress(std::uint8_t(type)), expected) << "type " << type;
    }
}

// Dispatches every type (empty payload: every class ignores it or ignores its
// content) with the login dialog open, and counts the progress steps.
TEST_F(MsgPathTest, ProgressStepsFollowTheRuleAndTheConfigState) {
    OpenLoginDialog();
    for (int configState : {0, 1, 2, 3}) {
        for (int type = 0; type <= 255; ++type) {
            g_ConfigState = configState;
            login.steps = 0;
            Msg(std::uint8_t(type)).Dispatch();
            const MsgProgress rule = InboundMsgProgress(std::uint8_t(type));
            const bool listed = IsInboundMsgType(std::uint8_t(type));
            const int expected =
                listed && (rule == MsgProgress::Always || (rule == MsgProgress::Download && configState == 1))
                    ? 1
                    : 0;
            EXPECT_EQ(login.steps, expected) << "type " << type << " config state " << configState;
        }
    }
}

TEST_F(MsgPathTest, ChannelMessageStepsOnlyDuringTheDownloadAndTimeDateAlways) {
    g_ConfigState = 1;
    Msg(COPPC_CHANNEL, Bytes({0, 5, 1})).Dispatch();  // login dialog not open: nothing to step
    OpenLoginDialog();
    Msg(COPPC_CHANNEL, Bytes({0, 5, 1})).Dispatch();
    EXPECT_EQ(login.steps, 1);
    g_ConfigState = 2;
    Msg(COPPC_CHANNEL, Bytes({0, 5, 1})).Dispatch();
    EXPECT_EQ(login.steps, 1);
    Msg(COPPC_TIME_DATE, QByteArray(9, 0)).Dispatch();
    EXPECT_EQ(login.steps, 2);
}

TEST_F(MsgPathTest, APayloadOfTheWrongLengthIsDroppedUnreadButStillSteps) {
    // The message count needs exactly two bytes and always steps the progress.
    OpenLoginDialog();
    for (const QByteArray& payload : {Bytes({0x2C}), Bytes({0x2C, 1, 0}), QByteArray()}) {
        Msg(COPPC_NUM_OF_CONFIG, payload).Dispatch();
        EXPECT_TRUE(login.calls.empty()) << payload.toHex().constData();
    }
    EXPECT_EQ(login.steps, 3);
    Msg(COPPC_NUM_OF_CONFIG, Bytes({0x2C, 1})).Dispatch();
    EXPECT_EQ(login.calls, std::vector<std::string>{"progress 300"});
    EXPECT_EQ(login.steps, 4);
}

TEST_F(MsgPathTest, TheStepIsDecidedBeforeProcessing) {
    // A cross-busy acknowledgement request ("download" rule) whose processing
    // ends the download: the back-end's answer to the acknowledgement changes
    // the state while the message is processed.
    g_CrossBusyInfo = new CrossBusyInfo;
    OpenLoginDialog();
    g_ConfigState = 1;
    backEnd.answer = [](const Msg&) { g_ConfigState = 2; };
    Msg(COPPC_CROSS_BUSY_INFO, Bytes({254})).Dispatch();
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0].type, PCCOP_CONFIG_ACK);
    EXPECT_EQ(g_ConfigState, 2);
    EXPECT_EQ(login.steps, 1);
}

TEST_F(MsgPathTest, BufferClassesAreOnlyBuiltFromPayloadsThatFitTheCopy) {
    for (std::uint8_t type : {std::uint8_t(COPPC_TREVI), std::uint8_t(COPPC_ACTIVITY_LOG)}) {
        EXPECT_TRUE(*Create(Msg(type, QByteArray(28, 0)))) << int(type);
        EXPECT_FALSE(*Create(Msg(type, QByteArray(29, 0)))) << int(type);
        EXPECT_TRUE(*Create(Msg(type))) << int(type);
    }
    // Other classes take any length.
    EXPECT_TRUE(*Create(Msg(COPPC_CHANNEL, QByteArray(189, 1))));
}

TEST_F(MsgPathTest, BufferClassesReadTheZeroPaddedCopy) {
    // A one-byte activity-log payload reads byte 1 as the padding 0: accepted.
    const Msg message(COPPC_ACTIVITY_LOG, Bytes({1}));
    auto built = Create(message);
    ASSERT_TRUE(*built);
    EXPECT_TRUE((*built)->Accepts());
    EXPECT_EQ((*built)->Message(), nullptr);
}

TEST(MsgObject, PayloadConstructionAndCopy) {
    const char raw[4] = {1, 2, 3, 4};
    Msg fromPointer(7, raw, 4);
    EXPECT_EQ(fromPointer.Type(), 7);
    EXPECT_EQ(fromPointer.Payload(), Bytes({1, 2, 3, 4}));

    // The payload is never cut to its length modulo 256.
    const QByteArray big(300, 'x');
    Msg large(7, big.constData(), 300);
    EXPECT_EQ(large.Length(), 300);

    Msg empty(7, nullptr, 5);
    EXPECT_EQ(empty.Length(), 0);
    Msg negative(7, raw, -1);
    EXPECT_EQ(negative.Length(), 0);

    std::uint8_t buffer[Msg::kCopySize];
    std::fill(std::begin(buffer), std::end(buffer), std::uint8_t(0xEE));
    EXPECT_TRUE(fromPointer.CopyPayload(buffer));
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[3], 4);
    EXPECT_EQ(buffer[4], 0xEE);  // only the payload is copied
    EXPECT_TRUE(Msg(1, QByteArray(28, 9)).CopyPayload(buffer));
    EXPECT_EQ(buffer[27], 9);
    std::fill(std::begin(buffer), std::end(buffer), std::uint8_t(0xEE));
    EXPECT_FALSE(Msg(1, QByteArray(29, 9)).CopyPayload(buffer));
    EXPECT_EQ(buffer[0], 0xEE);
}

TEST_F(MsgPathTest, SendHandsTheExactBytesToTheBackEnd) {
    Msg(PCCOP_COMM_CAPABILITY_REQUEST, Bytes({1, 191})).Send();
    Msg(PCCOP_LOGOUT).Send();
    const QByteArray longest(255, char(0xA5));
    Msg(PCCOP_PATCH, longest).Send();
    ASSERT_EQ(backEnd.sent.size(), 3u);
    EXPECT_EQ(backEnd.sent[0].type, 74);
    EXPECT_EQ(backEnd.sent[0].payload, Bytes({1, 191}));
    EXPECT_EQ(backEnd.sent[1].type, 27);
    EXPECT_TRUE(backEnd.sent[1].payload.isEmpty());
    EXPECT_EQ(backEnd.sent[2].payload, longest);
}

TEST_F(MsgPathTest, PayloadsLongerThanAFrameAreRefused) {
    const QByteArray big(300, 'x');
    Msg(PCCOP_PATCH, big.constData(), 300).Send();
    Msg(PCCOP_PATCH, QByteArray(256, 1)).Send();
    EXPECT_TRUE(backEnd.sent.empty());

    // Nor is an oversized incoming message processed.
    g_ConfigState = 1;
    Msg(COPPC_MILESTONE_CONFIG, QByteArray(256, 0)).Dispatch();
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(MsgPathTest, SendWithoutBackEndIsDropped) {
    tavro::InstallLink<MsgBackEnd>(nullptr);
    Msg(PCCOP_LOGIN, QByteArray(45, 0)).Send();
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(MsgPathTest, AnAnswerDispatchedInsideSendIsProcessedBeforeSendReturns) {
    backEnd.answer = [](const Msg& request) {
        if (request.Type() == PCCOP_CONFIG_REQUEST)
            Msg(COPPC_CONFIG_NODE_ID, Bytes({7, 1})).Dispatch();
    };
    Msg(PCCOP_CONFIG_REQUEST).Send();
    EXPECT_EQ(g_ConsoleNodeId, 7);
    EXPECT_EQ(g_IsMasterConsole, 1);
}

TEST_F(MsgPathTest, SendAndDispatchNest) {
    // The back-end answers a request with a milestone; the milestone's
    // acknowledgement is sent from inside that dispatch, inside the first Send.
    g_ConfigState = 1;
    int depth = 0;
    int deepest = 0;
    backEnd.answer = [&](const Msg& request) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (request.Type() == PCCOP_CONFIG_REQUEST)
            Msg(COPPC_MILESTONE_CONFIG).Dispatch();
        --depth;
    };
    Msg(PCCOP_CONFIG_REQUEST).Send();
    ASSERT_EQ(backEnd.sent.size(), 2u);
    EXPECT_EQ(backEnd.sent[1].type, PCCOP_CONFIG_ACK);
    EXPECT_EQ(deepest, 2);
}
