// The end of a session over real modal runs: its steps in order, a dialog ended
// only after the dialogs opened inside it, each with its step's result, one no
// step names with 2 after the steps, pointers cleared at once, and a window the
// end destroys kept until the dialog it runs has returned.

#include "shell/ui/session_windows.h"

#include "modal_driver.h"
#include "shell/ui/dialog_base.h"
#include "shell_ui_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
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

}  // namespace
