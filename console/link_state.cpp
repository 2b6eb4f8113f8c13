/*
 * Starts the link by asking the COP for its capabilities, resending on a timer until it answers or
 * the retries run out, and then asks a compatible COP for the configuration. g_LinkState decides
 * which step may run, and the request-sent flag stops a second configuration request until a
 * restart or a link reset clears it. Status texts go out through the login dialog link.
 */
#include "console/link_state.h"

#include "console/console_state.h"
#include "console/frame_timer_ids.h"
#include "console/link_parameters.h"
#include "console/login_dialog_link.h"
#include "console/main_frame_link.h"
#include "console/msg.h"
#include "foundation/link.h"
#include "resources/string_ids.h"

namespace console {
namespace {

bool g_bConfigRequestSent = false;

void ShowStatus(int stringId) {
    tavro::Link<LoginDialogLink>().SetStatusText(stringId);
}

void SendCapabilityRequest() {
    // The cast is needed because 191 does not fit a signed char; the length is passed since the
    // payload has no terminator.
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
        ShowStatus(IDS_INCOMPATIBLE_CAB);
        return;
    }
    g_LinkState = 1;
    SendCapabilityRequest();
    tavro::Link<FrameTimerLink>().SetTimer(kLinkStartTimer, kLinkStartPeriodMs);
}

void OnLinkStartTimer() {
    if (g_LinkState != 1)
        return;
    // Ticks 1 to 3 resend; tick 4 gives up, and later ticks find state 2 and return.
    if (g_LinkParameters.CountStartRetry()) {
        ShowStatus(IDS_INCOMPATIBLE_COP);
        g_LinkState = 2;
        return;
    }
    SendCapabilityRequest();
}

void OnCommCapability(bool compatible) {
    tavro::Link<FrameTimerLink>().KillTimer(kLinkStartTimer);
    // Set before SendConfigRequest, which sends nothing in another state.
    g_LinkState = 3;
    if (compatible) {
        ShowStatus(IDS_CONFIG_REQUESTED);
        SendConfigRequest();
    } else {
        ShowStatus(IDS_INCOMPATIBLE_COP);
    }
}

void SendConfigRequest() {
    // Without the dialog the flag stays clear, so the login start can still send.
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
    // Cleared first, or the request below would be held back.
    g_bConfigRequestSent = false;
    SendConfigRequest();
}

void ResetLinkAndLogout() {
    g_LinkState = 0;
    g_LinkParameters.ResetStartRetries();
    g_bConfigRequestSent = false;
    tavro::Link<FrameTimerLink>().KillTimer(kLinkStartTimer);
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
