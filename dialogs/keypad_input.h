#pragma once
// The keypad's input rules without a window: which keyboard key types which
// keypad character, the key ids of the grid, the key size of each size mode,
// and the press-state machine that turns key-button presses, releases and
// keyboard strokes into key events for the attached adapter and decides which
// other input is swallowed while a key is held.

#include "shell/held_press.h"

#include <QtCore/QSize>
#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace dialogs {

class CustomKeypadCtrlInterface;

// Windows virtual-key codes of the keys the keypad reads.
namespace vk {
inline constexpr std::uint8_t kBack = 0x08;
inline constexpr std::uint8_t kTab = 0x09;
inline constexpr std::uint8_t kReturn = 0x0D;
inline constexpr std::uint8_t kSpace = 0x20;
inline constexpr std::uint8_t kHome = 0x24;
inline constexpr std::uint8_t kLeft = 0x25;
inline constexpr std::uint8_t kRight = 0x27;
inline constexpr std::uint8_t kInsert = 0x2D;
inline constexpr std::uint8_t kDelete = 0x2E;
inline constexpr std::uint8_t kApps = 0x5D;
inline constexpr std::uint8_t kNumpad0 = 0x60;
inline constexpr std::uint8_t kMultiply = 0x6A;
inline constexpr std::uint8_t kAdd = 0x6B;
inline constexpr std::uint8_t kSubtract = 0x6D;
}  // namespace vk

// A keyboard key as the keypad reads it: its virtual key and whether Shift was
// down (0 vk: a key the keypad does not know).
struct KeypadKey {
    std::uint8_t vk = 0;
    bool shift = false;
    bool operator==(const KeypadKey&) const = default;
};

// The key of a keyboard event. A native scan code (an X keyboard key code,
// scanCodesKnown) names the physical key, which stays the same when Shift
// changes the key's symbol or is let go before the key; without one the Qt
// key, its keypad flag and its text decide ("#" and a "*" not on the keypad
// read as Shift+3 and Shift+8).
KeypadKey KeypadKeyOf(quint32 scanCode, bool scanCodesKnown, int qtKey, bool keypad, bool shift,
                      const QString& text);

// The keypad character of a key: 0 when the key types none. On a release the
// digit keys 3 and 8 give "#" and "*" when that is the held character,
// whatever Shift is then.
char16_t TranslateKey(KeypadKey key, bool release, char16_t heldCharacter);

// The control id of the key at (column, row).
inline int KeypadKeyId(int firstKeyId, int columns, int column, int row) {
    return firstKeyId + row * columns + column;
}

// One key's size for size mode 0-3 (x 1, 1.3, 1.6, 1.9, truncated); the
// template size for any other mode.
QSize KeypadKeySize(QSize templateKey, int sizeMode);

// The pixels added round the grid for the control's frame styles.
struct KeypadFrameStyle {
    bool captionOrThickFrame = false;
    bool dialogModalFrame = false;
    bool clientOrWindowEdge = false;
    bool staticEdge = false;
};
int KeypadBorderAllowance(const KeypadFrameStyle& style);

// The press-state machine of one keypad control.
class KeypadPressState {
public:
    enum State : int { kNone = 0, kKeyboard = 1, kKeyButton = 2 };

    // What the control does with an input event.
    enum class Verdict {
        Pass,               // normal processing
        Swallow,            // dropped
        SwallowAndCapture,  // dropped; the mouse is captured to the event's target
        SwallowAndRelease,  // dropped; the mouse capture is released
        PassToParent,       // Tab at an end: the parent dialog moves the focus
        MoveFocusInKeypad,  // Tab inside: the focus moves among the keys; dropped
    };

    // The kinds of input the filter tells apart.
    enum class Input {
        KeyDown,
        KeyUp,
        SysKeyDown,
        SysKeyUp,
        MouseDown,  // any button down or double click, also in the frame
        LeftButtonUp,
        Other,
    };

    // Notifications sent on to the parent: pressed true/false, wParam, lParam.
    using ParentSink = std::function<void(bool pressed, int wParam, int lParam)>;

    KeypadPressState();
    KeypadPressState(const KeypadPressState&) = delete;
    KeypadPressState& operator=(const KeypadPressState&) = delete;

    void SetAdapter(CustomKeypadCtrlInterface* adapter) { m_pAdapter = adapter; }
    CustomKeypadCtrlInterface* Adapter() const { return m_pAdapter; }
    void SetParentSink(ParentSink sink) { m_parent = std::move(sink); }
    void SetPressTracking(bool on) { m_bPressTracking = on; }
    bool PressTracking() const { return m_bPressTracking; }

    int State() const { return m_nPressState; }
    int HeldKeyId() const { return m_nHeldKeyId; }
    char16_t HeldCharacter() const { return m_heldCharacter; }
    std::uint8_t HeldVirtualKey() const { return m_heldVk; }
    int LastKeyResult() const { return m_nLastKeyResult; }

    // A key button reports its press or release (key id -1: a keyboard key).
    void OnKeyPressed(int keyId, int character);
    void OnKeyReleased(int keyId, int character);
    // A key button's click: the adapter's answer.
    int OnClicked(int keyId);

    // The keyboard and mouse filter. key: the keyboard key of a key event;
    // targetKeyId: the key button the event is aimed at (-1: none); autoRepeat
    // for key events; spaceDown: the Space bar is down now.
    struct Event {
        Input input = Input::Other;
        KeypadKey key;
        int targetKeyId = -1;
        bool autoRepeat = false;
        bool spaceDown = false;
        // Tab: the target is the last (Shift up) or first (Shift down) enabled visible key.
        bool atTabEnd = false;
    };
    Verdict Filter(const Event& event);

    // The control goes (hidden, destroyed, its session ended): a key still held, from
    // the keyboard or a key button, is released first, once.
    void OnDestroy();
    // What the control resets when a held key is let go without its release (the key
    // button forgets the press, the mouse capture ends); it runs before the release.
    void SetOnLetGo(std::function<void()> onLetGo) { m_onLetGo = std::move(onLetGo); }

private:
    int CallAdapter(int keyId, int character, int event);
    // The held key's release: to the adapter and the parent.
    void Release(int keyId, int character);

    CustomKeypadCtrlInterface* m_pAdapter = nullptr;
    ParentSink m_parent;
    int m_nPressState = kNone;
    int m_nHeldKeyId = -1;
    bool m_bPressTracking = false;
    char16_t m_heldCharacter = 0;
    std::uint8_t m_heldVk = 0;
    int m_nLastKeyResult = 0;
    std::function<void()> m_onLetGo;
    // The held key from its press to its release.
    shell::HeldPress m_held;
};

}  // namespace dialogs
