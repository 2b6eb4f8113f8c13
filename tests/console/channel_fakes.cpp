/*
 * Puts the console globals and the default records into a known state around each test, then gives
 * tests short ways to ready a channel, dispatch a message and pick out the view calls it caused.
 * SetUp must run first, since Channel and Operational look up records that CreateDefaults makes.
 */
#include "tests/console/channel_fakes.h"

#include "console/console_state.h"
#include "console/msg.h"
#include "console/resource_dbase.h"

namespace chantest {

void ChannelTest::SetUp() {
    ResdbTest::SetUp();
    ResetConsoleStatus();
    ResetConsoleSettings();
    // Set after the resets, so neither of them can overwrite the 3.
    g_ConfigState = 3;
    CreateDefaults();
}

void ChannelTest::TearDown() {
    ResetConsoleStatus();
    ResetConsoleSettings();
    ResdbTest::TearDown();
}

ChannelObjectDbase* ChannelTest::Channel(int id) {
    return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
}

// Uses the record without a null check, so id must name an existing channel.
ChannelObjectDbase* ChannelTest::Operational(int id, int signalingType) {
    ChannelObjectDbase* channel = Channel(id);
    channel->SetPresent(1);
    channel->SetEnabled(1);
    channel->SetEnabledAtConsole(1);
    channel->SetInterfaceSignalingType(0, signalingType);
    channel->SetInterfaceLinkUp(0, 1);
    channel->SetInterfaceReady(0, 1);
    // SetInterfaceReady can itself ask for a revalidation, so the count restarts here and tests
    // see only their own.
    paging.revalidations = 0;
    return channel;
}

void ChannelTest::Dispatch(int type, std::initializer_list<int> payload) {
    Msg(static_cast<std::uint8_t>(type), resdbtest::Bytes(payload)).Dispatch();
}

std::vector<resdbtest::ViewCall> ChannelTest::Refreshes(int channel) const {
    std::vector<resdbtest::ViewCall> out;
    for (const auto& call : views.calls) {
        if (call.index == channel && call.typeCode == RT_CHANNEL)
            out.push_back(call);
    }
    return out;
}

std::vector<resdbtest::ViewCall> ChannelCalls(int channel, std::initializer_list<int> codes) {
    std::vector<resdbtest::ViewCall> out;
    for (int code : codes)
        out.push_back({channel, RT_CHANNEL, code, -1});
    return out;
}

}  // namespace chantest
