#pragma once
// PageListDlg: the modeless "Paging Facility" dialog from which the operator
// pages from the page list: the tabs, the names of the current tab, the page
// stack with Send, Abort and Clear Stack, the status field with the paging
// indicator, and, while layout reconfiguration is allowed, an edit mode whose
// panel edits the list. Created hidden at start-up (g_pPageListDlg), shown
// centred, hidden by Close. It owns the page list's core (the list, its file
// and the paging run) and installs it as the page list link while it exists.

#include "paging/page_list_core.h"
#include "paging/page_list_dialog_rules.h"
#include "shell/ui/dialog_base.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QStyle>

#include <utility>
#include <vector>

class ExCComboBox;
class PageListBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

class PageListDlg : public shell::DialogBase, public paging::PageListView {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_CLOSE = 2,
        IDC_ABORT = 1110,
        IDC_STATUS = 1115,
        IDC_TABS = 1118,
        IDC_CLEAR_STACK = 1120,
        IDC_SEND = 1136,
        IDC_PAGESTACK = 1141,
        IDC_CLEAR_STATUS = 1263,
        IDC_NAME_LIST = 1264,
        IDC_PAGING_PICTURE = 1267,
        IDC_STACK_DELETE = 1272,
        IDC_STACK_UP = 1275,
        IDC_STACK_DOWN = 1276,
        IDC_SAVE = 1292,
        IDC_DELETE_ENTRY = 1293,
        IDC_EDIT_ENTRY = 1294,
        IDC_INSERT_SINGLE = 1295,
        IDC_DELETE_TAB = 1296,
        IDC_EDIT_TAB = 1297,
        IDC_INSERT_TAB = 1298,
        IDC_EDIT_MODE = 1299,
        IDC_TAB_GROUP = 1449,
        IDC_INSERT_GROUP = 1474,
        IDC_STACK_LABEL = 1637,
        IDC_STATUS_GROUP = 1638,
        IDC_ENTRY_GROUP = 1639,
        IDC_PAGING_MODE = 1691,
        IDC_MODE_GROUP = 1692,
    };
    static constexpr int kHelpTopic = 49;

    // Created hidden; installs the page list link and sets g_pPageListDlg.
    explicit PageListDlg(QWidget* parent);
    ~PageListDlg() override;

    paging::PageListCore& Core() { return m_core; }
    bool IsEditMode() const { return m_bEditMode; }
    int StackClass() const { return m_iStackClass; }

    // ---- paging::PageListView
    bool IsVisible() const override { return isVisible(); }
    void OnLayoutModeChanged() override;
    void PressPageButton(int slot) override;
    void ResetAndHide() override;
    void UpdateControls() override;
    void UpdatePagingIndicator() override;
    void SetStatusText(const QString& text) override;
    void RepaintNameList() override;
    void PageListReloaded() override;
    void StackLineRemoved(int position, const paging::CPageStackData& line) override;
    void SelectStackLine(int position) override;

    // Shown centred (show) or hidden.
    void ShowCentered(bool shown = true);
    void BringIntoWorkArea();
    // Page mode and edit mode; leaving edit mode writes pagelist.pag.
    void ToggleEditMode();
    // The live updates: every entry validated again, the stack's class checked.
    void OnDatabaseChanged();

protected:
    void reject() override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QWidget* Control(int id) const;
    void Enable(int id, bool enabled);
    void RefillTabs(int select);
    void FillNameList();
    void RefreshNameRoles();
    bool IsItemSelectable(const paging::CPageData& entry) const;
    paging::CPageTabData* CurrentTab() const;
    paging::CPageData* SelectedEntry() const;
    QString StackLineText(const paging::CPageData& entry) const;
    paging::StackPages StackPagesNow() const;
    void UpdateStackFromSelection();
    void SetNameListMode(bool multiple);
    void ApplyPanelWidth();

    // Control handlers.
    void OnNameListSelChange();
    void OnTabSelChange();
    void OnStackDelete();
    void OnStackMove(int step);
    void OnClearStack();
    void OnClearStatus();
    void OnPagingModeChange(int index);
    void OnSend();
    void OnAbort();

    // Edit mode commands.
    void OnInsertTab();
    void OnEditTab();
    void OnDeleteTab();
    void OnInsertEntry();
    void OnInsertGroup();
    void OnEditEntry();
    void OnDeleteEntry();
    void OnSavePageList();
    bool Confirm(const QString& text);

    paging::PageListCore m_core;
    // The arrow buttons' style pictures, set at the first show.
    std::vector<std::pair<QPushButton*, QStyle::StandardPixmap>> m_pendingIcons;
    bool m_bEditMode = false;
    int m_iStackClass = 0;
    bool m_fillingNames = false;
    bool m_fillingTabs = false;
    int m_narrowWidth = 0;
    int m_wideWidth = 0;
    QPixmap m_cTxBitmap;
    QPixmap m_cTalkBitmap;
    QTabBar* m_tabs = nullptr;
    PageListBox* m_NameList = nullptr;
    QListWidget* m_PageStack = nullptr;
    QLineEdit* m_status = nullptr;
    QLabel* m_picture = nullptr;
    ExCComboBox* m_mode = nullptr;
};
