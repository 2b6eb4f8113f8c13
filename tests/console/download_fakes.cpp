#include "tests/console/download_fakes.h"

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/link_parameters.h"
#include "console/link_state.h"
#include "console/msg.h"
#include "console/resource_dbase.h"

#include <cstdio>

namespace dltest {

TimedMainFrame::TimedMainFrame()
    : timers([](unsigned id) {
          if (id == console::kLinkStartTimerId)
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

std::string Post(const char* prefix, unsigned message, int wParam, int lParam) {
    char text[80];
    std::snprintf(text, sizeof text, "%s %x %d %d", prefix, message, wParam, lParam);
    return text;
}

void RecordingConfigWindows::PostToTopmostDialog(unsigned message, int wParam, int lParam) {
    calls.push_back(Post("top", message, wParam, lParam));
}

void RecordingConfigWindows::PostToWindow(console::NoticeWindow window, unsigned message, int wParam,
                                          int lParam) {
    const char* name = window == console::NoticeWindow::PageList     ? "page list"
                       : window == console::NoticeWindow::ManualPage ? "manual page"
                                                                     : "speed dial";
    calls.push_back(Post(name, message, wParam, lParam));
}

void RecordingConfigWindows::UpdatePatchMemberNames(int kind, int index) {
    calls.push_back("patch names " + std::to_string(kind) + " " + std::to_string(index));
}

void DownloadTest::SetUp() {
    ResdbTest::SetUp();
    ResetConsoleStateForTests();
    ResetLinkParametersForTests();
    console::ResetLinkStateForTests();
    CreateDefaults();
    g_EnableDisableData = new EnableDisableData;
    console::SetMainFrameLink(&frame);
    console::SetConfigWindowsLink(&windows);
    console::SetSupervisorAccessLink(nullptr);
    console::SetLoginDialogLink(nullptr);
}

void DownloadTest::TearDown() {
    console::SetMainFrameLink(nullptr);
    console::SetConfigWindowsLink(nullptr);
    console::SetSupervisorAccessLink(nullptr);
    console::SetLoginDialogLink(nullptr);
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
    out.swap(backEnd.sent);
    return out;
}

}  // namespace dltest
