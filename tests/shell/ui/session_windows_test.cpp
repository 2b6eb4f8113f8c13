// The end of a session over real modal runs: its steps in order, a dialog ended
// only after the dialogs opened inside it, each with its step's result, one no
// step names with 2 after the steps, pointers cleared at once, a Qt dialog that
// never joined ended before the dialog it runs in, the modeless windows of the
// session still shown ended after the dialogs, and a window the end destroys
// kept until the dialog it runs, or its busy handler, has returned.

#include "shell/ui/session_windows.h"

#include "modal_driver.h"
#include "shell/ui/dialog_base.h"
#include "shell_ui_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

namespace {

QWidget* g_pSessionOuterTestDlg = nullptr;
QWidget* g_pSessionInnerTestDlg = nullptr;
QWidget* g_pSessionUnnamedTestDlg = nullptr;

std::vector<std::string>& SessionEndOrder() {
    static std::vector<std::string> order;
    return order;
}

class SessionTestDlg : public shell::DialogBase {
public:
    SessionTestDlg(QWidget* parent, std::string name) : DialogBase(parent, 0), m_name(std::move(name)) {
        SetTemplateSize(80, 40);
        connect(this, &QDialog::finished,
                [this](int result) { SessionEndOrder().push_back(m_name + " " + std::to_string(result)); });
    }
    int Run(QWidget*& pointer) { return RunModal(pointer); }
    int Run() { return RunModal(); }

private:
    std::string m_name;
};

void SessionEndFirstStep() {
    SessionEndOrder().push_back("first step");
}

void SessionEndLastStep() {
    SessionEndOrder().push_back("last step");
}

constexpr shell::SessionEndStep kSessionTestSteps[] = {
    {.run = SessionEndFirstStep},
    {.published = &g_pSessionOuterTestDlg, .result = 7},
    {.published = &g_pSessionInnerTestDlg, .result = 5},
    {.run = SessionEndLastStep},
};

class SessionWindowsTest : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        SessionEndOrder().clear();
    }
};

TEST_F(SessionWindowsTest, TheStepsRunInOrderAndEachDialogEndsAfterTheDialogsInsideIt) {
    SessionTestDlg outer(nullptr, "outer");
    QWidget* innerSeen = nullptr;
    testsupport::WhenModal([&](QWidget*) {
        // Inside the outer one: a published dialog, and inside that one a dialog published nowhere.
        SessionTestDlg inner(&outer, "inner");
        testsupport::WhenModal([&](QWidget*) {
            SessionTestDlg unpublished(&inner, "unpublished");
            testsupport::WhenModal([&](QWidget*) {
                EXPECT_EQ(shell::OpenSessionDialogs().size(), 3u);
                shell::EndSessionDialogs(kSessionTestSteps);
                // Every pointer is clear at once, before the modal loops return.
                innerSeen = g_pSessionInnerTestDlg;
                EXPECT_EQ(g_pSessionOuterTestDlg, nullptr);
                EXPECT_TRUE(shell::OpenSessionDialogs().empty());
            });
            EXPECT_EQ(unpublished.Run(), 2);
        });
        EXPECT_EQ(inner.Run(g_pSessionInnerTestDlg), 5);
    });
    EXPECT_EQ(outer.Run(g_pSessionOuterTestDlg), 7);
    EXPECT_EQ(innerSeen, nullptr);
    EXPECT_EQ(SessionEndOrder(),
              (std::vector<std::string>{"first step", "unpublished 2", "inner 5", "outer 7", "last step"}));
}

TEST_F(SessionWindowsTest, ADialogNoStepNamesEndsWithTwoAfterTheSteps) {
    SessionTestDlg unnamed(nullptr, "unnamed");
    testsupport::WhenModal([](QWidget*) { shell::EndSessionDialogs(kSessionTestSteps); });
    EXPECT_EQ(unnamed.Run(g_pSessionUnnamedTestDlg), 2);
    EXPECT_EQ(g_pSessionUnnamedTestDlg, nullptr);
    EXPECT_EQ(SessionEndOrder(), (std::vector<std::string>{"first step", "last step", "unnamed 2"}));
}

TEST_F(SessionWindowsTest, OnlyTheDialogsInsideAWindowEndWithIt) {
    QWidget window;
    SessionTestDlg outside(nullptr, "outside");
    testsupport::WhenModal([&](QWidget*) {
        SessionTestDlg inside(&window, "inside");
        testsupport::WhenModal([&](QWidget*) {
            shell::EndSessionDialogsInside(&window);
            EXPECT_EQ(shell::OpenSessionDialogs(), std::vector<QDialog*>{&outside});
            outside.reject();
        });
        EXPECT_EQ(inside.Run(), 2);
    });
    outside.Run();
    EXPECT_EQ(SessionEndOrder(), (std::vector<std::string>{"inside 2", "outside 0"}));
}

// A window the end destroys while a dialog inside it still runs goes once that
// dialog's run has returned, never under it.
TEST_F(SessionWindowsTest, AWindowToDestroyWaitsForTheDialogItRuns) {
    auto* window = new QWidget;
    const QPointer<QWidget> alive(window);
    testsupport::WhenModal([&](QWidget*) {
        shell::EndSessionDialogs(kSessionTestSteps);
        shell::DeleteAfterSessionDialogs(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(alive.isNull());
    });
    {
        SessionTestDlg inside(window, "inside");
        EXPECT_EQ(inside.Run(), 2);
        EXPECT_FALSE(alive.isNull());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// A window the end destroys while one of its handlers waits (answering events)
// goes once that handler's busy scope has ended, never inside the wait.
TEST_F(SessionWindowsTest, ABusyWindowToDestroyWaitsForItsHandler) {
    auto* window = new QWidget;
    const QPointer<QWidget> alive(window);
    {
        const shell::SessionWindowBusy handler(window);
        {
            const shell::SessionWindowBusy nested(window);
            // The session ends inside the wait, which goes on answering events.
            shell::DeleteAfterSessionDialogs(window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(alive.isNull());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// An object that owns its window (a patch) goes once a control inside that window
// has left its nested loop (a drag of a member), from the event loop; one whose
// window went meanwhile goes too.
TEST_F(SessionWindowsTest, AnObjectWhoseWindowRunsALoopInsideGoesOnceTheLoopHasReturned) {
    auto* window = new QWidget;
    auto* list = new QWidget(window);
    int destroyed = 0;
    {
        const shell::SessionWindowBusy drag(list);
        EXPECT_TRUE(shell::SessionWindowInUse(window));
        EXPECT_FALSE(shell::SessionWindowInUse(new QWidget(window)));  // a sibling is not in use
        shell::DestroyAfterSessionLoops(window, [&] {
            ++destroyed;
            delete window;
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 0);  // not inside the scope's end: the code that ran the loop returns first
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(destroyed, 1);

    auto* gone = new QWidget;
    {
        const shell::SessionWindowBusy drag(gone);
        shell::DestroyAfterSessionLoops(gone, [&] { ++destroyed; });
        delete gone;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(destroyed, 2);
}

// A QMessageBox run by its own exec() inside a session dialog never joined the
// session (as a dialog Qt opens by itself): the dialog's end ends the box first.
TEST_F(SessionWindowsTest, AQtDialogRunInsideASessionDialogEndsBeforeIt) {
    SessionTestDlg outer(nullptr, "outer");
    bool boxShownAtEnd = true;
    testsupport::WhenModal([&](QWidget*) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Box"), QStringLiteral("Left open"),
                        QMessageBox::Ok, &outer);
        QObject::connect(&box, &QDialog::finished, [](int) { SessionEndOrder().push_back("box"); });
        testsupport::WhenModal([&](QWidget* modal) {
            ASSERT_EQ(modal, &box);
            shell::EndSessionDialogs(kSessionTestSteps);
            boxShownAtEnd = box.isVisible();
            // Left running, the box would hold the test in its loop.
            if (boxShownAtEnd)
                box.done(QMessageBox::Ok);
        });
        box.exec();
    });
    EXPECT_EQ(outer.Run(g_pSessionOuterTestDlg), 7);
    EXPECT_FALSE(boxShownAtEnd);
    EXPECT_EQ(SessionEndOrder(), (std::vector<std::string>{"first step", "box", "outer 7", "last step"}));
}

// A modeless window of the session still shown when it ends is ended after the
// steps and the modal dialogs, newest first: a dialog is closed, another window
// by its own end; a hidden or a destroyed one is left alone.
TEST_F(SessionWindowsTest, TheModelessWindowsStillShownEndAfterTheDialogs) {
    SessionTestDlg modal(nullptr, "modal");
    SessionTestDlg modeless(nullptr, "modeless");
    SessionTestDlg hidden(nullptr, "hidden");
    QWidget window;
    shell::JoinSessionWindow(&window, [](QWidget* joined) {
        SessionEndOrder().push_back("window");
        joined->hide();
    });
    auto* destroyed = new QWidget;
    shell::JoinSessionWindow(destroyed, [](QWidget*) { SessionEndOrder().push_back("destroyed"); });
    destroyed->show();
    delete destroyed;
    modeless.show();
    window.show();
    testsupport::WhenModal([](QWidget*) { shell::EndSessionDialogs(kSessionTestSteps); });
    EXPECT_EQ(modal.Run(), 2);
    EXPECT_FALSE(modeless.isVisible());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(SessionEndOrder(),
              (std::vector<std::string>{"first step", "last step", "modal 2", "window", "modeless 0"}));
}

}  // namespace
