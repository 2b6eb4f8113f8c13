#pragma once
// What the core needs of the open login dialog. The login dialog installs itself
// while it is open (the "login dialog is open" condition of the message classes)
// and removes itself when it closes; tests install a recording fake.

namespace console {

class LoginDialogLink {
public:
    virtual ~LoginDialogLink() = default;
    // Advances the login progress bar by one, synchronously.
    virtual void StepProgress() {}
    // Shows the string-table text stringId as the dialog's status text.
    virtual void SetStatusText(int stringId) { (void)stringId; }
    // The back-end started sending the configuration (the dialog locks its fields).
    virtual void OnBeginConfig() {}
    // Shows the progress bar with the range 0 to count.
    virtual void StartProgress(int count) { (void)count; }
    // Hides the progress bar again and shows "COP is busy - Retrying..." before a new request.
    virtual void ResetProgress() {}
    // The download ended: the dialog re-enables its fields.
    virtual void OnEndConfig() {}
    // Completes the login without a request, as accepted with user level 0. May close the dialog.
    virtual void AutoLogin() {}
    // Shows the network and interface error counters again.
    virtual void UpdateErrorCounters() {}
    // The back-end's answer to the login request. May close the dialog.
    virtual void OnPasswordAcceptance(int result, int userLevel) {
        (void)result;
        (void)userLevel;
    }
};

// What the core needs of the open supervisor-access (password) dialog of the
// user preferences; installed while that dialog is open.
class SupervisorAccessLink {
public:
    virtual ~SupervisorAccessLink() = default;
    // The back-end's answer to the supervisor-access request.
    virtual void OnAccessAnswer(bool levelAccepted, bool accessAccepted) {
        (void)levelAccepted;
        (void)accessAccepted;
    }
};

// True while the login dialog is open (its link is installed).
bool LoginDialogOpen();

}  // namespace console
