#pragma once
// What the channel records ask of the paging dialogs: the page list re-checks its
// entries, the manual paging dialog refills its frequency list. The paging
// subsystem installs the link while its dialogs exist; tests install a fake.

namespace console {

class PagingLink {
public:
    virtual ~PagingLink() = default;
    // PageListDlg::RevalidatePageList, when the page list dialog exists.
    virtual void RevalidatePageList() = 0;
    // CManualPageDlg::FillFrequencyCombo, when the manual paging dialog exists.
    virtual void FillFrequencyCombo() = 0;
};

// Installs the link (nullptr: no paging dialogs). Not owned.
void SetPagingLink(PagingLink* link);
PagingLink* GetPagingLink();

}  // namespace console
