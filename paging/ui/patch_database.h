#pragma once
// CPatchDatabase: the eleven patch windows 0-10, made as objects at start-up
// (their windows on first show), emptied at logout and destroyed with the
// frame. It answers the back-end's patch reports (console::PatchWindowLink),
// the frame's message timers and start-up (shell::PatchWindowsLink), and opens
// a patch window for the View menu and the patch function buttons.

#include "console/paging_link.h"
#include "paging/patch_data.h"
#include "paging/ui/patch_dlg.h"
#include "shell/paging_links.h"

#include <memory>
#include <vector>

namespace paging {

class CPatchDatabase final : public shell::PatchWindowsLink {
public:
    CPatchDatabase();
    ~CPatchDatabase() override;
    CPatchDatabase(const CPatchDatabase&) = delete;
    CPatchDatabase& operator=(const CPatchDatabase&) = delete;

    // The window of that patch id; null when there is none.
    CPatchDlg* FindPatch(int id) const;
    // FindPatch, else a new window object (parent: the main window) with the database's zoom.
    CPatchDlg* GetOrCreatePatch(int id);
    void DestroyPatch(CPatchDlg* patch);
    int PatchCount() const { return static_cast<int>(m_patches.size()); }

    // shell::PatchWindowsLink
    void CreateAllPatches() override;
    void DestroyAll() override;
    // At logout: every patch starts empty again.
    void RecreateAll() override;
    void HidePatchMessage(int patch) override;

    // Stores the zoom and sets it on every window, without resizing.
    void SetZoom(int percent);
    int GetZoom() const { return m_nZoom; }
    void ResizeAll();
    void UpdateIconSize();
    // A live update renamed a channel (11), telephone line (13) or the call director (26).
    void UpdateMemberNames(int resourceKind, int id);

    // The back-end's patch reports reach the patches through this.
    console::PatchWindowLink& Answers() { return m_answers; }

private:
    // Deletes patch, or, while a nested loop runs that its window's code may wait in,
    // once control is back in the main loop.
    static void Discard(std::unique_ptr<CPatchDlg> patch);

    std::vector<std::unique_ptr<CPatchDlg>> m_patches;
    int m_nZoom = 100;
    PatchAnswers m_answers;
};

}  // namespace paging
