// A focus the program moves shows its frame when it answers a key, and looks
// as before when it answers a click (shell::MoveFocus), through real keys and
// clicks on a shown window.

#include "shell/ui/focus_moves.h"

#include "shell_ui_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

namespace {

using shell::MoveFocus;

// A window with a field and two buttons.
struct FocusMovesWindow {
    FocusMovesWindow() {
        auto* column = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        first = new QPushButton(QStringLiteral("First"), &window);
        second = new QPushButton(QStringLiteral("Second"), &window);
        for (QWidget* w :
             {static_cast<QWidget*>(field), static_cast<QWidget*>(first), static_cast<QWidget*>(second)})
            column->addWidget(w);
        window.resize(200, 120);
    }
    bool Show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
    QLineEdit* field;
    QPushButton* first;
    QPushButton* second;
};

// Whether the style draws widget with the focus and its frame.
bool ShowsFocusFrame(const QWidget* widget) {
    QStyleOption option;
    option.initFrom(widget);
    return option.state.testFlag(QStyle::State_HasFocus) &&
           option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

class FocusMovesTest : public ShellUiTest {};

TEST_F(FocusMovesTest, AMoveAnsweringAKeyShowsTheFrameAndOneAnsweringAClickLooksAsBefore) {
    const struct {
        const char* name;
        bool watcher;
        std::function<void(FocusMovesWindow&)> latest;  // the operator's latest presses
        Qt::FocusReason reason;
        bool framed;
    } cases[] = {
        {"after a key", true, [](FocusMovesWindow& w) { QTest::keyClick(w.field, Qt::Key_A); },
         Qt::OtherFocusReason, true},
        {"after a click", true, [](FocusMovesWindow& w) { QTest::mouseClick(w.first, Qt::LeftButton); },
         Qt::OtherFocusReason, false},
        {"after a key, then a click", true,
         [](FocusMovesWindow& w) {
             QTest::keyClick(w.field, Qt::Key_A);
             QTest::mouseClick(w.first, Qt::LeftButton);
         },
         Qt::OtherFocusReason, false},
        {"after a click, then a key", true,
         [](FocusMovesWindow& w) {
             QTest::mouseClick(w.first, Qt::LeftButton);
             QTest::keyClick(w.first, Qt::Key_Shift);
         },
         Qt::OtherFocusReason, true},
        // The on-screen keyboard's keys are events the program sends, after a click.
        {"after a click, then a key the program sent", true,
         [](FocusMovesWindow& w) {
             QTest::mouseClick(w.first, Qt::LeftButton);
             QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             QCoreApplication::sendEvent(w.field, &key);
         },
         Qt::OtherFocusReason, false},
        {"after a key, a move for the mouse", true,
         [](FocusMovesWindow& w) { QTest::keyClick(w.field, Qt::Key_A); }, Qt::MouseFocusReason, false},
        {"after a key, without the watcher", false,
         [](FocusMovesWindow& w) { QTest::keyClick(w.field, Qt::Key_A); }, Qt::OtherFocusReason, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<shell::InputKindWatcher> watcher;
        if (c.watcher)
            watcher.emplace();
        FocusMovesWindow w;
        ASSERT_TRUE(w.Show());
        w.field->setFocus(Qt::MouseFocusReason);
        c.latest(w);
        MoveFocus(w.second, c.reason);
        EXPECT_TRUE(w.second->hasFocus());
        EXPECT_EQ(w.window.testAttribute(Qt::WA_KeyboardFocusChange), c.framed);
        EXPECT_EQ(ShowsFocusFrame(w.second), c.framed);
        if (c.framed) {
            // The frame is drawn: without the window's mark the button looks otherwise.
            const QImage framed = w.second->grab().toImage();
            w.window.setAttribute(Qt::WA_KeyboardFocusChange, false);
            EXPECT_NE(w.second->grab().toImage(), framed);
        }
    }
}

// A window opened for a key, with the control it chose, shows that control's
// frame; one shown later (not the opening the move was made for) does not.
TEST_F(FocusMovesTest, AWindowOpenedForAKeyShowsTheFrameOfTheControlItOpensWith) {
    shell::InputKindWatcher watcher;
    FocusMovesWindow owner;
    ASSERT_TRUE(owner.Show());
    for (const bool sameTurn : {true, false}) {
        SCOPED_TRACE(sameTurn ? "shown at once" : "shown after a turn of the event loop");
        QTest::keyClick(owner.field, Qt::Key_A);
        FocusMovesWindow opened;
        MoveFocus(opened.second);
        EXPECT_FALSE(opened.window.testAttribute(Qt::WA_KeyboardFocusChange));
        if (!sameTurn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_TRUE(opened.Show());
        EXPECT_TRUE(opened.second->hasFocus());
        EXPECT_EQ(ShowsFocusFrame(opened.second), sameTurn);
    }
}

}  // namespace
