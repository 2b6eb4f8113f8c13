#pragma once
// The page list's editors, run modally from the paging facility dialog's edit
// mode: the tab editor (one name), the entry editor (name, format, steering
// and the code typed on a keypad) and the group editor (members chosen from
// the individual entries of any tab). Each is open under its g_p... pointer
// while it runs; a live update of the configuration asks whether to keep the
// changes (Yes closes the editor as OK).
//
// Names and codes never take a double quote, typed or pasted, and group names
// no comma: pagelist.pag writes them unquoted.

#include "paging/page_list.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QStringView>
#include <QtGui/QValidator>

class ExCComboBox;
class ExCEdit;
class QCheckBox;
class QListWidget;
class QPushButton;

namespace paging {

// Strips the characters of a set from whatever reaches a line edit: typed,
// pasted, dropped or set by the program.
class StripCharsValidator : public QValidator {
    Q_OBJECT
public:
    StripCharsValidator(QStringView chars, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    QString m_chars;
};

// Keeps the characters out of the edit: refused with a beep when typed,
// dropped from a paste.
void KeepCharsOut(ExCEdit* edit, QStringView chars);

// The live-update notice of an open editor: asks whether to keep the changes
// (when OK is enabled) and closes the editor with OK on Yes, else with Cancel.
// Nothing while another notice is open.
void AnswerLiveUpdate(QDialog* editor, bool okEnabled);

}  // namespace paging

class PageListEditTabDlg : public shell::DialogBase {
    Q_OBJECT
public:
    enum ControlId : int { IDC_OK = 1, IDC_CANCEL = 2, IDC_TAB_NAME = 1289 };

    PageListEditTabDlg(QWidget* parent, bool insert);
    int DoModal();

    QString m_csTabName;

protected:
    void accept() override;

private:
    bool m_bInsert;
    ExCEdit* m_name = nullptr;
};

class PageListEditEntryDlg : public shell::DialogBase {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_OK = 1,
        IDC_CANCEL = 2,
        IDC_CODE = 1109,
        IDC_BACK = 1110,
        IDC_CHANNEL = 1112,
        IDC_SITE = 1113,
        IDC_FREQUENCY = 1117,
        IDC_CLEAR = 1120,
        IDC_FORMAT = 1290,
        IDC_NAME = 1291,
        IDC_ASSIGN_BUTTON = 1501,
        IDC_SAFETY_BUTTON = 1502,
    };

    // list: the page list whose free page-button slots the editor offers.
    PageListEditEntryDlg(QWidget* parent, bool insert, const paging::PageList& list);
    // Fills the controls from m_PageData and m_bPageButton, then runs.
    int DoModal();

    paging::CPageData m_PageData;
    bool m_bPageButton = false;

protected:
    void accept() override;
    bool event(QEvent* event) override;

private:
    void OnInitDialog();
    void FillFormatCombo();
    void FillChannelCombo();
    void FillFrequencyCombo();
    void SelectKeypadLayout();
    void UpdateEntryControls();
    void StoreFields();
    void OnKey(int key);
    void OnFormatChange();
    void OnAssignToggled(bool checked);
    QString Code() const;

    bool m_bInsert;
    bool m_bInitialising = true;
    const paging::PageList& m_list;
    QCheckBox* m_safety = nullptr;
    QCheckBox* m_assign = nullptr;
    ExCEdit* m_code = nullptr;
    ExCComboBox* m_site = nullptr;
    ExCComboBox* m_frequency = nullptr;
    ExCEdit* m_name = nullptr;
    ExCComboBox* m_format = nullptr;
    ExCComboBox* m_channel = nullptr;
    QPushButton* m_keys[16] = {};
};

class PageListEditGroupDlg : public shell::DialogBase {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_OK = 1,
        IDC_CANCEL = 2,
        IDC_STACK_DELETE = 1272,
        IDC_STACK_UP = 1275,
        IDC_STACK_DOWN = 1276,
        IDC_ADD = 1470,
        IDC_TAB = 1471,
        IDC_MEMBERS = 1472,
        IDC_AVAILABLE = 1473,
        IDC_GROUP_NAME = 1475,
        IDC_ASSIGN_BUTTON = 1501,
        IDC_SAFETY_BUTTON = 1502,
    };

    // group: the edited group entry (a new one when inserting); its name and
    // members change only on OK.
    PageListEditGroupDlg(QWidget* parent, bool insert, paging::CPageData& group,
                         const paging::PageList& list);
    int DoModal();

    bool m_bPageButton = false;
    bool m_bSafetyButton = false;
    int MemberClass() const { return m_iMemberClass; }

protected:
    void accept() override;

private:
    void FillTabCombo();
    void FillAvailableList();
    void FillMemberList();
    void UpdateGroupControls();
    void OnAdd();
    void OnDelete();
    void OnMove(int step);
    int SelectedTabId() const;

    bool m_bInsert;
    paging::CPageData& m_group;
    const paging::PageList& m_list;
    QString m_workingName;
    std::vector<paging::CGroupPageData> m_working;
    int m_iMemberClass = 0;
    QCheckBox* m_safety = nullptr;
    QCheckBox* m_assign = nullptr;
    ExCComboBox* m_tab = nullptr;
    QListWidget* m_available = nullptr;
    ExCEdit* m_name = nullptr;
    QListWidget* m_members = nullptr;
};
