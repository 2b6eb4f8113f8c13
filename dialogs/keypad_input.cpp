/*
 * Works out what a keyboard or mouse event means to the keypad and tracks the key being held.
 * Filter expects a key event as the KeypadKey that KeypadKeyOf makes, asks TranslateKey for its
 * keypad character, and reports the stroke to the adapter under key id -1. Key buttons come in
 * directly through OnKeyPressed and OnKeyReleased; both routes share the held key, the press state
 * and the adapter's last answer. The key size and border functions are plain calculations without
 * state.
 */
#include "dialogs/keypad_input.h"

#include "dialogs/keypad_adapters.h"

#include <QtCore/Qt>

#include <array>
#include <utility>

namespace dialogs {

namespace {

// X keyboard key codes (evdev code + 8) of the keys whose symbol Shift changes
// or that read the same on every layout.
constexpr std::array<std::pair<quint32, std::uint8_t>, 26> kScanCodes{{
    {10, '1'},        {11, '2'},         {12, '3'},          {13, '4'},          {14, '5'},
    {15, '6'},        {16, '7'},         {17, '8'},          {18, '9'},          {19, '0'},
    {38, 'A'},        {56, 'B'},         {54, 'C'},          {40, 'D'},          {26, 'E'},
    {41, 'F'},        {22, vk::kBack},   {36, vk::kReturn},  {104, vk::kReturn}, {110, vk::kHome},
    {113, vk::kLeft}, {114, vk::kRight}, {118, vk::kInsert}, {119, vk::kDelete}, {135, vk::kApps},
    {65, vk::kSpace},
}};

// Gives 0 for a key it does not know, which sends KeypadKeyOf on to the event's text. The keypad
// flag separates keys with the same symbol: 5 gives 0x65 on the number pad and '5' elsewhere,
// while plus and minus count only on the number pad.
std::uint8_t VirtualKeyOfQtKey(int key, bool keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint8_t>(keypad ? vk::kNumpad0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0));
    if (key >= Qt::Key_A && key <= Qt::Key_F)
        return static_cast<std::uint8_t>('A' + (key - Qt::Key_A));
    switch (key) {
        case Qt::Key_Asterisk:
            return keypad ? vk::kMultiply : '8';
        case Qt::Key_NumberSign:
            return '3';
        case Qt::Key_Plus:
            return keypad ? vk::kAdd : 0;
        case Qt::Key_Minus:
            return keypad ? vk::kSubtract : 0;
        case Qt::Key_Backspace:
            return vk::kBack;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::kReturn;
        case Qt::Key_Home:
            return vk::kHome;
        case Qt::Key_Left:
            return vk::kLeft;
        case Qt::Key_Right:
            return vk::kRight;
        case Qt::Key_Insert:
            return vk::kInsert;
        case Qt::Key_Delete:
            return vk::kDelete;
        case Qt::Key_Menu:
            return vk::kApps;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return vk::kTab;
        case Qt::Key_Space:
            return vk::kSpace;
        default:
            return 0;
    }
}

}  // namespace

// Three sources are tried in order: scan code, Qt key, text. A scan code missing from the table is
// no failure, it falls through to the Qt key. Scan code 12 with Shift gives '3' with shift set,
// which TranslateKey turns into "#" whatever symbol the layout has there.
KeypadKey KeypadKeyOf(quint32 scanCode, bool scanCodesKnown, int qtKey, bool keypad, bool shift,
                      const QString& text) {
    // Keypad keys keep their Qt key (their digits depend on Num Lock).
    if (scanCodesKnown && scanCode != 0 && !keypad) {
        for (const auto& [code, key] : kScanCodes)
            if (code == scanCode)
                return {key, shift};
    }
    const std::uint8_t key = VirtualKeyOfQtKey(qtKey, keypad);
    if (key != 0) {
        // A symbol that Shift makes reads as Shift held on its digit key.
        const bool shifted = !keypad && (qtKey == Qt::Key_NumberSign || qtKey == Qt::Key_Asterisk);
        return {key, shift || shifted};
    }
    if (text == QLatin1String("#"))
        return {'3', true};
    if (text == QLatin1String("*"))
        return {'8', true};
    return {};
}

// Press Shift+3, let Shift go, then let 3 go: the release still gives "#", so Filter can match it
// to the press. A plain 3 likewise stays "3" when Shift goes down before its release.
char16_t TranslateKey(KeypadKey key, bool release, char16_t heldCharacter) {
    const std::uint8_t k = key.vk;
    if (k >= '0' && k <= '9') {
        if (k == '3' && (release ? heldCharacter == u'#' : key.shift))
            return u'#';
        if (k == '8' && (release ? heldCharacter == u'*' : key.shift))
            return u'*';
        return static_cast<char16_t>(k);
    }
    if (k >= vk::kNumpad0 && k <= vk::kNumpad0 + 9)
        return static_cast<char16_t>(u'0' + (k - vk::kNumpad0));
    if (k >= 'A' && k <= 'F')
        return static_cast<char16_t>(k);
    switch (k) {
        case vk::kMultiply:
            return u'*';
        case vk::kAdd:
            return u'+';
        case vk::kSubtract:
            return u'-';
        case vk::kBack:
            return u'\\';
        case vk::kReturn:
            return u'^';
        case vk::kHome:
            return u'@';
        case vk::kLeft:
            return u'<';
        case vk::kRight:
            return u'>';
        case vk::kInsert:
            return u'!';
        case vk::kApps:
            return u'?';
        // Space, Tab and Delete end here too, so Filter does not send them to the adapter as
        // characters.
        default:
            return 0;
    }
}

QSize KeypadKeySize(QSize templateKey, int sizeMode) {
    static constexpr double kFactors[] = {1.0, 1.3, 1.6, 1.9};
    if (sizeMode < 0 || sizeMode > 3)
        return templateKey;
    const double f = kFactors[sizeMode];
    // The cast drops the fraction: a width of 25 in mode 1 is 32.5 and becomes 32.
    return QSize(static_cast<int>(templateKey.width() * f), static_cast<int>(templateKey.height() * f));
}

// The styles do not add up. The widest one present wins, so a caption together with a static edge
// gives 6, not 8.
int KeypadBorderAllowance(const KeypadFrameStyle& style) {
    if (style.captionOrThickFrame || style.dialogModalFrame)
        return 6;
    if (style.clientOrWindowEdge)
        return 4;
    if (style.staticEdge)
        return 2;
    return 0;
}

// ---- press state

int KeypadPressState::CallAdapter(int keyId, int character, int event) {
    // With no adapter the previous answer stands, so Filter zeroes it before each stroke to keep
    // an old one from counting.
    if (m_pAdapter)
        m_nLastKeyResult = m_pAdapter->OnKey(keyId, character, event) ? 1 : 0;
    return m_nLastKeyResult;
}

KeypadPressState::KeypadPressState() {
    // Forgetting the stroke here means that a key-up arriving later matches no held character and
    // is not reported a second time.
    m_held.SetOnLetGo([this] {
        m_heldCharacter = 0;
        m_heldVk = 0;
        if (m_onLetGo)
            m_onLetGo();
    });
}

void KeypadPressState::OnKeyPressed(int keyId, int character) {
    // A press of another key ends the held one first, as its release would.
    if (m_held.IsHeld() && m_held.HeldId() != keyId)
        m_held.End(m_held.HeldId());
    // Stored only after the old key has ended, since Release sets the id to -1 and the state to
    // kNone and would wipe out the new press.
    m_nHeldKeyId = keyId;
    // A keyboard stroke or Space has already set kKeyboard by now, so kKeyButton marks a press
    // that began on the button in another way.
    if (m_bPressTracking && m_nPressState == kNone)
        m_nPressState = kKeyButton;
    CallAdapter(keyId, character, 1);
    if (m_parent)
        m_parent(true, keyId, character);
    // The character is captured with the id, so the release repeats what the press reported even
    // when another key's press or OnDestroy brings it about.
    m_held.Take(keyId, [this, keyId, character] { Release(keyId, character); });
}

void KeypadPressState::OnKeyReleased(int keyId, int character) {
    Q_UNUSED(character);  // the release reports the press's character again
    if (keyId == m_nHeldKeyId)
        m_held.End(keyId);
}

void KeypadPressState::Release(int keyId, int character) {
    m_nHeldKeyId = -1;
    CallAdapter(keyId, character, 0);
    if (m_parent)
        m_parent(false, keyId, character);
    // Cleared last, so the state still shows a held key while the adapter and the parent handle
    // the release.
    m_nPressState = kNone;
}

int KeypadPressState::OnClicked(int keyId) {
    return CallAdapter(keyId, 0, 2);
}

KeypadPressState::Verdict KeypadPressState::Filter(const Event& e) {
    const bool down = e.input == Input::KeyDown;
    const bool up = e.input == Input::KeyUp;
    if (down || up) {
        const char16_t ch = TranslateKey(e.key, up, m_heldCharacter);
        if (ch != 0) {
            bool called = false;
            m_nLastKeyResult = 0;
            // With press tracking on, a repeat of an accepted key fails this test and is swallowed
            // further down. With it off the state stays kNone, and each repeat reports a press
            // again.
            if (down && m_nPressState == kNone) {
                m_heldCharacter = ch;
                // Kept beside the character because two keys can type the same one: letting go 5
                // on the number pad (0x65) must not end a held 5 of the top row (0x35).
                m_heldVk = e.key.vk;
                m_nPressState = m_bPressTracking ? kKeyboard : kNone;
                OnKeyPressed(-1, ch);
                called = true;
                // A refused press stops blocking other input, but the held character stays, so the
                // key-up still reports its release.
                if (m_nLastKeyResult == 0)
                    m_nPressState = kNone;
            } else if (up && !e.autoRepeat && ch == m_heldCharacter && e.key.vk == m_heldVk) {
                // Only the key's real release ends it: a repeat's says the key is still down.
                OnKeyReleased(-1, ch);
                m_heldCharacter = 0;
                m_heldVk = 0;
                called = true;
            }
            // Only a stroke the adapter handled is taken here; a refused one goes on through the
            // rules below.
            if (called && m_nLastKeyResult != 0) {
                m_nLastKeyResult = 0;
                return down ? Verdict::SwallowAndCapture : Verdict::SwallowAndRelease;
            }
        }
    }
    if (m_nPressState != kNone) {
        if (e.input == Input::KeyDown || e.input == Input::SysKeyDown || e.input == Input::MouseDown)
            return Verdict::Swallow;
        // A key button held down may be waiting for this very event to end its press, so it is
        // dropped only during a keyboard press.
        if (e.input == Input::LeftButtonUp && m_nPressState == kKeyboard)
            return Verdict::Swallow;
    }
    if ((up || e.input == Input::SysKeyUp) && (m_nPressState == kKeyButton || e.spaceDown))
        return Verdict::Swallow;
    if (e.key.vk == vk::kSpace && e.targetKeyId >= 0) {
        // The key button reports the press and release of Space itself; the
        // state only keeps other input out meanwhile.
        if (down && !e.autoRepeat)
            m_nPressState = m_bPressTracking ? kKeyboard : kNone;
        else if (up && m_nHeldKeyId != e.targetKeyId)
            m_nPressState = kNone;  // the button refused the press (hold-off)
        return Verdict::Pass;
    }
    // Reached only with the press state at kNone, because a held key swallows key-downs above; the
    // focus therefore does not move away during a tracked press.
    if (down && e.key.vk == vk::kTab)
        return e.atTabEnd ? Verdict::PassToParent : Verdict::MoveFocusInKeypad;
    return Verdict::Pass;
}

// Ends a press whose key-up may no longer arrive, so the adapter still gets event 0 for it.
void KeypadPressState::OnDestroy() {
    m_held.LetGo();
}

}  // namespace dialogs
