#pragma once
// What the frame's commands and the function buttons open in the paging
// subsystem (console::PagingWindowsOpenerLink): the program installs one.
// Each call finds its window itself; a window that does not exist is not shown.

#include "console/paging_link.h"

namespace paging {

class CPatchDatabase;

class PagingWindowsOpener final : public console::PagingWindowsOpenerLink {
public:
    explicit PagingWindowsOpener(CPatchDatabase& patches) : m_patches(patches) {}
    // The manual paging dialog: brought into the work area when shown, else shown centred.
    void ShowManualPageDialog() override;
    // The speed-dial dialog, made when missing (else brought into the work area), shown centred.
    void ShowSpeedDialDialog() override;
    bool HasSpeedDialDialog() const override { return true; }
    // The page list dialog: brought into the work area when shown, else its
    // list validated again and the dialog shown centred.
    void ShowPageListDialog() override;
    // Patch window patch (0-10), made when missing, then shown; other ids are ignored.
    void ShowPatchWindow(int patch) override;

private:
    CPatchDatabase& m_patches;
};

}  // namespace paging
