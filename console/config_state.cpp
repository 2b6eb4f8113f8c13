#include "console/config_state.h"

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/link_state.h"
#include "console/login_dialog_link.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"

namespace console {

void BeginConfigDownload() {
    g_resourceDbase.CreateDefaultResources();
    g_ConfigState = 1;
}

void AcknowledgeMilestone() {
    if (g_ConfigState == 1)
        Msg(PCCOP_CONFIG_ACK).Send();
}

void EndConfigDownload(bool autoLogin, bool downloadAgain) {
    if (downloadAgain) {
        RestartConfigRequest();
        return;
    }
    g_ConfigState = 2;

    // The table answers "not enabled" for a node id that is still -1.
    const bool consoleEnabled = g_EnableDisableData && g_EnableDisableData->IsConsoleEnabled(g_ConsoleNodeId);
    if (consoleEnabled && autoLogin) {
        LoginDialogLink* login = tavro::InstalledLink<LoginDialogLink>();
        if (!login)
            return;
        login->AutoLogin();
    }
    // The automatic login may have closed the dialog.
    tavro::Link<LoginDialogLink>().OnEndConfig();
}

void SetConfigurationLoaded() {
    g_ConfigState = 3;
}

bool IsConfigurationLoaded() {
    return g_ConfigState == 3;
}

}  // namespace console
