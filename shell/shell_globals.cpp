#include "shell/shell_globals.h"

int g_bAllowLayoutReconfig = 0;
int g_bLowResources = 0;

namespace shell {

void ResetShellGlobals() {
    g_bAllowLayoutReconfig = 0;
    g_bLowResources = 0;
}

}  // namespace shell
