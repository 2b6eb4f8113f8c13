#pragma once
// Window-free globals of the page objects.

// The popup positions shared by all channel controls and all telephone views
// (g_ptSharedChannelPopup, g_ptSharedPhonePopup) live with the shell, whose
// configuration load resets them.
#include "shell/shell_globals.h"

#include <QtCore/QPoint>

// One press at a time across the page objects' push buttons:
// 0 idle, 1 a press made with the space key, 2 a press made with the mouse.
extern int g_pageObjectPressState;

// The shared transmit lock: after the release of any transmit button attached
// to it, presses on all of them are refused for the hold-off (milliseconds).
extern int g_transmitButtonReady;    // non-zero: a press may start
extern int g_transmitButtonHoldOff;  // 0: no hold-off

namespace pageobjects {
// Back to the start values (tests).
void ResetPageObjectGlobals();
}  // namespace pageobjects
