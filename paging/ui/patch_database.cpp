/*
 * Owns the patch objects and finds them by id with a linear search. A patch leaves in two steps:
 * it is first taken out of the list, then given to Discard, which deletes it at once or hands it
 * over for later deletion.
 */
#include "paging/ui/patch_database.h"

#include "shell/ui/main_window.h"
#include "shell/ui/session_windows.h"

#include <algorithm>

namespace paging {

// Both lambdas look the patch up by id on each call and keep no pointer, so answers reach the new
// objects after RecreateAll. The first yields data even for a patch without a window.
CPatchDatabase::CPatchDatabase()
    : m_answers(
          [this](int patch) -> PatchData* {
              CPatchDlg* dlg = FindPatch(patch);
              return dlg ? &dlg->Data() : nullptr;
          },
          [this](int patch) {
              const CPatchDlg* dlg = FindPatch(patch);
              return dlg && dlg->HasWindow();
          }) {}

CPatchDatabase::~CPatchDatabase() {
    // Left to the vector's own destructor, the patches would be deleted directly, without the wait
    // Discard provides for a window in use.
    DestroyAll();
}

CPatchDlg* CPatchDatabase::FindPatch(int id) const {
    for (const auto& patch : m_patches) {
        if (patch->PatchId() == id)
            return patch.get();
    }
    return nullptr;
}

CPatchDlg* CPatchDatabase::GetOrCreatePatch(int id) {
    if (CPatchDlg* found = FindPatch(id))
        return found;
    m_patches.push_back(std::make_unique<CPatchDlg>(id, shell::MainWindow()));
    // A patch made after SetZoom(150) starts at 150 like the others.
    m_patches.back()->SetZoom(m_nZoom);
    return m_patches.back().get();
}

void CPatchDatabase::DestroyPatch(CPatchDlg* patch) {
    // The pointer is only compared, never followed, so null or a patch already removed is ignored.
    const auto it = std::find_if(m_patches.begin(), m_patches.end(),
                                 [patch](const std::unique_ptr<CPatchDlg>& p) { return p.get() == patch; });
    if (it == m_patches.end())
        return;
    // Ownership moves out before the erase; otherwise erase would delete the patch itself and
    // bypass Discard.
    std::unique_ptr<CPatchDlg> gone = std::move(*it);
    m_patches.erase(it);
    Discard(std::move(gone));
}

void CPatchDatabase::Discard(std::unique_ptr<CPatchDlg> patch) {
    // With no window in use, the parameter still owns the patch and deletes it on return.
    QWidget* inUse = patch->WindowInUse();
    if (!inUse)
        return;
    // Its window's code may wait in a nested loop (a drag of a member, Qt's own menu
    // of its scroll bar) further up the stack: no longer found, the patch goes with
    // its windows once control is back in the main loop.
    if (patch->HasWindow())
        patch->Window()->hide();
    shell::DestroyAfterSessionLoops(inUse, [waiting = patch.release()] { delete waiting; });
}

void CPatchDatabase::CreateAllPatches() {
    for (int id = kFirstPatch; id <= kLastPatch; ++id)
        GetOrCreatePatch(id);
}

void CPatchDatabase::DestroyAll() {
    while (!m_patches.empty()) {
        std::unique_ptr<CPatchDlg> last = std::move(m_patches.back());
        m_patches.pop_back();
        Discard(std::move(last));
    }
}

void CPatchDatabase::RecreateAll() {
    // The old patches must go first, since GetOrCreatePatch would return them with their members.
    // One still waiting for deletion is out of the list and does not block its successor.
    DestroyAll();
    CreateAllPatches();
}

void CPatchDatabase::HidePatchMessage(int patch) {
    CPatchDlg* dlg = FindPatch(patch);
    if (dlg && dlg->HasWindow())
        dlg->ClearMessageText();
}

void CPatchDatabase::SetZoom(int percent) {
    m_nZoom = percent;
    for (const auto& patch : m_patches)
        patch->SetZoom(percent);
}

void CPatchDatabase::ResizeAll() {
    for (const auto& patch : m_patches)
        patch->ResizeToFit();
}

void CPatchDatabase::UpdateIconSize() {
    for (const auto& patch : m_patches)
        patch->ApplyIconSize();
}

void CPatchDatabase::UpdateMemberNames(int resourceKind, int id) {
    for (int patch = kFirstPatch; patch <= kLastPatch; ++patch) {
        CPatchDlg* dlg = FindPatch(patch);
        // A patch without a window needs no update: OnInitDialog reads the names when the window
        // is made.
        if (dlg && dlg->HasWindow())
            dlg->UpdateMemberName(resourceKind, id);
    }
}

}  // namespace paging
