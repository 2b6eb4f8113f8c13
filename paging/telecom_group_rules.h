#pragma once
// Rules of the telecom group window that need no window: its minimum size, the
// order of its members, and the held-button state machine of its activation
// and transmit buttons (held by the mouse or by the space key, released at once
// when the window loses activation, keys and clicks swallowed meanwhile).

#include <QtCore/QSize>
#include <QtCore/QString>

#include <functional>

namespace paging {

// Control ids of the telecom group window.
inline constexpr int IDC_ACTIVATE_BUTTON = 1110;
inline constexpr int IDC_TRANSMIT_BUTTON = 1111;
inline constexpr int IDC_MEMBER_LIST = 1156;
inline constexpr int IDC_CLOSE_BUTTON = 1177;
inline constexpr int IDC_MESSAGE_TEXT = 1262;
inline constexpr int IDC_SIZE_GRIP = 59936;

// The smallest window: width = max(3 x button width + 20, 200) + frame width + 40,
// height = button height + frame height + 230. frame is the non-client part.
QSize CalcMinimumSize(QSize button, QSize frame);

// The name a member shows: the channel (100), telephone line (102) or call
// director (163, id 0) record's; empty when the record does not exist.
QString MemberName(int type, int id);
// True when the member's record exists (the call director needs none).
bool MemberRecordExists(int type, int id);

// Orders two list items (item data type x 65536 + id): channels, then lines,
// then the call director; within a type by name without regard to case, then by
// id. Negative, 0 or positive. name gives a member's name (MemberName by default).
using MemberNameSource = std::function<QString(int type, int id)>;
int CompareMembers(int a, int b, const MemberNameSource& name = MemberName);

// Which button holds the window, and what each input does meanwhile.
class HeldButtonMachine {
public:
    enum Hold : int { kNotHeld = 0, kHeldByMouse = 1, kHeldBySpace = 2 };

    // What the window does with a keyboard or mouse input.
    struct Outcome {
        bool swallow = false;
        int releaseButton = 0;  // run this button's release operation (1110 or 1111)
        bool removeSelected = false;
    };

    // WM_BUTTONPRESSED: the button whose press operation runs (0 for other controls).
    int Pressed(int control);
    // WM_BUTTONRELEASED: the button whose release operation runs, or 0.
    int Released(int control);
    // The window lost activation: the release operation to run for a held button, or 0.
    int Deactivated();

    // Key down: focused is the control with the focus, focusedReady whether its
    // hold-off has elapsed.
    Outcome KeyDown(bool space, bool del, bool autoRepeat, int focused, bool focusedReady);
    Outcome KeyUp(bool space);
    // Alt combinations (WM_SYSKEYDOWN and WM_SYSKEYUP).
    Outcome SysKeyDown() const;
    Outcome SysKeyUp(bool space);
    // Mouse buttons: leftUp for the left button's release, else any other press or release.
    Outcome MouseButton(bool leftUp) const;

    int HoldState() const { return m_hold; }
    int HeldButton() const { return m_button; }

private:
    static bool IsHoldable(int control) {
        return control == IDC_ACTIVATE_BUTTON || control == IDC_TRANSMIT_BUTTON;
    }
    int m_hold = kNotHeld;
    int m_button = 0;
};

}  // namespace paging
