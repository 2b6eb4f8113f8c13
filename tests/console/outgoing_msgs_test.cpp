#include "console/bitset_msgs.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/pc_cab_msgs.h"
#include "console/pc_cop_msgs.h"
#include "console/resource_dbase.h"
#include "console/shown_resources_send.h"
#include "console/summary_list_dbase.h"
#include "tests/console/resdb_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace resdbtest;

namespace {

ChannelObjectDbase* presentChannel(int id, int volume) {
    auto* channel = static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
    channel->SetPresent(1);
    channel->SetEnabled(1);
    channel->m_nVolume = static_cast<std::uint8_t>(volume);
    return channel;
}

QByteArray zeros(int kind, int length) {
    QByteArray payload(length, '\0');
    payload[0] = static_cast<char>(kind);
    return payload;
}

}  // namespace

class OutgoingMsgTest : public ResdbTest {
protected:
    void SetUp() override {
        ResdbTest::SetUp();
        CreateDefaults();
    }
    // Sends every bit set and the call-director messages, returning what went out.
    std::vector<SentMsg> SendAllBitsets() {
        backEnd.sent.clear();
        PcCopPhoneBitsetMsg().Send();
        PcCopIntercomBitsetMsg().Send();
        CallDirMsg().Send();
        PcCopChannelBitsetMsg().Send();
        PcCopAlarmBitsetMsg().Send();
        PcCopMultiSelectBitsetMsg().Send();
        PcCopFireAmpBitSetMsg().Send();
        PcCopFireAmpMSELBitSetMsg().Send();
        CallDirMsgToCab().Send();
        return backEnd.sent;
    }
};

TEST_F(OutgoingMsgTest, NothingShownGivesZeroBitsets) {
    // Present records without a view, and a view on a record that is not present.
    presentChannel(3, 8);
    g_resourceDbase.FindRecord(RT_PHONE_LINE, 2)->m_nViewCount = 1;
    const std::vector<SentMsg> expected = {
        {41, zeros(1, 10)}, {41, zeros(2, 6)},   {41, zeros(4, 2)},  {41, zeros(5, 17)}, {41, zeros(6, 5)},
        {41, zeros(9, 5)},  {41, zeros(10, 17)}, {41, zeros(11, 2)}, {201, Bytes({0})},
    };
    EXPECT_EQ(SendAllBitsets(), expected);
    EXPECT_EQ(g_resourceDbase.GetAssignedLineCount(RT_PHONE_LINE), 0);
}

TEST_F(OutgoingMsgTest, BitsetsAtTheirEdges) {
    for (int id : {0, 35})
        Show(RT_ICOM_LINE, id);
    for (int id : {0, 31})
        Show(RT_ALARM, id);
    Show(RT_MSEL, 0);
    Show(RT_MSEL, 10);
    Show(RT_PP_MSEL, 0);
    Show(RT_PP_MSEL, 15);
    for (int id : {0, 127})
        Show(RT_FIRE_AMP, id);
    Show(RT_FIRE_AMP_MSEL, 0);
    Show(RT_FIRE_AMP_MSEL, 3);
    Show(RT_CALL_DIRECTOR, 0);

    const std::vector<SentMsg> sent = SendAllBitsets();
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent[1].payload, Bytes({2, 0x01, 0, 0, 0, 0x08}));
    EXPECT_EQ(sent[2].payload, Bytes({4, 1}));
    EXPECT_EQ(sent[4].payload, Bytes({6, 0x01, 0, 0, 0x80}));
    EXPECT_EQ(sent[5].payload, Bytes({9, 0x01, 0x0C, 0, 0x04}));
    QByteArray amps = zeros(10, 17);
    amps[1] = 0x01;
    amps[16] = static_cast<char>(0x80);
    EXPECT_EQ(sent[6].payload, amps);
    EXPECT_EQ(sent[7].payload, Bytes({11, 0x09}));
    EXPECT_EQ(sent[8], (SentMsg{201, Bytes({1})}));
}

TEST_F(OutgoingMsgTest, MultiSelectFirstOfEachKind) {
    Show(RT_MSEL, 0);
    Show(RT_PP_MSEL, 0);
    PcCopMultiSelectBitsetMsg().Send();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{41, Bytes({9, 0x01, 0x08, 0, 0})}}));
}

TEST_F(OutgoingMsgTest, PhoneBitsetStoresTheAssignedLineCount) {
    Show(RT_PHONE_LINE, 3);
    Show(RT_PHONE_LINE, 70);
    PcCopPhoneBitsetMsg phones;
    EXPECT_EQ(g_resourceDbase.GetAssignedLineCount(RT_PHONE_LINE), 2);
    // The bits were taken when the message was built.
    Show(RT_PHONE_LINE, 71);
    phones.Send();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{41, Bytes({1, 0x08, 0, 0, 0, 0, 0, 0, 0, 0x40})}}));

    backEnd.sent.clear();
    Show(RT_PHONE_LINE, 0);
    PcCopPhoneBitsetMsg().Send();
    EXPECT_EQ(backEnd.sent[0].payload, Bytes({1, 0x09, 0, 0, 0, 0, 0, 0, 0, static_cast<char>(0xC0)}));
    EXPECT_EQ(g_resourceDbase.GetAssignedLineCount(RT_PHONE_LINE), 4);
}

TEST_F(OutgoingMsgTest, ChannelBitsetCountsTheShownSummaryList) {
    Show(RT_CHANNEL, 0);
    Show(RT_CHANNEL, 127);
    presentChannel(9, 8);
    presentChannel(12, 8);
    auto* summary = static_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
    summary->AddChannel(9);

    QByteArray expected = zeros(5, 17);
    expected[1] = 0x01;
    expected[16] = static_cast<char>(0x80);
    PcCopChannelBitsetMsg().Send();
    EXPECT_EQ(backEnd.sent.back().payload, expected);  // summary list not shown

    summary->m_nViewCount = 1;
    expected[2] = 0x02;  // channel 9
    PcCopChannelBitsetMsg().Send();
    EXPECT_EQ(backEnd.sent.back().payload, expected);

    // A listed channel that is no longer present drops out.
    g_resourceDbase.FindRecord(RT_CHANNEL, 9)->SetPresent(0);
    expected[2] = 0;
    PcCopChannelBitsetMsg().Send();
    EXPECT_EQ(backEnd.sent.back().payload, expected);
}

TEST_F(OutgoingMsgTest, VolumeRequestForOneChannel) {
    presentChannel(7, 11);
    PcCopChannelVolumeRequestMsg(0, 7).Send();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{42, Bytes({3, 7, 0, 7, 11})}}));

    backEnd.sent.clear();
    PcCopChannelVolumeRequestMsg(0, 8).Send();  // not present
    PcCopChannelVolumeRequestMsg(2, 300).Send();
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(OutgoingMsgTest, VolumeRequestForAllChannelsSplitsAt21Pairs) {
    for (int id = 0; id < 128; ++id)
        presentChannel(id, id % 16);
    PcCopChannelVolumeRequestMsg request(1, 0);
    EXPECT_EQ(request.BufferLength(), 46);
    request.Send();
    ASSERT_EQ(backEnd.sent.size(), 7u);
    for (int m = 0; m < 6; ++m) {
        QByteArray expected = Bytes({3, 21 * m + 20, 1});
        for (int id = 21 * m; id < 21 * m + 21; ++id)
            expected += Bytes({id, id % 16});
        EXPECT_EQ(backEnd.sent[m], (SentMsg{42, expected})) << m;
    }
    EXPECT_EQ(backEnd.sent[6], (SentMsg{42, Bytes({3, 127, 1, 126, 14, 127, 15})}));
}

TEST_F(OutgoingMsgTest, VolumeRequestSkipsMissingChannels) {
    for (int id : {2, 40, 41})
        presentChannel(id, 5);
    PcCopChannelVolumeRequestMsg(1, 0).Send();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{42, Bytes({3, 41, 1, 2, 5, 40, 5, 41, 5})}}));

    // From a later first channel only the channels from there on.
    backEnd.sent.clear();
    PcCopChannelVolumeRequestMsg(1, 40).Send();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{42, Bytes({3, 41, 1, 40, 5, 41, 5})}}));
}

TEST_F(OutgoingMsgTest, VolumeRequestBufferFollowsTheClampedLinkLengths) {
    for (int id = 0; id < 128; ++id)
        presentChannel(id, 1);
    struct Case {
        int cab, cop, buffer;
        std::vector<int> messageLengths;
    };
    const std::vector<int> oneEach(128, 5);
    const Case cases[] = {
        {191, 48, 46, {45, 45, 45, 45, 45, 45, 7}},
        {191, 191, 189, {189, 73}},
        {255, 300, 189, {189, 73}},
        {7, 48, 5, oneEach},
        {0, 0, 5, oneEach},
        {-5, 2, 5, oneEach},
    };
    for (const Case& c : cases) {
        backEnd.sent.clear();
        PcCopChannelVolumeRequestMsg request(1, 0, c.cab, c.cop);
        EXPECT_EQ(request.BufferLength(), c.buffer) << c.cab << "/" << c.cop;
        request.Send();
        std::vector<int> lengths;
        int pairs = 0;
        for (const SentMsg& m : backEnd.sent) {
            lengths.push_back(static_cast<int>(m.payload.size()));
            EXPECT_LE(m.payload.size(), c.buffer);
            EXPECT_EQ(m.payload[1], m.payload[m.payload.size() - 2]);  // byte 1 = last channel
            pairs += (static_cast<int>(m.payload.size()) - 3) / 2;
        }
        EXPECT_EQ(lengths, c.messageLengths) << c.cab << "/" << c.cop;
        EXPECT_EQ(pairs, 128);
    }
}

TEST_F(OutgoingMsgTest, PatchCommands) {
    PcCopPatchMsg patch(4, 2, 0, 1);
    patch.SendTransmit();
    patch.SendActivate();
    PcCopPatchMsg(9, 1, 71, 0).SendAddMember();
    PcCopPatchMsg(9, 0, 127, 0).SendRemoveMember();
    PcCopPatchMsg(4, 0, 0, 0).SendTransmit();
    const std::vector<SentMsg> expected = {
        {54, Bytes({0, 4, 1})},         {54, Bytes({1, 4})},    {54, Bytes({2, 9, 1, 1, 71})},
        {54, Bytes({2, 9, 0, 0, 127})}, {54, Bytes({0, 4, 0})},
    };
    EXPECT_EQ(backEnd.sent, expected);
}

TEST_F(OutgoingMsgTest, CabConfigurationInOrder) {
    PcCabConfigValues values{};
    values.gooseneckMicSensitivity = 1;
    values.desktopMicSensitivity = 2;
    values.headsetMicSensitivity = 3;
    values.irrPlaybackSensitivity = 0x105;  // low byte only
    values.callDirRxVolume = 6;
    values.callDirTxVolume = 7;
    values.micAgc = 2;
    values.pagingToneVolume = 9;
    PcCabConfigMsg(values).SendAll();
    const std::vector<SentMsg> expected = {
        {192, Bytes({3})}, {192, Bytes({0, 1, 2, 3, 5})}, {192, Bytes({1, 6, 7})}, {192, Bytes({2, 2, 2, 9})},
        {192, Bytes({4})},
    };
    EXPECT_EQ(backEnd.sent, expected);
}

TEST_F(OutgoingMsgTest, SendOrderAfterAConfigurationLoad) {
    presentChannel(1, 4);
    Show(RT_CHANNEL, 1);
    Show(RT_PHONE_LINE, 0);
    // The CAB values are the configuration's, as the console state holds them.
    const auto saved = std::make_tuple(g_HeadsetMicSensitivity, g_CallDirTxVolume, g_PagingToneVolume);
    g_HeadsetMicSensitivity = 7;
    g_CallDirTxVolume = 3;
    g_PagingToneVolume = 0x10C;
    bool buttonStatesSent = false;
    SendShownResourcesAfterLoad([&] {
        buttonStatesSent = true;
        EXPECT_EQ(backEnd.sent.size(),
                  7u);  // after the CAB configuration, the channel bit set and the volume request
        Msg(3).Send();
    });
    std::tie(g_HeadsetMicSensitivity, g_CallDirTxVolume, g_PagingToneVolume) = saved;
    EXPECT_TRUE(buttonStatesSent);
    std::vector<std::pair<int, int>> order;  // type, first payload byte
    for (const SentMsg& m : backEnd.sent)
        order.emplace_back(m.type, m.payload.isEmpty() ? -1 : static_cast<unsigned char>(m.payload[0]));
    const std::vector<std::pair<int, int>> expected = {
        {192, 3}, {192, 0}, {192, 1}, {192, 2}, {192, 4}, {41, 5}, {42, 3},  {3, -1},
        {41, 6},  {41, 4},  {201, 0}, {41, 9},  {41, 1},  {41, 2}, {41, 10}, {41, 11},
    };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(backEnd.sent[1].payload, Bytes({0, 4, 4, 7, 4}));
    EXPECT_EQ(backEnd.sent[2].payload, Bytes({1, 2, 3}));
    EXPECT_EQ(backEnd.sent[3].payload, Bytes({2, 2, 0, 0x0C}));
    EXPECT_EQ(backEnd.sent[6].payload, Bytes({3, 1, 1, 1, 4}));
}
