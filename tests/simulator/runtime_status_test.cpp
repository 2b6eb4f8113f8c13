// The console's status messages end to end: a press sent to the simulator comes
// back as a status message that changes the console's record and its views.

#include "console/channel_codes.h"
#include "console/function_button_records.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "simulator/simulator_timers.h"
#include "tests/support/sim_harness.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::ByteList;
using testsupport::DispatchedMsg;
using testsupport::SimulatorHarness;

namespace {

TEST(RuntimeStatusTest, AllMuteComesBackAndEndsThirtySecondsLater) {
    SimulatorHarness h;
    PageObjectDbase* record = g_resourceDbase.FindRecord(RT_ALL_MUTE, 0);
    ASSERT_NE(record, nullptr);
    // This test uses the bare harness without the switch fixture, so it marks the button present
    // itself.
    record->SetPresent(1);
    auto* button = static_cast<FBAllMuteDbase*>(record);
    // Counts in the harness's list each time it is called, so clearing that list restarts the
    // count.
    const auto muteRefreshes = [&h] {
        return std::count_if(h.views.calls.begin(), h.views.calls.end(),
                             [](const testsupport::ViewUpdate& v) {
                                 return v.typeCode == RT_CHANNEL && v.changeCode == CHAN_UPD_MUTE_BUTTON;
                             });
    };

    SimulatorHarness::send(PCCOP_ALL_MUTE, {});
    EXPECT_EQ(h.spy.ofType(COPPC_ALL_MUTE), (std::vector<DispatchedMsg>{{COPPC_ALL_MUTE, ByteList({1})}}));
    EXPECT_EQ(button->m_nState, 1);
    EXPECT_EQ(muteRefreshes(), 128);

    // Both recorders are emptied so that the second half sees just what the timeout causes.
    // Otherwise the last count would be 256 and two mute messages would be found.
    h.spy.clear();
    h.views.calls.clear();
    // The manual clock runs the timeout without waiting. No second press is sent, so the reply
    // with 0 can come from the timer alone.
    h.clock.advance(::TavroDemoCOPSimulator::kAllMuteTimeoutMs);
    EXPECT_EQ(h.spy.ofType(COPPC_ALL_MUTE), (std::vector<DispatchedMsg>{{COPPC_ALL_MUTE, ByteList({0})}}));
    EXPECT_EQ(button->m_nState, 0);
    EXPECT_EQ(muteRefreshes(), 128);
}

}  // namespace
