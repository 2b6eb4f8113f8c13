#pragma once
// Window-free globals of the shell.

// g_bAllowLayoutReconfig (layout editing allowed) lives with the console state.
#include "console/console_state.h"

// Set by the first low-resources warning; later warnings are not shown again.
extern int g_bLowResources;

namespace shell {
// Back to the start values (tests).
void ResetShellGlobals();
}  // namespace shell
