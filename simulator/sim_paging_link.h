#pragma once
// What the simulator asks of the paging dialogs: whether a paging operation is
// running, and the demonstration paging formats and custom codes of the manual
// paging dialog. The paging windows implement the link (foundation/link.h);
// with none installed there are no paging dialogs.

#include <QtCore/QString>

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
    // Shows a paging status (kind, text) in the manual paging or the page list dialog.
    virtual void SetManualPagingStatus(int kind, const QString& text) { (void)kind, (void)text; }
    virtual void SetPageListPagingStatus(int kind, const QString& text) { (void)kind, (void)text; }
    // The manual paging dialog's custom codes 0-254 and the option byte of a
    // custom code or a paging format.
    virtual bool IsCustomCodeUsed(int index) const { return (void)index, false; }
    virtual QString GetCustomCode(int index) const { return (void)index, QString(); }
    virtual int GetCustomCodeOption(int index) const { return (void)index, 0; }
    virtual int GetFormatOption(int format) const { return (void)format, 0; }
};

}  // namespace TavroDemoCOPSimulator
