// The demonstration configuration written into the records.

#include "tests/support/sim_harness.h"
#include "tests/support/simulator_fakes.h"

#include "console/console_state.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "simulator/sim_paging_link.h"
#include "simulator/simulator_globals.h"

#include <gtest/gtest.h>

using testsupport::SimulatorHarness;
using namespace TavroDemoCOPSimulator;

namespace {

// A record of another type, or a null lookup result, comes out of the cast as null, so the row
// loop asserts on the pointer before it reads through it.
GeneralIOObjectDbase* Point(int id) {
    return dynamic_cast<GeneralIOObjectDbase*>(g_resourceDbase.FindRecord(RT_GENERAL_IO, id));
}

// Reads each point back from two places that must agree: the record in g_resourceDbase, which
// holds name and kind, and the g_generalIoPoints table, which holds the point number.
TEST(DemoConfigurationTest, GeneralIoPoints) {
    SimulatorHarness h;
    struct Row {
        int id;
        const char* name;
        int kind;
        int point;
    };
    // The kind 4 rows (0, 6 and 21) expect 0xFFFF in the point table. The other rows expect their
    // own id there, for example 7 for id 7.
    const Row rows[] = {{0, "Door Open", 4, 0xFFFF},    {1, "Open Door", 0, 1},   {5, "Main Gate", 7, 5},
                        {6, "Alarm Door 4", 4, 0xFFFF}, {7, "EMS Central", 8, 7}, {18, "Alert 3", 0, 18},
                        {21, "Gen Alarm", 4, 0xFFFF}};
    for (const Row& r : rows) {
        GeneralIOObjectDbase* p = Point(r.id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetName(), QString::fromLatin1(r.name)) << r.id;
        EXPECT_EQ(p->m_nPointKind, r.kind) << r.id;
        EXPECT_EQ(g_generalIoPoints[static_cast<std::size_t>(r.id)], r.point) << r.id;
        EXPECT_TRUE(p->IsPresent() && p->IsEnabled()) << r.id;
    }
    // Id 22 follows the last row and has no demonstration entry: its kind stays 0 and its table
    // entry is its own index, as at 2047.
    EXPECT_EQ(Point(22)->m_nPointKind, 0);
    EXPECT_EQ(g_generalIoPoints[22], 22);
    EXPECT_EQ(g_generalIoPoints[2047], 2047);
    EXPECT_EQ(Point(3)->m_nElementFlags[0], 0);
    // The name is copied out before the defaults are created again, so the check compares two
    // separate texts. Equality means that loading the demonstration configuration left this name
    // alone.
    const QString name22 = Point(22)->GetName();
    g_resourceDbase.CreateDefaultResources();
    EXPECT_EQ(Point(22)->GetName(), name22);  // the default name
}

TEST(DemoConfigurationTest, LinePoolsLinesAndPublicAddress) {
    SimulatorHarness h;
    // Pool numbers start at 0 but the names count from 1: pool 0 is "Line Pool 1" and pool 15 is
    // "Line Pool 16". Entries 10 and 63 of a pool hold their own index.
    for (int n = 0; n < 16; ++n) {
        EXPECT_TRUE(g_resourceDbase.IsLinePoolDefined(n));
        EXPECT_EQ(g_resourceDbase.GetLinePoolName(n), QStringLiteral("Line Pool %1").arg(n + 1));
        EXPECT_EQ(g_simLinePools[static_cast<std::size_t>(n)][63], 63);
        EXPECT_EQ(g_simLinePools[static_cast<std::size_t>(n)][10], 10);
    }
    auto* line = dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(RT_PHONE_LINE, 71));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsPresent() && line->IsEnabled());
    EXPECT_EQ(line->m_nLineOption, 0);

    PageObjectDbase* icom0 = g_resourceDbase.FindRecord(RT_ICOM_LINE, 0);
    PageObjectDbase* icom1 = g_resourceDbase.FindRecord(RT_ICOM_LINE, 1);
    EXPECT_TRUE(icom0->IsPresent());
    EXPECT_FALSE(icom0->IsEnabled());
    EXPECT_TRUE(icom1->IsPresent() && icom1->IsEnabled());
    EXPECT_TRUE(g_resourceDbase.FindRecord(RT_PUBLIC_ADDRESS, 3)->IsEnabled());
    EXPECT_EQ(g_ConsoleNodeId, 0);
    EXPECT_EQ(g_CallActivityDisplay, 1);
}

TEST(DemoConfigurationTest, ReceiverCells) {
    SimulatorHarness h;
    auto* list = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.FindRecord(RT_RECEIVER_LIST, 0));
    ASSERT_NE(list, nullptr);
    // Four cells belong to a channel, so the channel is the cell number divided by 4: 9 / 4 = 2
    // and 511 / 4 = 127.
    EXPECT_EQ(list->GetCellChannel(9), 2);
    // The position is not simply the remainder by 4. Cells 8 and 9 have remainders 0 and 1 but
    // positions 1 and 0, while cell 11 has remainder 3 and position 3.
    EXPECT_EQ(list->GetCellPosition(9), 0);
    EXPECT_EQ(list->GetCellPosition(8), 1);
    EXPECT_EQ(list->GetCellPosition(11), 3);
    EXPECT_EQ(list->GetCellName(9), QStringLiteral("Rcvr9"));
    EXPECT_EQ(list->GetCellName(0), QStringLiteral("Rcvr0"));
    EXPECT_EQ(list->GetCellStatus(9), 6);
    EXPECT_EQ(list->GetCellForceVoteAllowed(9), 1);
    EXPECT_EQ(list->GetCellDisableAllowed(9), 1);
    EXPECT_EQ(list->GetCellChannel(511), 127);
    // The channel record keeps the opposite mapping, from position to cell. It must agree with the
    // list above: position 0 of channel 2 is cell 9.
    EXPECT_EQ(SimulatorHarness::channelRecord(2)->GetReceiverCell(0), 9);
}

TEST(DemoConfigurationTest, ChannelNames) {
    SimulatorHarness h;
    const std::pair<int, const char*> names[] = {
        {0, "Back-up"},           {15, "Service"},          {16, "Green Team"},      {32, "Transportation"},
        {33, "Base Security"},    {46, "Warehouse North"},  {47, "Consolette"},      {48, "Lumo 2000 III"},
        {49, "Vesk1550 LS+"},     {50, "North County"},     {51, "Trevi UFMI"},      {52, "Trevi UFMI 1 TK"},
        {53, "Trevi UFMI No Tk"}, {54, "Trevi FMID No TK"}, {55, "Trevi FMID 1 Tk"}, {56, "Trevi FMID"}};
    // A name has to arrive in up to three places: the record's name, its display text and the
    // simulator's own channel object. A change to how names are loaded must keep them in step.
    for (auto [id, name] : names) {
        const ChannelObjectDbase* rec = SimulatorHarness::channelRecord(id);
        EXPECT_EQ(rec->GetName(), QString::fromLatin1(name)) << id;
        if (id < 51) {  // a Trevi channel's display text shows its talkgroup instead
            EXPECT_EQ(rec->GetDisplayText(), QString::fromLatin1(name)) << id;
        }
        EXPECT_EQ(h.sim().GetChannel(id)->m_name, QString::fromLatin1(name)) << id;
    }
}

TEST(DemoConfigurationTest, ToneProfiles) {
    SimulatorHarness h;
    // The ids sample the tone channels on both sides of the special ranges: 20 lies in the 16 to
    // 32 group with its own unit id format, 50 sits between the mobile and Trevi channels, and 127
    // lies above them.
    for (int id : {0, 20, 50, 127}) {
        const ChannelObjectDbase& rec = *SimulatorHarness::channelRecord(id);
        const ChannelInterfaceData& d = *rec.GetInterface(0);
        EXPECT_TRUE(rec.IsPresent() && rec.IsEnabled() && rec.IsEnabledAtConsole()) << id;
        EXPECT_TRUE(rec.IsOperational()) << id;
        EXPECT_EQ(d.m_nSignalingType, CHAN_SIG_TONE) << id;
        // The conditional covers the whole range test, so id 20 expects 2 while 0, 50 and 127
        // expect 0.
        EXPECT_EQ(d.m_nUnitIdFormat, id >= 16 && id <= 32 ? 2 : 0) << id;
        EXPECT_EQ(rec.GetSiteMode(), 1);
        EXPECT_EQ(rec.GetInterfaceCount(), 2);
        EXPECT_EQ(rec.GetSelectedInterface(), 0);
        EXPECT_EQ(d.m_nFrequency, 1);
        EXPECT_EQ(d.m_nFrequencyCount, 16);
        EXPECT_EQ(d.m_nPrivateLineCount, 8);
        EXPECT_EQ(d.m_nWildcardCount, 2);
        EXPECT_EQ(d.m_nMuteR2, 1);
        EXPECT_EQ(rec.m_nPatchState, 3);
        EXPECT_EQ(rec.m_nAuxIo1State, 1);
        EXPECT_EQ(rec.m_nId, id);
        EXPECT_EQ(d.m_frequencyNames.size(), 16) << id;
    }
}

TEST(DemoConfigurationTest, DigitalAndMobileProfiles) {
    SimulatorHarness h;
    const ChannelInterfaceData& digital = *SimulatorHarness::channelRecord(40)->GetInterface(0);
    EXPECT_EQ(digital.m_nSignalingType, CHAN_SIG_CONV_PAVO);
    EXPECT_EQ(digital.m_bReady, 1);
    EXPECT_EQ(digital.m_nCkrMask, 0xFFFF);
    EXPECT_EQ(digital.m_nSelectedKey, 2);
    EXPECT_EQ(digital.m_nKeyInUse, 2);
    EXPECT_EQ(digital.m_nIndicatorLayout, 1);
    EXPECT_EQ(digital.m_nUnitIdFormat, 5);
    EXPECT_EQ(digital.m_nPhonePatchInhibit, 1);

    // Indexed by k, for channels 47, 48 and 49 in that order. The types are not consecutive:
    // channel 48 has type 2 and channel 49 has type 3.
    const int mobileTypes[3] = {0, 2, 3};
    for (int k = 0; k < 3; ++k) {
        const ChannelObjectDbase& rec = *SimulatorHarness::channelRecord(47 + k);
        EXPECT_EQ(rec.GetSignalingType(0), CHAN_SIG_MOBILE);
        EXPECT_EQ(rec.GetMobileType(0), mobileTypes[k]);
        EXPECT_EQ(rec.m_nPatchState, 0);
        EXPECT_EQ(rec.m_nAuxIo2Kind, 1);
    }
    const ChannelInterfaceData& vesk = *SimulatorHarness::channelRecord(49)->GetInterface(0);
    // Indicators 5 and 7 are set and the one between them is clear, so filling a continuous range
    // would fail here.
    EXPECT_EQ(vesk.m_textIndicators[5], 1);
    EXPECT_EQ(vesk.m_textIndicators[7], 1);
    EXPECT_EQ(vesk.m_textIndicators[6], 0);
}

TEST(DemoConfigurationTest, TreviProfiles) {
    SimulatorHarness h;
    struct Row {
        int id, format, talkgroups;
    };
    // The format splits the six channels in half: 51 to 53 use 6 and 54 to 56 use 7. Each half has
    // one channel with 255 talkgroups, one with 1 and one with 0.
    for (Row r :
         {Row{51, 6, 255}, Row{52, 6, 1}, Row{53, 6, 0}, Row{54, 7, 0}, Row{55, 7, 1}, Row{56, 7, 255}}) {
        const ChannelObjectDbase& rec = *SimulatorHarness::channelRecord(r.id);
        EXPECT_EQ(rec.GetSiteMode(), 2) << r.id;
        EXPECT_EQ(rec.GetInterfaceCount(), 2) << r.id;
        // Both interfaces must carry the same profile, so a setting written to interface 0 alone
        // fails on the second pass.
        for (int i = 0; i < 2; ++i) {
            const ChannelInterfaceData& d = *rec.GetInterface(i);
            EXPECT_EQ(d.m_nSignalingType, CHAN_SIG_TREVI) << r.id;
            EXPECT_EQ(d.m_bLinkUp, 1) << r.id;
            EXPECT_EQ(d.m_nUnitIdFormat, r.format) << r.id;
            EXPECT_EQ(d.m_nTalkgroupCount, r.talkgroups) << r.id;
            // Without talkgroups the channel starts in mode 2, otherwise in mode 1: channel 53
            // expects 2 and channel 52 expects 1. The reminder test for channel 53 relies on this
            // starting mode.
            EXPECT_EQ(d.m_nCallMode, r.talkgroups ? 1 : 2) << r.id;
            EXPECT_EQ(d.m_csPrivateId, r.format == 6 ? QStringLiteral("1*1*1") : QStringLiteral("1")) << r.id;
            // A current talkgroup is checked only where one exists. The channels with a count of 0
            // are checked for an unavailable marker tone instead.
            if (r.talkgroups) {
                EXPECT_EQ(d.m_nCurrentTalkgroup, 1) << r.id;
                EXPECT_EQ(d.m_nGroupCallArea, 2) << r.id;
            } else {
                EXPECT_EQ(d.m_bMarkerToneAvailable, 0) << r.id;
            }
            EXPECT_EQ(d.m_nTreviStatus, r.format == 7 ? 0 : kFeatureNotConfigured) << r.id;
        }
    }
}

TEST(DemoConfigurationTest, PagingDataOnlyWithTheManualPagingDialog) {
    testsupport::RecordingSimPaging paging;
    // The link has to be in place before the harness is built, because building it already loads
    // the paging data and the fake must record those calls.
    tavro::ScopedLink<SimPagingLink> installed(&paging);
    {
        SimulatorHarness h;
        // The order counts as well: formats are loaded before codes.
        EXPECT_EQ(paging.calls, (std::vector<std::string>{"formats", "codes"}));
        paging.calls.clear();
        // With the dialog reported absent, a rebuild must not ask for either set of data. Clearing
        // the calls first keeps the earlier load out of the check.
        paging.present = false;
        h.Rebuild();
        EXPECT_TRUE(paging.calls.empty());

        // Paging state: any dialog paging; with a channel only while it transmits.
        EXPECT_FALSE(h.sim().IsPagingActive(255));
        paging.list = 1;
        EXPECT_TRUE(h.sim().IsPagingActive(255));
        EXPECT_FALSE(h.sim().IsPagingActive(4));
        // The same paging state now counts for channel 4 as well, because the channel's transmit
        // state is no longer zero.
        h.channel(4).m_transmitState = 1;
        EXPECT_TRUE(h.sim().IsPagingActive(4));
    }
}

TEST(DemoConfigurationTest, SendsNothing) {
    SimulatorHarness h;
    // Drops whatever building the harness recorded, so the final check covers only the two calls
    // below.
    h.spy.clear();
    g_resourceDbase.CreateDefaultResources();
    DemoCopSimulator::LoadDemoConfiguration();
    EXPECT_TRUE(h.spy.messages().empty());
}

}  // namespace
