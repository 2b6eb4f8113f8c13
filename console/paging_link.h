#pragma once
// What the channel records ask of the paging dialogs: the page list re-checks its
// entries, the manual paging dialog refills its frequency list. The paging
// subsystem implements the link; with none installed there are no paging dialogs.

namespace console {

class PagingLink {
public:
    virtual ~PagingLink() = default;
    // PageListDlg::RevalidatePageList, when the page list dialog exists.
    virtual void RevalidatePageList() {}
    // CManualPageDlg::FillFrequencyCombo, when the manual paging dialog exists.
    virtual void FillFrequencyCombo() {}
};

}  // namespace console
