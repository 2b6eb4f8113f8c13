#pragma once
// The fixture of the channel record and channel message tests: the default
// records with the main window's timers, forced logout, paging and activity-log
// links recorded too.

#include "console/channel_object_dbase.h"
#include "tests/console/resdb_fakes.h"

#include <vector>

namespace chantest {

// Default records, every link installed, configuration loaded (state 3).
class ChannelTest : public resdbtest::ResdbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The channel record id (present, enabled, enabled at this console, interface 0 up
    // and ready) with the signaling type.
    ChannelObjectDbase* Operational(int id, int signalingType = CHAN_SIG_TONE);
    static ChannelObjectDbase* Channel(int id);
    // Dispatches an incoming message.
    static void Dispatch(int type, std::initializer_list<int> payload);
    std::vector<resdbtest::ViewCall> Refreshes(int channel) const;

    testsupport::RecordingPaging paging;
    testsupport::RecordingActLog actLog;

private:
    tavro::ScopedLink<console::FrameTimerLink> m_timersLink{&frame};
    tavro::ScopedLink<console::ForcedLogoutLink> m_logoutLink{&frame};
    tavro::ScopedLink<console::PagingLink> m_pagingLink{&paging};
    tavro::ScopedLink<console::ActLogLink> m_actLogLink{&actLog};
};

// The view calls (channel, 100, code, -1) for the codes.
std::vector<resdbtest::ViewCall> ChannelCalls(int channel, std::initializer_list<int> codes);

}  // namespace chantest
