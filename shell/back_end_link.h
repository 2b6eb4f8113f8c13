#pragma once
// The demonstration back-end as the shell's windows reach it: the login dialog
// makes a fresh one for every login and removes it when the login is cancelled;
// the Demo command needs one to exist. The program installs the link
// (foundation/link.h) over the simulator; with none installed there is no
// back-end and outgoing messages are dropped.

namespace shell {

class DemoBackEndLink {
public:
    virtual ~DemoBackEndLink() = default;
    // Deletes the back-end (if any) and creates a new one.
    virtual void Recreate() {}
    // Deletes the back-end (if any).
    virtual void Remove() {}
    // A back-end exists.
    virtual bool Exists() const { return false; }
    // Destroys the demo dialog (if any), as the end of a login does.
    virtual void CloseDemoDialog() {}
    // The console's session ended: what the back-end still runs for it (a line
    // in use, its sounds, the flicker of the link lights) ends with it.
    virtual void EndSession() {}
};

}  // namespace shell
