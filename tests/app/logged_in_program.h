#pragma once
// The program as main() assembles it, logged in with a demonstration account:
// the login dialog is answered as an operator answers it, the simulator plays
// the back-end, and the configuration file the test wrote is the one the login
// loads (remembered for the user). The fake clock of the shell fixture outlives
// the program, whose timers run on it.

#include "app/wiring.h"
#include "foundation/link.h"
#include "shell/config_page_recorder.h"
#include "tests/shell/ui/shell_ui_fixture.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/test_support.h"

#include <memory>

class TabPage;
class PageObject;
class CMultiplePageView;
namespace shell {
class CMainFrame;
class CConsoleDoc;
}  // namespace shell

class LoggedInProgramTest : public ShellUiTest {
protected:
    static constexpr char kUser[] = "BRISKHOLLOWS";
    static constexpr char kPassword[] = "amber-lattice-42";

    void SetUp() override;
    void TearDown() override;

    // Writes pages as "session.dmo" in the configuration folder and remembers it
    // for the user, so that the login loads it.
    void UseConfiguration(const shell::ConfigPageRecorder& pages);
    // Logs in through the login dialog; the console is up when it returns true.
    bool LogIn();
    // Puts a spy between the console and the simulator: what Msg::Send hands
    // the back-end is recorded in sent, then answered by the simulator.
    void WatchBackEnd();
    // Runs what was posted, as the message loop would.
    static void RunPosted();

    CMultiplePageView* PageView() const;
    TabPage* Page(int index) const;
    // The view at index on the page, of type View (null when it is another).
    template <class View>
    View* ViewOn(int page, int index) const {
        return qobject_cast<View*>(ObjectOn(page, index));
    }

    testsupport::TempDir dir;
    testsupport::EnvOverride registry{"TAVRO_REGISTRY", dir.file("registry").toLocal8Bit()};
    testsupport::EnvOverride xdg{"XDG_DATA_HOME", dir.file("data").toLocal8Bit()};
    testsupport::EnvOverride accounts{"TAVRO_DEMO_ACCOUNTS", dir.file("accounts.ini").toLocal8Bit()};
    std::unique_ptr<app::Program> program;
    shell::CMainFrame* frame = nullptr;
    shell::CConsoleDoc* doc = nullptr;
    testsupport::RecordingBackEnd spy;

private:
    PageObject* ObjectOn(int page, int index) const;
    std::unique_ptr<tavro::ScopedLink<MsgBackEnd>> m_spyLink;
};
