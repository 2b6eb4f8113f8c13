#pragma once
// The paging windows as the rest of the program reaches them: the program
// installs one PagingWindows behind the shell's start-up and close
// (shell::PagingWindowsLink), the records' refresh calls (console::PagingLink)
// the simulator's questions (TavroDemoCOPSimulator::SimPagingLink) and the
// page list's look at the paging formats (PagingTablesLink).
// It creates the manual paging dialog hidden at start-up and puts the page
// history into its docking window once the frame has made it.

#include "console/paging_link.h"
#include "paging/paging_tables_link.h"
#include "shell/paging_links.h"
#include "simulator/sim_paging_link.h"

namespace paging {

class PagingWindows final : public shell::PagingWindowsLink,
                            public console::PagingLink,
                            public TavroDemoCOPSimulator::SimPagingLink,
                            public PagingTablesLink {
public:
    // ---- shell::PagingWindowsLink
    void CreateHiddenDialogs(QWidget* frame) override;
    void CloseModelessDialogs() override;

    // ---- console::PagingLink
    void FillFrequencyCombo() override;
    // Passed on to the page list dialog while it exists.
    void RevalidatePageList() override;
    void LoadPageListFile() override;

    // ---- TavroDemoCOPSimulator::SimPagingLink
    bool HasManualPageDialog() const override;
    void LoadDemoPagingFormats() override;
    void LoadDemoCustomCodes() override;
    int ManualPagingState() const override;
    int PageListPagingState() const override;
    void SetManualPagingStatus(int kind, const QString& text) override;
    bool IsCustomCodeUsed(int index) const override;
    QString GetCustomCode(int index) const override;
    int GetCustomCodeOption(int index) const override;
    int GetFormatOption(int format) const override;
    void SetPageListPagingStatus(int kind, const QString& text) override;

    // ---- PagingTablesLink
    const PagingFormatTable* Formats() const override;

    // The Page History window in the frame's docking window (frame: a shell::CMainFrame).
    static void CreatePageHistory(QWidget* frame);
};

}  // namespace paging
