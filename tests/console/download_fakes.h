#pragma once
// Fakes and a fixture for the connection, download, configuration and live-update
// tests: default records, every link installed, a main frame whose timers run
// on the fake clock (timer 21 reaches the link start), and the configuration
// windows recorded.

#include "console/config_windows_link.h"
#include "console/login_dialog_link.h"
#include "platform/timers.h"
#include "tests/console/channel_fakes.h"
#include "tests/console/msg_fakes.h"
#include "tests/support/manual_scheduler.h"

#include <string>
#include <vector>

namespace dltest {

// The main frame: records its calls and runs its timers on the fake clock.
class TimedMainFrame : public chantest::RecordingMainFrame {
public:
    TimedMainFrame();
    bool SetTimer(unsigned id, unsigned elapseMs) override;
    void KillTimer(unsigned id) override;

    testsupport::ManualTimerScheduler clock;  // installed first, so the table runs on it
    platform::TimerTable timers;
};

// The configuration windows: the topmost dialog is set by the test; posts and
// calls are recorded as text ("top 847e 3 5", "page list 8480 11 5",
// "format 4", "code 258", "speed dial refresh", "patch names 11 5").
class RecordingConfigWindows : public console::ConfigWindowsLink {
public:
    console::TopDialog TopmostDialog() const override { return top; }
    void PostToTopmostDialog(unsigned message, int wParam, int lParam) override;
    void PostToWindow(console::NoticeWindow window, unsigned message, int wParam, int lParam) override;
    void RemovePagingFormat(int format) override { calls.push_back("format " + std::to_string(format)); }
    void RemoveCustomCode(int codeIndex) override { calls.push_back("code " + std::to_string(codeIndex)); }
    void RefreshSpeedDialEntries() override { calls.push_back("speed dial refresh"); }
    void UpdatePatchMemberNames(int kind, int index) override;

    console::TopDialog top = console::TopDialog::None;
    std::vector<std::string> calls;
};

class RecordingSupervisorAccess : public console::SupervisorAccessLink {
public:
    void OnAccessAnswer(bool levelAccepted, bool accessAccepted) override {
        answers.push_back({levelAccepted, accessAccepted});
    }
    std::vector<std::pair<bool, bool>> answers;
};

// Default records, clean console globals, an enable/disable table, the main frame,
// views and configuration windows installed; the login dialog is closed.
class DownloadTest : public resdbtest::ResdbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void OpenLoginDialog() { console::SetLoginDialogLink(&login); }
    static void Dispatch(int type, const QByteArray& payload);
    static void Dispatch(int type, std::initializer_list<int> payload);
    // The messages sent so far, then forgets them.
    std::vector<resdbtest::SentMsg> TakeSent();

    TimedMainFrame frame;
    RecordingConfigWindows windows;
    testsupport::RecordingLoginDialog login;
    RecordingSupervisorAccess supervisor;
};

// "<prefix> <message in hex> <wParam> <lParam>"
std::string Post(const char* prefix, unsigned message, int wParam, int lParam);

}  // namespace dltest
