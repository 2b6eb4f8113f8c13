#pragma once
// The program's one answer to what the back-end's live updates ask of the open
// windows (console::ConfigWindowsLink): which editing dialog is on top, the
// notices posted to it and to the paging, speed-dial and caller-ID windows, and
// the direct changes in the manual paging, speed-dial and patch windows.
//
// A window that takes part adds itself in config_windows.cpp only:
// - an editing dialog: the dialogs of shell/ui/open_dialogs.h are found by their
//   g_p... pointer, so a new one needs only its row in kEditors (the pointer set
//   while it runs, through RunModal);
// - a window that receives notices whatever is on top: its case in NoticeWindowOf;
// - the manual paging, speed-dial and patch windows: the body of their call below.

#include "console/config_windows_link.h"

namespace paging {
class CPatchDatabase;
}

namespace app {

class ConfigWindows final : public console::ConfigWindowsLink {
public:
    explicit ConfigWindows(paging::CPatchDatabase& patches) : m_patches(patches) {}
    console::TopDialog TopmostDialog() const override;
    void PostToTopmostDialog(unsigned message, int wParam, int lParam) override;
    void PostToWindow(console::NoticeWindow window, unsigned message, int wParam, int lParam) override;
    void RemovePagingFormat(int format) override;
    void RemoveCustomCode(int codeIndex) override;
    void RefreshSpeedDialEntries() override;
    void UpdatePatchMemberNames(int kind, int index) override;

private:
    paging::CPatchDatabase& m_patches;
};

}  // namespace app
