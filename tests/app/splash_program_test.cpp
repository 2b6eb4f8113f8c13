// The splash at every login run, through the program with the shipped
// "default.dmo": as the program first shows it at start-up, then after
// Console > Logout... and after each of the back-end's three forced ends, the
// splash stands visible under the login window, which it owns, painted as at
// start-up, with its texts where the login window leaves it in sight; the end of
// the login takes it away.
#include "shell/ui/logout_dialog.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/splash_wnd.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/demo_console_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QPushButton>

#include <functional>
#include <vector>

namespace {

using SplashProgramTest = democonsole::DemoConsoleTest;

// What the login window shows of the splash under it.
struct SplashUnderLogin {
    bool exists = false;
    bool visible = false;
    bool ownsLogin = false;
    QImage picture;
    int textPixels = 0;         // the picture's light pixels: its texts
    int textPixelsInSight = 0;  // those the login window does not cover
};

SplashUnderLogin LookAtSplash(const QWidget* login) {
    SplashUnderLogin seen;
    CSplashWnd* splash = CSplashWnd::Current();
    if (!splash)
        return seen;
    seen.exists = true;
    seen.visible = splash->isVisible();
    seen.ownsLogin = login->parentWidget() == splash;
    seen.picture = splash->grab().toImage();
    const QRect covered(splash->mapFromGlobal(login->frameGeometry().topLeft()),
                        login->frameGeometry().size());
    for (int y = 0; y < seen.picture.height(); ++y) {
        for (int x = 0; x < seen.picture.width(); ++x) {
            if (qGray(seen.picture.pixel(x, y)) < 160)
                continue;
            ++seen.textPixels;
            seen.textPixelsInSight += covered.contains(x, y) ? 0 : 1;
        }
    }
    return seen;
}

// The picture has texts, and the login window covers none of them.
void ExpectSplashUnder(const QWidget* login, const QImage& startup) {
    const SplashUnderLogin seen = LookAtSplash(login);
    ASSERT_TRUE(seen.exists);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.ownsLogin);
    EXPECT_TRUE(seen.picture == startup);
    EXPECT_GT(seen.textPixels, 200);
    EXPECT_EQ(seen.textPixelsInSight, seen.textPixels);
}

TEST_F(SplashProgramTest, EveryLoginRunShowsThePaintedSplashUnderTheLoginWindow) {
    // Start-up shows it before the first login window.
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    const QImage startup = CSplashWnd::Current()->grab().toImage();
    ASSERT_FALSE(startup.isNull());

    // The first login: the login window, then the same window listing the configurations.
    bool firstSeen = false;
    testsupport::WhenModal([&](QWidget* dialog) {
        firstSeen = true;
        {
            SCOPED_TRACE("start-up");
            ExpectSplashUnder(dialog, startup);
        }
        TypeAndLogin(dialog);
        auto* list = static_cast<QTreeWidget*>(Control(dialog, LoginDialog::IDC_FILE_LIST));
        ASSERT_TRUE(list->isVisible());
        {
            SCOPED_TRACE("start-up, the configurations listed");
            ExpectSplashUnder(dialog, startup);
        }
        const QList<QTreeWidgetItem*> found =
            list->findItems(QStringLiteral("default.dmo"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        testsupport::DoubleClickItem(list, found.front());
        EndIfStillOpen(dialog);
    });
    shell::PostWindowMessage(frame, WM_STARTLOGIN);
    RunPosted();
    ASSERT_TRUE(firstSeen);
    ASSERT_EQ(g_ConfigState, 3);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    struct SessionEnd {
        std::string name;
        std::function<void()> end;
    };
    std::vector<SessionEnd> ends = {
        {"Console > Logout...", [this] {
             testsupport::WhenModal([](QWidget* dialog) {
                 ASSERT_EQ(dialog, g_pLogoutDialog);
                 QTest::mouseClick(static_cast<LogoutDialog*>(dialog)->control(LogoutDialog::IDC_YES),
                                   Qt::LeftButton);
             });
             ShownMenuItem(ID_CONSOLE_LOGOUT)->trigger();
         }}};
    for (const testsupport::BackEndSessionEnd& forced : testsupport::BackEndSessionEnds())
        ends.push_back({forced.name, [message = forced.message] { message().Dispatch(); }});
    for (const SessionEnd& end : ends) {
        SCOPED_TRACE(end.name);
        // The session ends and asks for the next login, which waits until the
        // back-end has enabled a console it disabled.
        testsupport::StartLoginHeldBack nextLogin;
        frame->installEventFilter(&nextLogin);
        end.end();
        RunPosted();
        frame->removeEventFilter(&nextLogin);
        ASSERT_TRUE(nextLogin.asked);
        testsupport::BackEndEnablesThisConsole().Dispatch();

        bool seen = false;
        testsupport::WhenModal([&](QWidget* dialog) {
            seen = qobject_cast<LoginDialog*>(dialog) != nullptr;
            ExpectSplashUnder(dialog, startup);
            TypeAndLogin(dialog);  // the configuration remembered for the user loads
            EndIfStillOpen(dialog);
        });
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        EXPECT_TRUE(seen);
        ASSERT_EQ(g_ConfigState, 3);
        EXPECT_EQ(CSplashWnd::Current(), nullptr);
    }
}

}  // namespace
