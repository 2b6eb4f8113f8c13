#pragma once
// What the simulator asks of the paging dialogs: whether a paging operation is
// running, and the demonstration paging formats and custom codes of the manual
// paging dialog. The paging windows implement the link (foundation/link.h);
// with none installed there are no paging dialogs.

namespace TavroDemoCOPSimulator {

class SimPagingLink {
public:
    virtual ~SimPagingLink() = default;
    // The manual paging dialog exists (g_pManualPageDlg).
    virtual bool HasManualPageDialog() const { return false; }
    // CManualPageDlg::LoadDemoPagingFormats and LoadDemoCustomCodes.
    virtual void LoadDemoPagingFormats() {}
    virtual void LoadDemoCustomCodes() {}
    // Paging states of the manual paging and page list dialogs; 0 while idle or absent.
    virtual int ManualPagingState() const { return 0; }
    virtual int PageListPagingState() const { return 0; }
};

}  // namespace TavroDemoCOPSimulator
