// Channel commands (message 42) and Trevi features (message 75), byte for byte,
// and the operability gate in front of them.

#include "console/channel_object_dbase.h"
#include "tests/console/channel_fakes.h"

#include <functional>

using resdbtest::Bytes;
using resdbtest::SentMsg;

namespace {

struct CommandCase {
    const char* name;
    std::function<void(ChannelObjectDbase&)> send;
    std::vector<int> payload;  // with channel 7
    bool gated;                // needs an operational channel
};

class ChannelCommandTest : public chantest::ChannelTest {};

// Narrows each int to one byte, so the values must lie in 0 to 255; {4, 7, 2, 3} becomes a payload
// of four bytes.
QByteArray FromVector(const std::vector<int>& bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// In each payload byte 0 is the command and byte 1 the channel, with any arguments after them:
// {12, 7, 20, 0} is the key command for channel 7 with arguments 20 and 0.
TEST_F(ChannelCommandTest, EveryCommandHasItsBytesAndGate) {
    const std::vector<CommandCase> cases = {
        {"transmit on", [](auto& c) { c.Transmit(1); }, {0, 7, 1}, true},
        {"transmit off", [](auto& c) { c.Transmit(0); }, {0, 7, 0}, true},
        {"mute", [](auto& c) { c.SendMute(); }, {1, 7}, true},
        {"select", [](auto& c) { c.SendSelect(); }, {2, 7}, false},
        {"frequency", [](auto& c) { c.SendFrequency(3); }, {4, 7, 2, 3}, true},
        {"site", [](auto& c) { c.SendSite(2); }, {5, 7, 2}, false},
        {"private line", [](auto& c) { c.SendPrivateLine(9); }, {6, 7, 9}, true},
        {"clear/coded", [](auto& c) { c.SendClearCoded(); }, {7, 7}, false},
        {"repeat disable", [](auto& c) { c.SendRepeatDisable(); }, {8, 7}, false},
        {"takeover", [](auto& c) { c.SendTakeover(); }, {9, 7}, false},
        {"wildcard", [](auto& c) { c.SendWildcard(2); }, {10, 7, 2}, false},
        {"aux I/O", [](auto& c) { c.SendAuxIo(1, 1); }, {11, 7, 1, 1}, false},
        {"key", [](auto& c) { c.SendKey(20, 0); }, {12, 7, 20, 0}, true},
        {"mute R2", [](auto& c) { c.SendMuteR2(); }, {13, 7}, false},
        {"mode", [](auto& c) { c.SendMode(2); }, {14, 7, 2}, true},
        {"patch inhibit", [](auto& c) { c.SendPatchInhibit(); }, {15, 7}, false},
        {"scan", [](auto& c) { c.SendScanControl(); }, {16, 7}, false},
        {"CKR", [](auto& c) { c.SendCkr(15); }, {17, 7, 15}, true},
        {"auto key", [](auto& c) { c.SendAutoKey(); }, {18, 7}, false},
        {"key index", [](auto& c) { c.SendKeyIndex(); }, {19, 7}, false},
        {"marker tone", [](auto& c) { c.SendMarkerTone(); }, {21, 7}, false},
    };
    for (const bool operational : {true, false}) {
        ChannelObjectDbase* channel = Operational(7);
        // Losing the link is what makes this channel not operational; the table and the expected
        // bytes stay the same in both passes.
        if (!operational)
            channel->SetInterfaceLinkUp(0, 0);
        for (const CommandCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (operational ? " operational" : " not operational"));
            backEnd.sent.clear();
            c.send(*channel);
            // Only gated rows fall silent. An ungated row such as select must still send {2, 7}
            // with the link down, so a gate added to it by mistake fails here too.
            if (!operational && c.gated) {
                EXPECT_TRUE(backEnd.sent.empty());
            } else {
                EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{42, FromVector(c.payload)}}));
            }
        }
    }
}

// On a mobile channel Transmit(1) goes out as key command 12 with key 22 pressed, not as the {0,
// 7, 1} of other channels.
TEST_F(ChannelCommandTest, MobileTransmitIsTheRadiosTransmitKey) {
    ChannelObjectDbase* channel = Operational(7, CHAN_SIG_MOBILE);
    channel->Transmit(1);
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{42, Bytes({12, 7, 22, 1})}}));

    backEnd.sent.clear();
    channel->SetInterfaceReady(0, 0);  // a mobile radio that is not ready is not operational
    channel->Transmit(1);
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(ChannelCommandTest, VolumeIsStoredSentAndRefreshed) {
    ChannelObjectDbase* channel = Operational(7);
    // Drops the refreshes recorded during setup, so that Refreshes(7) below shows just the one
    // SetVolume causes.
    views.calls.clear();
    channel->SetVolume(12);
    EXPECT_EQ(channel->GetVolume(), 12);
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{42, Bytes({3, 7, 0, 7, 12})}}));
    EXPECT_EQ(Refreshes(7), chantest::ChannelCalls(7, {CHAN_UPD_VOLUME}));

    // A channel disabled at the console refuses the change altogether: the stored volume stays 12,
    // and 3 is neither kept nor sent.
    channel->SetEnabledAtConsole(0);
    backEnd.sent.clear();
    channel->SetVolume(3);
    EXPECT_EQ(channel->GetVolume(), 12);
    EXPECT_TRUE(backEnd.sent.empty());
}

// The first four bytes are the feature header: 0, the feature, the channel and the site byte. The
// arguments follow, so talkgroup 5 on channel 9 gives {0, 0, 9, 0, 5, 0}.
TEST_F(ChannelCommandTest, TreviFeaturesCarryTheHeaderAndArguments) {
    ChannelObjectDbase* channel = Operational(9, CHAN_SIG_TREVI);
    auto* data = channel->GetCurrentInterface();
    // Starting values for the toggles in the table: area 2 must be sent as 1, and modifier 0 as 1.
    data->m_nGroupCallArea = 2;
    data->m_nGroupCallModifier = 0;
    const std::vector<std::pair<std::function<void()>, QByteArray>> cases = {
        {[&] { channel->SendTreviTalkgroup(5); }, Bytes({0, 0, 9, 0, 5, 0})},
        {[&] { channel->ToggleTreviGroupCallArea(); }, Bytes({0, 1, 9, 0, 1, 0})},
        {[&] { channel->SendTreviCallMode(3); }, Bytes({0, 2, 9, 0, 3, 0})},
        {[&] { channel->ToggleTreviGroupCallModifier(); }, Bytes({0, 3, 9, 0, 1, 0})},
        {[&] { channel->SendTreviStatus(10); }, Bytes({0, 5, 9, 0, 10, 0})},
        {[&] { channel->SendTreviExitActiveService(); }, Bytes({0, 6, 9, 0, 0})},
    };
    for (const auto& [send, payload] : cases) {
        backEnd.sent.clear();
        send();
        EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{75, payload}}));
    }

    // Toggles from the unconfigured value.
    data->m_nGroupCallArea = kFeatureNotConfigured;
    // From the unconfigured value the two toggles differ: the area goes to 2 and the modifier to
    // 0.
    data->m_nGroupCallModifier = kFeatureNotConfigured;
    backEnd.sent.clear();
    channel->ToggleTreviGroupCallArea();
    channel->ToggleTreviGroupCallModifier();
    EXPECT_EQ(backEnd.sent,
              (std::vector<SentMsg>{{75, Bytes({0, 1, 9, 0, 2, 0})}, {75, Bytes({0, 3, 9, 0, 0, 0})}}));

    // Not operational: nothing.
    channel->GetCurrentInterface()->m_bTreviReady = 0;
    // Clearing m_bTreviReady alone must stop talkgroup and ID messages alike.
    backEnd.sent.clear();
    channel->SendTreviTalkgroup(1);
    channel->SendTreviPrivateId("123");
    EXPECT_TRUE(backEnd.sent.empty());
}

// The last header byte is 0 in site mode 0. In site mode 1 it is the low byte of the selected
// interface, so 0x0102 gives 2.
TEST_F(ChannelCommandTest, FeatureSiteByteFollowsTheSiteMode) {
    ChannelObjectDbase* channel = Operational(9, CHAN_SIG_TREVI);
    channel->SetSelectedInterface(0x0102);
    EXPECT_EQ(channel->BuildFeatureHeader(CHAN_FEAT_STATUS), Bytes({0, 5, 9, 0}));  // site mode 0
    channel->SetSiteMode(1);
    EXPECT_EQ(channel->BuildFeatureHeader(CHAN_FEAT_STATUS), Bytes({0, 5, 9, 2}));
}

// After the header come two bytes, 0 and then 0 for format 7 or 1 for format 6, and a 12-byte ID
// field. Format 7 writes one number as five bytes, high byte first, and pads with seven zeros;
// 1099511627775 is 2^40 - 1, hence five 0xFF. Format 6 writes three numbers of four bytes each, so
// 1*2*3 fills the field.
TEST_F(ChannelCommandTest, PrivateAndCallIdsAreConvertedByTheUnitIdFormat) {
    ChannelObjectDbase* channel = Operational(9, CHAN_SIG_TREVI);
    auto* data = channel->GetCurrentInterface();

    data->m_nUnitIdFormat = 7;
    channel->SendTreviPrivateId("1099511627775");
    data->m_nUnitIdFormat = 6;
    channel->SendTreviCallId("1*2*3");
    EXPECT_EQ(backEnd.sent,
              (std::vector<SentMsg>{
                  {75, Bytes({0, 4, 9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0})},
                  {75, Bytes({0, 7, 9, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3})},
              }));

    // IDs that do not convert, and formats without an ID form, send nothing.
    backEnd.sent.clear();
    // The format is still 6 here, which needs three numeric parts: an empty ID, two parts and a
    // letter are each refused.
    channel->SendTreviPrivateId("");
    channel->SendTreviPrivateId("1*2");
    channel->SendTreviPrivateId("1*a*3");
    data->m_nUnitIdFormat = 7;
    // This is 2^40, one more than five bytes can hold, so it is refused rather than cut short.
    channel->SendTreviPrivateId("1099511627776");
    data->m_nUnitIdFormat = 5;
    channel->SendTreviCallId("12");
    EXPECT_TRUE(backEnd.sent.empty());
}

TEST_F(ChannelCommandTest, SiteFailoverSendsOneSiteCommandWithinTheSiteTable) {
    ChannelObjectDbase* channel = Operational(4);
    channel->SetSiteMode(3);
    // Far above the table size on purpose: a search bounded by this count would read past the six
    // site entries.
    channel->SetInterfaceCount(200);  // as the back-end reports it; the table has six sites
    channel->SetSelectedInterface(0);
    auto& status = channel->GetCurrentInterface()->m_siteStatus;

    channel->CheckSiteFailover();  // every site down
    EXPECT_TRUE(backEnd.sent.empty());

    status[3] = 1;
    status[5] = 1;
    // Sites 3 and 5 are both up, yet a single command goes out, for the lower one: site command 5,
    // channel 4, site 3.
    channel->CheckSiteFailover();
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{42, Bytes({5, 4, 3})}}));

    backEnd.sent.clear();
    status[0] = 1;  // the selected site is up
    channel->CheckSiteFailover();
    // Site 5 is selected and down while sites 0 and 3 are up, and still no command may follow.
    channel->SetSelectedInterface(5);  // only sites 0-4 fail over
    status[5] = 0;
    channel->CheckSiteFailover();
    channel->SetSiteMode(2);
    channel->CheckSiteFailover();
    EXPECT_TRUE(backEnd.sent.empty());
}

}  // namespace
