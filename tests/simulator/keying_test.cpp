// Keying and selecting simulated channels through the console's messages: the
// select and transmit commands, common transmit, the channel bit set, and the
// activation rules behind them (request counting, paging, Trevi call alerts,
// grant tone and selected volumes).

#include "tests/simulator/fake_paging.h"
#include "tests/simulator/sim_switch_fixture.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "simulator/sound_table.h"

#include <optional>

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;
using simtest::Replies;
using testsupport::SimulatorHarness;
using testsupport::ViewUpdate;

namespace {

// The lowest of the four shown channels (2, 5, 47, 51), so it is the one selected once SetUp has
// run. Several tests rely on that without sending a select command.
constexpr int kKeyingTone = 2;     // tone channel with receiver cells 8-11
constexpr int kOther = 5;          // another tone channel
constexpr int kKeyingMobile = 47;  // mobile radio (transmit state 3)
constexpr int kTrevi = 51;         // Trevi channel
// Must stay out of the list in SetUp, because the refusal tests need a channel whose bit was not
// set.
constexpr int kKeyingHidden = 9;   // never shown on this console

// The status (sub-code 2) replies of a channel, in order.
std::vector<QByteArray> StatusesOf(const Replies& replies, int channel) {
    std::vector<QByteArray> out;
    for (const auto& r : replies) {
        // The length test comes before the byte tests, so at(0) and at(1) are not reached on a
        // shorter payload, where reading them would be out of range.
        if (r.type == COPPC_CHANNEL && r.payload.size() == 9 && r.payload.at(0) == 2 &&
            r.payload.at(1) == channel)
            out.push_back(r.payload);
    }
    return out;
}

// Byte n of the channel's last status, or -1 when it sent none.
int LastStatusByte(const Replies& replies, int channel, int n) {
    // One command can draw several statuses for a channel, and the last shows where it ended up.
    // The tests read byte 2 as receiving, byte 3 as selected and byte 5 as the transmit state. The
    // cast to an unsigned byte keeps values from 128 up positive, so -1 can mean nothing but "no
    // status"; n must lie in 0 to 8.
    const std::vector<QByteArray> statuses = StatusesOf(replies, channel);
    return statuses.empty() ? -1 : static_cast<std::uint8_t>(statuses.back().at(n));
}

// Starts each test with four channels shown and channel 2 selected. Sim().GetChannel gives the
// simulator's side of a channel, while Record gives the console's record of it; checking both
// shows that a change has reached the console too.
struct Keying : simtest::SwitchFixture {
    void SetUp() override { ShowOnConsole({kKeyingTone, kOther, kKeyingMobile, kTrevi}); }
    // Sub-code 0 of the channel command is the operator's transmit key: [0, channel, 1] presses it
    // and [0, channel, 0] releases it.
    void Transmit(int channel, int on) { Send(PCCOP_CHANNEL_COMMAND, ByteList({0, channel, on})); }
    static ChannelObjectDbase& Record(int channel) { return *SimulatorHarness::channelRecord(channel); }
};

TEST_F(Keying, TheBitSetMakesShownChannelsAvailableAndSelectsTheLowest) {
    EXPECT_TRUE(Sim().GetChannel(kKeyingTone)->IsAvailable());
    EXPECT_TRUE(Sim().GetChannel(kKeyingMobile)->IsAvailable());
    EXPECT_FALSE(Sim().GetChannel(kKeyingHidden)->IsAvailable());
    // Comparing the whole list also proves that none of the other shown channels was selected
    // along with channel 2.
    EXPECT_EQ(Sim().m_selectionManager->Selected(), std::vector<Channel*>{Sim().GetChannel(kKeyingTone)});
    EXPECT_EQ(Record(kKeyingTone).m_nSelected, 1);
}

TEST_F(Keying, SelectMovesTheSelectionAndRefreshesTheReceiverList) {
    // Channel 2 is already selected after SetUp, so the selection is first moved to channel 5;
    // otherwise the select under test would have nothing to move.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, kOther}));
    Take();
    // Emptied after the preparing select, so that the receiver list update found below must come
    // from the second one.
    harness.views.calls.clear();

    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, kKeyingTone}));
    const Replies replies = Take();
    EXPECT_EQ(LastStatusByte(replies, kOther, 3), 0) << "the previous selection is cleared";
    EXPECT_EQ(LastStatusByte(replies, kKeyingTone, 3), 1);
    EXPECT_EQ(Record(kKeyingTone).m_nSelected, 1);
    EXPECT_EQ(Record(kOther).m_nSelected, 0);
    const auto& calls = harness.views.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), ViewUpdate{0, RT_RECEIVER_LIST, 3, -1}), calls.end());

    // A channel that is not available cannot be selected; the selection falls
    // back to the lowest available channel.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, kKeyingHidden}));
    EXPECT_EQ(Sim().m_selectionManager->FirstSelected(), kKeyingTone);
    // A count of 1 shows that the refused channel 9 was not added beside channel 2.
    EXPECT_EQ(Sim().m_selectionManager->Count(), 1);
}

TEST_F(Keying, TransmitKeysTheChannelWithGrantToneAndLinkSenseUntilReleased) {
    // Setting 2 plays the grant tone at volume 0, which is checked below.
    g_GrantToneVolume = 2;
    Transmit(kOther, 1);
    Replies replies = Take();
    EXPECT_EQ(LastStatusByte(replies, kOther, 5), 1);
    EXPECT_EQ(Record(kOther).m_nTransmitState, 1);
    EXPECT_EQ(Sim().m_transmitFlag, 1);
    const RecordedBuffer* grant = PlayingSound(kWaveGrantTone);
    ASSERT_NE(grant, nullptr);
    EXPECT_FALSE(grant->looping);
    EXPECT_EQ(grant->volume, 0);

    // The link-sense indicator changes every 500 ms while the channel is keyed.
    Clock().advance(499);
    EXPECT_TRUE(TakeSense().empty());
    Clock().advance(1);
    EXPECT_EQ(TakeSense(), std::vector<int>{10});
    Clock().advance(1000);
    EXPECT_EQ(TakeSense(), (std::vector<int>{10, 10}));

    Transmit(kOther, 0);
    replies = Take();
    EXPECT_EQ(LastStatusByte(replies, kOther, 5), 0);
    EXPECT_EQ(Record(kOther).m_nTransmitState, 0);
    EXPECT_EQ(Sim().m_transmitFlag, 0);
    EXPECT_EQ(PlayingSound(kWaveGrantTone), nullptr);
    // The release does not stop the indicator at once: the period already running ends first,
    // sends one more value and then the closing 0. The 5000 ms of silence afterwards cover ten
    // periods and show that the timer is no longer running.
    Clock().advance(500);
    EXPECT_EQ(TakeSense(), (std::vector<int>{10, 0})) << "a last random value, then 0";
    Clock().advance(5000);
    EXPECT_TRUE(TakeSense().empty());
}

TEST_F(Keying, GrantToneFollowsItsSetting) {
    // An empty volume means that no grant tone may sound. Settings 0 and 3 both give silence, so 3
    // is not treated as a still louder step after 2.
    const struct {
        std::uint32_t setting;
        std::optional<int> volume;
    } cases[] = {{0, std::nullopt}, {1, -1000}, {2, 0}, {3, std::nullopt}};
    for (const auto& c : cases) {
        g_GrantToneVolume = c.setting;
        Transmit(kOther, 1);
        const RecordedBuffer* grant = PlayingSound(kWaveGrantTone);
        EXPECT_EQ(grant != nullptr, c.volume.has_value()) << c.setting;
        // The guard keeps a failed presence check above from turning into a null or empty access
        // here.
        if (grant && c.volume) {
            EXPECT_EQ(grant->volume, *c.volume) << c.setting;
        }
        // Without this release the next turn would add a second request to a channel that is
        // already keyed, instead of keying it afresh with the new setting.
        Transmit(kOther, 0);
        EXPECT_EQ(Sim().GetChannel(kOther)->m_transmitState, kNotTransmitting);
    }
}

TEST_F(Keying, AChannelThatIsNotAvailableOrNotEnabledIsNeverKeyed) {
    Transmit(kKeyingHidden, 1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Sim().GetChannel(kKeyingHidden)->m_transmitState, kNotTransmitting);
    EXPECT_EQ(Sim().m_transmitFlag, 1) << "only the transmit flag follows the operator";

    // Channel 5 stays available and is merely disabled, so this half tests the second condition by
    // itself. The replies to the disable are dropped next, which leaves the empty check to the
    // press alone.
    Send(PCCOP_ENABLE_DISABLE, ByteList({0, 0, kOther, 0, 0}));
    Take();
    Transmit(kOther, 1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Sim().GetChannel(kOther)->m_transmitState, kNotTransmitting);
    EXPECT_EQ(Sim().ActivityCount(), 0);
}

TEST_F(Keying, TwoActivationsKeepTheChannelKeyedUntilBothEnd) {
    Channel& channel = *Sim().GetChannel(kKeyingTone);  // selected by the bit set
    // The requests run 1 (common transmit), 2 (operator), 1 (operator releases), 0 (common
    // transmit releases). The channel is keyed on the step from 0 to 1 and unkeyed on the step
    // from 1 to 0, and the activity count follows the keying, not the requests.
    Send(PCCOP_COMMON_TRANSMIT, ByteList({1}));
    Transmit(kKeyingTone, 1);
    EXPECT_EQ(channel.m_transmitRequests, 2);
    EXPECT_EQ(Sim().ActivityCount(), 1) << "one keying, one activity";
    Transmit(kKeyingTone, 0);
    EXPECT_EQ(channel.m_transmitState, kTransmitting) << "common transmit still keys it";
    Send(PCCOP_COMMON_TRANSMIT, ByteList({0}));
    EXPECT_EQ(channel.m_transmitState, kNotTransmitting);
    EXPECT_EQ(channel.m_transmitRequests, 0);
    EXPECT_EQ(Record(kKeyingTone).m_nTransmitState, 0);
    EXPECT_EQ(Sim().ActivityCount(), 0);
    // A further release finds no request left.
    EXPECT_EQ(channel.Deactivate(kReasonCommonTransmit), 0);
}

TEST_F(Keying, MobileRadioKeysWithStateThreeThroughItsPushToTalk) {
    // Here the press arrives as key 22 under sub-code 12, not as the transmit command, yet it sets
    // the same transmit flag. Byte 5 then reads 3, where a tone channel reports 1.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({12, kKeyingMobile, 22, 1}));
    EXPECT_EQ(LastStatusByte(Take(), kKeyingMobile, 5), 3);
    EXPECT_EQ(Sim().m_transmitFlag, 1);
    Send(PCCOP_CHANNEL_COMMAND, ByteList({12, kKeyingMobile, 22, 0}));
    EXPECT_EQ(LastStatusByte(Take(), kKeyingMobile, 5), 0);
    // Other keys of a radio without key actions answer nothing.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({12, kKeyingTone, 3, 0}));
    EXPECT_TRUE(Take().empty());
}

TEST_F(Keying, WhilePagingOnlyThePagedChannelIsKeyed) {
    simtest::FakePaging paging;
    paging.manual = 1;
    Channel& paged = *Sim().GetChannel(kKeyingTone);
    // This is the paged channel's first request; the operator's transmit further down adds the
    // second.
    EXPECT_TRUE(paged.Activate(kReasonPaging));
    Transmit(kOther, 1);
    EXPECT_EQ(Sim().GetChannel(kOther)->m_transmitState, kNotTransmitting);
    // The same rule refuses common transmit, so it does not depend on who asks.
    EXPECT_FALSE(Sim().GetChannel(kOther)->Activate(kReasonCommonTransmit));
    // The paged channel itself still takes the operator's transmit.
    Transmit(kKeyingTone, 1);
    EXPECT_EQ(paged.m_transmitRequests, 2);
    // And selection waits until the page ends.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, kOther}));
    EXPECT_EQ(Sim().m_selectionManager->FirstSelected(), kKeyingTone);
}

TEST_F(Keying, TreviCallAlertRefusesAllButOperatorTransmit) {
    // The call mode is written straight into the console's record, which is where the activation
    // rule finds the call alert.
    Record(kTrevi).GetCurrentInterface()->m_nCallMode = 3;
    Channel& trevi = *Sim().GetChannel(kTrevi);
    EXPECT_FALSE(trevi.Activate(kReasonCommonTransmit));
    // A refusal is announced by a display message and the refusal sound, and the request is not
    // counted. That differs from the receiving case below, where the count rises to 1.
    EXPECT_EQ(Take(), (Replies{{COPPC_STRING_TO_DISPLAY, ByteList({0, 45, 0, 0})}}));
    EXPECT_EQ(Playing(), std::vector<int>{kWaveRefusal});
    EXPECT_EQ(trevi.m_transmitRequests, 0);

    EXPECT_TRUE(trevi.Activate(kReasonOperatorTransmit));
    EXPECT_EQ(trevi.m_transmitState, kTransmitting);

    // A Trevi channel that the record shows receiving counts the request but stays unkeyed.
    Channel& other = *Sim().GetChannel(52);
    // Channel 52 is not among those shown by SetUp, so it has to be made available by hand.
    Sim().GetChannel(52)->SetAvailable(1);
    SimulatorHarness::channelRecord(52)->m_nActivityState = 1;
    // False means "not keyed" here, not "not counted": the request stays on the channel. The
    // return value therefore does not tell whether a request was added.
    EXPECT_FALSE(other.Activate(kReasonAlert));
    EXPECT_EQ(other.m_transmitRequests, 1);
    EXPECT_EQ(other.m_transmitState, kNotTransmitting);
}

TEST_F(Keying, PatchReceiveKeysTheChannelAndShowsItReceiving) {
    Channel& channel = *Sim().GetChannel(kOther);
    // One call raises both the receive byte and the transmit byte, and EndPatchReceive takes back
    // both along with the request it counted.
    channel.StartPatchReceive();
    Replies replies = Take();
    EXPECT_EQ(LastStatusByte(replies, kOther, 2), 1);
    EXPECT_EQ(LastStatusByte(replies, kOther, 5), 1);
    EXPECT_EQ(channel.m_callReceived, 1);
    channel.EndPatchReceive();
    replies = Take();
    EXPECT_EQ(LastStatusByte(replies, kOther, 2), 0);
    EXPECT_EQ(LastStatusByte(replies, kOther, 5), 0);
    EXPECT_EQ(channel.m_transmitRequests, 0);
}

// Common transmit keys the selected channels; its release unkeys exactly what
// the press keyed, even when the selection has emptied since.
TEST_F(Keying, CommonTransmitReleaseUnkeysWhatThePressKeyedAfterTheSelectionEmptied) {
    Channel& first = *Sim().GetChannel(kKeyingTone);
    Channel& second = *Sim().GetChannel(kOther);
    // Calling Select on the channel adds it to the selection, whereas the select command replaces
    // what was selected. That is how two channels come to be selected.
    second.Select();
    ASSERT_EQ(Sim().m_selectionManager->Count(), 2);

    Send(PCCOP_COMMON_TRANSMIT, ByteList({1}));
    EXPECT_EQ(first.m_transmitState, kTransmitting);
    EXPECT_EQ(second.m_transmitState, kTransmitting);
    // The press stores the channels it keyed in this list. The release works from it, because the
    // selection may have changed in the meantime.
    EXPECT_EQ(Sim().m_commonTransmit.size(), 2u);

    first.Deselect();
    second.Deselect();
    ASSERT_EQ(Sim().m_selectionManager->Count(), 0);
    Take();
    Send(PCCOP_COMMON_TRANSMIT, ByteList({0}));
    const Replies replies = Take();
    EXPECT_EQ(LastStatusByte(replies, kKeyingTone, 5), 0);
    EXPECT_EQ(LastStatusByte(replies, kOther, 5), 0);
    EXPECT_EQ(first.m_transmitState, kNotTransmitting);
    EXPECT_EQ(second.m_transmitState, kNotTransmitting);
    EXPECT_TRUE(Sim().m_commonTransmit.empty());
    EXPECT_EQ(Sim().ActivityCount(), 0);
    // The first 1000 ms let the last flicker values and the closing 0 out, and these are dropped.
    // Only the second stretch has to be silent.
    Clock().advance(1000);
    TakeSense();
    Clock().advance(1000);
    EXPECT_TRUE(TakeSense().empty()) << "the flicker stops";
}

TEST_F(Keying, SelectedVolumeFollowsItsSettingsAndWaitsForAPendingEmergency) {
    Channel& channel = *Sim().GetChannel(kOther);
    // A volume setting of 255 means "not used". In row 3 the emergency holds the level at 8, and
    // the selected volume 12 goes into the saved volume as -300. The pairs in this test fit level
    // = 15 + volume / 100: 12 with -300, 8 with -700 and 5 with -1000.
    const struct {
        const char* what;
        std::uint32_t selectVolume;
        std::uint32_t emergencyVolume;
        bool emergency;
        int levelAfterSelect;
        int savedAfterSelect;
    } cases[] = {
        {"selected volume in use", 12, 255, false, 12, -700},
        {"selected volume not used", 255, 255, false, 8, -700},
        {"emergency pending keeps the volume", 12, 15, true, 8, -300},
        {"emergency setting not used", 12, 255, true, 12, -700},
    };
    for (const auto& c : cases) {
        g_SelectChanVolume = c.selectVolume;
        g_EmergChanVolume = c.emergencyVolume;
        // The rows share one channel, and Select and Deselect alter these fields, so each row has
        // to set them again.
        channel.m_volumeLevel = 8;
        channel.m_savedVolume = -700;
        channel.m_unselectedVolume = -1000;
        channel.m_callState = c.emergency ? kEmergencyPending : kNoUnitCall;
        channel.Select();
        EXPECT_EQ(channel.m_volumeLevel, c.levelAfterSelect) << c.what;
        EXPECT_EQ(channel.m_savedVolume, c.savedAfterSelect) << c.what;
        channel.Deselect();
        // Deselecting follows the same split. With an emergency pending and its setting in use,
        // the unselected volume -1000 is saved for later and the level stays at 8; otherwise the
        // level drops to 5 at once.
        if (c.emergency && c.emergencyVolume != 255) {
            EXPECT_EQ(channel.m_savedVolume, -1000) << c.what;
            EXPECT_EQ(channel.m_volumeLevel, c.levelAfterSelect) << c.what;
        } else {
            EXPECT_EQ(channel.m_volumeLevel, 5) << c.what << ": back to the unselected volume";
        }
    }
}

TEST_F(Keying, ClearingAChannelBitDeselectsItAndEmptiesTheSelectionWhenNoneIsLeft) {
    // Kind 5 is the channel set. With no bit set, no channel remains available, so the selection
    // cannot fall back to the lowest one as it does after a refused select.
    Send(PCCOP_BITSET, ByteList({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Sim().m_selectionManager->Count(), 0);
    EXPECT_FALSE(Sim().GetChannel(kKeyingTone)->IsAvailable());
    EXPECT_EQ(Record(kKeyingTone).m_nSelected, 0);
    // A channel not shown here ends its received call (type 66 [channel, 0]).
    const Replies replies = Take();
    // Searched for rather than compared as a whole, because the same message draws replies for
    // other channels too.
    EXPECT_NE(std::find(replies.begin(), replies.end(),
                        testsupport::DispatchedMsg{COPPC_ACT_LOG_CALL_DETECT, ByteList({kKeyingHidden, 0})}),
              replies.end());
    // Transmit on the unavailable channel keys nothing.
    Transmit(kKeyingTone, 1);
    EXPECT_EQ(Sim().GetChannel(kKeyingTone)->m_transmitState, kNotTransmitting);
}

}  // namespace
