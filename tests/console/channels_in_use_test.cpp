// The channels this console uses around a configuration load, and what the
// activity log is told about the ones that came and went.

#include "console/channels_in_use.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "foundation/link.h"
#include "tests/support/window_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ChannelsInUseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
    }
    void TearDown() override { ResetResourceDbaseGlobals(); }
    static SummaryListObjectDbase* Summary() {
        return dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0));
    }
};

TEST_F(ChannelsInUseTest, AShownChannelOrOneInTheShownSummaryListIsInUse) {
    g_resourceDbase.FindRecord(RT_CHANNEL, 3)->m_nViewCount = 1;
    ASSERT_NE(Summary(), nullptr);
    g_resourceDbase.FindRecord(RT_CHANNEL, 9)->SetPresent(1);
    g_resourceDbase.FindRecord(RT_CHANNEL, 9)->SetEnabled(1);
    Summary()->AddChannel(9);
    ASSERT_TRUE(Summary()->ContainsChannel(9));
    // The summary list counts only while a view shows it.
    EXPECT_EQ(console::ChannelsInUse(), console::ChannelUse().set(3));
    Summary()->m_nViewCount = 1;
    EXPECT_EQ(console::ChannelsInUse(), console::ChannelUse().set(3).set(9));
}

TEST_F(ChannelsInUseTest, TheActivityLogFollowsTheChannelsThatCameAndWent) {
    testsupport::RecordingWindows log;
    tavro::ScopedLink<console::ActLogEventsLink> installed(&log);
    console::ChannelUse before, after;
    before.set(2).set(5);
    after.set(5).set(7);
    console::ReportChannelUseChanges(before, after);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"remove entries 2", "restore 7"}));

    // Channels without a record are not reported.
    log.calls.clear();
    ResetResourceDbaseGlobals();
    console::ReportChannelUseChanges(before, after);
    EXPECT_TRUE(log.calls.empty());
}

}  // namespace
