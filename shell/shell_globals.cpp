#include "shell/shell_globals.h"

int g_bLowResources = 0;
int g_activeLanguageId = kDefaultLanguageId;
DigitalIndicator* g_pDigitalIndicator = nullptr;

namespace shell {

void ResetShellGlobals() {
    g_bAllowLayoutReconfig = 0;
    g_bLowResources = 0;
    g_activeLanguageId = kDefaultLanguageId;
    g_pDigitalIndicator = nullptr;
}

}  // namespace shell
