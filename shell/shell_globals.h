#pragma once
// Window-free globals of the shell.

// Layout reconfiguration allowed (1) or locked (0); toggled by the Edit menu.
extern int g_bAllowLayoutReconfig;
// Set by the first low-resources warning; later warnings are not shown again.
extern int g_bLowResources;

namespace shell {
// Back to the start values (tests).
void ResetShellGlobals();
}  // namespace shell
