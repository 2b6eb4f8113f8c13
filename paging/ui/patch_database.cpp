#include "paging/ui/patch_database.h"

#include "shell/ui/main_window.h"

#include <algorithm>

namespace paging {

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
    m_patches.back()->SetZoom(m_nZoom);
    return m_patches.back().get();
}

void CPatchDatabase::DestroyPatch(CPatchDlg* patch) {
    const auto it = std::find_if(m_patches.begin(), m_patches.end(),
                                 [patch](const std::unique_ptr<CPatchDlg>& p) { return p.get() == patch; });
    if (it != m_patches.end())
        m_patches.erase(it);
}

void CPatchDatabase::CreateAllPatches() {
    for (int id = kFirstPatch; id <= kLastPatch; ++id)
        GetOrCreatePatch(id);
}

void CPatchDatabase::DestroyAll() {
    while (!m_patches.empty())
        m_patches.pop_back();
}

void CPatchDatabase::RecreateAll() {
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
        if (dlg && dlg->HasWindow())
            dlg->UpdateMemberName(resourceKind, id);
    }
}

}  // namespace paging
