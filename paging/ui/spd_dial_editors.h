#pragma once
// The speed-dial directory's two modal editors: SpdDialEntryDlg ("Edit Entry" /
// "Insert Entry") and SpdDialTabDlg ("Edit Tab" / "Insert Tab"). The caller
// fills the fields before DoModal and reads them after OK. While one runs its
// g_p... pointer (shell/ui/open_dialogs.h) names it.

#include "paging/speed_dial_list.h"
#include "shell/ui/dialog_base.h"

class ExCComboBox;
class ExCEdit;
class QCheckBox;
class QPushButton;
class SpdDialDlg;

class SpdDialEntryDlg : public shell::DialogBase {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_ADDRESS = 122,
        IDC_NUMBER = 123,
        IDC_ALIAS = 124,
        IDC_NAME = 1100,
        IDC_BUTTON_CHECK = 1507,
        IDC_TYPE = 1508,
        IDC_SELECTION = 1509,
        IDC_OK = 1,
        IDC_CANCEL = 2,
    };
    static constexpr int kInsertHelpTopic = 97;
    static constexpr int kEditHelpTopic = 101;

    // directory: answers FindFreeButtonSlot (null: no button is free).
    SpdDialEntryDlg(QWidget* parent, bool insert, const SpdDialDlg* directory);
    // Runs modally with g_pSpdDialEntryDlg set.
    int DoModal();

    SpdDialEntryData m_entry;

protected:
    bool event(QEvent* event) override;

private:
    void OnInitDialog();
    void OnOK();
    void OnButtonCheck();
    void OnTypeChanged();
    void FillSelection(int circuitType);
    void UpdateOk();
    void OnLiveUpdate(unsigned message, int kind);

    const SpdDialDlg* m_pDirectory;
    ExCEdit* m_pName = nullptr;
    ExCEdit* m_pNumber = nullptr;
    ExCEdit* m_pAddress = nullptr;
    ExCEdit* m_pAlias = nullptr;
    ExCComboBox* m_pType = nullptr;
    ExCComboBox* m_pSelection = nullptr;
    QCheckBox* m_pButton = nullptr;
    QPushButton* m_pOk = nullptr;
};

class SpdDialTabDlg : public shell::DialogBase {
    Q_OBJECT
public:
    enum ControlId : int { IDC_TAB_NAME = 1102, IDC_OK = 1, IDC_CANCEL = 2 };
    static constexpr int kInsertHelpTopic = 99;
    static constexpr int kEditHelpTopic = 103;

    SpdDialTabDlg(QWidget* parent, bool insert);
    // Runs modally with g_pSpdDialTabDlg set.
    int DoModal();

    QString m_csName;

private:
    void OnInitDialog();
    void OnOK();
    void UpdateOk();

    ExCEdit* m_pName = nullptr;
    QPushButton* m_pOk = nullptr;
};
