// The program's filter of the keyboard (app/key_filter.h), with plain windows
// and keys delivered as the platform delivers them: to the window that has the
// keyboard, auto-repeats as a release and a press marked as repeats or not, or
// as presses only from a server that reports each real press.
#include "app/key_filter.h"
#include "tests/app/key_repeats.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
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
TEST(KeyFilterTest, AKeyHeldIntoAnotherWindowTypesNothingThere) {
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
        {"focus moves", Qt::Key_Space, Meanwhile::FocusMoves, "r", 2},
        {"Alt, focus moves", Qt::Key_Alt, Meanwhile::FocusMoves, "+p+pr", 0},
        {"Shift, focus moves", Qt::Key_Shift, Meanwhile::FocusMoves, "+p+pr", 0},
        {"a tool tip shown", Qt::Key_Space, Meanwhile::ToolTipShown, "r", 2},
        {"hidden", Qt::Key_Space, Meanwhile::Hidden, "", 0},
        {"deactivated", Qt::Key_Space, Meanwhile::Deactivated, "", 0},
        {"deactivated and back", Qt::Key_Space, Meanwhile::DeactivatedAndBack, "", 0},
        {"Alt, deactivated", Qt::Key_Alt, Meanwhile::Deactivated, "", 0},
    };
    app::KeyFilter filter;
    for (const auto& c : cases) {
        for (const bool reported : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reported ? ", presses reported" : ", pairs"));
            filter.SetServerReportsPresses(reported);
            RecordingWindow a;
            RecordingWindow b;
            QWidget tip(nullptr, Qt::ToolTip);
            tip.resize(50, 20);
            a.ShowActive();
            testsupport::PlatformKeys keys(c.key);
            keys.ReportPressesTo(reported ? &filter : nullptr);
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
            if (reported) {
                keys.Repeat(next->Keyboard(), 2, testsupport::PlatformKeys::Pattern::PressesOnly);
            } else {
                keys.Repeat(next->Keyboard(), 1, true);
                keys.Repeat(next->Keyboard(), 1, false);
            }
            keys.Release(next->Keyboard());
            testsupport::PlatformKeys::Settle();
            EXPECT_EQ(focus->keys, c.keys);
            EXPECT_EQ(next->shortcuts, c.shortcuts);

            // Typed anew, the key is the window's.
            focus->keys.clear();
            next->shortcuts = 0;
            keys.Press(next->Keyboard());
            keys.Release(next->Keyboard());
            testsupport::PlatformKeys::Settle();
            EXPECT_EQ(focus->keys, c.key == Qt::Key_Space ? "r" : "pr");
            EXPECT_EQ(next->shortcuts, c.key == Qt::Key_Space ? 1 : 0);
        }
    }
}

// A key held on a control, in each way the platform repeats it: the control gets
// one press, the repeats marked as repeats, and one release, after the real
// one only, however long the event loop runs between the repeats and, from a
// server that reports each real press, however long the keyboard's clock.
TEST(KeyFilterTest, AKeyHeldIsOnePressItsMarkedRepeatsAndOneRelease) {
    using Pattern = testsupport::PlatformKeys::Pattern;
    const struct {
        const char* name;
        Pattern pattern;
        quint64 pause = 0;  // ms of the keyboard's clock before the repeats
    } cases[] = {
        {"marked", Pattern::Marked},
        {"a release and a press at one time, not marked", Pattern::Unmarked},
        {"presses only", Pattern::PressesOnly},
        {"presses only, a repeat long after the press", Pattern::PressesOnly, 5000},
    };
    app::KeyFilter filter;
    RecordingWindow window;
    window.ShowActive();
    for (const auto& c : cases) {
        for (Qt::Key key : {Qt::Key_8, Qt::Key_Space}) {
            SCOPED_TRACE(std::string(c.name) + (key == Qt::Key_8 ? ", the digit 8" : ", Space"));
            window.first->keys.clear();
            window.shortcuts = 0;
            testsupport::PlatformKeys keys(key);
            keys.UseServerOf(filter, c.pattern);
            keys.Press(window.Keyboard());
            testsupport::PlatformKeys::Pass(c.pause);
            keys.Repeat(window.Keyboard(), 4, c.pattern);
            testsupport::PlatformKeys::Settle();
            const std::string repeats = key == Qt::Key_Space ? "" : "p+p+p+p+p";
            EXPECT_EQ(window.first->keys, repeats);
            EXPECT_EQ(window.shortcuts, key == Qt::Key_Space ? 5 : 0);  // a shortcut repeats with its key
            keys.Release(window.Keyboard());
            EXPECT_TRUE(QTest::qWaitFor([&] { return window.first->keys == repeats + "r"; }, 1000))
                << window.first->keys;
            testsupport::PlatformKeys::Settle();
            EXPECT_EQ(window.first->keys, repeats + "r");
        }
    }
}

// A key held in a text field types on, one character a repeat, whichever way the
// platform repeats it.
TEST(KeyFilterTest, AKeyHeldInATextFieldTypesItsRepeats) {
    using Pattern = testsupport::PlatformKeys::Pattern;
    app::KeyFilter filter;
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    for (Pattern pattern : {Pattern::Marked, Pattern::Unmarked, Pattern::PressesOnly}) {
        field.clear();
        testsupport::PlatformKeys eight(Qt::Key_8, QStringLiteral("8"));
        eight.UseServerOf(filter, pattern);
        eight.Press(field.windowHandle());
        eight.Repeat(field.windowHandle(), 4, pattern);
        eight.Release(field.windowHandle());
        testsupport::PlatformKeys::Settle();
        EXPECT_EQ(field.text(), QStringLiteral("88888"));
    }
}

// A release held back goes out before whatever the keyboard or the mouse does
// next, in its place: a key typed after it, a click.
TEST(KeyFilterTest, AReleaseHeldBackGoesOutBeforeTheNextKeyOrClick) {
    app::KeyFilter filter;
    RecordingWindow window;
    window.ShowActive();
    testsupport::PlatformKeys a(Qt::Key_A);
    testsupport::PlatformKeys b(Qt::Key_B);
    a.Press(window.Keyboard());
    a.Release(window.Keyboard());
    b.Press(window.Keyboard());
    EXPECT_EQ(window.first->keys, "prp");
    b.Release(window.Keyboard());
    // Through the platform's window, which the platform's click reaches first.
    QTest::mouseClick(window.Keyboard(), Qt::LeftButton, {}, window.second->geometry().center());
    EXPECT_EQ(window.first->keys, "prpr");
    EXPECT_TRUE(window.second->hasFocus());
}

// Two taps of one key read in one go (the program busy across both): two
// presses and two releases, in their order, from either kind of server.
TEST(KeyFilterTest, TwoTapsReadAtOnceAreTwoTaps) {
    app::KeyFilter filter;
    RecordingWindow window;
    window.ShowActive();
    for (const bool reported : {false, true}) {
        SCOPED_TRACE(reported ? "presses reported" : "pairs");
        filter.SetServerReportsPresses(reported);
        window.first->keys.clear();
        testsupport::PlatformKeys zero(Qt::Key_0);
        zero.ReportPressesTo(reported ? &filter : nullptr);
        zero.Press(window.Keyboard());
        zero.Release(window.Keyboard());
        zero.Press(window.Keyboard());
        zero.Release(window.Keyboard());
        EXPECT_EQ(window.first->keys, reported ? "prpr" : "prp");  // the last release maybe a repeat's
        testsupport::PlatformKeys::Settle();
        EXPECT_EQ(window.first->keys, "prpr");
    }
}

// A key pressed in a window that loses the keyboard to another program, which
// gets its release: pressed again once the window is back, it is taken, and so
// is its release, however soon after.
TEST(KeyFilterTest, AKeyWhoseReleaseWentElsewhereIsTakenAtItsNextPress) {
    app::KeyFilter filter;
    for (const bool reported : {false, true}) {
        SCOPED_TRACE(reported ? "presses reported" : "pairs");
        filter.SetServerReportsPresses(reported);
        RecordingWindow window;
        RecordingWindow elsewhere;
        window.ShowActive();
        testsupport::PlatformKeys key(Qt::Key_A);
        key.ReportPressesTo(reported ? &filter : nullptr);
        key.Press(window.Keyboard());
        elsewhere.ShowActive();  // its release goes there
        window.ShowActive();
        window.first->keys.clear();
        key.Press(window.Keyboard());
        key.Release(window.Keyboard());
        testsupport::PlatformKeys::Settle();
        EXPECT_EQ(window.first->keys, "pr");
    }
}

}  // namespace
