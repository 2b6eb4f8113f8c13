// The channel record: defaults, sites, operability and availability, display
// texts, unit IDs, emergencies, interface accessors, names and the feature rules.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "tests/console/channel_fakes.h"

using resdbtest::Bytes;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ChannelRecordTest : public chantest::ChannelTest {};

TEST_F(ChannelRecordTest, DefaultsAfterReset) {
    // Starts from a channel that differs from the defaults in many places, so the checks after the
    // reset show values being put back and not merely left alone.
    ChannelObjectDbase* channel = Operational(3);
    channel->m_nActivityState = 4;
    channel->m_csStatusText = "x";
    channel->SetSiteMode(2);
    channel->SetInterfaceCount(3);
    channel->AddToUnitIdQueue("PTT", Bytes({1, 0, 0, 0}));
    channel->AddEmergencyRecord({});

    channel->ResetToDefaults();
    EXPECT_FALSE(channel->IsPresent());
    EXPECT_EQ(channel->GetSelectedInterface(), 0xFFFF);
    EXPECT_EQ(channel->GetSiteMode(), 0);
    EXPECT_EQ(channel->GetInterfaceCount(), 1);
    EXPECT_EQ(channel->GetInterface(1), nullptr);
    EXPECT_EQ(channel->m_nAuxIo1State, 0xFFFF);
    EXPECT_EQ(channel->m_nAuxIo2State, 0xFFFF);
    EXPECT_EQ(channel->GetVolume(), 8);
    EXPECT_EQ(channel->m_nLinkedChannel, 255);
    EXPECT_EQ(channel->m_markerTone, (std::array<std::uint8_t, 2>{255, 255}));
    EXPECT_EQ(channel->m_nActivityState, 0);
    EXPECT_TRUE(channel->m_csStatusText.isEmpty());
    EXPECT_EQ(channel->GetUnitIdQueue().GetCount(), 0u);
    EXPECT_TRUE(channel->EmergencyRecords().empty());
    EXPECT_EQ(channel->GetSiteNames(), QStringList{"Main Site"});

    const auto* data = channel->GetCurrentInterface();
    EXPECT_EQ(data->m_nSignalingType, CHAN_SIG_NONE);
    EXPECT_EQ(data->m_nFrequency, 0xFFFF);
    EXPECT_EQ(data->m_bTreviReady, 1);
    EXPECT_EQ(data->m_bMarkerToneAvailable, 1);
    // Entries 0 and 1 keep their own index as a value, and 255 is what an element that is not in
    // the layout holds.
    EXPECT_EQ(data->m_elementLayout[0], 0);
    EXPECT_EQ(data->m_elementLayout[1], 1);
    EXPECT_EQ(data->m_elementLayout[2], 255);
}

TEST_F(ChannelRecordTest, RunTimeResetKeepsConfiguration) {
    ChannelObjectDbase* channel = Operational(3);
    channel->AddToUnitIdQueue("PTT", Bytes({1, 0, 0, 0}));
    // Three flags are raised together and checked below as one sum, which is 0 when all are
    // cleared.
    channel->m_bCallDetect = channel->m_bDisplayHold = channel->m_nPopupChoice = 1;
    channel->ResetRunTimeState();
    EXPECT_EQ(channel->GetUnitIdQueue().GetCount(), 0u);
    EXPECT_EQ(channel->m_bCallDetect + channel->m_bDisplayHold + channel->m_nPopupChoice, 0);
    // Still operational, so the present and enabled flags, the link and the ready state set by
    // Operational have survived the run-time reset.
    EXPECT_TRUE(channel->IsOperational());
}

TEST_F(ChannelRecordTest, SitesAndInterfaceObjects) {
    ChannelObjectDbase* channel = Channel(5);
    channel->SetSiteMode(2);
    channel->SetInterfaceCount(3);
    auto* second = channel->GetInterface(1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(channel->GetInterface(2), nullptr);
    // 0x102 has low byte 2, so it reaches the third interface.
    EXPECT_NE(channel->GetInterface(0x102), nullptr);  // only the low byte counts

    channel->SetSelectedInterface(1);
    EXPECT_EQ(channel->GetCurrentInterface(), second);
    // A selection that matches no interface is stored as given, yet GetCurrentInterface falls back
    // to interface 0, so callers still get an object.
    channel->SetSelectedInterface(0xFFFE);
    EXPECT_EQ(channel->GetCurrentInterface(), channel->GetInterface(0));
    EXPECT_EQ(channel->GetSelectedInterface(), 0xFFFE);

    channel->RebuildSiteNames(true);
    EXPECT_EQ(channel->GetSiteNames(), (QStringList{"Main Site", "Alternate site", "Alternate site"}));

    channel->SetSelectedInterface(2);
    // Shrinking to one interface drops the objects for 1 and 2 while 2 is still selected; the
    // current interface falls back to 0 again. The pointer in second is not used after this.
    channel->SetInterfaceCount(1);
    EXPECT_EQ(channel->GetInterface(1), nullptr);
    EXPECT_EQ(channel->GetCurrentInterface(), channel->GetInterface(0));

    // Mode 3 counts three sites but keeps a single interface object, and numbers its standby
    // names, where mode 2 has an object per site and repeats one name. A count above 1 is
    // therefore no proof that GetInterface(1) gives an object.
    channel->SetSiteMode(3);
    channel->SetInterfaceCount(3);
    channel->RebuildSiteNames(true);
    EXPECT_EQ(channel->GetSiteNames(), (QStringList{"Main Site", "Standby 1", "Standby 2"}));
    EXPECT_EQ(channel->GetInterface(1), nullptr);  // one object in mode 3

    channel->SetSiteMode(0);
    channel->SetInterfaceCount(3);
    // Mode 0 has one site, so the requested 3 ends up as 1.
    EXPECT_EQ(channel->GetInterfaceCount(), 1);

    EXPECT_EQ(channel->RemoveInterfaceConfig(4), 0);
    channel->SetSiteMode(2);
    channel->SetInterfaceCount(2);
    // Taking one of two interfaces away leaves a plain single-site channel, so the mode, count and
    // selection go back to their defaults. Index 4 above had no interface and returned 0.
    EXPECT_EQ(channel->RemoveInterfaceConfig(1), 1);
    EXPECT_EQ(channel->GetSiteMode(), 0);
    EXPECT_EQ(channel->GetInterfaceCount(), 1);
    EXPECT_EQ(channel->GetSelectedInterface(), 0xFFFF);
}

TEST_F(ChannelRecordTest, OperabilityAndAvailability) {
    ChannelObjectDbase* channel = Operational(6, CHAN_SIG_TREVI);
    EXPECT_TRUE(channel->IsOperational());
    // Trevi needs this flag on top of the link and ready flags, so clearing it alone stops the
    // channel.
    channel->GetCurrentInterface()->m_bTreviReady = 0;
    EXPECT_FALSE(channel->IsOperational());
    channel->GetCurrentInterface()->m_bTreviReady = 1;

    channel->SetInterfaceReady(0, 0);
    EXPECT_FALSE(channel->IsOperational());
    EXPECT_EQ(paging.revalidations, 1);
    channel->SetInterfaceReady(0, 0);  // no change, no revalidation
    EXPECT_EQ(paging.revalidations, 1);
    // The ready flag is still 0 from the step above, so only the switch to an analog type can make
    // the channel operational again. That switch is the second revalidation.
    channel->SetCurrentSignalingType(CHAN_SIG_TONE);  // analog needs no ready flag
    EXPECT_TRUE(channel->IsOperational());
    EXPECT_EQ(paging.revalidations, 2);
    channel->SetEnabledAtConsole(2);  // exactly 1 counts
    EXPECT_FALSE(channel->IsOperational());
    channel->SetEnabledAtConsole(1);
    EXPECT_FALSE(channel->IsInterfaceOperational(1));

    EXPECT_TRUE(channel->IsAvailable());
    // Mode 1 makes an otherwise operational channel unavailable. Mode 2 makes it depend on the
    // linked record, which must be present and have its link up; the steps below add these one at
    // a time, and only both together give true.
    channel->m_nLinkMode = 1;
    EXPECT_FALSE(channel->IsAvailable());
    channel->m_nLinkMode = 2;
    channel->m_nLinkedChannel = 7;
    EXPECT_FALSE(channel->IsAvailable());  // linked record not present
    Channel(7)->SetPresent(1);
    EXPECT_FALSE(channel->IsAvailable());
    Channel(7)->SetInterfaceLinkUp(0, 1);
    EXPECT_TRUE(channel->IsAvailable());
}

TEST_F(ChannelRecordTest, TreviDisplayText) {
    ChannelObjectDbase* channel = Operational(2, CHAN_SIG_TREVI);
    auto* data = channel->GetCurrentInterface();
    data->m_nActiveCallType = 0;
    data->m_nTalkgroupCount = 2;
    // Fills in a default name for each talkgroup that has none, numbered from 1.
    channel->RebuildTalkgroupNames(0);
    EXPECT_EQ(data->m_talkgroupNames, (QStringList{"Talkgroup 1", "Talkgroup 2"}));

    struct Case {
        int callType, talkgroup, flag, hold;
        const char* text;
        int highlight;
    };
    // Call type 0 shows the name of the current talkgroup, counted from 1, so with two configured
    // both 0 and 3 are not in the configuration. A found name is highlighted only while the flag
    // is 0. The other call types show a fixed text whatever the talkgroup.
    const Case cases[] = {
        {0, 2, 0, 0, "Talkgroup 2", 1},      {0, 2, 1, 0, "Talkgroup 2", 0},
        {0, 0, 0, 0, "Tk not in config", 0}, {0, 3, 0, 0, "Tk not in config", 0},
        {1, 1, 0, 0, "Group Call", 0},       {2, 1, 0, 0, "Private Call", 0},
        {3, 1, 0, 0, "Call Alert", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        data->m_nActiveCallType = c.callType;
        channel->SetTreviTalkgroup(0, c.talkgroup, c.flag);
        // Set again for each row, because type 0 clears the call text and the other types must be
        // seen to keep it.
        channel->m_csCallText = "caller";
        channel->UpdateDisplayText(false);
        EXPECT_EQ(channel->GetDisplayText(), c.text);
        EXPECT_EQ(channel->m_nDisplayTextHighlight, c.highlight);
        EXPECT_EQ(channel->m_csCallText.isEmpty(), c.callType == 0);
    }

    // A held display stays; no talkgroups empties it.
    data->m_nActiveCallType = 0;
    channel->SetSecondLineText("held", 1);
    channel->m_bDisplayHold = 1;
    channel->UpdateDisplayText(false);
    EXPECT_EQ(channel->GetDisplayText(), "held");
    channel->m_bDisplayHold = 0;
    data->m_nTalkgroupCount = 0;
    channel->UpdateDisplayText(false);
    EXPECT_TRUE(channel->GetDisplayText().isEmpty());
}

TEST_F(ChannelRecordTest, DisplayTimeoutKeepsStatusTextUntilStopped) {
    ChannelObjectDbase* channel = Operational(2, CHAN_SIG_TREVI);
    channel->GetCurrentInterface()->m_nActiveCallType = 0;
    channel->m_csStatusText = "Radio keyed";
    channel->StartDisplayTimeout();
    // The timer is killed before it is set, so starting the timeout again replaces a running
    // timer.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"kill 9002", "set 9002 10000"}));
    EXPECT_EQ(channel->m_bDisplayTimerRunning, 1);
    EXPECT_EQ(channel->m_bTalkgroupText, 1);

    // While the timer runs, an ordinary update leaves the status text alone.
    // RefreshTreviDisplayText stops the timer first, and only then does the text go.
    channel->UpdateDisplayText(false);
    EXPECT_EQ(channel->m_csStatusText, "Radio keyed");
    channel->RefreshTreviDisplayText();  // stops the timer
    EXPECT_TRUE(channel->m_csStatusText.isEmpty());
    EXPECT_EQ(channel->m_bDisplayTimerRunning, 0);
    EXPECT_EQ(frame.calls.back(), "kill 9002");
}

TEST_F(ChannelRecordTest, UnitIdQueueAndPrivateIdLabel) {
    g_LastPttId = 2;
    ChannelObjectDbase* channel = Operational(2);
    const std::uint32_t word = 1234;
    QByteArray id(12, '\0');
    // The id is a number in the first four bytes, in the machine's own byte order, which the queue
    // shows in decimal as "1234".
    std::memcpy(id.data(), &word, 4);
    channel->AddToUnitIdQueue("PTT", id);
    channel->AddToUnitIdQueue("Emerg", id);
    channel->AddToUnitIdQueue("PTT", id);
    const UnitIdQueue& queue = channel->GetUnitIdQueue();
    // Three adds leave two entries. New entries go to the front, so the last PTT stands at 0 with
    // Emerg behind it, and reading past the end gives an empty entry instead of failing.
    ASSERT_EQ(queue.GetCount(), 2u);
    EXPECT_EQ(queue.GetAt(0), (UnitIdQueue::Entry{"1234", "PTT"}));
    EXPECT_EQ(queue.GetAt(1), (UnitIdQueue::Entry{"1234", "Emerg"}));
    EXPECT_EQ(queue.GetAt(2), UnitIdQueue::Entry{});

    channel->SetCurrentSignalingType(CHAN_SIG_TREVI);
    channel->GetCurrentInterface()->m_nUnitIdFormat = 6;
    // In format 6 a Trevi id is three four-byte numbers with the high byte first, so 0,0,0,1 then
    // 0,0,0,2 then 0,0,0,3 reads as "1*2*3".
    channel->AddToUnitIdQueue("PTT", Bytes({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3}));
    EXPECT_EQ(queue.GetAt(0).first, "1*2*3");

    channel->GetCurrentInterface()->m_csPrivateId = "1*2*3";
    EXPECT_EQ(channel->GetTreviPrivateIdLabel(), "1*2*3");
    actLog.aliasFor = "Truck 9";
    // An alias found through the activity log takes the place of the private id; with no alias the
    // id itself was the label above.
    EXPECT_EQ(channel->GetTreviPrivateIdLabel(), "Truck 9");
    EXPECT_EQ(actLog.lookups.back(), "Trevi UFMI/1*2*3/2");
}

TEST_F(ChannelRecordTest, EmergencyRecordsNewestFirst) {
    ChannelObjectDbase* channel = Operational(2);
    ChannelObjectDbase::ChannelDbaseEmergDB first;
    const std::uint32_t word = 77;
    std::memcpy(first.m_unitId.data(), &word, 4);
    first.m_nSequence = 1;
    ChannelObjectDbase::ChannelDbaseEmergDB second;
    second.m_nSequence = 2;
    channel->AddEmergencyRecord(first);
    channel->AddEmergencyRecord(second);
    EXPECT_EQ(channel->EmergencyRecords().front().m_nSequence, 2);
    // The newest record is at index 0, so the first one added, which carries 77, has moved to
    // index 1. Index 0 never had its id set and does not match.
    EXPECT_TRUE(channel->EmergencyRecordMatches(1, 77));
    EXPECT_FALSE(channel->EmergencyRecordMatches(0, 77));
    channel->SetCurrentSignalingType(CHAN_SIG_TREVI);
    // The same record now matches, although its id is still not 77: with Trevi signaling the id
    // does not decide the match.
    EXPECT_TRUE(channel->EmergencyRecordMatches(0, 77));
}

TEST_F(ChannelRecordTest, AccessorsUseTheLowByteAndRefuseMissingInterfaces) {
    ChannelObjectDbase* channel = Channel(1);
    // 0x100 has low byte 0, so the value lands on interface 0.
    channel->SetInterfaceFrequency(0x100, 3);
    EXPECT_EQ(channel->GetInterfaceFrequency(0), 3);
    channel->SetInterfaceFrequency(1, 4);  // no interface 1: nothing
    // A getter for a missing interface gives -1 for numbers but 0 for the flag, so a 0 flag does
    // not show that the interface exists.
    EXPECT_EQ(channel->GetInterfaceFrequency(1), -1);
    EXPECT_EQ(channel->GetTalkgroupCount(1), -1);
    EXPECT_EQ(channel->GetInterfaceFlag(1), 0);
    // The high byte comes first: 0x12 and 0x34 make 0x1234.
    channel->SetInterfaceCkrMask(0, 0x12, 0x34);
    EXPECT_EQ(channel->GetCurrentInterface()->m_nCkrMask, 0x1234);

    channel->GetCurrentInterface()->m_nUnitIdFormat = 6;
    // The status is kept only in unit id format 7; in format 6 the call changes nothing and the
    // field stays at 0xFFFF.
    channel->SetTreviStatus(0, 3);
    EXPECT_EQ(channel->GetTreviStatus(), 0xFFFF);
    channel->GetCurrentInterface()->m_nUnitIdFormat = 7;
    channel->SetTreviStatus(0, 3);
    EXPECT_EQ(channel->GetTreviStatus(), 3);

    channel->m_markerTone = {5, 6};
    // 0xFFFE goes into both the group call area and the talkgroup, raises the interface flag and
    // clears the first marker tone, which was set to 5 so that the change shows. 0xFFFF drops the
    // flag again.
    channel->SetTreviFeatureState(0, 0xFFFE);
    EXPECT_EQ(channel->GetTreviGroupCallArea(), 0xFFFE);
    EXPECT_EQ(channel->GetTreviTalkgroup(), 0xFFFE);
    EXPECT_EQ(channel->GetInterfaceFlag(0), 1);
    EXPECT_EQ(channel->m_markerTone[0], 0);
    channel->SetTreviFeatureState(0, 0xFFFF);
    EXPECT_EQ(channel->GetInterfaceFlag(0), 0);
}

TEST_F(ChannelRecordTest, MobileKeysAndNames) {
    ChannelObjectDbase* channel = Channel(1);
    channel->SetInterfaceSignalingType(0, CHAN_SIG_MOBILE);
    channel->SetMobileType(0, 0);
    channel->RebuildMobileKeyNames(0);
    // Type 0 names its keys from A without a gap, so the eighteenth is R.
    EXPECT_EQ(channel->GetMobileKeyCount(0), 18);
    EXPECT_EQ(channel->GetCurrentInterface()->m_mobileKeyNames.back(), "Button R");
    // Soft keys occupy elements 25 to 30 and map to 0 to 5; the elements on either side give -1.
    // Element 30 is thus index 5, named "F", and element 28 below is index 3, named "D".
    EXPECT_EQ(channel->GetMobileSoftKeyIndex(0, 24), -1);
    EXPECT_EQ(channel->GetMobileSoftKeyIndex(0, 25), 0);
    EXPECT_EQ(channel->GetMobileSoftKeyIndex(0, 31), -1);
    EXPECT_EQ(channel->GetCurrentMobileSoftKeyName(30), "F");

    channel->SetMobileType(0, 1);
    channel->RebuildMobileKeyNames(0);
    // Type 1 has only eleven keys: the names start at C and pass over J, so a key's position
    // cannot be turned into its letter by adding to a fixed start.
    EXPECT_EQ(channel->GetCurrentInterface()->m_mobileKeyNames,
              (QStringList{"Button C", "Button D", "Button E", "Button F", "Button G", "Button H", "Button I",
                           "Button K", "Button L", "Button M", "Button N"}));
    EXPECT_EQ(channel->GetMobileSoftKeyName(0, 28), "D");
    EXPECT_EQ(ChannelObjectDbase::GetMobileSoftKeyDefaultName(1, 0), "Button D");
    EXPECT_EQ(ChannelObjectDbase::GetMobileKeyDefaultName(3, 6), "");
    EXPECT_EQ(channel->GetMobileSoftKeyCount(0), 6);
    channel->SetMobileType(0, 3);
    EXPECT_EQ(channel->GetMobileSoftKeyCount(0), 0);

    channel->SetInterfaceSignalingType(0, CHAN_SIG_NONE);
    EXPECT_EQ(channel->GetSignalingTypeName(0), "None");
    // The key count depends on the signaling type as well as the mobile type, so it is 0 as soon
    // as the interface is no longer mobile.
    EXPECT_EQ(channel->GetMobileKeyCount(0), 0);
    channel->SetInterfaceSignalingType(0, CHAN_SIG_CONV_PAVO);
    EXPECT_EQ(channel->GetSignalingTypeName(0), "Conv. Pavo");
    EXPECT_EQ(channel->GetCkrCount(0), 16);
}

TEST_F(ChannelRecordTest, CkrAndFrequencyNames) {
    ChannelObjectDbase* channel = Channel(1);
    auto* data = channel->GetCurrentInterface();
    // 0x0005 has bits 0 and 2 set. Entry 0 had no name and gets the default "CKR 1", entry 2 keeps
    // "Secure", and the list grows to 16 with the unset entries left empty.
    data->m_nCkrMask = 0x0005;
    data->m_ckrNames = QStringList{"", "", "Secure"};
    channel->RebuildCkrNames(0);
    QStringList expected(16);
    expected[0] = "CKR 1";
    expected[2] = "Secure";
    EXPECT_EQ(data->m_ckrNames, expected);

    data->m_nFrequencyCount = 3;
    data->m_frequencyNames = QStringList{"Fire"};
    channel->RebuildFrequencyNames(0);
    // Names already given stay, and only the missing places get a numbered default. Lowering the
    // count afterwards cuts the list from the end, so "Fire" survives.
    EXPECT_EQ(data->m_frequencyNames, (QStringList{"Fire", "Frequency 2", "Frequency 3"}));
    data->m_nFrequencyCount = 1;
    channel->RebuildFrequencyNames(0);
    EXPECT_EQ(data->m_frequencyNames, QStringList{"Fire"});
}

TEST_F(ChannelRecordTest, TalkgroupNamesOfTheShownInterfaceRefreshTheTitle) {
    ChannelObjectDbase* channel = Channel(1);
    channel->SetSiteMode(2);
    channel->SetInterfaceCount(2);
    channel->SetSelectedInterface(1);
    // Drops the refreshes recorded while the sites were set up, so the checks see only those
    // caused by SetTalkgroupNames.
    views.calls.clear();
    channel->SetTalkgroupNames(0, {"A"});
    EXPECT_TRUE(Refreshes(1).empty());
    channel->SetTalkgroupNames(1, {"B"});
    EXPECT_EQ(Refreshes(1), chantest::ChannelCalls(1, {CHAN_UPD_TITLE}));
    EXPECT_EQ(channel->GetInterface(1)->m_talkgroupNames, QStringList{"B"});
}

TEST_F(ChannelRecordTest, FeatureRulesCutTheLayoutBackToConfiguredFeatures) {
    ChannelObjectDbase* channel = Channel(1);
    auto* data = channel->GetCurrentInterface();
    // Puts every element in the layout with the value 1, so a 255 found later was written by the
    // rules under test.
    auto showAll = [&] { data->m_elementLayout.fill(1); };

    // Analog without frequency.
    data->m_nSignalingType = CHAN_SIG_TONE;
    data->m_nPrivateLine = 0xFFFE;
    data->m_nUpDownFunction = 4;
    data->m_nFeatureMenuMask = 0xFFFFFFFF;
    data->m_nIndicatorLayout = 1;
    showAll();
    channel->NormalizeInterfaceSettings(0);
    EXPECT_EQ(data->m_nUpDownFunction, 0);
    EXPECT_EQ(data->m_nIndicatorLayout, 0);
    // The mask went in with all bits set, so what remains is exactly what this signaling type
    // allows: 0x200021.
    EXPECT_EQ(data->m_nFeatureMenuMask, 0x1u | 0x20u | 0x200000u);
    EXPECT_EQ(data->m_elementLayout[2], 255);
    EXPECT_EQ(data->m_elementLayout[6], 1);
    for (int e : {0, 1, 15, 16, 53, 54, 55, 56, 57})
        EXPECT_EQ(data->m_elementLayout[e], 1) << e;
    for (int e : {3, 4, 5, 21, 34, 42, 43, 50})
        EXPECT_EQ(data->m_elementLayout[e], 255) << e;

    // Mobile radios keep the elements of their model.
    data->m_nSignalingType = CHAN_SIG_MOBILE;
    // Each row gives a mobile type, elements it keeps and elements it loses. Element 17 belongs to
    // both types, while 25 is lost for type 3 and kept for type 0.
    for (const auto& [type, kept, lost] : std::vector<std::tuple<int, std::vector<int>, std::vector<int>>>{
             {3, {17, 18, 20, 22, 23, 24}, {19, 25, 28, 29, 30, 31}},
             {0, {17, 25, 26, 27, 28, 29, 30}, {18, 22, 31}}}) {
        data->m_nMobileType = type;
        // Refilled for each type, since a 255 left by the previous one would otherwise look like a
        // loss here.
        showAll();
        channel->NormalizeElementLayout(0);
        for (int e : kept)
            EXPECT_EQ(data->m_elementLayout[e], 1) << type << "/" << e;
        for (int e : lost)
            EXPECT_EQ(data->m_elementLayout[e], 255) << type << "/" << e;
    }
    data->m_nFeatureMenuMask = 0xFFFFFFFF;
    data->m_nMobileType = 2;
    channel->RestrictFeatureMenuMask(0);
    // Mobile type 2 keeps 0x3B007FD out of the full mask.
    EXPECT_EQ(data->m_nFeatureMenuMask, 0x1u | 0x7FCu | 0x1B00000u | 0x2000000u);

    // Trevi: talkgroup up/down needs talkgroups; the layout after a reset keeps its two fixed entries.
    data->m_nSignalingType = CHAN_SIG_TREVI;
    data->m_nTalkgroupCount = 0;
    data->m_nUpDownFunction = 9;
    data->ResetLayout();
    // Set a second time after ResetLayout, so the 0 expected below has to come from
    // NormalizeInterfaceSettings and not from the reset.
    data->m_nUpDownFunction = 9;
    channel->NormalizeInterfaceSettings(0);
    EXPECT_EQ(data->m_nUpDownFunction, 0);
    EXPECT_EQ(data->m_nIndicatorLayout, 1);
    EXPECT_EQ(data->m_elementLayout[0], 0);
    EXPECT_EQ(data->m_elementLayout[1], 1);

    data->m_nFeatureMenuMask = 0xFFFFFFFF;
    // With no marker tone available the full Trevi mask shrinks to 0x180001. Signaling type 9,
    // tried next, is left with no feature at all.
    data->m_bMarkerToneAvailable = 0;
    channel->RestrictFeatureMenuMask(0);
    EXPECT_EQ(data->m_nFeatureMenuMask, 0x1u | 0x180000u);
    data->m_nFeatureMenuMask = 0xFFFFFFFF;
    data->m_nSignalingType = 9;
    channel->RestrictFeatureMenuMask(0);
    EXPECT_EQ(data->m_nFeatureMenuMask, 0u);
}

TEST_F(ChannelRecordTest, ResetInterfaceFeatures) {
    ChannelObjectDbase* channel = Channel(1);
    auto* data = channel->GetCurrentInterface();
    data->m_nFrequency = 2;
    data->m_nFrequencyCount = 4;
    data->m_nCkrMask = 3;
    data->m_nCurrentTalkgroup = 5;
    data->m_nTalkgroupFlag = 1;
    data->m_bLinkUp = 1;
    data->m_nGroupCallArea = 2;
    channel->m_nAuxIo1State = 1;
    // Settings go back to their unset values, 0xFFFF for selections and 0 for counts, masks and
    // flags. The link state and the group call area are left as they were, while the auxiliary
    // state is reset although it belongs to the channel and not to the interface.
    channel->ResetInterfaceFeatures(0);
    EXPECT_EQ(data->m_nFrequency, 0xFFFF);
    EXPECT_EQ(data->m_nFrequencyCount, 0);
    EXPECT_EQ(data->m_nCkrMask, 0);
    EXPECT_EQ(data->m_nTrailingIdDelay, 0xFFFF);
    EXPECT_EQ(data->m_nCurrentTalkgroup, 0xFFFF);
    EXPECT_EQ(data->m_nTalkgroupFlag, 0);
    EXPECT_EQ(data->m_bLinkUp, 1);
    EXPECT_EQ(data->m_nGroupCallArea, 2);
    EXPECT_EQ(channel->m_nAuxIo1State, 0xFFFF);
}

}  // namespace
