#pragma once
// A fixture for the connection, download, configuration and live-update tests:
// default records, every link installed, a main frame whose timers run on the
// fake clock (timer 21 reaches the link start), and the configuration windows
// recorded.

#include "console/config_windows_link.h"
#include "console/login_dialog_link.h"
#include "platform/timers.h"
#include "tests/console/resdb_fakes.h"
#include "tests/support/console_fakes.h"
#include "tests/support/manual_scheduler.h"

#include <string>
#include <vector>

namespace dltest {

// The main frame: records its calls and runs its timers on the fake clock.
class TimedMainFrame : public testsupport::RecordingMainFrame {
public:
    TimedMainFrame();
    bool SetTimer(unsigned id, unsigned elapseMs) override;
    void KillTimer(unsigned id) override;

    testsupport::ManualTimerScheduler clock;  // installed first, so the table runs on it
    platform::TimerTable timers;
};

// Default records, clean console globals, an enable/disable table, the main frame,
// views and configuration windows installed; the login dialog is closed.
class DownloadTest : public resdbtest::ResdbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void OpenLoginDialog() { tavro::InstallLink<console::LoginDialogLink>(&login); }
    static void Dispatch(int type, const QByteArray& payload);
    static void Dispatch(int type, std::initializer_list<int> payload);
    // The messages sent so far, then forgets them.
    std::vector<resdbtest::SentMsg> TakeSent();

    // Hides the base's frame: this one runs its timers.
    TimedMainFrame frame;
    testsupport::RecordingConfigWindows windows;
    testsupport::RecordingLoginDialog login;
    testsupport::RecordingSupervisorAccess supervisor;

private:
    tavro::ScopedLink<console::RecordViewHost> m_hostLink{&frame};
    tavro::ScopedLink<console::FrameTimerLink> m_timersLink{&frame};
    tavro::ScopedLink<console::ForcedLogoutLink> m_logoutLink{&frame};
    tavro::ScopedLink<console::ConfigWindowsLink> m_windowsLink{&windows};
    tavro::ScopedLink<console::SupervisorAccessLink> m_supervisorLink{nullptr};
    tavro::ScopedLink<console::LoginDialogLink> m_loginLink{nullptr};
};

using testsupport::Post;

}  // namespace dltest
