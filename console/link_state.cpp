#include "console/link_state.h"

#include "console/console_state.h"
#include "console/link_parameters.h"
#include "console/login_dialog_link.h"
#include "console/main_frame_link.h"
#include "console/msg.h"
#include "foundation/link.h"

namespace console {
namespace {

bool g_bConfigRequestSent = false;

void ShowStatus(int stringId) {
    tavro::Link<LoginDialogLink>().SetStatusText(stringId);
}

void SendCapabilityRequest() {
    const char payload[] = {1, char(191)};
    Msg(PCCOP_COMM_CAPABILITY_REQUEST, payload, 2).Send();
}

void SendConfigRequestIfDue() {
    if (g_LinkState != 3 || g_bConfigRequestSent)
        return;
    g_bConfigRequestSent = true;
    Msg(PCCOP_CONFIG_REQUEST).Send();
}

}  // namespace

void StartLink() {
    if (g_LinkParameters.cabCompatible != 1) {
        ShowStatus(kIdsIncompatibleCab);
        return;
    }
    g_LinkState = 1;
    SendCapabilityRequest();
    tavro::Link<FrameTimerLink>().SetTimer(kLinkStartTimerId, kLinkStartIntervalMs);
}

void OnLinkStartTimer() {
    if (g_LinkState != 1)
        return;
    if (g_LinkParameters.CountStartRetry()) {
        ShowStatus(kIdsIncompatibleCop);
        g_LinkState = 2;
        return;
    }
    SendCapabilityRequest();
}

void OnCommCapability(bool compatible) {
    tavro::Link<FrameTimerLink>().KillTimer(kLinkStartTimerId);
    g_LinkState = 3;
    if (compatible) {
        ShowStatus(kIdsConfigRequested);
        SendConfigRequest();
    } else {
        ShowStatus(kIdsIncompatibleCop);
    }
}

void SendConfigRequest() {
    if (tavro::InstalledLink<LoginDialogLink>())
        SendConfigRequestIfDue();
}

void SendConfigRequestAtLoginStart() {
    SendConfigRequestIfDue();
}

void RestartConfigRequest() {
    if (LoginDialogLink* login = tavro::InstalledLink<LoginDialogLink>()) {
        g_ConfigState = 0;
        login->ResetProgress();
    }
    g_bConfigRequestSent = false;
    SendConfigRequest();
}

void ResetLinkAndLogout() {
    g_LinkState = 0;
    g_LinkParameters.ResetStartRetries();
    g_bConfigRequestSent = false;
    tavro::Link<FrameTimerLink>().KillTimer(kLinkStartTimerId);
    ForcedLogoutLink& frame = tavro::Link<ForcedLogoutLink>();
    frame.CloseOpenMenus();
    frame.PostForceLogout(1, 1);
}

bool IsConfigRequestSent() {
    return g_bConfigRequestSent;
}

void ResetLinkStateForTests() {
    g_bConfigRequestSent = false;
}

}  // namespace console
