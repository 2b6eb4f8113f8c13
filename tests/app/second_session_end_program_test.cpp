// A second end of the session while the first one waits in its question to save
// (the configuration changed and the back-end ended the session), through the
// assembled program logged in with "all-resources.dmo" as the supervisor. The
// end runs once, with what the second one asks for: the link lost then gives its
// full reset, so the next login window shows none of the error counters from
// before, as after the same link loss alone. The main window closed then: the
// console is cleared with the close's full reset, no login is asked for, and the
// program closes once the question is answered.

#include "console/console_state.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "paging/ui/patch_database.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/paging_links.h"
#include "shell/ui/logout_dialog.h"
#include "shell/ui/open_dialogs.h"
#include "tests/app/back_end_session_ends.h"
#include "tests/app/demo_console_fixture.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kSupervisorsFile[] = "all-resources.dmo";

class SecondSessionEndTest : public democonsole::DemoConsoleTest {
protected:
    bool LogsInAsSupervisor() const override { return true; }

    void SetUp() override {
        DemoConsoleTest::SetUp();
        if (HasFatalFailure())
            return;
        // The application's start-up makes the patches (the fixture builds the frame without it).
        tavro::Link<shell::PatchWindowsLink>().CreateAllPatches();
        // The question to save and every login are answered in whichever loop each runs.
        answerer.setInterval(0);
        QObject::connect(&answerer, &QTimer::timeout, [this] { AnswerWhatAsks(); });
        answerer.start();
        shell::PostWindowMessage(frame, WM_STARTLOGIN);
        RunPosted();
        ASSERT_EQ(g_ConfigState, 3);
    }
    void TearDown() override {
        answerer.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DemoConsoleTest::TearDown();
    }

    // The question to save: what the case does while it is up, then No. A login
    // window: what it shows of the error counters, then the back-end enables a
    // disabled console, or the supervisor logs in.
    void AnswerWhatAsks() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered)
            return;
        if (auto* question = qobject_cast<LogoutDialog*>(modal);
            question && question->mode() == LogoutDialog::kResetMode) {
            answered = modal;
            ++questions;
            if (atQuestion)
                std::exchange(atQuestion, {})();
            if (question->isVisible())
                QTest::mouseClick(question->control(LogoutDialog::IDC_SAVE_NO), Qt::LeftButton);
            return;
        }
        auto* login = qobject_cast<LoginDialog*>(modal);
        if (!login)
            return;
        answered = modal;
        if (!firstLoginCounters) {
            const auto* counters = static_cast<QLabel*>(Control(login, LoginDialog::IDC_ERROR_COUNTERS));
            firstLoginCounters = counters->isHidden() ? QString() : counters->text();
        }
        if (testsupport::EnableThisConsoleIfDisabled())
            return;
        // After a link loss the back-end made at the Login gives the node again,
        // which it may have disabled: the window says so and stays, until enabled.
        TypeAndLogin(login);
        if (!login->isVisible() || testsupport::EnableThisConsoleIfDisabled())
            return;
        auto* files = static_cast<QTreeWidget*>(Control(login, LoginDialog::IDC_FILE_LIST));
        const QList<QTreeWidgetItem*> file =
            files->findItems(QString::fromLatin1(kSupervisorsFile), Qt::MatchExactly);
        ASSERT_FALSE(file.isEmpty()) << "no " << kSupervisorsFile << " in the login's list";
        testsupport::DoubleClickItem(files, file.front());
        EndIfStillOpen(login);
    }

    // The back-end's error counters (message 30), and a change of the layout
    // pending, so that an end with its question asks it.
    void CountErrorsAndChangeTheLayout() {
        Msg(COPPC_KEYPAD_LEDS, testsupport::PayloadBytes({3, 2})).Dispatch();
        ASSERT_EQ(g_NetworkErrorCount, 3);
        AllowLayout();
        doc->SetConfigModified(true);
        ASSERT_TRUE(doc->IsConfigModified());
    }

    // The program's events until the console is logged in again.
    void RunUntilLoggedIn() {
        for (int i = 0; i < 400 && !(g_ConfigState == 3 && frame->isVisible() && !g_pLoginDialog); ++i) {
            RunPosted();
            QTest::qWait(2);
        }
        RunPosted();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the first login window after the end showed ("" none), what is done at
    // the question, and how many questions were asked.
    std::optional<QString> firstLoginCounters;
    std::function<void()> atQuestion;
    int questions = 0;
    QTimer answerer;
    QPointer<QWidget> answered;
};

// "ERROR   Network : 3  Interface : 2", as the login window shows the counters.
QString StaleCounters() {
    return resources::LoadString(IDS_LOGIN_ERROR) + resources::LoadString(IDS_LOGIN_NETWORK_ERRORS) +
           QStringLiteral("3") + resources::LoadString(IDS_LOGIN_INTERFACE_ERRORS) + QStringLiteral("2");
}

// Each end of the back-end, alone or with the link lost while its question is
// up: the counters the next login window shows. Only a full reset (the link
// lost, also as the second end) forgets them.
TEST_F(SecondSessionEndTest, ALinkLostWhileTheQuestionOfAnEndIsUpGivesItsFullReset) {
    const std::vector<testsupport::BackEndSessionEnd> ends = testsupport::BackEndSessionEnds();
    const testsupport::BackEndSessionEnd& removed = ends[0];
    const testsupport::BackEndSessionEnd& linkLost = ends[1];
    const testsupport::BackEndSessionEnd& disabled = ends[2];
    const struct {
        const testsupport::BackEndSessionEnd& first;
        const testsupport::BackEndSessionEnd* whileAsked;
        QString counters;
    } cases[] = {
        // The second end's full reset.
        {disabled, &linkLost, QString()},
        {removed, &linkLost, QString()},
        // The first end's, whatever comes while it asks.
        {linkLost, &disabled, QString()},
        {linkLost, nullptr, QString()},
        // No full reset: the counters stay for the next login window.
        {disabled, nullptr, StaleCounters()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::string(c.first.name) +
            (c.whileAsked ? std::string(", then while asked: ") + c.whileAsked->name : std::string()));
        CountErrorsAndChangeTheLayout();
        if (HasFatalFailure())
            return;
        firstLoginCounters.reset();
        questions = 0;
        if (c.whileAsked) {
            atQuestion = [&] {
                // Its forced logout runs inside the question's loop.
                c.whileAsked->message().Dispatch();
                RunPosted();
            };
        }
        c.first.message().Dispatch();
        RunUntilLoggedIn();
        EXPECT_EQ(questions, 1);
        ASSERT_TRUE(firstLoginCounters.has_value()) << "no login window";
        EXPECT_EQ(firstLoginCounters->toStdString(), c.counters.toStdString());
        EXPECT_EQ(g_ConfigState, 3);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(g_pLoginDialog, nullptr);
    }
}

// The main window closed by the program while the question of the back-end's
// end is up: the question stays to be answered, then the console is cleared
// with the close's full reset, no login is asked for, the patch windows are
// destroyed and the main window closes.
TEST_F(SecondSessionEndTest, TheMainWindowClosedWhileTheQuestionIsUpClosesOnceTheEndHasRun) {
    CountErrorsAndChangeTheLayout();
    if (HasFatalFailure())
        return;
    testsupport::StartLoginHeldBack logins;
    frame->installEventFilter(&logins);
    bool upAfterTheClose = false;
    atQuestion = [&] {
        frame->CloseFromProgram();
        RunPosted();
        upAfterTheClose = g_pLogoutDialog != nullptr && frame->isVisible();
    };
    testsupport::BackEndSessionEnds()[2].message().Dispatch();
    RunPosted();
    RunPosted();
    frame->removeEventFilter(&logins);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(upAfterTheClose) << "the close did not wait for the question";
    EXPECT_FALSE(logins.asked) << "a login was asked for while the program closes";
    EXPECT_EQ(g_pLoginDialog, nullptr);
    EXPECT_EQ(g_NetworkErrorCount, 0) << "no full reset";
    EXPECT_EQ(g_InterfaceErrorCount, 0);
    EXPECT_EQ(program.Patches().PatchCount(), 0);
    EXPECT_EQ(g_LinkState, 0);
    EXPECT_FALSE(frame->isVisible());
}

}  // namespace
