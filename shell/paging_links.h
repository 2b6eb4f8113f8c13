#pragma once
// What the shell asks of the paging, speed-dial and patch windows (the paging
// subsystem), one link per role (foundation/link.h). With none installed those
// windows do not exist and nothing happens.

class QWidget;

namespace shell {

// The manual paging, page list and speed-dial dialogs.
class PagingWindowsLink {
public:
    virtual ~PagingWindowsLink() = default;
    // Creates the manual paging, page list and speed-dial dialogs hidden (start-up).
    virtual void CreateHiddenDialogs(QWidget* frame) { (void)frame; }
    // Closes the paging and speed-dial dialogs and the patch windows (the frame's close).
    virtual void CloseModelessDialogs() {}
};

// The patch windows.
class PatchWindowsLink {
public:
    virtual ~PatchWindowsLink() = default;
    // Creates the patch windows (start-up).
    virtual void CreateAllPatches() {}
    // Patch window n (when it exists): its message emptied and hidden.
    virtual void HidePatchMessage(int patch) { (void)patch; }
    // Every patch window destroyed and made again, empty (the end of a session).
    virtual void RecreateAll() {}
    // Every patch window destroyed (the frame's close).
    virtual void DestroyAll() {}
};

}  // namespace shell
