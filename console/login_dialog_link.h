#pragma once
// What the core needs of the open login dialog. The login dialog installs itself
// while it is open (the "login dialog is open" condition of the message classes)
// and removes itself when it closes; tests install a recording fake.

namespace console {

class LoginDialogLink {
public:
    virtual ~LoginDialogLink() = default;
    // Advances the login progress bar by one, synchronously.
    virtual void StepProgress() = 0;
    // Shows the string-table text stringId as the dialog's status text.
    virtual void SetStatusText(int stringId) = 0;
};

// Installs the open login dialog (nullptr: none is open). Not owned.
void SetLoginDialogLink(LoginDialogLink* link);
LoginDialogLink* GetLoginDialogLink();

}  // namespace console
