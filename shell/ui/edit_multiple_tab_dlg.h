#pragma once
// The "Edit Multiple Tab Window" dialog: the operator adds, deletes, renames
// and reorders the tab pages on a copy of the list; OK applies the result to
// the document, rebuilds the tabs and, when pages were deleted, tells the
// back-end again which resources are shown. The rename dialog asks for a tab's
// new name.

#include "shell/page_edit_entries.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class CMultiplePageDoc;
class QLineEdit;
class QListWidget;
class TabPage;

namespace shell {

class CMainFrame;

class CPageRenameDlgEx : public DialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 51;
    static constexpr int IDC_CURRENT_LABEL = 1001;
    static constexpr int IDC_NEW_LABEL = 1002;
    static constexpr int IDC_CURRENT_NAME = 1024;
    static constexpr int IDC_NEW_NAME = 1025;

    CPageRenameDlgEx(QWidget* parent, const QString& name);
    // Runs modally while g_pPageRenameDlg names it.
    int DoModal();
    // The new name as typed.
    QString NewName() const;

private:
    void OnNewNameChanged();
};

class EditMultipleTabDlg : public DialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 23;
    static constexpr int IDC_PAGES_LABEL = 1000;
    static constexpr int IDC_ADD = 1018;
    static constexpr int IDC_DELETE = 1019;
    static constexpr int IDC_MOVE_UP = 1020;
    static constexpr int IDC_MOVE_DOWN = 1021;
    static constexpr int IDC_RENAME = 1023;
    static constexpr int IDC_PAGE_LIST = 1025;
    static constexpr int IDC_PAGE_NAME = 1026;

    EditMultipleTabDlg(CMultiplePageDoc* document, QWidget* parent);
    // Runs modally while g_pEditMultipleTabDlg names it.
    int DoModal();

    const PageEditEntries& Entries() const { return m_entries; }

    virtual void UpdateButtons();
    virtual void RenameSelectedPage();
    virtual void DeleteSelectedPage();

    // OK: applies the edits to the document.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();
    void OnSelChange();
    void OnListFocus();
    void OnNameChanged();
    void OnAdd();
    void OnMove(bool up);
    int AskBox(const QString& text, const QString& caption, unsigned style);

    QPointer<CMultiplePageDoc> m_pDocument;
    // The document's pages when the dialog opened; entries refer to them by index.
    QList<QPointer<TabPage>> m_pages;
    PageEditEntries m_entries;
    QListWidget* m_pList = nullptr;
    QLineEdit* m_pName = nullptr;
};

// Edit > Multiple Tab Window...: the dialog over the frame's document, then the
// pages get the multiple-tab-window background colour and the frame is redrawn.
void RunEditMultipleTabWindow(CMainFrame* frame, CMultiplePageDoc* document);
// Enabled while layout is allowed and a configuration file name is known.
bool CanEditMultipleTabWindow();

}  // namespace shell
