// Login starts that come while a login runs, or queued behind one, as the
// back-end causes them, through the assembled program logged in with
// "default.dmo": two of its forced ends in a row (each asks for the next
// login), and the console disabled and enabled again at the login window in
// quick succession (each change ends the login that is up and asks for the
// next one). The requests queue up while the login they are behind runs its
// loops: the login window's own, and the splash's show, which answers the
// program's events while the application's main loop does not run (as here,
// and at start-up). No login runs inside another one: one login window is up
// at a time, each one either waits for the back-end to enable the console or
// logs in, the console comes up with the splash gone, and it works: Console >
// Logout... and the next login. And what each login answers when this console
// was disabled together with another end: it stays out until the back-end
// enables it. Run under AddressSanitizer (docs/development.md), a use of a
// freed splash or login window is reported.

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/msg_types.h"
#include "shell/ui/open_dialogs.h"
#include "shell/ui/splash_wnd.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/demo_console_fixture.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

int LoginDialogsAlive() {
    const QWidgetList widgets = QApplication::allWidgets();
    return static_cast<int>(std::count_if(widgets.begin(), widgets.end(), [](const QWidget* widget) {
        return qobject_cast<const LoginDialog*>(widget) != nullptr;
    }));
}

class NestedLoginProgramTest : public democonsole::DemoConsoleTest {
protected:
    void SetUp() override {
        DemoConsoleTest::SetUp();
        if (HasFatalFailure())
            return;
        // Every login window is answered once it runs, in whichever loop: what
        // the case does at it, else the back-end enables a disabled console,
        // else the operator logs in (the remembered "default.dmo" loads).
        LogInWithDefault();
        ASSERT_EQ(g_ConfigState, 3);
        answerer.setInterval(0);
        QObject::connect(&answerer, &QTimer::timeout, [this] { AnswerLogin(); });
        answerer.start();
    }
    void TearDown() override {
        answerer.stop();
        DemoConsoleTest::TearDown();
    }

    void AnswerLogin() {
        auto* login = qobject_cast<LoginDialog*>(QApplication::activeModalWidget());
        if (!login || login == answered)
            return;
        answered = login;
        ++windows.shown;
        windows.mostAtOnce = std::max(windows.mostAtOnce, LoginDialogsAlive());
        if (!atLogin.empty()) {
            const std::function<void()> action = atLogin.front();
            atLogin.pop_front();
            ++windows.endedByTheBackEnd;
            action();
            return;
        }
        const QString arrived = StatusText(login);
        if (ThisConsoleDisabled()) {
            answers.push_back(arrived);
            ++windows.endedByTheBackEnd;
            testsupport::BackEndEnablesThisConsole().Dispatch();
            return;
        }
        const size_t sent = spy.sent.size();
        TypeAndLogin(login);
        if (!login->isVisible()) {
            answers.push_back(arrived + QStringLiteral(" -> logged in"));
            return;
        }
        // Still up after Login: the back-end made at the Login may have given a
        // node that it disabled (known again after a link loss).
        const bool requested =
            std::any_of(spy.sent.begin() + static_cast<std::ptrdiff_t>(sent), spy.sent.end(),
                        [](const testsupport::SentMsg& m) { return m.type == PCCOP_LOGIN; });
        answers.push_back(arrived + QStringLiteral(" -> ") + StatusText(login) +
                          (requested ? QString() : QStringLiteral(" (no login request)")));
        if (ThisConsoleDisabled()) {
            ++windows.endedByTheBackEnd;
            testsupport::BackEndEnablesThisConsole().Dispatch();
        }
    }
    static QString StatusText(QWidget* login) {
        return static_cast<QLabel*>(Control(login, LoginDialog::IDC_STATUS))->text();
    }
    // Console > Logout... answered Yes, and the console logged in again.
    void LogOutAndInAgain() {
        testsupport::AnswerNextLogoutYes();
        QAction* logout = ShownMenuItem(ID_CONSOLE_LOGOUT);
        ASSERT_NE(logout, nullptr);
        logout->trigger();
        RunUntilLoggedIn();
    }

    // The program's events until the console is logged in again and nothing is left to run.
    void RunUntilLoggedIn() {
        for (int i = 0; i < 400; ++i) {
            RunPosted();
            if (g_ConfigState == 3 && frame->isVisible() && !g_pLoginDialog && atLogin.empty() && i > 20)
                break;
            QTest::qWait(2);
        }
        RunPosted();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Logged in, one login window at a time, each either ended by the back-end
    // or logging in, and nothing left of the logins.
    void ExpectLoggedInByOneLoginAtATime() {
        EXPECT_EQ(g_ConfigState, 3);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(windows.mostAtOnce, 1);
        EXPECT_EQ(windows.shown, windows.endedByTheBackEnd + 1);
        EXPECT_EQ(LoginDialogsAlive(), 0);
        EXPECT_EQ(g_pLoginDialog, nullptr);
        EXPECT_EQ(CSplashWnd::Current(), nullptr);
        EXPECT_TRUE(atLogin.empty());
    }

    // So, and the console works: Console > Logout... and the next login.
    void ExpectOneLoginAtATimeAndTheConsoleWorks() {
        ExpectLoggedInByOneLoginAtATime();
        windows = {};
        LogOutAndInAgain();
        if (HasFatalFailure())
            return;
        SCOPED_TRACE("after Console > Logout...");
        ExpectLoggedInByOneLoginAtATime();
    }

    struct LoginWindows {
        int shown = 0;
        int endedByTheBackEnd = 0;  // the back-end's message at it ended it
        int mostAtOnce = 0;
    };

    QTimer answerer;
    QPointer<QWidget> answered;
    // What happens at each next login window, in turn, before the answerer's own answer.
    std::deque<std::function<void()>> atLogin;
    LoginWindows windows;
    // What each login window the answerer answered said: its status as it came,
    // then, when Login could be pressed, what came of it.
    QStringList answers;
};

// Each of the back-end's ends followed at once by each: the second asks for a
// login while the first's is queued.
TEST_F(NestedLoginProgramTest, TwoForcedEndsInARowRunOneLoginAtATime) {
    const std::vector<testsupport::BackEndSessionEnd> ends = testsupport::BackEndSessionEnds();
    for (const testsupport::BackEndSessionEnd& first : ends) {
        for (const testsupport::BackEndSessionEnd& second : ends) {
            SCOPED_TRACE(std::string(first.name) + ", then " + second.name);
            // No change is pending: the end asks no question.
            doc->SetConfigModified(false);
            windows = {};
            first.message().Dispatch();
            second.message().Dispatch();
            RunUntilLoggedIn();
            ExpectOneLoginAtATimeAndTheConsoleWorks();
            if (HasFatalFailure())
                return;
        }
    }
}

// The console disabled and enabled again at the login window: each change ends
// the login window that is up and asks for the next one.
TEST_F(NestedLoginProgramTest, TheConsoleDisabledAndEnabledAgainAtTheLoginWindowRunsOneLoginAtATime) {
    const auto disable = [] { testsupport::BackEndSessionEnds()[2].message().Dispatch(); };
    const auto enable = [] { testsupport::BackEndEnablesThisConsole().Dispatch(); };
    const auto disableAndEnable = [=] {
        disable();
        enable();
    };
    const auto enableDisableAndEnable = [=] {
        enable();
        disable();
        enable();
    };
    const struct {
        const char* name;
        std::vector<std::function<void()>> atLogins;
    } cases[] = {
        // Enabled at the disabled login window, disabled again inside the next
        // login and enabled again before that login has ended.
        {"enabled, then disabled and enabled again in the next login", {enable, disableAndEnable}},
        // The back-end changes its mind three times while one login window is up.
        {"enabled, disabled and enabled at one login window", {enableDisableAndEnable}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        atLogin.assign(c.atLogins.begin(), c.atLogins.end());
        windows = {};
        // The session ends with this console disabled: its login window waits.
        disable();
        RunUntilLoggedIn();
        ExpectOneLoginAtATimeAndTheConsoleWorks();
        if (HasFatalFailure())
            return;
    }
}

// A console the back-end disabled stays out until the back-end enables it,
// whatever else ended the session with it: the table of disabled consoles
// outlives every logout, and a link loss's full reset forgets only which
// console this is, until the back-end made at the Login gives its node again.
// Then the window says the console is disabled and sends no login, as when the
// disable came alone. Each login after the back-end enabled it, and after
// Console > Logout..., is allowed.
TEST_F(NestedLoginProgramTest, ADisabledConsoleStaysOutUntilTheBackEndEnablesItWhateverEndedTheSession) {
    const std::vector<testsupport::BackEndSessionEnd> ends = testsupport::BackEndSessionEnds();
    const testsupport::BackEndSessionEnd& linkLost = ends[1];
    const testsupport::BackEndSessionEnd& disabled = ends[2];
    const testsupport::BackEndSessionEnd enabled{"this console enabled",
                                                 testsupport::BackEndEnablesThisConsole};
    const QString allowed = QStringLiteral("Login allowed");
    const QString isDisabled = QStringLiteral("The console is disabled.");
    const QString loggedIn = allowed + QStringLiteral(" -> logged in");
    const QString refusedAtLogin =
        allowed + QStringLiteral(" -> ") + isDisabled + QStringLiteral(" (no login request)");
    const QString logout = QStringLiteral("Console > Logout...");
    const struct {
        std::vector<testsupport::BackEndSessionEnd> messages;
        QStringList answers;  // each login window's, the back-end enabling a disabled console at it
    } cases[] = {
        {{linkLost, disabled}, {refusedAtLogin, loggedIn, logout, loggedIn}},
        {{disabled, linkLost}, {refusedAtLogin, loggedIn, logout, loggedIn}},
        {{disabled}, {isDisabled, loggedIn, logout, loggedIn}},
        {{disabled, enabled}, {loggedIn, logout, loggedIn}},
    };
    for (const auto& c : cases) {
        std::string name;
        for (const testsupport::BackEndSessionEnd& message : c.messages)
            name += (name.empty() ? "" : ", then ") + std::string(message.name);
        SCOPED_TRACE(name);
        doc->SetConfigModified(false);
        answers.clear();
        for (const testsupport::BackEndSessionEnd& message : c.messages)
            message.message().Dispatch();
        RunUntilLoggedIn();
        answers << logout;
        LogOutAndInAgain();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(answers, c.answers);
        EXPECT_FALSE(ThisConsoleDisabled());
        EXPECT_EQ(g_ConfigState, 3);
        EXPECT_TRUE(frame->isVisible());
    }
}

}  // namespace
