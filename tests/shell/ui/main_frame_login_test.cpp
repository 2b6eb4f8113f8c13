#include "shell/ui/main_frame.h"

#include "console/console_state.h"
#include "console/link_state.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "shell/message_box_style.h"
#include "shell/shell_globals.h"
#include "shell/status_bar_panes.h"
#include "shell/ui/console_status_bar.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/open_dialogs.h"
#include "shell/window_message.h"
#include "shell_ui_fixture.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <vector>

using shell::CMainFrame;

namespace {

class MainFrameLoginTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ResetConsoleStateForTests();
        console::ResetLinkStateForTests();
        ResetResourceDbaseGlobals();
        tavro::InstallLink<MsgBackEnd>(&backEnd);
        frame = std::make_unique<CMainFrame>();
        frame->SetWorkspaceFile(dir.file(QStringLiteral("TavroVeyraDemoWorkspace.INI")));
        frame->SetLoginRunner([this](QWidget*) {
            ++loginRuns;
            return loginResult;
        });
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override {
        frame.reset();
        tavro::InstallLink<MsgBackEnd>(nullptr);
        ResetResourceDbaseGlobals();
        console::ResetLinkStateForTests();
        ResetConsoleStateForTests();
        ShellUiTest::TearDown();
    }
    void StartLogin() {
        shell::PostWindowMessage(frame.get(), WM_STARTLOGIN);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents();
    }
    int DemoItems() const {
        int n = 0;
        for (QAction* action : frame->ToolsMenu()->actions())
            n += action->data().toInt() == CMainFrame::kDemoCommand;
        return n;
    }
    std::vector<bool> Lights() const {
        std::vector<bool> on;
        for (int i = 0; i < 15; ++i)
            on.push_back(frame->StatusBar()->PaneColor(shell::kStatusFirstLightPane + i).has_value());
        return on;
    }

    testsupport::TempDir dir;
    testsupport::RecordingBackEnd backEnd;
    testsupport::RecordingDocument doc;
    std::unique_ptr<CMainFrame> frame;
    int loginRuns = 0;
    int loginResult = 1;
};

TEST_F(MainFrameLoginTest, SuccessfulLoginShowsTheFrameReadyWithOneDemoItem) {
    StartLogin();
    EXPECT_EQ(loginRuns, 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->updatesEnabled());
    EXPECT_EQ(doc.titles, QStringList{QString()});
    EXPECT_EQ(frame->StatusBar()->PaneText(shell::kStatusMessagePane), QStringLiteral("Ready."));
    EXPECT_EQ(DemoItems(), 1);
    EXPECT_EQ(frame->ToolsMenu()->actions().last()->text(), QStringLiteral("Demo..."));

    // A second login does not add a second item.
    StartLogin();
    EXPECT_EQ(loginRuns, 2);
    EXPECT_EQ(DemoItems(), 1);
}

TEST_F(MainFrameLoginTest, ExitHidesAndClosesTheFrameWithoutTheDemoItem) {
    frame->show();
    loginResult = 2;
    StartLogin();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(DemoItems(), 0);
    ASSERT_EQ(doc.endSessions.size(), 1u);  // the close sequence ran
    EXPECT_EQ(doc.endSessions[0], (std::array<int, 3>{0, 1, 0}));
}

TEST_F(MainFrameLoginTest, AnOpenLoginDialogIsNotOpenedTwice) {
    QWidget open;
    g_pLoginDialog = &open;
    StartLogin();
    g_pLoginDialog = nullptr;
    EXPECT_EQ(loginRuns, 0);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(frame->updatesEnabled());
}

// A login start taken by a loop of the running login (a second forced logout's
// request) runs no login inside it: a login that logs in answers it; one that a
// session's end ended starts the next login once it has returned.
TEST_F(MainFrameLoginTest, ALoginStartWhileTheLoginRunsRunsNoLoginInsideIt) {
    const struct {
        int result;  // of the login that takes the second start
        int runs;
    } cases[] = {{LoginDialog::kResultLoggedIn, 1}, {LoginDialog::kResultEndOfLogin, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        int runs = 0;
        int depth = 0;
        int deepest = 0;
        frame->SetLoginRunner([&](QWidget*) {
            ++runs;
            deepest = std::max(deepest, ++depth);
            if (runs == 1) {
                shell::PostWindowMessage(frame.get(), WM_STARTLOGIN);
                QCoreApplication::sendPostedEvents();
            }
            --depth;
            return runs == 1 ? c.result : LoginDialog::kResultLoggedIn;
        });
        StartLogin();
        EXPECT_EQ(deepest, 1);
        EXPECT_EQ(runs, c.runs);
        EXPECT_TRUE(frame->isVisible());
    }
}

TEST_F(MainFrameLoginTest, LowResourcesEndTheProgramWithTheBox) {
    g_bLowResources = 1;
    msgbox::QueueAnswer(1);
    StartLogin();
    EXPECT_EQ(loginRuns, 0);
    ASSERT_EQ(msgbox::AskedBoxes().size(), 1u);
    EXPECT_EQ(msgbox::AskedBoxes()[0].text,
              QStringLiteral("Running out of system resources.\n\nExiting now..."));
    EXPECT_EQ(msgbox::AskedBoxes()[0].caption, QStringLiteral("Error!!"));
    EXPECT_EQ(msgbox::AskedBoxes()[0].style, 0x201u);
    EXPECT_FALSE(frame->isVisible());
    ASSERT_EQ(doc.endSessions.size(), 1u);
}

TEST_F(MainFrameLoginTest, ConfigurationIsRequestedOncePerConnection) {
    g_LinkState = 3;
    StartLogin();
    StartLogin();
    EXPECT_EQ(backEnd.types(), std::vector<int>{25});
    EXPECT_TRUE(console::IsConfigRequestSent());
}

TEST_F(MainFrameLoginTest, ExpressRecordsLightTheLinkSenseIndicators) {
    const std::vector<bool> none(15, false);
    EXPECT_EQ(Lights(), none);

    shell::PostWindowMessage(frame.get(), WM_LINKEXPRESSDATA, 0, 0,
                             shell::MakePayload(QByteArray("\x85\x80\x00", 3)));  // level 11
    QCoreApplication::sendPostedEvents();
    std::vector<bool> eleven(15, false);
    std::fill(eleven.begin(), eleven.begin() + 11, true);
    EXPECT_EQ(Lights(), eleven);

    const struct {
        QByteArray record;
        int lit;  // -1: unchanged
    } cases[] = {
        {QByteArray("\x85\x80\x00", 3), 11}, {QByteArray("\x07\xFF\x00", 3), -1},  // bit 7 of byte 0 clear
        {QByteArray("\x80\x00\x00", 3), 0},  {QByteArray("\x87\x80\x00", 3), 15},
        {QByteArray("\x83\x00", 2), -1},  // short record
    };
    for (const auto& c : cases) {
        frame->SetLinkSense(3);
        const std::vector<bool> before = Lights();
        shell::PostWindowMessage(frame.get(), WM_LINKEXPRESSDATA, 0, 0, shell::MakePayload(c.record));
        QCoreApplication::sendPostedEvents();
        std::vector<bool> expected = before;
        if (c.lit >= 0) {
            expected.assign(15, false);
            std::fill(expected.begin(), expected.begin() + c.lit, true);
        }
        EXPECT_EQ(Lights(), expected) << c.record.toHex().constData();
    }
    frame->SetLinkSense(16);  // above 15: nothing changes
    frame->SetLinkSense(2);
    frame->SetLinkSense(16);
    EXPECT_EQ(Lights()[1], true);
    EXPECT_EQ(Lights()[2], false);
}

TEST_F(MainFrameLoginTest, LostLinkLogsOutWithTheDialogOfferedAndAFullReset) {
    // The frame's timer and forced-logout links, as the program installs them.
    tavro::ScopedLink<console::FrameTimerLink> timers(frame.get());
    tavro::ScopedLink<console::ForcedLogoutLink> logout(frame.get());
    g_LinkState = 3;
    frame->Timers().SetTimer(21, 5000);
    console::ResetLinkAndLogout();  // the lost-link handler's call
    EXPECT_EQ(g_LinkState, 0);
    EXPECT_FALSE(frame->Timers().IsActive(21));
    EXPECT_TRUE(doc.endSessions.empty());  // posted, not yet handled
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(doc.endSessions.size(), 1u);
    EXPECT_EQ(doc.endSessions[0], (std::array<int, 3>{1, 1, 1}));
}

}  // namespace

namespace {

TEST_F(MainFrameLoginTest, ErrorPaneFollowsTheErrorCounters) {
    g_NetworkErrorCount = 3;
    frame->UpdateErrorCountersText();
    EXPECT_EQ(frame->StatusBar()->PaneText(shell::kStatusErrorPane), QStringLiteral("ERR. NTK: 3"));
    EXPECT_EQ(frame->StatusBar()->PaneColor(shell::kStatusErrorPane), shell::kErrorPaneColour);
    g_NetworkErrorCount = 0;
    frame->UpdateErrorCountersText();
    EXPECT_EQ(frame->StatusBar()->PaneText(shell::kStatusErrorPane), QString());
    EXPECT_EQ(frame->StatusBar()->PaneColor(shell::kStatusErrorPane), std::nullopt);
}

}  // namespace
