// The program's filter of keys held from one window into the next
// (app/stale_key_filter.h), with plain windows and keys delivered as the
// platform delivers them: to the window that has the keyboard, auto-repeats as
// a release and a press marked as repeats.
#include "app/stale_key_filter.h"
#include "tests/app/key_repeats.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>

#include <string>

namespace {

// A control that writes down the keys it gets: "p" a press, "r" a release, "+" a repeat.
class KeyRecorder : public QWidget {
public:
    explicit KeyRecorder(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    std::string keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys += event->isAutoRepeat() ? "+p" : "p"; }
    void keyReleaseEvent(QKeyEvent* event) override { keys += event->isAutoRepeat() ? "+r" : "r"; }
};

// A window of two recorders, with a shortcut of its own on Space.
struct RecordingWindow {
    RecordingWindow() {
        auto* layout = new QHBoxLayout(&window);
        first = new KeyRecorder(&window);
        second = new KeyRecorder(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.resize(200, 60);
        auto* action = new QAction(&window);
        action->setShortcut(Qt::Key_Space);
        window.addAction(action);
        QObject::connect(action, &QAction::triggered, [this] { ++shortcuts; });
    }
    void ShowActive() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
    }
    QWindow* Keyboard() { return window.windowHandle(); }

    QWidget window;
    KeyRecorder* first;
    KeyRecorder* second;
    int shortcuts = 0;
};

// A key pressed in window A, then what happens while it is down, then its
// repeats (marked as repeats, and not marked, as the X server's often come) and
// its release sent to the window that has the keyboard then: they reach
// it when A kept the activation (the focus moving between A's controls, a tool
// tip shown), and nothing when A was hidden or lost the activation, also when it
// got it back. A new press is always taken, and Alt and Shift work as before.
TEST(StaleKeyFilterTest, AKeyHeldIntoAnotherWindowTypesNothingThere) {
    enum class Meanwhile { FocusMoves, ToolTipShown, Hidden, Deactivated, DeactivatedAndBack };
    const struct {
        const char* name;
        Qt::Key key;
        Meanwhile meanwhile;
        // What the control with the focus gets of a marked and an unmarked repeat
        // and the release ("p" a press, "r" a release, "+" marked), and how often
        // the window's Space shortcut runs (the presses of Space are its).
        const char* keys;
        int shortcuts;
    } cases[] = {
        {"focus moves", Qt::Key_Space, Meanwhile::FocusMoves, "+rrr", 2},
        {"Alt, focus moves", Qt::Key_Alt, Meanwhile::FocusMoves, "+r+prpr", 0},
        {"Shift, focus moves", Qt::Key_Shift, Meanwhile::FocusMoves, "+r+prpr", 0},
        {"a tool tip shown", Qt::Key_Space, Meanwhile::ToolTipShown, "+rrr", 2},
        {"hidden", Qt::Key_Space, Meanwhile::Hidden, "", 0},
        {"deactivated", Qt::Key_Space, Meanwhile::Deactivated, "", 0},
        {"deactivated and back", Qt::Key_Space, Meanwhile::DeactivatedAndBack, "", 0},
        {"Alt, deactivated", Qt::Key_Alt, Meanwhile::Deactivated, "", 0},
    };
    app::StaleKeyFilter filter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow a;
        RecordingWindow b;
        QWidget tip(nullptr, Qt::ToolTip);
        tip.resize(50, 20);
        a.ShowActive();
        testsupport::PlatformKeys keys(c.key);
        keys.Press(a.Keyboard());
        RecordingWindow* next = &a;
        switch (c.meanwhile) {
            case Meanwhile::FocusMoves:
                a.second->setFocus();
                break;
            case Meanwhile::ToolTipShown:
                tip.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
                break;
            case Meanwhile::Hidden:
                a.window.hide();
                [[fallthrough]];
            case Meanwhile::Deactivated:
                b.ShowActive();
                next = &b;
                break;
            case Meanwhile::DeactivatedAndBack:
                b.ShowActive();
                a.ShowActive();
                break;
        }
        KeyRecorder* focus = static_cast<KeyRecorder*>(next->window.focusWidget());
        ASSERT_NE(focus, nullptr);
        focus->keys.clear();
        next->shortcuts = 0;
        keys.Repeat(next->Keyboard(), 1, true);
        keys.Repeat(next->Keyboard(), 1, false);
        keys.Release(next->Keyboard());
        EXPECT_EQ(focus->keys, c.keys);
        EXPECT_EQ(next->shortcuts, c.shortcuts);

        // Typed anew, the key is the window's.
        focus->keys.clear();
        next->shortcuts = 0;
        keys.Press(next->Keyboard());
        keys.Release(next->Keyboard());
        EXPECT_EQ(focus->keys, c.key == Qt::Key_Space ? "r" : "pr");
        EXPECT_EQ(next->shortcuts, c.key == Qt::Key_Space ? 1 : 0);
    }
}

}  // namespace
