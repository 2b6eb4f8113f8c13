// The keypad's keyboard and press rules without a window: which key types
// which character, the key ids and sizes, and the press-state machine against
// a recording adapter.

#include "dialogs/keypad_input.h"

#include "dialogs/keypad_adapters.h"
#include "foundation/syserrx.h"

#include <gtest/gtest.h>

#include <QtCore/Qt>

#include <string>
#include <vector>

using namespace dialogs;
using Input = KeypadPressState::Input;
using Verdict = KeypadPressState::Verdict;

namespace {

// An adapter that records every key event and handles what it is told to.
class RecordingAdapter : public CustomKeypadCtrlInterface {
public:
    // Each event is kept as "id:character:event". A character of 0 leaves the middle empty, so
    // pressing button 4 gives "4::1" and pressing "1" on the keyboard gives "-1:1:1".
    bool OnKey(int keyId, int character, int event) override {
        events.push_back(std::to_string(keyId) + ":" +
                         (character ? std::string(1, static_cast<char>(character)) : "") + ":" +
                         std::to_string(event));
        return handles;
    }
    std::vector<std::string> events;
    // When false, the adapter still records the event but reports it as not handled.
    bool handles = true;
};

// A target of -1 means that the key was not aimed at one of the keypad's buttons. Tests that need
// autoRepeat or atTabEnd set them on the returned event.
KeypadPressState::Event Key(Input input, std::uint8_t vk, bool shift = false, int target = -1) {
    KeypadPressState::Event e;
    e.input = input;
    e.key = {vk, shift};
    e.targetKeyId = target;
    return e;
}

KeypadPressState::Event Mouse(Input input) {
    KeypadPressState::Event e;
    e.input = input;
    return e;
}

}  // namespace

TEST(KeypadKeys, EveryMappedKeyTypesItsCharacter) {
    struct Case {
        std::uint8_t vk;
        bool shift;
        char16_t ch;
    };
    // Shift changes only "3" and "8" among the digits tried here: "5" stays "5", and the numeric
    // pad's 9 ignores it. Letters type themselves up to "F", so "G" gives 0, which means that the
    // key types nothing.
    const std::vector<Case> cases = {
        {'0', false, u'0'},
        {'9', false, u'9'},
        {'3', true, u'#'},
        {'8', true, u'*'},
        {'5', true, u'5'},
        {vk::kNumpad0, false, u'0'},
        {vk::kNumpad0 + 9, true, u'9'},
        {vk::kMultiply, false, u'*'},
        {vk::kAdd, false, u'+'},
        {vk::kSubtract, false, u'-'},
        {'A', false, u'A'},
        {'F', true, u'F'},
        {'G', false, 0},
        {vk::kBack, false, u'\\'},
        {vk::kReturn, false, u'^'},
        {vk::kHome, false, u'@'},
        {vk::kLeft, false, u'<'},
        {vk::kRight, false, u'>'},
        {vk::kInsert, false, u'!'},
        {vk::kApps, false, u'?'},
        {vk::kSpace, false, 0},
        {vk::kTab, false, 0},
        {vk::kDelete, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateKey({c.vk, c.shift}, false, 0), c.ch)
            << "vk " << int(c.vk) << " shift " << c.shift;
}

TEST(KeypadKeys, TheReleaseOfThreeAndEightFollowsTheHeldCharacterNotShift) {
    // The third argument marks a release and the fourth is the character held since the press.
    // That character decides between "3" and "#", so letting go of Shift early still ends the "#"
    // that was pressed.
    EXPECT_EQ(TranslateKey({'3', false}, true, u'#'), u'#');  // Shift let go first
    EXPECT_EQ(TranslateKey({'3', true}, true, u'3'), u'3');
    EXPECT_EQ(TranslateKey({'8', false}, true, u'*'), u'*');
    // With nothing held, the release falls back to the plain digit even though Shift is down.
    EXPECT_EQ(TranslateKey({'8', true}, true, 0), u'8');
}

TEST(KeypadKeys, ScanCodesNameThePhysicalKeyElseTheQtKeyAndText) {
    // X key code 12 is the digit key 3 whatever symbol the layout or Shift gives it.
    EXPECT_EQ(KeypadKeyOf(12, true, Qt::Key_NumberSign, false, true, QStringLiteral("#")),
              (KeypadKey{'3', true}));
    // Same physical key without Shift. In both scan codes used here the code is nine above the
    // digit: 12 is "3" and 17 is "8".
    EXPECT_EQ(KeypadKeyOf(12, true, Qt::Key_3, false, false, QStringLiteral("3")), (KeypadKey{'3', false}));
    EXPECT_EQ(KeypadKeyOf(17, true, Qt::Key_Asterisk, false, true, QStringLiteral("*")),
              (KeypadKey{'8', true}));
    // Without scan codes (synthetic events) the Qt key and its text decide.
    EXPECT_EQ(KeypadKeyOf(0, false, Qt::Key_3, false, true, QString()), (KeypadKey{'3', true}));
    // A "#" or "*" symbol already implies Shift, so the result has it set although the event says
    // it is up.
    EXPECT_EQ(KeypadKeyOf(0, false, Qt::Key_NumberSign, false, false, QStringLiteral("#")),
              (KeypadKey{'3', true}));
    // The fourth argument marks the numeric pad. There "*" is a key of its own and not a shifted
    // "8", and the digits count up from kNumpad0.
    EXPECT_EQ(KeypadKeyOf(0, false, Qt::Key_Asterisk, true, false, QStringLiteral("*")),
              (KeypadKey{vk::kMultiply, false}));
    EXPECT_EQ(KeypadKeyOf(0, false, Qt::Key_5, true, false, QStringLiteral("5")),
              (KeypadKey{static_cast<std::uint8_t>(vk::kNumpad0 + 5), false}));
    // With neither a scan code nor a known Qt key, the text alone identifies the key.
    EXPECT_EQ(KeypadKeyOf(0, false, Qt::Key_unknown, false, false, QStringLiteral("*")),
              (KeypadKey{'8', true}));
    // Scan codes are not trusted where the platform does not give X key codes.
    EXPECT_EQ(KeypadKeyOf(12, false, Qt::Key_F, false, false, QStringLiteral("f")), (KeypadKey{'F', false}));
    // A letter that the keypad has no use for gives the empty key.
    EXPECT_EQ(KeypadKeyOf(0, false, Qt::Key_Z, false, false, QStringLiteral("z")), KeypadKey{});
}

TEST(KeypadKeys, IdsSizesAndBorder) {
    EXPECT_EQ(KeypadKeyId(1000, 3, 0, 0), 1000);
    // The id is the first id plus row * columns + column: 1000 + 3 * 3 + 2 = 1011, and below it 0
    // + 4 * 3 + 1 = 13.
    EXPECT_EQ(KeypadKeyId(1000, 3, 2, 3), 1011);
    EXPECT_EQ(KeypadKeyId(0, 3, 1, 4), 13);
    EXPECT_EQ(KeypadKeySize(QSize(37, 35), 0), QSize(37, 35));
    EXPECT_EQ(KeypadKeySize(QSize(37, 35), 1), QSize(48, 45));  // 48.1, 45.5 truncated
    // Each size mode adds 30 percent of the base size and drops the fraction: 37 * 1.6 = 59.2
    // becomes 59, and in mode 3 35 * 1.9 = 66.5 becomes 66. Mode 4 is out of range and keeps the
    // base size.
    EXPECT_EQ(KeypadKeySize(QSize(37, 35), 2), QSize(59, 56));
    EXPECT_EQ(KeypadKeySize(QSize(37, 35), 3), QSize(70, 66));
    EXPECT_EQ(KeypadKeySize(QSize(37, 35), 4), QSize(37, 35));
    EXPECT_EQ(KeypadBorderAllowance({}), 0);
    EXPECT_EQ(KeypadBorderAllowance({true, false, false, false}), 6);
    EXPECT_EQ(KeypadBorderAllowance({false, false, true, true}), 4);
    EXPECT_EQ(KeypadBorderAllowance({false, false, false, true}), 2);
}

class KeypadPressTest : public testing::Test {
protected:
    void SetUp() override {
        press.SetAdapter(&adapter);
        // The parent's notices are kept as "P" or "R", then wParam and lParam. A keyboard press
        // has -1 and the character code, so "1" gives "P-1:49"; button 4 gives "P4:0".
        press.SetParentSink([this](bool pressed, int wParam, int lParam) {
            parent.push_back(std::string(pressed ? "P" : "R") + std::to_string(wParam) + ":" +
                             std::to_string(lParam));
        });
    }
    RecordingAdapter adapter;
    KeypadPressState press;
    std::vector<std::string> parent;
};

TEST_F(KeypadPressTest, WithTrackingAHeldKeyboardKeyBlocksOtherKeysAndClicksUntilReleased) {
    press.SetPressTracking(true);
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, '1')), Verdict::SwallowAndCapture);
    EXPECT_EQ(press.State(), KeypadPressState::kKeyboard);
    // The second key is swallowed without an event. Its release then passes, because it is not the
    // key being held.
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, '2')), Verdict::Swallow);
    EXPECT_EQ(press.Filter(Key(Input::KeyUp, '2')), Verdict::Pass);
    EXPECT_EQ(press.Filter(Mouse(Input::MouseDown)), Verdict::Swallow);
    EXPECT_EQ(press.Filter(Mouse(Input::LeftButtonUp)), Verdict::Swallow);
    EXPECT_EQ(press.Filter(Key(Input::SysKeyDown, 'X')), Verdict::Swallow);
    EXPECT_EQ(press.Filter(Key(Input::KeyUp, '1')), Verdict::SwallowAndRelease);
    EXPECT_EQ(press.State(), KeypadPressState::kNone);
    EXPECT_EQ(adapter.events, (std::vector<std::string>{"-1:1:1", "-1:1:0"}));
    EXPECT_EQ(parent, (std::vector<std::string>{"P-1:49", "R-1:49"}));
    // Once the held key is released, mouse presses get through again.
    EXPECT_EQ(press.Filter(Mouse(Input::MouseDown)), Verdict::Pass);
}

// The key held repeats: its repeats, marked as such, neither end the press nor
// start another; only the real release ends it.
TEST_F(KeypadPressTest, AHeldKeyboardKeysRepeatsAreOnePress) {
    press.SetPressTracking(true);
    auto repeat = [](Input input) {
        auto e = Key(input, '8');
        // A repeat arrives as a key up and key down pair that looks like a real one; only this
        // flag tells them apart.
        e.autoRepeat = true;
        return e;
    };
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, '8')), Verdict::SwallowAndCapture);
    for (int i = 0; i < 3; ++i) {
        press.Filter(repeat(Input::KeyUp));
        EXPECT_EQ(press.Filter(repeat(Input::KeyDown)), Verdict::Swallow);
    }
    // This key up has no repeat flag, so it is the one that sends the release and gives up the
    // capture.
    EXPECT_EQ(press.Filter(Key(Input::KeyUp, '8')), Verdict::SwallowAndRelease);
    EXPECT_EQ(adapter.events, (std::vector<std::string>{"-1:8:1", "-1:8:0"}));
}

TEST_F(KeypadPressTest, WithoutTrackingEveryKeyDownIsANewPress) {
    press.SetPressTracking(false);
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, '1')), Verdict::SwallowAndCapture);
    // The new key takes over as the held one. No release is sent for "1", neither now nor at its
    // own key up, so the list below has only its press.
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, '2')), Verdict::SwallowAndCapture);
    EXPECT_EQ(press.Filter(Key(Input::KeyUp, '1')), Verdict::Pass);  // not the held one
    EXPECT_EQ(press.Filter(Key(Input::KeyUp, '2')), Verdict::SwallowAndRelease);
    EXPECT_EQ(adapter.events, (std::vector<std::string>{"-1:1:1", "-1:2:1", "-1:2:0"}));
}

TEST_F(KeypadPressTest, ShiftedKeysReleaseTheirCharacterAfterShiftIsLetGo) {
    press.SetPressTracking(true);
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, '3', true)), Verdict::SwallowAndCapture);
    // Shift is already up, so the key alone would read as "3". The held "#" is what lets this key
    // up match the press and send the right release.
    EXPECT_EQ(press.Filter(Key(Input::KeyUp, '3', false)), Verdict::SwallowAndRelease);
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, '8', true)), Verdict::SwallowAndCapture);
    EXPECT_EQ(press.Filter(Key(Input::KeyUp, '8', false)), Verdict::SwallowAndRelease);
    EXPECT_EQ(adapter.events, (std::vector<std::string>{"-1:#:1", "-1:#:0", "-1:*:1", "-1:*:0"}));
}

TEST_F(KeypadPressTest, AKeyTheAdapterRefusesGoesOnAndHoldsNothing) {
    press.SetPressTracking(true);
    // A refused press must not count as held, or the mouse press below would be swallowed with no
    // release coming to end it.
    adapter.handles = false;
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, 'A')), Verdict::Pass);
    EXPECT_EQ(press.State(), KeypadPressState::kNone);
    EXPECT_EQ(press.Filter(Mouse(Input::MouseDown)), Verdict::Pass);
}

TEST_F(KeypadPressTest, AKeyButtonHeldBlocksKeysAndClicksAndOnlyItsOwnReleaseCounts) {
    press.SetPressTracking(true);
    press.OnKeyPressed(4, 0);
    EXPECT_EQ(press.State(), KeypadPressState::kKeyButton);
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, '1', false, 4)), Verdict::Swallow);
    // While a button is held even a key up is swallowed, unlike the keyboard hold above, where
    // another key's release passes.
    EXPECT_EQ(press.Filter(Key(Input::KeyUp, '1', false, 4)), Verdict::Swallow);
    EXPECT_EQ(press.Filter(Mouse(Input::MouseDown)), Verdict::Swallow);
    EXPECT_EQ(press.Filter(Mouse(Input::LeftButtonUp)), Verdict::Pass);  // ends the press on the key
    // Key 5 was never pressed, so its release neither ends the hold on 4 nor reaches the adapter.
    press.OnKeyReleased(5, 0);
    EXPECT_EQ(press.State(), KeypadPressState::kKeyButton);
    press.OnKeyReleased(4, 0);
    EXPECT_EQ(press.State(), KeypadPressState::kNone);
    // A click goes to the adapter as event 2, and its handled result comes back as 1. The parent
    // hears only the press and the release.
    EXPECT_EQ(press.OnClicked(4), 1);
    EXPECT_EQ(adapter.events, (std::vector<std::string>{"4::1", "4::0", "4::2"}));
    EXPECT_EQ(parent, (std::vector<std::string>{"P4:0", "R4:0"}));
}

TEST_F(KeypadPressTest, SpaceOnAKeyHoldsItAndTabLeavesOnlyAtTheEnds) {
    press.SetPressTracking(true);
    // Space passes so that the focused button can press itself, but the state already counts as a
    // keyboard hold. That is why the mouse release below is swallowed here, though it passes when
    // a button is held by the mouse.
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, vk::kSpace, false, 2)), Verdict::Pass);
    EXPECT_EQ(press.State(), KeypadPressState::kKeyboard);
    press.OnKeyPressed(2, 0);  // the key button reports the press
    EXPECT_EQ(press.Filter(Mouse(Input::LeftButtonUp)), Verdict::Swallow);
    EXPECT_EQ(press.Filter(Key(Input::KeyUp, vk::kSpace, false, 2)), Verdict::Pass);
    press.OnKeyReleased(2, 0);
    EXPECT_EQ(press.State(), KeypadPressState::kNone);
    // A press the key refused (its hold-off) leaves nothing held.
    EXPECT_EQ(press.Filter(Key(Input::KeyDown, vk::kSpace, false, 2)), Verdict::Pass);
    // No OnKeyPressed came in between, so the key up itself has to clear the hold; otherwise the
    // keypad would stay blocked.
    EXPECT_EQ(press.Filter(Key(Input::KeyUp, vk::kSpace, false, 2)), Verdict::Pass);
    EXPECT_EQ(press.State(), KeypadPressState::kNone);

    auto tab = Key(Input::KeyDown, vk::kTab, false, 3);
    EXPECT_EQ(press.Filter(tab), Verdict::MoveFocusInKeypad);
    // At the end of the tab order the parent has to move the focus on; before that it stays among
    // the keys.
    tab.atTabEnd = true;
    EXPECT_EQ(press.Filter(tab), Verdict::PassToParent);
}

TEST_F(KeypadPressTest, DestroyingReleasesAKeyHeldFromTheKeyboard) {
    press.SetPressTracking(true);
    press.Filter(Key(Input::KeyDown, '7'));
    // The other side must not be left with a key down, so the release is sent now. It also clears
    // the held character, which makes the second call do nothing.
    press.OnDestroy();
    EXPECT_EQ(adapter.events, (std::vector<std::string>{"-1:7:1", "-1:7:0"}));
    EXPECT_EQ(press.HeldCharacter(), 0);
    press.OnDestroy();
    EXPECT_EQ(adapter.events.size(), 2u);
}

// A key button held by the mouse or Space as the control goes: its release goes out
// once, the control's reset runs, and the button's own release later sends nothing.
TEST_F(KeypadPressTest, DestroyingReleasesAHeldKeyButtonOnce) {
    press.SetPressTracking(true);
    int letGo = 0;
    press.SetOnLetGo([&] { ++letGo; });
    press.OnKeyPressed(4, 0);
    press.OnDestroy();
    EXPECT_EQ(press.State(), KeypadPressState::kNone);
    // The button reports its own release after the hold has been cleared, so it matches nothing
    // and is dropped.
    press.OnKeyReleased(4, 0);
    press.OnDestroy();
    EXPECT_EQ(adapter.events, (std::vector<std::string>{"4::1", "4::0"}));
    EXPECT_EQ(parent, (std::vector<std::string>{"P4:0", "R4:0"}));
    EXPECT_EQ(letGo, 1);
}

// Without tracking a second key may be pressed while one is held (Space on one key,
// the mouse on another): the held one is released first, and the second's release counts.
TEST_F(KeypadPressTest, WithoutTrackingAPressOfAnotherKeyReleasesTheHeldOneFirst) {
    press.SetPressTracking(false);
    press.OnKeyPressed(4, 0);
    // Unlike two keyboard keys without tracking, a second button sends the release of the first
    // before its own press, so presses and releases stay paired.
    press.OnKeyPressed(5, 0);
    press.OnKeyReleased(4, 0);  // released already
    press.OnKeyReleased(5, 0);
    press.OnDestroy();
    EXPECT_EQ(adapter.events, (std::vector<std::string>{"4::1", "4::0", "5::1", "5::0"}));
}

TEST_F(KeypadPressTest, WithoutAnAdapterOnlyThePressStateAndTheParentHear) {
    // This replaces the adapter set in SetUp. The state still changes and the parent is still
    // told, so neither depends on an adapter being there.
    press.SetAdapter(nullptr);
    press.SetPressTracking(true);
    press.OnKeyPressed(1, 0);
    EXPECT_EQ(press.State(), KeypadPressState::kKeyButton);
    press.OnKeyReleased(1, 0);
    EXPECT_EQ(parent, (std::vector<std::string>{"P1:0", "R1:0"}));
    EXPECT_TRUE(adapter.events.empty());
}
