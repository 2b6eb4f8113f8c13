// Simulated patch groups, multi-select groups and the selection that follows
// them, driven through the console's messages.

#include "tests/simulator/sim_switch_fixture.h"

#include "console/channel_object_dbase.h"
#include "simulator/multi_select_manager.h"
#include "simulator/patch_manager.h"
#include "simulator/sound_table.h"

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;
using simtest::Replies;
using testsupport::DispatchedMsg;
using testsupport::SimulatorHarness;

namespace {

// Builds an expected patch message. The first byte gives its kind: 0 for a group switched on or
// off, 1 for a refusal with its reason, 2 for transmit and 3 for a member's change. In kind 3 the
// group is followed by a member flag, an alternate flag, the member's kind and its number.
DispatchedMsg Patch(std::initializer_list<int> bytes) {
    return {COPPC_PATCH, ByteList(bytes)};
}

// Looks for one exact message at any position, for tests where the order of the replies does not
// matter.
bool Has(const Replies& replies, const DispatchedMsg& msg) {
    return std::find(replies.begin(), replies.end(), msg) != replies.end();
}

// Keeps the order of the list, so comparisons also check the sequence in which channels joined.
std::vector<int> Numbers(const std::vector<Channel*>& channels) {
    std::vector<int> out;
    for (const Channel* c : channels)
        out.push_back(c->Number());
    return out;
}

struct Groups : simtest::SwitchFixture {
    void SetUp() override { ShowOnConsole({0, 1, 2, 3, 4, 5, 6, 7, 8, 40}, {0, 1}); }
    // Sends a membership request as the console would. Action 1 joins and 0 leaves; kind 0 is a
    // channel, 1 a telephone line and 2 the call director. Member(3, 1, 0, 4) thus puts channel 4
    // into patch 3.
    static void Member(int group, int action, int kind, int index) {
        Send(PCCOP_PATCH, ByteList({2, group, action, kind, index}));
    }
    std::vector<int> Selected() { return Numbers(Sim().m_selectionManager->Selected()); }
    PatchManager& Patches() { return *Sim().m_patchManager; }
    MultiSelectManager& MultiSelect() { return *Sim().m_multiSelectManager; }
};

// ---- Patches

TEST_F(Groups, AChannelJoiningAnEmptyPatchActivatesIt) {
    Member(3, 1, 0, 4);
    const Replies replies = Take();
    ASSERT_GE(replies.size(), 3u);
    // The order matters: the group is first reported active, then the channel is reported as its
    // member, and the channel's own status follows.
    EXPECT_EQ(replies[0], Patch({0, 3, 1, 0}));
    EXPECT_EQ(replies[1], Patch({3, 3, 1, 0, 0, 4}));
    EXPECT_EQ(replies[2].type, COPPC_CHANNEL);
    EXPECT_EQ(replies[2].payload.left(2), ByteList({2, 4}));
    EXPECT_EQ(replies[2].payload.mid(6, 2), ByteList({1, 3})) << "in patch 3";
    EXPECT_EQ(SimulatorHarness::channelRecord(4)->m_nPatchState, 5);
    EXPECT_EQ(Patches().FindActiveGroupOf(*Sim().GetChannel(4)), 3);
}

TEST_F(Groups, PatchRefusals) {
    // Channel 4 in patch 3 prepares the refusal for patch 6, and the call prepares the one for a
    // ringing line. Take then empties the replies, so the first one read in each case is the
    // refusal itself.
    Member(3, 1, 0, 4);
    Sim().SimulatePhoneCall(0, 0, 1);  // line 0 rings
    Take();
    const struct {
        const char* what;
        std::function<void()> act;
        DispatchedMsg refusal;
    } cases[] = {
        {"an empty group",
         [] {
             Send(PCCOP_PATCH, ByteList({1, 5}));
         },
         Patch({1, 5, 12, 0})},
        {"a channel of another patch", [] { Member(6, 1, 0, 4); }, Patch({1, 6, 1, 0})},
        {"a ringing line", [] { Member(3, 1, 1, 0); }, Patch({1, 3, 6, 0})},
        {"a line nobody answered", [] { Member(3, 1, 1, 1); }, Patch({1, 3, 6, 0})},
        {"the call director on hook", [] { Member(3, 1, 2, 0); }, Patch({1, 3, 7, 0})},
    };
    for (const auto& c : cases) {
        c.act();
        const Replies replies = Take();
        ASSERT_FALSE(replies.empty()) << c.what;
        EXPECT_EQ(replies.front(), c.refusal) << c.what;
        EXPECT_NE(PlayingSound(kWaveRefusal), nullptr) << c.what;
    }
    // None of the refused requests may leave a trace: patch 3 still has channel 4 alone and patch
    // 6 has nobody.
    EXPECT_EQ(Patches().GetGroup(3)->members.size(), 1u);
    EXPECT_TRUE(Patches().GetGroup(6)->members.empty());
}

TEST_F(Groups, AMemberInAnotherClearOrCodedModeIsReportedButStays) {
    Member(3, 1, 0, 4);
    // Channel 4 keeps its own mode, so giving channel 5 another one creates the mismatch inside
    // the patch.
    Sim().GetChannel(5)->m_clearCoded = 1;
    Take();
    Member(3, 1, 0, 5);
    const Replies replies = Take();
    EXPECT_EQ(replies.front(), Patch({3, 3, 1, 0, 0, 5}));
    EXPECT_TRUE(Has(replies, Patch({1, 3, 14, 0})));
    EXPECT_EQ(Sim().GetChannel(5)->GroupState(3), kGroupMember);
    EXPECT_EQ(Patches().GetGroup(3)->members.size(), 2u);

    // Activation reports the mismatch once, after joining everyone.
    Send(PCCOP_PATCH, ByteList({1, 3}));
    Take();
    Send(PCCOP_PATCH, ByteList({1, 3}));
    const Replies again = Take();
    EXPECT_EQ(std::count(again.begin(), again.end(), Patch({1, 3, 14, 0})), 1);
    // The active report comes last here, after the members and the warning, whereas the first
    // channel to join an empty patch is reported after it.
    EXPECT_EQ(again.back(), Patch({0, 3, 1, 0}));
}

TEST_F(Groups, TheSeventeenthMemberIsRefused) {
    // Channels 10 to 25 make sixteen members and fill the patch, so channel 26 is the first one
    // too many.
    for (int ch = 10; ch < 26; ++ch)
        Member(2, 1, 0, ch);
    ASSERT_EQ(Patches().GetGroup(2)->members.size(), 16u);
    Take();
    Member(2, 1, 0, 26);
    // The whole reply list is compared, which shows that the refused channel produces no
    // membership or status message next to the refusal.
    EXPECT_EQ(Take(), (Replies{Patch({1, 2, 15, 0})}));
    EXPECT_EQ(Patches().GetGroup(2)->members.size(), 16u);
    EXPECT_NE(PlayingSound(kWaveRefusal), nullptr);
}

TEST_F(Groups, DeactivationKeepsChannelsAsAlternatesAndDropsLines) {
    Member(3, 1, 0, 4);
    Member(3, 1, 0, 5);
    // The line has to be answered before it joins, because a ringing line is refused.
    Send(PCCOP_TELEPHONE, ByteList({0, 0, 0, 0}));  // the operator answers line 0
    Member(3, 1, 1, 0);
    PhoneLine& line = *Sim().GetPhoneLine(0);
    EXPECT_EQ(line.m_state, kLineInPatch);
    EXPECT_EQ(Sim().m_lineInUse, -1);
    EXPECT_EQ(Take().back(), (DispatchedMsg{COPPC_TELEPHONE_STATUS, ByteList({0, 8, 1, 3, 0})}));

    Send(PCCOP_PATCH, ByteList({1, 3}));
    const Replies replies = Take();
    EXPECT_EQ(replies.front(), Patch({0, 3, 0, 0}));
    // Channels are reported with member 0 and alternate 1, so they stay listed for the next
    // activation. The line below gets 0 for both, which means it has left the group for good.
    EXPECT_TRUE(Has(replies, Patch({3, 3, 0, 1, 0, 4})));
    EXPECT_TRUE(Has(replies, Patch({3, 3, 0, 1, 0, 5})));
    EXPECT_TRUE(Has(replies, Patch({3, 3, 0, 0, 1, 0})));
    // One status is sent for the line itself, followed by one for each of 72 lines, which makes
    // 73.
    EXPECT_EQ(std::count_if(replies.begin(), replies.end(),
                            [](const DispatchedMsg& m) { return m.type == COPPC_TELEPHONE_STATUS; }),
              72 + 1)
        << "every line's status after the line's own";
    const PatchManager::Group& group = *Patches().GetGroup(3);
    EXPECT_EQ(group.active, 0);
    ASSERT_EQ(group.members.size(), 2u);
    EXPECT_EQ(Sim().GetChannel(4)->GroupState(3), kGroupAlternate);
    EXPECT_EQ(line.GroupState(3), kNotInGroup);
    EXPECT_EQ(line.m_state, kLineHeld);

    // Activated again, the alternates join.
    Send(PCCOP_PATCH, ByteList({1, 3}));
    EXPECT_EQ(Sim().GetChannel(5)->GroupState(3), kGroupMember);
    EXPECT_EQ(Patches().IsActive(3), 1);

    // Group 0 keeps nothing.
    Member(0, 1, 0, 6);
    Send(PCCOP_PATCH, ByteList({1, 0}));
    EXPECT_TRUE(Patches().GetGroup(0)->members.empty());
    EXPECT_EQ(Sim().GetChannel(6)->GroupState(0), kNotInGroup);
}

TEST_F(Groups, ALineLeavingItsPatchLeavesTheOperatorsLineInUse) {
    Member(3, 1, 0, 4);
    Send(PCCOP_TELEPHONE, ByteList({0, 0, 0, 0}));
    Member(3, 1, 1, 0);                             // line 0 goes into the patch
    Send(PCCOP_TELEPHONE, ByteList({0, 0, 1, 0}));  // the operator talks on line 1
    ASSERT_EQ(Sim().m_lineInUse, 1);
    Take();
    Send(PCCOP_PATCH, ByteList({1, 3}));  // the patch ends: line 0 waits on hold
    const Replies replies = Take();
    EXPECT_FALSE(Has(replies, DispatchedMsg{COPPC_HOLD, ByteList({0})}));
    EXPECT_FALSE(Has(replies, DispatchedMsg{COPPC_RELEASE, ByteList({0})}));
    EXPECT_EQ(Sim().GetPhoneLine(0)->m_state, kLineHeld);
    EXPECT_EQ(Sim().m_lineInUse, 1);
    EXPECT_EQ(Sim().ActivityCount(), 1) << "line 1's answer; line 0's went with it";
    Send(PCCOP_FLASH);
    EXPECT_EQ(Take(), (Replies{{COPPC_FLASH, ByteList({1})}}));
}

TEST_F(Groups, PatchTransmitKeysEveryMemberAndOperatorTransmitUsesIt) {
    Send(PCCOP_PATCH, ByteList({0, 4, 1}));
    EXPECT_EQ(Take(), (Replies{Patch({2, 4, 0, 1})})) << "an empty group cannot transmit";

    Member(4, 1, 0, 3);
    Member(4, 1, 0, 5);
    // The handset must be off hook before the call director joins, since on hook it is refused
    // with reason 7.
    Sim().SimulateCallDirectorHook(1);
    Member(4, 1, 2, 0);
    Take();
    Send(PCCOP_PATCH, ByteList({0, 4, 1}));
    EXPECT_EQ(Take().front(), Patch({2, 4, 1, 0}));
    EXPECT_EQ(Sim().GetChannel(3)->m_transmitState, kTransmitting);
    EXPECT_EQ(Sim().GetChannel(5)->m_transmitState, kTransmitting);
    // The call director is keyed along with the channels and returns to idle when the patch stops
    // transmitting.
    EXPECT_EQ(Sim().m_callDirector->m_state, CallDirector::kActiveOffHook);
    Send(PCCOP_PATCH, ByteList({0, 4, 0}));
    EXPECT_EQ(Sim().GetChannel(3)->m_transmitState, kNotTransmitting);
    EXPECT_EQ(Sim().m_callDirector->m_state, CallDirector::kIdle);

    // The operator's transmit on one member keys the whole patch.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({0, 3, 1}));
    EXPECT_EQ(Sim().GetChannel(5)->m_transmitState, kTransmitting);
    EXPECT_EQ(Sim().m_transmitFlag, 1);
    Send(PCCOP_CHANNEL_COMMAND, ByteList({0, 3, 0}));
    EXPECT_EQ(Sim().GetChannel(5)->m_transmitState, kNotTransmitting);
    // Each transmit that was started has been ended, so the activity count is back at zero. A
    // start without its matching end would leave it above that.
    EXPECT_EQ(Sim().ActivityCount(), 0);

    // The call director's own press in a patch only reports.
    Take();
    Send(PCCOP_CALL_DIRECTOR, ByteList({1}));
    EXPECT_EQ(Take(), (Replies{{COPPC_CALL_DIRECTOR, ByteList({2, 0, 1, 4})}}));
}

TEST_F(Groups, MuteOfAPatchedChannelMutesTheGroup) {
    Member(4, 1, 0, 3);
    Member(4, 1, 0, 5);
    Take();
    // The command names channel 3 alone. Both the silent volume and the mute state in the
    // console's record are then read from channel 5, which shows that the mute travelled through
    // the patch.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({1, 3}));
    EXPECT_EQ(Patches().GetMute(4), 1);
    EXPECT_EQ(Sim().GetChannel(5)->m_receiveAudio.Volume(), kSilentVolume);
    EXPECT_EQ(SimulatorHarness::channelRecord(5)->m_nMuteState, 1);
}

TEST_F(Groups, AChannelThatBecomesUnavailableLeavesItsPatch) {
    Member(4, 1, 0, 3);
    Member(4, 1, 0, 5);
    // Channel 5 leaves while channel 3 remains, so the patch stays in being. When channel 3 goes
    // too, the last member is gone and the patch switches itself off.
    Sim().GetChannel(5)->SetAvailable(0);
    EXPECT_EQ(Patches().GetGroup(4)->members.size(), 1u);
    Sim().GetChannel(3)->SetAvailable(0);
    EXPECT_TRUE(Patches().GetGroup(4)->members.empty());
    EXPECT_EQ(Patches().IsActive(4), 0) << "an emptied group is deactivated";
}

// ---- Selection with patches

TEST_F(Groups, SelectingAPatchedChannelSelectsItsPartners) {
    Member(4, 1, 0, 3);
    Member(4, 1, 0, 5);
    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, 3}));
    EXPECT_EQ(Selected(), (std::vector<int>{3, 5}));
    // Channel 6 has no partners, so it replaces the whole pair instead of joining it.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, 6}));
    EXPECT_EQ(Selected(), std::vector<int>{6});

    // With no channel available the selection is empty.
    Send(PCCOP_BITSET, QByteArray(17, '\0').replace(0, 1, ByteList({5})));
    EXPECT_TRUE(Selected().empty());
}

// ---- Multi-select

TEST(MultiSelectConstruction, PresetGroupsAreFilledAndReportedAsTheSimulatorIsBuilt) {
    SimulatorHarness h;
    // The spy starts after the harness has built its own simulator, so the rows it records come
    // from the second one. Groups 11 to 26 are 16 presets of 8 channels each, which gives the 128
    // rows expected.
    testsupport::DispatchSpy spy;
    DemoCopSimulator second;
    const std::vector<DispatchedMsg> rows = spy.ofType(COPPC_PP_MSEL);
    ASSERT_EQ(rows.size(), 128u) << "one row per channel added";
    EXPECT_EQ(rows.front(), (DispatchedMsg{COPPC_PP_MSEL, ByteList({11, 0, 0})}));
    EXPECT_EQ(rows.back(), (DispatchedMsg{COPPC_PP_MSEL, ByteList({26, 0, 0})}));
}

TEST_F(Groups, PresetGroupsKeepTheirFixedChannels) {
    EXPECT_EQ(Numbers(MultiSelect().Members(11)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Presets take eight channels in turn, so group 26 begins at (26 - 11) * 8 = 120.
    EXPECT_EQ(Numbers(MultiSelect().Members(26)).front(), 120);

    Send(PCCOP_PP_MSEL, ByteList({11}));
    EXPECT_TRUE(Has(Take(), DispatchedMsg{COPPC_PP_MSEL, ByteList({11, 1, 1})}));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // While a group is current, selecting a channel adds it to or removes it from that group.
    // Channel 3 is fixed there, so the group's state is merely reported again.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, 3}));
    EXPECT_EQ(Take().back(), (DispatchedMsg{COPPC_PP_MSEL, ByteList({11, 1, 1})}));
    EXPECT_EQ(Numbers(MultiSelect().Members(11)).size(), 8u) << "a fixed channel stays";

    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, 40}));
    EXPECT_EQ(Numbers(MultiSelect().Members(11)).back(), 40);
    EXPECT_TRUE(Sim().GetChannel(40)->IsSelected());
    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, 40}));
    EXPECT_EQ(Numbers(MultiSelect().Members(11)).size(), 8u) << "an added channel can go";
    EXPECT_FALSE(Sim().GetChannel(40)->IsSelected());

    // Pressing the current group again ends it: the selection is one channel again.
    Send(PCCOP_PP_MSEL, ByteList({11}));
    // No current group is shown as -1.
    EXPECT_EQ(MultiSelect().Current(), -1);
    EXPECT_EQ(Selected().size(), 1u);
}

TEST_F(Groups, APatchHoldingAFixedPlaceLeavesAPresetGroupWholeOrNotAtAll) {
    Send(PCCOP_PP_MSEL, ByteList({11}));
    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, 40}));
    Member(4, 1, 0, 3);
    // Channels 3 and 40 become partners after 40 was added to group 11, so the group now holds one
    // fixed channel and one added channel of the same patch.
    Member(4, 1, 0, 40);
    ASSERT_EQ(Numbers(MultiSelect().Members(11)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 40}));

    // Channel 40 goes only with its partner 3, which holds a fixed place.
    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, 40}));
    EXPECT_EQ(Numbers(MultiSelect().Members(11)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 40}));
    EXPECT_TRUE(Sim().GetChannel(40)->IsSelected());

    // Out of the patch, it goes alone.
    Member(4, 0, 0, 40);
    Send(PCCOP_CHANNEL_COMMAND, ByteList({2, 40}));
    EXPECT_EQ(Numbers(MultiSelect().Members(11)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(Sim().GetChannel(40)->IsSelected());
}

TEST_F(Groups, GroupTransmitKeysTheGroupOrReportsItRefused) {
    // The last byte of the reply is 0 when the request is carried out and 1 when it is refused.
    // One shown channel is enough for group 12, and all eight of its channels then count as keyed.
    Send(PCCOP_PP_APB, ByteList({12, 1}));  // channels 8-15: only 8 is shown
    EXPECT_EQ(Take().back(), (DispatchedMsg{COPPC_PP_APB, ByteList({12, 1, 0})}));
    EXPECT_EQ(Numbers(MultiSelect().Keyed()), (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    Send(PCCOP_PP_APB, ByteList({12, 0}));
    EXPECT_EQ(Take().back(), (DispatchedMsg{COPPC_PP_APB, ByteList({12, 0, 0})}));
    EXPECT_EQ(Sim().GetChannel(8)->m_transmitState, kNotTransmitting);

    Send(PCCOP_PP_APB, ByteList({13, 1}));  // channels 16-23: none shown
    EXPECT_EQ(Take(), (Replies{{COPPC_PP_APB, ByteList({13, 1, 1})}}));

    // A button group transmits on its channels and their patch partners.
    Member(4, 1, 0, 5);
    Member(4, 1, 0, 6);
    // Only channel 5 is put into button group 2. Channel 6 is keyed through patch 4, which is what
    // the next checks look at.
    MultiSelect().AddChannel(*Sim().GetChannel(5), 2);
    Take();
    Send(PCCOP_MSEL_TX, ByteList({2, 1}));
    EXPECT_EQ(Take().back(), (DispatchedMsg{COPPC_APB, ByteList({2, 1, 0})}));
    EXPECT_EQ(Sim().GetChannel(6)->m_transmitState, kTransmitting);
    // The state byte need not be 0 to end the transmission: 7 is not 1, and it unkeys the group
    // here.
    Send(PCCOP_MSEL_TX, ByteList({2, 7}));
    EXPECT_EQ(Sim().GetChannel(6)->m_transmitState, kNotTransmitting);
}

TEST_F(Groups, AButtonGroupHoldsSixteenChannels) {
    Send(PCCOP_MSEL, ByteList({1}));
    // Channels 20 to 35 fill all sixteen places, so channel 36 finds the group full and causes no
    // reply at all.
    for (int ch = 20; ch < 36; ++ch)
        MultiSelect().AddChannel(*Sim().GetChannel(ch), 1);
    Take();
    MultiSelect().AddChannel(*Sim().GetChannel(36), 1);
    EXPECT_TRUE(Take().empty()) << "a full group takes nothing";
    EXPECT_EQ(MultiSelect().Members(1).size(), 16u);

    // Patch partners that no longer fit are refused with display message 46.
    Send(PCCOP_MSEL, ByteList({1}));
    // Channels 20 to 34 take fifteen places. Channel 40 brings its partner 41, but one place is
    // left, so one of the two gets in, the other is refused and the group ends at sixteen.
    for (int ch = 20; ch < 35; ++ch)
        MultiSelect().AddChannel(*Sim().GetChannel(ch), 3);
    Member(5, 1, 0, 40);
    Member(5, 1, 0, 41);
    Take();
    MultiSelect().AddChannel(*Sim().GetChannel(40), 3);
    EXPECT_TRUE(Has(Take(), DispatchedMsg{COPPC_STRING_TO_DISPLAY, ByteList({0, 46, 0, 0})}));
    EXPECT_EQ(MultiSelect().Members(3).size(), 16u);
}

TEST_F(Groups, EachKindOfGroupHoldsItsOwnNumberOfChannels) {
    const struct {
        int group;
        std::size_t holds;
    } cases[] = {{0, 100}, {1, 16}, {10, 16}, {11, 32}, {26, 32}};
    for (const auto& c : cases) {
        // Every channel is offered once; group 0 takes as many as asked.
        for (int ch = 0; ch < 128; ++ch) {
            MultiSelect().AddChannel(*Sim().GetChannel(ch), c.group);
            if (MultiSelect().Members(c.group).size() == 100)
                break;
        }
        // A preset already contains its eight fixed channels, so no more than 24 of the channels
        // offered can be added before it reaches 32.
        EXPECT_EQ(MultiSelect().Members(c.group).size(), c.holds) << c.group;
    }
}

TEST_F(Groups, TheMultiSelectBitSetShowsAndTrimsGroups) {
    // Channel 40 is an extra member of both groups, so the clearing below can show what each kind
    // of group gives up.
    MultiSelect().AddChannel(*Sim().GetChannel(40), 11);
    MultiSelect().AddChannel(*Sim().GetChannel(40), 2);
    Send(PCCOP_PP_MSEL, ByteList({11}));
    Take();
    // Kind 9 carries one bit for each group, lowest bit first. 0x04 in the first byte is group 2,
    // and 0x08 in the second is 8 + 3 = 11.
    Send(PCCOP_BITSET, ByteList({9, 0x04, 0x08, 0, 0}));  // groups 2 and 11
    EXPECT_EQ(Take(),
              (Replies{{COPPC_MULTI_SELECT, ByteList({2, 0, 1})}, {COPPC_PP_MSEL, ByteList({11, 1, 1})}}));
    EXPECT_EQ(MultiSelect().IsShown(11), 1);

    Send(PCCOP_BITSET, ByteList({9, 0, 0, 0, 0}));
    EXPECT_EQ(MultiSelect().Current(), -1);
    // Once hidden, a preset falls back to its eight fixed channels, while a button group, which
    // has none, is emptied. Hiding the current group also ends it.
    EXPECT_EQ(MultiSelect().Members(11).size(), 8u);
    EXPECT_TRUE(MultiSelect().Members(2).empty());
    EXPECT_EQ(MultiSelect().IsShown(11), 0);
}

}  // namespace
