#pragma once
// CManualPageDlg: the modeless "Paging and Signaling" dialog with which the
// operator sends one page by hand. Created hidden at start-up (g_pManualPageDlg),
// shown centred, hidden by Close; it owns the paging formats and custom codes
// and is the manual paging link (console::ManualPageLink) while it exists.

#include "console/paging_link.h"
#include "paging/manual_page_rules.h"
#include "paging/paging_format_table.h"
#include "shell/ui/dialog_base.h"

#include <QtGui/QPixmap>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

class CManualPageDlg : public shell::DialogBase, public console::ManualPageLink {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_PAGE_CODE = 1109,
        IDC_BACK = 1110,
        IDC_KEY_1 = 1111,
        IDC_SITE = 1113,
        IDC_STATUS = 1115,
        IDC_FREQUENCY = 1117,
        IDC_CHANNEL = 1112,
        IDC_FORMAT_TABS = 1118,
        IDC_CLEAR_CODE = 1120,
        IDC_KEY_2 = 1121,  // the keys run 1121-1135 after 1111
        IDC_SEND = 1136,
        IDC_CLEAR_STATUS = 1263,
        IDC_ALIAS_LIST = 1264,
        IDC_ABORT = 1265,
        IDC_PAGING_PICTURE = 1267,
        IDC_SELECT_ALIAS = 1286,
        IDC_ALIAS_DISPLAY = 1287,
        IDC_UNIT_ALIAS_GROUP = 1630,
        IDC_STEERING_GROUP = 1632,
        IDC_STATUS_GROUP = 1636,
        IDC_CLOSE = 2,
    };
    static constexpr int kHelpTopic = 47;
    // The keypad's control ids in the grid's order, and the key index of each.
    static const int kKeyIds[paging::kKeyCount];
    static const int kKeyIndexes[paging::kKeyCount];

    // Created hidden; installs the manual paging link and sets g_pManualPageDlg.
    explicit CManualPageDlg(QWidget* parent);
    ~CManualPageDlg() override;

    // ---- Tables (paging formats and custom codes)
    void SetPagingFormat(int format, const QString& name, int kind, int subKind, int value,
                         int option) override;
    void SetCustomCode(int codeIndex, const QString& code, int option) override;
    void RemovePagingFormat(int index);
    void RemoveCustomCode(int index);
    void ClearFormatTables();
    void LoadDemoPagingFormats();
    void LoadDemoCustomCodes();
    const paging::PagingFormatTable& Table() const { return m_table; }

    // ---- console::ManualPageLink
    bool IsVisible() const override { return isVisible(); }
    int GetPagingState() const override { return m_pagingState; }
    bool IsBusy() const override { return m_pagingState != paging::kPagingIdle || m_bPageSent; }
    void OnLastInboundId(int channel, int signalling, int idFormat, int unitId, int sequence) override;
    void OnManualPageAnswer(int result, int position, int pending) override;
    void SetPagingStatus(int state, const QString& text) override;
    void OnVoiceAnnotationAnswer(int position) override;
    void ResetAndHide() override;
    void ResetDialog() override;
    void ClearFormatsAndReset() override;

    // ---- Refreshes
    void UpdateControls() override;
    void FillFrequencyCombo();
    // Shown at its opening place (shell::ShowModeless: centred the first time) or hidden.
    void ShowCentered(bool shown = true);
    // Moves the window into the work area of its screen, then raises it.
    static void BringIntoWorkArea(QWidget* window);
    void BringIntoWorkArea() { BringIntoWorkArea(this); }

    // The live update of a paging format (kind 22) or custom code (kind 23).
    void OnDatabaseChanged();

    int SelectedFormat() const { return m_selectedFormat; }
    QString Code() const;

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;
    // WM_LIVEUPDATE_ADDED, _REMOVED and _CHANGED: OnDatabaseChanged, answered 1.
    bool event(QEvent* event) override;

private:
    QWidget* Control(int id) const;
    void Enable(int id, bool enabled);
    void SetCode(const QString& code);
    void FillFormatTabs();
    void ApplyKeypadLayout();
    void FillChannelCombo(bool reset);
    void FillAliasList();
    void UpdatePagingIndicator();
    void UpdateAliasControls();
    void ShowMatchingAlias();
    void SelectAlias();
    void SendChannelSignaling();
    void RefreshAfterTableChange(bool aliases);
    void Reset();
    void EndPaging();
    int ChosenChannel() const;
    int ChosenFrequency() const;
    QString SelectedFormatName() const;

    void OnKeypadKey(int key);
    void OnBack();
    void OnClearCode();
    void OnClearStatus();
    void OnSend();
    void OnAbort();
    void OnFormatTabChange(int index);
    void OnChannelSelChange();

    paging::PagingFormatTable m_table;
    int m_selectedFormat = paging::kNoFormat;
    int m_sequence = paging::kNoSequence;
    int m_pagingState = paging::kPagingIdle;
    // A page sent whose first status has not come yet.
    bool m_bPageSent = false;
    bool m_fillingTabs = false;
    bool m_fillingChannels = false;
    QPixmap m_cTxBitmap;
    QPixmap m_cTalkBitmap;
    QTabBar* m_tabs = nullptr;
    QLineEdit* m_codeEdit = nullptr;
    QLineEdit* m_aliasDisplay = nullptr;
    QLineEdit* m_statusEdit = nullptr;
    QComboBox* m_channelCombo = nullptr;
    QComboBox* m_frequencyCombo = nullptr;
    QComboBox* m_siteCombo = nullptr;
    QListWidget* m_aliasList = nullptr;
    QLabel* m_picture = nullptr;
};
