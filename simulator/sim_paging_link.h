#pragma once
// What the simulator asks of the paging dialogs: whether a paging operation is
// running, and the demonstration paging formats and custom codes of the manual
// paging dialog. The paging windows install the link while they exist; with none
// installed there are no paging dialogs.

#include <QtCore/QString>

namespace TavroDemoCOPSimulator {

class SimPagingLink {
public:
    virtual ~SimPagingLink() = default;
    // The manual paging dialog exists (g_pManualPageDlg).
    virtual bool HasManualPageDialog() const = 0;
    // CManualPageDlg::LoadDemoPagingFormats and LoadDemoCustomCodes.
    virtual void LoadDemoPagingFormats() = 0;
    virtual void LoadDemoCustomCodes() = 0;
    // Paging states of the manual paging and page list dialogs; 0 while idle or absent.
    virtual int ManualPagingState() const = 0;
    virtual int PageListPagingState() const = 0;
    // Shows a paging status (kind, text) in the manual paging or the page list dialog.
    virtual void SetManualPagingStatus(int kind, const QString& text) = 0;
    virtual void SetPageListPagingStatus(int kind, const QString& text) = 0;
    // The manual paging dialog's custom codes 0-254 and the option byte of a
    // custom code or a paging format.
    virtual bool IsCustomCodeUsed(int index) const = 0;
    virtual QString GetCustomCode(int index) const = 0;
    virtual int GetCustomCodeOption(int index) const = 0;
    virtual int GetFormatOption(int format) const = 0;
};

// Installs the link (nullptr: none). Not owned.
void SetSimPagingLink(SimPagingLink* link);
SimPagingLink* GetSimPagingLink();

}  // namespace TavroDemoCOPSimulator
