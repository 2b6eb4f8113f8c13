#pragma once
// The "Resources Management" dialog: the global resources by category on the
// left, the resources of one page (the tab pages, then the Toolbar, then the
// Miscellaneous Window) on the right. The operator copies resources to a page
// with the keyboard (Ctrl+C, Ctrl+V) and removes them (Remove, Delete, Ctrl+X);
// OK destroys the views of removed resources, creates views for new ones and
// tells the back-end again which resources are shown. Cancel changes nothing.

#include "shell/resource_assignment.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class PageObjectDbase;
class QTabBar;
class QTreeWidget;
class ResourcePage;

namespace shell {

class CMainFrame;

class CResourcesManagement : public DialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 59;
    static constexpr int IDC_GLOBAL_LIST = 1010;
    static constexpr int IDC_ASSIGNED_LIST = 1011;
    static constexpr int IDC_CATEGORY_TABS = 1012;
    static constexpr int IDC_PAGE_TABS = 1013;
    static constexpr int IDC_REMOVE = 1182;
    static constexpr int IDC_GLOBAL_LABEL = 1526;
    static constexpr int IDC_ASSIGNED_LABEL = 1527;

    explicit CResourcesManagement(CMainFrame* frame);
    int DoModal();

    const QList<PageObjectDbase*>& Clipboard() const { return m_clipboard; }

    void CopySelectedGlobal();
    void CopySelectedAssigned();
    void PasteToAssigned();
    void OnRemove();

    void accept() override;

    // The private drag format: the records travel in the dialog's clipboard, not in the drag.
    static constexpr char kDragFormat[] = "application/x-tavro-resources";
    // A drop of the clipboard on target (the page tabs or the assigned list) at pos
    // (target coordinates) would add at least one record.
    bool CanDropOnAssigned(QWidget* target, QPoint pos) const;
    void DropAt(QWidget* target, QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The live-update notices (WM_LIVEUPDATE_ADDED, _REMOVED, _CHANGED; wParam the kind).
    bool event(QEvent* event) override;

private:
    // A relevant kind shows the notice (unless one is open): Yes ends the dialog
    // with OK, anything else with Cancel.
    void OnLiveUpdate(int kind);
    // The page tab a drop at pos on target aims at; -1 for none.
    int DropTab(QWidget* target, QPoint pos) const;
    void StartDrag(QTreeWidget* list);
    void FillGlobalList(int tab);
    void FillAssignedList(int tab);
    void UpdateRemoveButton();
    void ShowCountStatus(int stringId, int count);
    void RemoveSelectedAssigned(int stringId);
    bool HandleKey(QTreeWidget* list, int key, Qt::KeyboardModifiers modifiers);
    QList<PageObjectDbase*> SelectedRecords(QTreeWidget* list) const;
    void RemoveUnassignedObjects(ShownResourceFlags* flags);
    void ApplyAssignments(ShownResourceFlags* flags);

    QPointer<CMainFrame> m_frame;
    QTabBar* m_pCategories = nullptr;
    QTabBar* m_pPages = nullptr;
    QTreeWidget* m_pGlobal = nullptr;
    QTreeWidget* m_pAssigned = nullptr;
    QList<QList<PageObjectDbase*>> m_categories;
    QList<QPointer<ResourcePage>> m_pages;  // tab pages, Toolbar, Miscellaneous Window
    int m_toolbarTab = -1;
    int m_nDocPageCount = 0;
    ResourceAssignment m_assignment;
    QList<PageObjectDbase*> m_clipboard;
};

// Edit > Resources...: the dialog modally; on OK the tab indicators are recomputed.
void RunResourcesManagement(CMainFrame* frame);

}  // namespace shell
