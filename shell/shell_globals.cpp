#include "shell/shell_globals.h"

#include "shell/startup_work.h"

#include <climits>

int g_bLowResources = 0;
int g_activeLanguageId = kDefaultLanguageId;
DigitalIndicator* g_pDigitalIndicator = nullptr;
QPoint g_ptSharedChannelPopup{INT_MAX, INT_MAX};
QPoint g_ptSharedPhonePopup{INT_MAX, INT_MAX};

void ResetSharedPopupPositions() {
    g_ptSharedChannelPopup = QPoint(INT_MAX, INT_MAX);
    g_ptSharedPhonePopup = QPoint(INT_MAX, INT_MAX);
}

namespace shell {

void ResetShellGlobals() {
    g_bAllowLayoutReconfig = 0;
    g_bLowResources = 0;
    g_activeLanguageId = kDefaultLanguageId;
    g_pDigitalIndicator = nullptr;
    ResetSharedPopupPositions();
    ResetStartupWork();
}

}  // namespace shell
