#pragma once
// Window-free globals of the shell.

// g_bAllowLayoutReconfig (layout editing allowed) lives with the console state.
#include "console/console_state.h"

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

namespace shell {
// Back to the start values (tests). The digital indicator belongs to the
// frame: the reset forgets it without deleting it.
void ResetShellGlobals();
}  // namespace shell
