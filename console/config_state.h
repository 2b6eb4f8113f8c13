#pragma once
// The configuration download as the back-end drives it (g_ConfigState,
// console_state.h): 0 no configuration, 1 a download is running, 2 the download
// ended, 3 a configuration file is loaded into the document.
//
// any -> 1 on the download's begin (a second begin restarts from the default
// records); any -> 2 on its end; with the download-again flag the state goes to 0
// while the login dialog is open and the request is sent again; 2 -> 3 when the
// document loads a configuration; the console resets set 2 or 0, the logout 0.

namespace console {

// COPPC_BEGIN_CONFIG: the database is rebuilt from the default records, state 1.
void BeginConfigDownload();
// COPPC_MILESTONE_CONFIG: acknowledged with PCCOP_CONFIG_ACK while the download runs.
void AcknowledgeMilestone();
// COPPC_END_CONFIG. downloadAgain: the COP asks for a new download (the request is
// restarted and nothing else happens). Otherwise state 2; an enabled console with
// autoLogin logs in through the open login dialog, which is then told of the end.
void EndConfigDownload(bool autoLogin, bool downloadAgain);
// The document loaded a configuration file: state 3.
void SetConfigurationLoaded();
// True while a configuration file is loaded (state 3).
bool IsConfigurationLoaded();

}  // namespace console
