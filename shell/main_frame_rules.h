#pragma once
// Window-free rules of the main frame: its docking windows, its size limits and
// the system commands the layout lock refuses.

#include <QtCore/QMargins>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <array>

namespace shell {

// System commands (low four bits ignored) as the frame's WM_SYSCOMMAND carries them.
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr unsigned SC_SIZE = 0xF000;
inline constexpr unsigned SC_MOVE = 0xF010;
inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_MAXIMIZE = 0xF030;
inline constexpr unsigned SC_CLOSE = 0xF060;
inline constexpr unsigned SC_RESTORE = 0xF120;
inline constexpr unsigned WM_CANCELMODE = 0x001F;

// The four docking windows, in the order the frame creates them.
enum DockWindowKind { kDockToolbar = 0, kDockMiscWindow = 1, kDockActLogWindow = 2, kDockPageHistory = 3 };
inline constexpr int kDockWindowCount = 4;

struct DockWindowInfo {
    DockWindowKind kind;
    int titleId;  // string id of the title
    int controlId;
    unsigned barStyle;
    unsigned exStyle;        // extended style while layout is allowed
    unsigned lockedExStyle;  // while locked
    int viewCommand;         // the View menu command that shows and hides it
};

const std::array<DockWindowInfo, kDockWindowCount>& DockWindowTable();
// The dock bar ids of the frame's sides.
inline constexpr int kDockBarTop = 59419;
inline constexpr int kDockBarLeft = 59420;
inline constexpr int kDockBarRight = 59421;
inline constexpr int kDockBarBottom = 59422;

inline constexpr QSize kMinTrackSize{600, 612};

// The height floor of a requested window size: width up to 121 -> 85,
// 122 to 201 -> 65, 202 and more -> 50.
QSize RaiseRequestedHeight(QSize requested);

// What the frame does with a system command given the layout flag, whether the
// frame is maximised or minimised, and whether a configuration is loaded.
enum class SysCommandVerdict {
    Proceed,          // run it
    ProceedModified,  // run it and mark the configuration modified
    RefuseLocked,     // "Layout is locked; ..." in the status bar, swallowed
    ProceedMinimise,  // store the rectangle before minimising, then run it
    RefuseLoggedIn,   // "Cannot close the application, ..." box, swallowed
};
SysCommandVerdict JudgeSysCommand(unsigned command, bool layoutAllowed, bool maximised, bool minimised,
                                  bool loggedIn);

// The client rectangle moved, and shrunk only where it cannot fit, so that the
// window with its frame (title bar and borders) lies inside the screen's area.
QRect FitClientIntoArea(QRect client, QMargins frame, QRect area);

}  // namespace shell
