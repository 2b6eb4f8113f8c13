#pragma once
// The start of the link to the back-end and the configuration request.
//
// g_LinkState (console_state.h): 0 idle, 1 capability request sent and answer
// awaited, 2 the COP did not answer after the retries, 3 the COP answered.
// 0 -> 1 on a ready, compatible CAB (and 2 or 3 -> 1 likewise, without a check);
// 1 -> 3 on the capability answer (an answer in state 0 or 2 also gives 3);
// 1 -> 2 on the fourth unanswered tick of the link-start timer; any -> 0 on the
// link reset. The three resends are counted by g_LinkParameters.startRetryCount,
// which only the link reset sets back to 0.
//
// The configuration request (PCCOP_CONFIG_REQUEST) goes out once per connection:
// the request-sent flag is set when it is sent, and cleared by the link reset and
// by a restarted request. The main frame forwards its timer 21, its login start
// and its link reset here.

namespace console {

// The CAB is ready to reach the COP: unless it declared itself compatible, shows
// text 359 and stops; else link state 1, sends the capability request and starts
// timer 21 (replacing a running one).
void StartLink();
// Timer 21: while the link state is 1, resends the capability request, or after
// three resends shows text 360 and sets the link state to 2.
void OnLinkStartTimer();
// The COP answered the capability request: timer 21 stops, link state 3; a
// compatible COP is asked for the configuration, otherwise text 360 is shown.
void OnCommCapability(bool compatible);

// CMainFrame::SendConfigRequest: sends PCCOP_CONFIG_REQUEST only while the link
// state is 3, the login dialog is open and no request was sent yet.
void SendConfigRequest();
// The login start's request: as SendConfigRequest, without asking for the dialog.
void SendConfigRequestAtLoginStart();
// CMainFrame::RestartConfigRequest: the open login dialog's progress is reset
// (configuration state 0), the flag cleared and the request sent again.
void RestartConfigRequest();
// CMainFrame::ResetLinkAndLogout: link state 0, retries 0, timer 21 killed, the
// flag cleared, menus closed and WM_FORCELOGOUT (1, 1) posted.
void ResetLinkAndLogout();

bool IsConfigRequestSent();

// Clears the request-sent flag (tests).
void ResetLinkStateForTests();

}  // namespace console
