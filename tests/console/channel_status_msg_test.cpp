// The channel status message (type 25): what each sub-code stores and which
// refreshes it asks for, in order; malformed messages change nothing.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "tests/console/channel_fakes.h"

#include <functional>
#include <sstream>

using resdbtest::ViewCall;

namespace {

// Sends channel status messages as raw bytes and compares the channel's fields and the recorded
// refreshes with what the message should cause. A test takes a channel from the fixture, lets
// Status build and dispatch a payload, then reads the channel and the recorders views, frame and
// backEnd. The recorders collect calls until they are cleared, so a test clears them between steps
// whose calls it wants to see apart. Snapshot flattens a channel to text for the cases where
// nothing may change, and Config builds the long configuration payload by index.
constexpr int kChannel = 7;

// Everything a status message may change, as text, to compare before and after.
std::string Snapshot(const ChannelObjectDbase& c) {
    std::ostringstream s;
    // The int casts make byte-sized fields such as the marker tone print as numbers; streamed
    // directly, a uint8_t would be written as a character.
    s << c.IsPresent() << c.IsEnabled() << '|' << c.m_nActivityState << ',' << c.m_nTransmitState << ','
      << c.m_nPatchState << ',' << c.GetSelectedInterface() << ',' << c.GetSiteMode() << ','
      << c.GetInterfaceCount() << ',' << c.m_nAuxIo1State << ',' << c.m_nAuxIo1Kind << ',' << c.m_nAuxIo2State
      << ',' << c.m_nAuxIo2Kind << ',' << c.m_nMuteState << ',' << c.m_nSelected << ',' << c.m_nEmergencyState
      << ',' << int(c.m_nVolume) << ',' << c.m_nLinkMode << ',' << int(c.m_nLinkedChannel) << ','
      << c.m_nAuxIo1Second << ',' << c.m_nAuxIo2Second << ',' << c.m_nFrequencySelectionOff << ','
      << int(c.m_markerTone[0]) << ',' << int(c.m_markerTone[1]) << '|' << c.GetName().toStdString() << '|'
      << c.m_csRadioDisplayText[0].toStdString() << '|' << c.GetDisplayText().toStdString() << '|'
      << c.m_csStatusText.toStdString() << '|';
    for (int n = 0; n < c.GetInterfaceCount(); ++n) {
        const auto* d = c.GetInterface(n);
        if (!d)
            continue;
        // A braced list in a range-for needs a single element type, which is why the trailing
        // delay is cast to int. A field of another type added here needs the same cast.
        for (int v : {d->m_nFrequency,
                      d->m_nFrequencyCount,
                      d->m_nPrivateLine,
                      d->m_nPrivateLineCount,
                      d->m_nEncryption,
                      d->m_nEncryptionDetail,
                      d->m_nRepeatDisable,
                      d->m_nTakeover,
                      d->m_nWildcard1,
                      d->m_nWildcard2,
                      d->m_nWildcardCount,
                      d->m_nUnitIdFormat,
                      d->m_nSignalingType,
                      d->m_nMobileType,
                      d->m_nMuteR2,
                      d->m_nMode,
                      d->m_nCrossMode,
                      d->m_nPhonePatchInhibit,
                      d->m_nScanControl,
                      d->m_nAutoKey,
                      d->m_nKeyIndex,
                      d->m_nSelectedKey,
                      d->m_nKeyInUse,
                      d->m_nCkrMask,
                      int(d->m_nTrailingIdDelay),
                      d->m_bLinkUp,
                      d->m_bReady})
            s << v << ',';
        for (int v : d->m_siteStatus)
            s << v << ',';
        for (int v : d->m_textIndicators)
            s << v << ',';
        // Closes one interface's values, so that a value moving from one interface to the next
        // changes the text.
        s << ';';
    }
    return s.str();
}

class ChannelStatusTest : public chantest::ChannelTest {
protected:
    // An operational tone channel with every feature configured and counts to spare.
    ChannelObjectDbase* Configured() {
        ChannelObjectDbase* c = Operational(kChannel);
        auto* d = c->GetCurrentInterface();
        // A status value is stored only for a configured feature. kFeatureNoValue means configured
        // but without a value yet, so this opens the features up to the messages and also wipes
        // what an earlier loop pass stored.
        for (int* f : {&d->m_nFrequency, &d->m_nPrivateLine, &d->m_nEncryption, &d->m_nRepeatDisable,
                       &d->m_nTakeover, &d->m_nWildcard1, &d->m_nWildcard2, &d->m_nMuteR2, &d->m_nMode,
                       &d->m_nCrossMode, &d->m_nPhonePatchInhibit, &d->m_nScanControl, &d->m_nAutoKey,
                       &d->m_nKeyIndex, &d->m_nSelectedKey, &d->m_nKeyInUse})
            *f = kFeatureNoValue;
        // The counts bound the accepted numbers: with four frequencies a status of 4 is stored and
        // a status of 5 is not.
        d->m_nFrequencyCount = 4;
        d->m_nPrivateLineCount = 4;
        d->m_nWildcardCount = 2;
        c->m_nAuxIo1State = c->m_nAuxIo2State = kFeatureNoValue;
        // Setup may itself ask for refreshes. Clearing last means the expected lists hold only
        // what the message under test causes.
        views.calls.clear();
        frame.calls.clear();
        return c;
    }
    // Byte 0 is the sub-code and byte 1 the channel, except for sub-code 29, which carries one
    // more byte ahead of the channel. The values are given as int so that numbers above 127, such
    // as channel 200, can be written plainly; the cast keeps their low eight bits.
    void Status(std::vector<int> bytes) {
        QByteArray payload;
        for (int b : bytes)
            payload.append(static_cast<char>(b));
        Msg(25, payload).Dispatch();
    }
};

// One message with its expected effect: check inspects the channel after dispatch, and codes lists
// the refreshes of that channel in the order they must arrive.
struct StatusCase {
    const char* name;
    std::vector<int> payload;
    std::function<void(const ChannelObjectDbase&)> check;
    std::vector<int> codes;
};

TEST_F(ChannelStatusTest, EachSubCodeStoresItsFieldAndRefreshesInOrder) {
    using C = const ChannelObjectDbase&;
    // The rows' lambdas hold this helper by reference, so they may run only while this function is
    // active.
    auto cur = [](C c) { return c.GetCurrentInterface(); };
    // The row "status number" shows how two bytes form one number, high byte first: 1 * 256 + 2 =
    // 258, shown as decimal text. The row "reset" stores nothing that is checked here; only its
    // refresh counts.
    const std::vector<StatusCase> cases = {
        {"frequency", {3, kChannel, 4}, [&](C c) { EXPECT_EQ(cur(c)->m_nFrequency, 4); }, {2, 57}},
        {"private line", {5, kChannel, 2}, [&](C c) { EXPECT_EQ(cur(c)->m_nPrivateLine, 2); }, {6}},
        {"encryption",
         {6, kChannel, 1, 9},
         [&](C c) {
             EXPECT_EQ(cur(c)->m_nEncryption, 1);
             EXPECT_EQ(cur(c)->m_nEncryptionDetail, 9);
         },
         {7}},
        {"repeat disable", {7, kChannel, 1}, [&](C c) { EXPECT_EQ(cur(c)->m_nRepeatDisable, 1); }, {8}},
        {"takeover", {8, kChannel, 1}, [&](C c) { EXPECT_EQ(cur(c)->m_nTakeover, 1); }, {9}},
        {"wildcard 1", {9, kChannel, 1, 1}, [&](C c) { EXPECT_EQ(cur(c)->m_nWildcard1, 1); }, {10}},
        {"wildcard 2", {9, kChannel, 2, 1}, [&](C c) { EXPECT_EQ(cur(c)->m_nWildcard2, 1); }, {11}},
        {"aux I/O 1",
         {10, kChannel, 0, 1, 5},
         [&](C c) {
             // The byte after the channel picks the input, 0 for the first and 3 for the second.
             // The state and then the second value follow it, here 1 and 5.
             EXPECT_EQ(c.m_nAuxIo1State, 1);
             EXPECT_EQ(c.m_nAuxIo1Second, 5);
         },
         {12}},
        {"aux I/O 2", {10, kChannel, 3, 1, 6}, [&](C c) { EXPECT_EQ(c.m_nAuxIo2State, 1); }, {13}},
        {"mute R2", {12, kChannel, 1}, [&](C c) { EXPECT_EQ(cur(c)->m_nMuteR2, 1); }, {14}},
        {"link down", {13, kChannel, 0, 0}, [&](C c) { EXPECT_EQ(cur(c)->m_bLinkUp, 0); }, {62}},
        {"reset", {14, kChannel, 1, 2, 3}, [&](C) {}, {62}},
        {"volume", {16, kChannel, 15}, [&](C c) { EXPECT_EQ(c.GetVolume(), 15); }, {16}},
        {"mode", {17, kChannel, 2}, [&](C c) { EXPECT_EQ(cur(c)->m_nMode, 2); }, {43, 57}},
        {"patch inhibit", {18, kChannel, 1}, [&](C c) { EXPECT_EQ(cur(c)->m_nPhonePatchInhibit, 1); }, {45}},
        {"scan", {19, kChannel, 1}, [&](C c) { EXPECT_EQ(cur(c)->m_nScanControl, 1); }, {46}},
        {"key",
         {20, kChannel, 15},
         [&](C c) {
             // One byte sets both the selected key and the key in use. 15 is the highest key
             // accepted; 16 is among the malformed messages below.
             EXPECT_EQ(cur(c)->m_nSelectedKey, 15);
             EXPECT_EQ(cur(c)->m_nKeyInUse, 15);
         },
         {47, 57}},
        {"auto key", {21, kChannel, 1}, [&](C c) { EXPECT_EQ(cur(c)->m_nAutoKey, 1); }, {48}},
        {"key name missing", {22, kChannel, 3}, [&](C c) { EXPECT_EQ(c.m_csStatusText, "NONE"); }, {57}},
        {"key index", {23, kChannel, 1}, [&](C c) { EXPECT_EQ(cur(c)->m_nKeyIndex, 1); }, {49}},
        {"cross mode", {24, kChannel, 3}, [&](C c) { EXPECT_EQ(cur(c)->m_nCrossMode, 3); }, {44}},
        {"status number", {25, kChannel, 1, 2}, [&](C c) { EXPECT_EQ(c.m_csStatusText, "258"); }, {57}},
        {"marker tone",
         {29, 0, kChannel, 1, 2},
         [&](C c) {
             // With the extra byte of sub-code 29 the channel sits at index 2, so the tone pair is
             // read from indexes 3 and 4.
             EXPECT_EQ(c.m_markerTone, (std::array<std::uint8_t, 2>{1, 2}));
         },
         {53}},
        {"radio display",
         {1, kChannel, 0, 'E', 'n', 'g', 'i', 'n', 'e', ' ', '9', ' ', '\t', ' ', 0, 'x', 'y', 'z', 'w'},
         [&](C c) {
             // The text field is 16 bytes. It ends at the zero byte, so "xyzw" is dropped, and the
             // blank, tab and blank before the zero are trimmed.
             EXPECT_EQ(c.GetName(), "Engine 9");
             EXPECT_TRUE(c.GetDisplayText().isEmpty());
         },
         {57}},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelObjectDbase* channel = Configured();
        // Leaves a second line behind that the radio display row must empty. It runs after the
        // recorder was cleared, so the exact comparison below also relies on it asking for no
        // refresh.
        channel->SetSecondLineText("old", 1);
        Status(c.payload);
        c.check(*channel);
        std::vector<ViewCall> expected;
        for (int code : c.codes)
            expected.push_back({kChannel, RT_CHANNEL, code, -1});
        // Compares the whole list, so an extra, missing or swapped refresh fails too: frequency
        // must give 2 and then 57.
        EXPECT_EQ(views.calls, expected);
    }
}

TEST_F(ChannelStatusTest, UnconfiguredFeaturesAndOutOfRangeValuesKeepTheirValue) {
    // Uses Operational and not Configured, because the features must still be unconfigured when
    // the messages arrive.
    ChannelObjectDbase* channel = Operational(kChannel);
    views.calls.clear();
    const std::string before = Snapshot(*channel);
    Status({3, kChannel, 1});  // frequency not configured
    Status({6, kChannel, 1, 1});
    Status({9, kChannel, 1, 1});
    Status({10, kChannel, 0, 1, 0});
    Status({15, kChannel, 0, 1});  // interface is not mobile
    EXPECT_EQ(Snapshot(*channel), before);
    // A value that cannot be stored still causes its refresh, unlike a malformed message. The
    // frequency gives 2 and 57, then encryption 7, wildcard 10, aux I/O 12 and the mobile message
    // 62.
    EXPECT_EQ(views.calls, chantest::ChannelCalls(kChannel, {2, 57, 7, 10, 12, 62}));

    channel = Configured();
    Status({3, kChannel, 5});  // above the frequency count
    EXPECT_EQ(channel->GetCurrentInterface()->m_nFrequency, kFeatureNoValue);
    EXPECT_EQ(views.calls, chantest::ChannelCalls(kChannel, {2, 57}));
}

TEST_F(ChannelStatusTest, MalformedMessagesChangeNothing) {
    // Lengths are exact: sub-code 3 takes three bytes and is refused with two or four. Several
    // values lie one past the accepted maximum, such as volume 16 after 15, mode 3 after 2 and
    // cross mode 4 after 3.
    const std::vector<std::vector<int>> messages = {
        {},
        {3},
        {29, kChannel},                   // sub-code 29 needs its extra byte
        {29, 0, kChannel, 1},             // short
        {0, kChannel, 1, 2},              // configuration of the wrong length
        {1, kChannel, 0, 'a'},            // short display line
        {2, kChannel, 0, 1, 0, 0, 0, 0},  // activity of 6 bytes
        {3, kChannel},                    // no frequency byte
        {3, kChannel, 1, 2},              // one byte too many
        {6, kChannel, 1},
        {11, kChannel, 2, 20, 1},  // k = 2 needs 5 bytes
        {11, kChannel, 0},         // k = 0
        {16, kChannel, 16},        // volume out of range
        {17, kChannel, 3},
        {18, kChannel, 2},
        {20, kChannel, 16},
        {24, kChannel, 4},
        {25, kChannel, 1},
        {27, kChannel, 6, 1},     // no site 6
        {30, 0, kChannel, 1, 2},  // unknown sub-code
        {3, 200, 1},              // no such channel: refresh only
    };
    for (const auto& payload : messages) {
        // Prepared anew for each message, so that a refresh recorded for one payload is not
        // counted against the next.
        ChannelObjectDbase* channel = Configured();
        const std::string before = Snapshot(*channel);
        Status(payload);
        EXPECT_EQ(Snapshot(*channel), before) << ::testing::PrintToString(payload);
        // The size is tested first because the shortest payloads have no byte 1 to read. Channel
        // 200 is the exception of the table: its message is well formed, so the refreshes go out
        // although there is no channel to store into.
        if (payload.size() > 1 && payload[1] == 200)
            EXPECT_EQ(views.calls, chantest::ChannelCalls(200, {2, 57}));
        else
            EXPECT_TRUE(views.calls.empty()) << ::testing::PrintToString(payload);
        EXPECT_TRUE(backEnd.sent.empty());
    }
}

TEST_F(ChannelStatusTest, ActivityStatus) {
    ChannelObjectDbase* channel = Configured();
    auto* list = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.FindRecord(RT_RECEIVER_LIST, 0));
    ASSERT_NE(list, nullptr);
    // With the list present, activity can put the channel into it, and that shows up both in
    // ContainsChannel and as a refresh of the list.
    list->SetPresent(1);

    // After the channel come activity 3, selected 1, mute 1 and transmit 2. The patch number 4
    // with the 1 before it is stored as patch state 6, while further down the number 0 with a 2
    // before it is stored as 1.
    Status({2, kChannel, 3, 1, 1, 2, 1, 4, 1});
    EXPECT_EQ(channel->m_nActivityState, 3);
    EXPECT_EQ(channel->m_nSelected, 1);
    EXPECT_EQ(channel->m_nMuteState, 1);
    EXPECT_EQ(channel->m_nTransmitState, 2);
    EXPECT_EQ(channel->m_nPatchState, 6);
    EXPECT_EQ(channel->m_nEmergencyState, 1);
    EXPECT_TRUE(list->ContainsChannel(kChannel));
    // The receiver list is refreshed before the channel's own codes, and the order is part of the
    // check.
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{0, RT_RECEIVER_LIST, 3, -1},
                                                  {kChannel, 100, 0, -1},
                                                  {kChannel, 100, 57, -1},
                                                  {kChannel, 100, 54, -1},
                                                  {kChannel, 100, 15, -1}}));
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"kill 2007", "tabs", "channel views 7"}));

    // The call ends with a call LED delay: the indicator stays on until timer 2007.
    g_CallLedDelay = 2;
    views.calls.clear();
    frame.calls.clear();
    Status({2, kChannel, 0, 1, 0, 0, 2, 0, 1});
    // The message said activity 0, but the old 3 must survive while the timer runs. The configured
    // delay of 2 appears as 2000 in the timer call.
    EXPECT_EQ(channel->m_nActivityState, 3);
    EXPECT_EQ(channel->m_nPatchState, 1);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"set 2007 2000", "channel views 7"}));
    // No receiver list refresh this time, because the channel is still held as active and its
    // place in the list does not change.
    EXPECT_EQ(views.calls, chantest::ChannelCalls(kChannel, {0, 57, 54, 15}));

    // When the timer cannot be set nothing would end the delay later, so the activity must drop to
    // 0 at once and the channel must leave the receiver list, although the delay is still
    // configured.
    frame.timersWork = false;
    Status({2, kChannel, 0, 0, 0, 0, 1, 11, 1});
    EXPECT_EQ(channel->m_nActivityState, 0);
    EXPECT_EQ(channel->m_nPatchState, 0);  // patch number above 10
    EXPECT_FALSE(list->ContainsChannel(kChannel));

    // A mobile interface reports its transmit state shifted by 3.
    channel->SetCurrentSignalingType(CHAN_SIG_MOBILE);
    Status({2, kChannel, 0, 0, 0, 1, 0, 0, 1});
    // Transmit byte 1 is stored as 1 + 3 = 4, while the tone interface above stored its 2
    // unchanged.
    EXPECT_EQ(channel->m_nTransmitState, 4);
}

TEST_F(ChannelStatusTest, TextIndicators) {
    ChannelObjectDbase* channel = Configured();
    auto state = [&](int n) { return channel->GetDigitalIndicatorState(n); };
    struct Case {
        int cur, id, value, indicator, expected;  // expected -1: unchanged, no refresh
    };
    // Ids 2, 3 and 19 land 23 higher, on indicators 25, 26 and 42. From id 20 on, several ids
    // share an indicator and the result can depend on its present state: id 21 with value 1 turns
    // indicator 17 from 1 into 2, but leaves it alone at 0 or 2.
    const Case cases[] = {
        {0, 2, 1, 25, 1},   {0, 19, 3, 42, 3},  {0, 20, 2, 17, 2},  {1, 21, 1, 17, 2},  {2, 21, 0, 17, 1},
        {0, 21, 1, 17, -1}, {1, 21, 0, 17, -1}, {2, 21, 1, 17, -1}, {3, 21, 0, 17, 0},  {0, 22, 1, 18, 1},
        {0, 24, 1, 20, 1},  {0, 26, 1, 17, 2},  {0, 26, 2, 17, 3},  {1, 26, 0, 17, -1}, {3, 26, 0, 17, 0},
        {0, 27, 1, 17, 1},  {2, 27, 0, 17, -1}, {3, 27, 0, 17, 0},  {0, 28, 1, 22, 1},  {2, 28, 5, 22, -1},
        {0, 29, 1, 22, 2},  {1, 29, 0, 22, -1}, {2, 29, 0, 22, 0},  {0, 30, 1, 23, 1},  {0, 31, 1, 24, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cur " << c.cur << " id " << c.id << " value " << c.value);
        channel->GetCurrentInterface()->m_textIndicators.fill(0);
        // Indicators are numbered from 17 but stored from index 0, so indicator 25 sits at index
        // 8. The fill before this keeps the results of earlier rows out of the current one.
        channel->GetCurrentInterface()->m_textIndicators[c.indicator - 17] = c.cur;
        views.calls.clear();
        Status({11, kChannel, 1, c.id, c.value});
        if (c.expected < 0) {
            EXPECT_EQ(state(c.indicator), c.cur);
            EXPECT_TRUE(views.calls.empty());
        } else {
            EXPECT_EQ(state(c.indicator), c.expected);
            EXPECT_EQ(views.calls, chantest::ChannelCalls(kChannel, {c.indicator}));
        }
    }

    // Skipped ids, and several pairs with one full refresh.
    views.calls.clear();
    Status({11, kChannel, 1, 25, 1});
    EXPECT_TRUE(views.calls.empty());
    // Neither id of this message has an indicator, yet two pairs ask for a full refresh. The same
    // id 25 sent alone asked for nothing.
    Status({11, kChannel, 2, 25, 1, 40, 1});
    EXPECT_EQ(views.calls, chantest::ChannelCalls(kChannel, {255}));
    views.calls.clear();
    Status({11, kChannel, 2, 2, 1, 3, 2});
    EXPECT_EQ(state(25), 1);
    EXPECT_EQ(state(26), 2);
    // Two changed indicators give a single 255 and not the separate codes 25 and 26.
    EXPECT_EQ(views.calls, chantest::ChannelCalls(kChannel, {255}));
}

TEST_F(ChannelStatusTest, SiteSelection) {
    ChannelObjectDbase* channel = Configured();
    channel->SetSiteMode(2);
    channel->SetInterfaceCount(3);
    channel->SetSelectedInterface(0);
    auto* list = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.FindRecord(RT_RECEIVER_LIST, 0));
    list->SetPresent(1);
    // The channel has to be in a present receiver list for the change of site to refresh that list
    // as well.
    list->AddChannel(kChannel);
    views.calls.clear();

    Status({4, kChannel, 2});
    EXPECT_EQ(channel->GetSelectedInterface(), 2);
    EXPECT_EQ(channel->GetCurrentInterface(), channel->GetInterface(2));
    EXPECT_EQ(views.calls,
              (std::vector<ViewCall>{
                  {kChannel, 100, 5, -1}, {0, RT_RECEIVER_LIST, 3, -1}, {kChannel, 100, 57, -1}}));
    // Besides the views, a new selection refreshes the activity log header of this channel and
    // makes paging check itself once.
    EXPECT_EQ(actLog.headerRefreshes, std::vector<int>{kChannel});
    EXPECT_EQ(paging.revalidations, 1);

    views.calls.clear();
    Status({4, kChannel, 2});  // no change
    Status({4, kChannel, 4});  // above the interface count
    // 0xFFFF is the selection of a channel without site selection. Interface 1 would be within the
    // count of 3, so only this value can make the next message ineffective.
    channel->SetSelectedInterface(0xFFFF);
    Status({4, kChannel, 1});  // no site selection configured
    EXPECT_TRUE(views.calls.empty());
}

TEST_F(ChannelStatusTest, SiteStatusFailsOver) {
    ChannelObjectDbase* channel = Configured();
    channel->SetSiteMode(3);
    channel->SetInterfaceCount(3);
    channel->SetSelectedInterface(0);
    // Site 2 reports 1 while interface 0 is selected. The status is stored, and a type 42 message
    // naming the channel and site 2 goes to the back end.
    Status({27, kChannel, 2, 1});
    EXPECT_EQ(channel->GetCurrentInterface()->m_siteStatus[2], 1);
    EXPECT_EQ(backEnd.sent, (std::vector<resdbtest::SentMsg>{{42, resdbtest::Bytes({5, kChannel, 2})}}));

    backEnd.sent.clear();
    Status({28, kChannel, 1, 0, 0, 0, 0, 0, 1, 1});  // bytes past the sixth are not read
    // Sub-code 28 replaces all six entries at once, so site 2, set to 1 by the previous message,
    // is back at 0. Now the selected site 0 holds the 1, and no message is sent.
    EXPECT_EQ(channel->GetCurrentInterface()->m_siteStatus, (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(backEnd.sent.empty());
    // The recorder was not cleared between the two messages, so this covers both: storing a site
    // status asks for no refresh.
    EXPECT_TRUE(views.calls.empty());
}

TEST_F(ChannelStatusTest, MobileRadioDisplay) {
    ChannelObjectDbase* channel = Configured();
    channel->SetCurrentSignalingType(CHAN_SIG_MOBILE);
    // On a mobile interface the byte after the channel picks the target: 0 the radio display text,
    // 1 the second line, 2 the name. On the tone interface above, 0 set the name.
    channel->GetCurrentInterface()->m_nMobileType = 1;
    Status({1, kChannel, 0, 'A', 0x7F, 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Status({1, kChannel, 1, 'L', 'i', 'n', 'e', ' ', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Status({1, kChannel, 2, 'N', 'a', 'm', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Status({1, kChannel, 3, 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Byte 0x7F is shown as the three characters "<--"; the zero bytes after "B" end the text.
    EXPECT_EQ(channel->m_csRadioDisplayText[0], "A<--B");
    EXPECT_EQ(channel->GetDisplayText(), "Line 1");
    EXPECT_EQ(channel->GetName(), "Name");
    // Target 3 changes none of the texts checked here but is still refreshed, hence four codes for
    // four messages.
    EXPECT_EQ(views.calls, chantest::ChannelCalls(kChannel, {57, 57, 57, 57}));
}

// A channel configuration: c0..c27.
std::vector<int> Config(int channel, std::initializer_list<std::pair<int, int>> set) {
    // Two leading bytes plus 28 configuration bytes. Index 21, for example, goes to payload[23].
    // The index is not checked, so it must stay within 0 to 27.
    std::vector<int> payload(30, 0);
    payload[0] = 0;
    payload[1] = channel;
    for (const auto& [index, value] : set)
        payload[2 + index] = value;
    return payload;
}

TEST_F(ChannelStatusTest, ConfigurationOfAnAnalogInterface) {
    ChannelObjectDbase* channel = Channel(kChannel);
    ASSERT_FALSE(channel->IsPresent());
    channel->GetCurrentInterface()->m_nUpDownFunction = 4;
    // Starts with every menu bit set, so the exact mask expected below proves that the
    // configuration cleared the bits it does not support.
    channel->GetCurrentInterface()->m_nFeatureMenuMask = 0xFFFFFFFF;
    Status(Config(kChannel, {{0, 0},
                             {3, 3},
                             {4, 1},
                             {7, 1},
                             {8, 1},
                             {11, 3},
                             {12, 2},
                             {13, 1},
                             {14, 1},
                             {16, 1},
                             {17, 2},
                             {19, 0x03},
                             {20, 0xE8},
                             {21, 1}}));
    EXPECT_TRUE(channel->IsPresent());
    EXPECT_EQ(channel->IsEnabled(), 1);
    EXPECT_EQ(channel->GetInterfaceCount(), 1);  // site mode 0 keeps one interface
    EXPECT_EQ(channel->GetSelectedInterface(), 0xFFFF);
    EXPECT_EQ(channel->m_nAuxIo1State, kFeatureNoValue);
    EXPECT_EQ(channel->m_nAuxIo1Kind, 1);
    EXPECT_EQ(channel->m_nAuxIo2State, kFeatureNotConfigured);
    EXPECT_EQ(channel->m_markerTone, (std::array<std::uint8_t, 2>{0, 255}));
    const auto* d = channel->GetCurrentInterface();
    EXPECT_EQ(d->m_nSignalingType, CHAN_SIG_TONE);
    EXPECT_EQ(d->m_nFrequency, kFeatureNoValue);
    EXPECT_EQ(d->m_nFrequencyCount, 3);
    EXPECT_EQ(d->m_frequencyNames, (QStringList{"Frequency 1", "Frequency 2", "Frequency 3"}));
    EXPECT_EQ(d->m_nPrivateLine, kFeatureNoValue);
    EXPECT_EQ(d->m_nEncryption, kFeatureNoValue);
    EXPECT_EQ(d->m_nRepeatDisable, kFeatureNoValue);
    EXPECT_EQ(d->m_nTakeover, kFeatureNotConfigured);
    EXPECT_EQ(d->m_nWildcard1, kFeatureNoValue);
    EXPECT_EQ(d->m_nWildcard2, kFeatureNotConfigured);
    EXPECT_EQ(d->m_nMuteR2, kFeatureNoValue);
    EXPECT_EQ(d->m_nUnitIdFormat, 2);
    // Bytes 19 and 20 form one number, high byte first: 0x03 * 256 + 0xE8 = 768 + 232 = 1000.
    EXPECT_EQ(d->m_nTrailingIdDelay, 1000);
    EXPECT_EQ(d->m_nUpDownFunction, 4);  // frequency is configured now
    EXPECT_EQ(d->m_nFeatureMenuMask,
              0x1u | 0x2u | 0x20u | 0x40u | 0x80u | 0x200u | 0x800u | 0x2000u | 0x200000u);
    EXPECT_EQ(views.calls, chantest::ChannelCalls(kChannel, {255}));

    // Not refreshed while no configuration file is loaded; site mode 2 creates the interfaces.
    views.calls.clear();
    g_ConfigState = 1;
    // Index 1 names the interface being configured, here 2, and index 3 the number of interfaces.
    // The earlier message also stated 3, but at site mode 0 that had no effect.
    Status(Config(kChannel, {{0, 0}, {1, 2}, {2, 2}, {3, 3}, {4, 1}}));
    EXPECT_EQ(channel->GetInterfaceCount(), 3);
    EXPECT_EQ(channel->GetSelectedInterface(), 0xFFFE);
    EXPECT_EQ(channel->GetSiteNames(), (QStringList{"Main Site", "Alternate site", "Alternate site"}));
    EXPECT_EQ(channel->GetInterface(2)->m_nSignalingType, 0);
    EXPECT_TRUE(views.calls.empty());
}

TEST_F(ChannelStatusTest, ConfigurationOfDigitalAndMobileInterfaces) {
    ChannelObjectDbase* channel = Channel(kChannel);
    // Conventional digital with crypto keys 1 and 3.
    Status(Config(kChannel, {{0, 5}, {4, 1}, {11, 1}, {15, 1}, {22, 5}, {23, 0x05}, {25, 1}}));
    const auto* d = channel->GetCurrentInterface();
    EXPECT_EQ(d->m_nSignalingType, CHAN_SIG_CONV_PAVO);
    EXPECT_EQ(d->m_nFrequency, kFeatureNotConfigured);  // one frequency is no choice
    EXPECT_EQ(d->m_nFrequencyCount, 1);
    EXPECT_EQ(d->m_nMode, kFeatureNoValue);
    // 5 is binary 101, so bits 0 and 2 are set, which are keys 1 and 3. Names run one ahead of
    // their index and exist for all 16 keys, not just those in the mask.
    EXPECT_EQ(d->m_nCkrMask, 5);
    EXPECT_EQ(d->m_nSelectedKey, kFeatureNoValue);
    EXPECT_EQ(d->m_nKeyInUse, kFeatureNoValue);
    EXPECT_EQ(d->m_nAutoKey, kFeatureNoValue);
    EXPECT_EQ(d->m_nCrossMode, kFeatureNoValue);
    EXPECT_EQ(d->m_nPhonePatchInhibit, kFeatureNoValue);
    EXPECT_EQ(d->m_ckrNames.size(), 16);
    EXPECT_EQ(d->m_ckrNames[2], "CKR 3");

    // A mobile radio of type 2.
    Status(Config(kChannel, {{0, 4}, {4, 1}, {15, 1}, {18, 2}}));
    // Reads through the pointer taken before this message, so it relies on a configuration
    // updating the interface in place.
    EXPECT_EQ(d->m_nSignalingType, CHAN_SIG_MOBILE);
    EXPECT_EQ(d->m_nMobileType, 2);
    EXPECT_EQ(d->m_nTakeover, kFeatureNoValue);
    EXPECT_EQ(d->m_mobileKeyNames.size(), 9);
    EXPECT_EQ(d->m_softKeyNames, (QStringList{"D", "E", "F", "G", "H", "I"}));

    // An interface the channel does not have: the rest of the message is ignored.
    const std::string before = Snapshot(*channel);
    views.calls.clear();
    Status(Config(kChannel, {{0, 6}, {1, 3}, {4, 1}, {11, 2}}));
    EXPECT_EQ(Snapshot(*channel), before);
    EXPECT_TRUE(views.calls.empty());
}

}  // namespace

namespace {

// A configuration sent again keeps the operator's frequency names: the list is
// rebuilt (to a stated new count) only when a stated count differs, never
// emptied by a configuration that states none.
TEST_F(ChannelStatusTest, ReconfigurationKeepsFrequencyNamesUnlessTheCountChanges) {
    ChannelObjectDbase* channel = Channel(kChannel);
    Status(Config(kChannel, {{0, 0}, {4, 1}, {11, 3}}));
    auto* d = channel->GetCurrentInterface();
    ASSERT_EQ(d->m_frequencyNames, (QStringList{"Frequency 1", "Frequency 2", "Frequency 3"}));
    // Stands for a name the operator has edited; a rebuilt list would show "Frequency 2" here
    // again.
    d->m_frequencyNames[1] = QStringLiteral("North");

    // The rows run one after another on the same channel without a reset, so their order matters.
    // The row that shrinks the list must stay last; even then the names that still fit are kept,
    // "North" among them.
    const struct {
        const char* name;
        std::vector<int> config;
        QStringList names;
    } cases[] = {
        {"the same count",
         Config(kChannel, {{0, 0}, {4, 1}, {11, 3}}),
         {"Frequency 1", "North", "Frequency 3"}},
        {"frequency selection off",
         Config(kChannel, {{0, 0}, {4, 1}, {11, 3}, {27, 1}}),
         {"Frequency 1", "North", "Frequency 3"}},
        {"no frequencies stated",
         Config(kChannel, {{0, 0}, {4, 1}}),
         {"Frequency 1", "North", "Frequency 3"}},
        {"another count", Config(kChannel, {{0, 0}, {4, 1}, {11, 2}}), {"Frequency 1", "North"}},
    };
    for (const auto& c : cases) {
        Status(c.config);
        EXPECT_EQ(d->m_frequencyNames, c.names) << c.name;
    }
}

}  // namespace
