#pragma once
// Window-free globals of the page objects.

#include <QtCore/QPoint>

// One press at a time across the page objects' push buttons:
// 0 idle, 1 a press made with the space key, 2 a press made with the mouse.
extern int g_pageObjectPressState;

// The shared transmit lock: after the release of any transmit button attached
// to it, presses on all of them are refused for the hold-off (milliseconds).
extern int g_transmitButtonReady;    // non-zero: a press may start
extern int g_transmitButtonHoldOff;  // 0: no hold-off

// The screen position shared by every channel popup while the setting
// UNIQUE_CHAN_DLG_LOCATION is on; (INT_MAX, INT_MAX) until one is placed.
extern QPoint g_ptSharedChannelPopup;

namespace pageobjects {
// Back to the start values (tests).
void ResetPageObjectGlobals();
}  // namespace pageobjects

// The screen position shared by every telephone keypad while the setting
// UNIQUE_PHONE_DLG_LOCATION is on; (INT_MAX, INT_MAX) until one is placed.
extern QPoint g_ptSharedPhonePopup;
