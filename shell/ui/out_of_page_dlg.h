#pragma once
// The modeless "Non visible resources" dialog: one tab per page or docking
// window with page objects the operator cannot see (outside the page's visible
// area, or on a closed docking window), listing their resource names; "Make
// all resources visible" moves those of the tab pages and of the shown
// Miscellaneous Window back into view.

#include "shell/out_of_page.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QPointer>

#include <vector>

class QListWidget;
class QTabBar;
class ResourcePage;

namespace shell {

class CMainFrame;

class OutOfPageDlg : public DialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 35;
    static constexpr int IDC_TABS = 1118;
    static constexpr int IDC_NAMES = 1178;
    static constexpr int IDC_REFRESH = 1180;
    static constexpr int IDC_MAKE_ALL_VISIBLE = 1181;

    explicit OutOfPageDlg(CMainFrame* frame);
    ~OutOfPageDlg() override;

    // Make all resources visible is enabled exactly while layout is allowed.
    void EnableMakeAllVisible();
    int TabCount() const { return static_cast<int>(m_tabs.size()); }
    const std::vector<OutOfPageTab>& Tabs() const { return m_tabs; }

    void OnRefresh();
    void OnMakeAllVisible();

    // Close and Escape destroy the dialog.
    void reject() override;

private:
    // The document's pages, then the Miscellaneous Window's and the Toolbar's,
    // as the dialog sees them; pages receives the matching page widgets. The
    // document's first page becomes current: its area serves for every tab page.
    std::vector<OutOfPagePage> CollectPages(std::vector<ResourcePage*>* pages) const;
    void BuildTabs();
    void ClearTabs();
    void SelectFirstTab();
    void FillList(int tab);
    void MoveHiddenObjectsIntoView();

    QPointer<CMainFrame> m_frame;
    QTabBar* m_pTabs = nullptr;
    QListWidget* m_pList = nullptr;
    std::vector<OutOfPageTab> m_tabs;
};

// View > Non Visible Resources...: opens the dialog over frame, or brings the
// open one into the work area.
void OpenOutOfPageDlg(CMainFrame* frame);

}  // namespace shell
