// The main frame and its link adapter: frames and express data from the link's
// thread reach the dispatcher and the status bar on the user-interface thread;
// the close stops the link.

#include "shell/ui/main_frame.h"

#include "console/console_state.h"
#include "console/csl_kelcom.h"
#include "console/link_state.h"
#include "console/msg.h"
#include "foundation/link.h"
#include "shell/shell_globals.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/console_status_bar.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/support/link_loopback.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"

#include <QtCore/QCoreApplication>

#include <chrono>
#include <thread>
#include <vector>

using shell::CMainFrame;
using namespace std::chrono_literals;

namespace {

const auto Bytes = testsupport::LinkBytes;

// Records each dispatched message and the thread that dispatched it.
class ThreadRecordingObserver : public MsgDispatchObserver {
public:
    void OnDispatch(const Msg& m) override {
        dispatched.push_back({m.Type(), m.Payload()});
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::pair<int, QByteArray>> dispatched;
    std::vector<std::thread::id> threads;
};

// Runs the user-interface thread's events until done() holds (at most about 5 s).
template <class F>
bool ProcessEventsUntil(F done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

class MainFrameLinkTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetConsoleStateForTests();
        console::ResetLinkStateForTests();
        frame = std::make_unique<CMainFrame>();
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override {
        frame.reset();
        console::ResetLinkStateForTests();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }
    int LitIndicators() const {
        int lit = 0;
        for (int i = 0; i < 15; ++i)
            lit += frame->StatusBar()->PaneColor(shell::kStatusFirstLightPane + i).has_value();
        return lit;
    }
    testsupport::RecordingBackEnd backEnd;
    tavro::ScopedLink<MsgBackEnd> backEndInstalled{&backEnd};
    ThreadRecordingObserver observer;
    tavro::ScopedLink<MsgDispatchObserver> observerInstalled{&observer};
    std::vector<std::pair<int, QByteArray>>& dispatched = observer.dispatched;
    std::vector<std::thread::id>& threads = observer.threads;
    testsupport::RecordingDocument doc;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameLinkTest, FramesAndExpressDataFromTheLinkReachTheUserInterfaceThread) {
    auto loopback = std::make_shared<testsupport::LoopbackLowerLayer>();
    ASSERT_TRUE(frame->LinkAdapter().Attach(loopback));
    loopback->WriteMessage(Bytes({25, 3, 0, 5, 1}));
    loopback->WriteExpressData(0x85, 0x80, 0x00);  // link-sense level 11
    ASSERT_TRUE(ProcessEventsUntil([&] { return !dispatched.empty() && LitIndicators() == 11; }));
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].first, COPPC_CHANNEL);
    EXPECT_EQ(dispatched[0].second, Bytes({0, 5, 1}));
    EXPECT_EQ(threads[0], std::this_thread::get_id());

    // The link going down changes nothing in the console by itself.
    g_LinkState = 3;
    loopback->SetUp(false);
    ASSERT_TRUE(ProcessEventsUntil([&] { return loopback->Interrupted(); }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g_LinkState, 3);
    EXPECT_EQ(dispatched.size(), 1u);
}

TEST_F(MainFrameLinkTest, LinkDataMessagesGoToTheAdapter) {
    shell::PostWindowMessage(frame.get(), WM_LINKDATA, 4, 0, shell::MakePayload(Bytes({25, 10, 1, 2})));
    shell::PostWindowMessage(frame.get(), WM_LINKDATA, 1, 0, shell::MakePayload(Bytes({25})));  // too short
    shell::PostWindowMessage(frame.get(), WM_LINKDATA, 4);                                      // no buffer
    shell::PostWindowMessage(frame.get(), WM_LINKCONNECTED);
    shell::PostWindowMessage(frame.get(), WM_LINKDISCONNECTED);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].second, Bytes({1, 2}));
}

TEST_F(MainFrameLinkTest, ClosingTheFrameStopsTheLink) {
    auto loopback = std::make_shared<testsupport::LoopbackLowerLayer>();
    ASSERT_TRUE(frame->LinkAdapter().Attach(loopback));
    g_LinkState = 3;
    frame->show();
    frame->CloseFromProgram();
    EXPECT_TRUE(loopback->Interrupted());
    EXPECT_TRUE(loopback->WaitFinished(0ms));
    EXPECT_EQ(g_LinkState, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(frame->isVisible());
}

}  // namespace
