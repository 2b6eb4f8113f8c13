/*
 * Gives each download test clean global state and a main frame whose timers expire on a fake
 * clock. A timer request goes both to the timer table, which can fire it, and to the recorder,
 * which lets a test check it. SetUp prepares the base first and TearDown ends it last, so the base
 * fixture outlasts the state built on it.
 */
#include "tests/console/download_fakes.h"

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/frame_timer_ids.h"
#include "console/link_parameters.h"
#include "console/link_state.h"
#include "console/msg.h"
#include "console/resource_dbase.h"

namespace dltest {

TimedMainFrame::TimedMainFrame()
    : timers([](unsigned id) {
          // Other timers expire without effect.
          if (id == console::kLinkStartTimer)
              console::OnLinkStartTimer();
      }) {}

bool TimedMainFrame::SetTimer(unsigned id, unsigned elapseMs) {
    timers.SetTimer(id, elapseMs);
    return RecordingMainFrame::SetTimer(id, elapseMs);
}

void TimedMainFrame::KillTimer(unsigned id) {
    timers.KillTimer(id);
    RecordingMainFrame::KillTimer(id);
}

void DownloadTest::SetUp() {
    ResdbTest::SetUp();
    ResetConsoleStateForTests();
    ResetLinkParametersForTests();
    console::ResetLinkStateForTests();
    CreateDefaults();
    g_EnableDisableData = new EnableDisableData;
}

void DownloadTest::TearDown() {
    delete g_EnableDisableData;
    g_EnableDisableData = nullptr;
    ResetConsoleStateForTests();
    ResetLinkParametersForTests();
    console::ResetLinkStateForTests();
    ResdbTest::TearDown();
}

void DownloadTest::Dispatch(int type, const QByteArray& payload) {
    Msg(static_cast<std::uint8_t>(type), payload).Dispatch();
}

void DownloadTest::Dispatch(int type, std::initializer_list<int> payload) {
    Dispatch(type, resdbtest::Bytes(payload));
}

std::vector<resdbtest::SentMsg> DownloadTest::TakeSent() {
    std::vector<resdbtest::SentMsg> out;
    // Swapping with an empty vector hands over the messages and leaves none behind, so the next
    // call returns only newer ones.
    out.swap(backEnd.sent);
    return out;
}

}  // namespace dltest
