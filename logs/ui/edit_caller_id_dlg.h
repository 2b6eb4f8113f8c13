#pragma once
// The modal "Search Alias" dialog of the caller-ID window: the operator gives
// any of Alias, Type, ID and Channel, and after OK the caller lists the
// entries that match (criteria()). g_pEditCallerIDDlg points to it while it runs.

#include "logs/caller_id_types.h"
#include "shell/ui/dialog_base.h"

class ExCComboBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class EditCallerIDDlg : public shell::DialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 88;
    static constexpr int IDC_ALIAS = 1277;
    static constexpr int IDC_TYPE = 1278;
    static constexpr int IDC_ID = 1279;
    static constexpr int IDC_CHANNEL = 1280;
    static constexpr int kAliasLimit = 16;

    explicit EditCallerIDDlg(QWidget* parent);

    int DoModal();
    // The criteria read at OK: empty texts and Channel -2 set no criterion.
    const CallerIDRecord& criteria() const { return m_criteria; }

    void accept() override;
    // Fills the channel list again from the channels there are now, keeping the
    // chosen channel by its number (a channel no longer enabled leaves nothing
    // chosen). The list does so too each time it opens.
    void RefreshChannels();

private:
    CallerIDRecord ReadCriteria() const;
    void OnFieldChange();

    QLineEdit* m_pAlias;
    ExCComboBox* m_pType;
    QLineEdit* m_pId;
    QComboBox* m_pChannel;
    QPushButton* m_pOk;
    CallerIDRecord m_criteria;
};
