#pragma once
// Window-free globals of the shell.

// g_bAllowLayoutReconfig (layout editing allowed) lives with the console state.
#include "console/console_state.h"

#include <QtCore/QPoint>

// Set by the first low-resources warning; later warnings are not shown again.
extern int g_bLowResources;

// The win.ini mapping key under the machine-wide registry that the drag-delay
// fix reads.
inline constexpr char g_csIniFileMappingKey[] =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\win.ini\\Windows";

// The language whose string table is in use; 1033 (the program's own texts)
// until start-up loads a language library. Fonts and help follow it.
inline constexpr int kDefaultLanguageId = 1033;
extern int g_activeLanguageId;

// The cache of the channel controls' text-indicator pictures; created by the
// main frame's constructor and deleted by its destructor, null before and after.
class DigitalIndicator;
extern DigitalIndicator* g_pDigitalIndicator;

// The screen positions shared by every channel popup (setting
// UNIQUE_CHAN_DLG_LOCATION) and every telephone keypad (UNIQUE_PHONE_DLG_LOCATION)
// while their setting is on; (INT_MAX, INT_MAX) until one is placed and again
// after every configuration load.
extern QPoint g_ptSharedChannelPopup;
extern QPoint g_ptSharedPhonePopup;

// Forgets both shared popup positions (configuration load).
void ResetSharedPopupPositions();

namespace shell {
// Back to the start values (tests). The digital indicator belongs to the
// frame: the reset forgets it without deleting it.
void ResetShellGlobals();
}  // namespace shell
