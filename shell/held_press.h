#pragma once
// HeldPress: the press of one button of a window, held from its report to its
// release, together with what that release sends. A window whose buttons act
// while held (a transmit, a radio key, a telephone digit, an auxiliary output)
// takes the press here and ends it here, so that whatever ends it sends the
// release once: the button's own release, or the window going away while the
// button is down (hidden, destroyed, its session ended). Every press held
// anywhere is let go when the session ends (LetGoOfAll, the first step of the
// session's end), while the records it names still exist.
//
// No widget: the window tells it when it goes away.

#include <functional>

namespace shell {

class HeldPress {
public:
    using Action = std::function<void()>;

    HeldPress() = default;
    // Runs nothing: an owner that goes lets go first (LetGo in its destructor), while
    // what the release needs still exists.
    ~HeldPress();
    HeldPress(const HeldPress&) = delete;
    HeldPress& operator=(const HeldPress&) = delete;

    // What the owner resets when a press is let go without its button's release
    // (the button forgets it, a press state of the window returns to idle). It runs
    // before the release action.
    void SetOnLetGo(Action onLetGo) { m_onLetGo = std::move(onLetGo); }

    // The press of button id (any value, -1 for a key of the keyboard) was reported:
    // the release action is kept until End(id) or LetGo. A press of another button
    // ends the held one first, as its release would.
    void Take(int id, Action release);
    // The release of button id was reported: the release action runs once; false
    // (nothing) when that press is not held, so a second report sends nothing.
    bool End(int id);
    // The window went away while the button is held: the owner's reset, then the
    // release action, once; false when nothing is held.
    bool LetGo();

    bool IsHeld() const { return m_bHeld; }
    // The button whose press is held; meaningful while IsHeld.
    int HeldId() const { return m_nId; }

    // The session ends: every held press is let go, in the order taken.
    static void LetGoOfAll();
    // How many presses are held in the program now.
    static int HeldCount();

private:
    // The press ends: the release action taken out (it may take a new press) and run.
    void Finish();

    bool m_bHeld = false;
    int m_nId = 0;
    Action m_release;
    Action m_onLetGo;
};

}  // namespace shell
