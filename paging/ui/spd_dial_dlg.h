#pragma once
// SpdDialDlg: the modeless "Speed Dial" directory. One instance for the whole
// process (g_pSpdDialDlg), created hidden at start-up, shown centred, hidden by
// Close; it is the speed-dial link (console::SpeedDialLink) while it exists.
//
// It shows the list file's tabs of entries, dials the selected entry (message
// 68, answered by 77), opens the line keypad of the line connected here, and,
// while layout reconfiguration is allowed, edits tabs and entries. It keeps the
// 512 speed-dial button slots and the button records (type 168) in step with
// its entries and their lines' availability. Without layout reconfiguration it
// is 135 pixels narrower: the editing buttons stand in the strip it loses.

#include "console/paging_link.h"
#include "paging/speed_dial_list.h"
#include "paging/speed_dial_rules.h"
#include "shell/ui/dialog_base.h"

#include <QtCore/QPointer>

#include <array>
#include <memory>
#include <vector>

class ExCListCtrl;
class SpdDialWalkMailbox;
class QLineEdit;
class QPushButton;
class QTabBar;

// One tab: its index, name and list.
class CTabData {
public:
    CTabData() = default;
    ~CTabData();
    CTabData(const CTabData&) = delete;
    CTabData& operator=(const CTabData&) = delete;

    int m_nIndex = 0;
    QString m_csName;
    ExCListCtrl* m_pList = nullptr;
    // The entries a load brought for this tab, in their order, waiting for its end.
    std::vector<SpdDialEntryData> m_pending;
};

class SpdDialDlg : public shell::DialogBase, public console::SpeedDialLink {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_DIAL = 1045,
        IDC_TABS = 1046,
        IDC_LIST = 1047,
        IDC_ENTRY_INSERT = 1048,
        IDC_ENTRY_DELETE = 1049,
        IDC_ENTRY_EDIT = 1007,
        IDC_TAB_INSERT = 1050,
        IDC_TAB_EDIT = 1051,
        IDC_TAB_DELETE = 1052,
        IDC_SAVE = 1053,
        IDC_KEYPAD = 1054,
        IDC_CLEAR = 1055,
        IDC_STATUS = 1509,
        IDC_TAB_GROUP = 1538,
        IDC_ENTRY_GROUP = 1539,
        IDC_STATUS_GROUP = 1540,
        IDC_CLOSE = 2,
    };
    static constexpr int kHelpTopic = 105;
    // List columns.
    enum Column : int { kColName = 0, kColNumber, kColCircuit, kColAddress, kColAlias };

    // Created hidden; sets g_pSpdDialDlg and installs the speed-dial link.
    explicit SpdDialDlg(QWidget* parent);
    ~SpdDialDlg() override;

    // Shown centred on its owner (show) or hidden.
    bool ShowCentered(bool show);
    // UpdateEditLayout, then moved into the work area of its screen and raised.
    void BringIntoWorkArea();

    // ---- console::SpeedDialLink
    bool IsVisible() const override { return isVisible(); }
    void UpdateEditLayout() override;
    void RefreshKeypadFunctionKeys() override;
    void RefreshKeypadNumber() override;
    void ValidateSelectedLine() override;
    void SetDialing(int flag) override;
    void SetStatusText(int stringId) override;
    bool IsDialInProgress() const override { return m_bDialing; }
    bool FindButton(int objectNumber, int& row, int& tab) const override;
    void DialEntry(int row, int tab) override;
    void LoadSpeedDialFile() override;
    void RefreshAllEntries() override;
    void ResetAndHide() override;

    // ---- The list
    // Saves first when Close would (SavesOnClose); then every tab goes.
    void ResetList();
    // Writes the file from the tabs and rows; a failure shows the error box.
    // The first save after a load that kept a damaged file aside tells the
    // operator where its old content is (tellOperator: the Save and Close
    // buttons) and the error log in every case.
    bool SaveSpeedDialFile(bool tellOperator = false);
    void AddTab(const QString& name);
    void AddEntry(const SpdDialEntryData& entry);
    void RefreshEntry(int row, int tab);
    void UpdateButtons();
    void ShowTab(int index);
    void SwitchTab(int step);
    // The stored widths (g_DialListColumnWidths) from the shown list, and back.
    void SaveColumnWidths();
    void ApplyColumnWidths(int tab);
    void ApplyColumnWidthsToCurrentTab();
    // The lowest free button 0-511, -1 when all are used.
    int FindFreeButtonSlot() const;
    void SetButtonSlot(int button, bool used, const QString& alias);
    bool IsButtonSlotUsed(int button) const;

    // ---- State (tests and the editors)
    int TabCount() const { return static_cast<int>(m_tabs.size()); }
    CTabData* Tab(int index) const;
    CTabData* CurrentTab() const { return m_pCurrentTab; }
    ExCListCtrl* TemplateList() const { return m_pTemplateList; }
    int EntryCount() const { return m_nEntryCount; }
    bool IsLoaded() const { return m_bLoaded; }
    // Close and the logout reset write the lists: after a load whose walk
    // succeeded, that found no file, or whose damaged file was copied aside
    // (DamagedCopy), and after any save that wrote them; never after a load that
    // did not read the file (another loading dialog was up).
    bool SavesOnClose() const { return m_bSavesOnClose; }
    // The copy of the damaged file the next save replaces; empty when none.
    QString DamagedCopy() const { return m_csDamagedCopy; }
    bool IsNarrowed() const { return m_bNarrowed; }
    int SelectedLine() const { return m_nSelectedLine; }
    QWidget* Keypad() const { return m_pKeypad.data(); }
    // The entry a row holds.
    SpdDialEntryData RowEntry(int row, int tab) const;

protected:
    void reject() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTabInsert();
    void OnTabEdit();
    void OnTabDelete();
    void OnEntryInsert();
    void OnEntryEdit();
    void OnEntryDelete();
    void OnDial();
    void OnKeypad();
    void OnClose();
    void OnTabChanged(int index);
    void OnPopupClosed(qintptr position);
    void EndEditCommand(int buttonId);
    void DeleteAllTabs();
    void RenumberTabs();
    void InsertColumns(ExCListCtrl* list);
    ExCListCtrl* ShownList() const;
    void Enable(int id, bool enabled);
    QPushButton* Button(int id) const;
    bool RowAvailable(int row, CTabData* tab) const;
    // While a load's walk runs its entries wait in their tabs; at its end they
    // go into the lists in one pass, each row where AddEntry would have put it.
    void FillPendingRows();
    // Stops the walk (waiting until a running one has returned) and drops the
    // messages of it still queued.
    void EndWalk();
    void ShowRowColours(ExCListCtrl* list, int row, bool available);
    // The state of the speed-dial button record for its entry's availability.
    void UpdateButtonRecord(int button, bool available);

    QTabBar* m_pTabCtrl = nullptr;
    ExCListCtrl* m_pTemplateList = nullptr;
    QLineEdit* m_pStatus = nullptr;
    QPointer<QWidget> m_pKeypad;
    QPoint m_ptKeypad;
    QPoint m_ptSharedKeypad;
    int m_nSelectedLine = paging::kNoLine;
    QRect m_listRect;
    int m_nLoadStatus = 1;
    // The walk of the load running or done last, shared with its pool job, and the
    // receiver of its messages; both go with EndWalk.
    std::shared_ptr<paging::SpeedDialWalk> m_pWalk;
    SpdDialWalkMailbox* m_pWalkMailbox = nullptr;
    // Counts the loads and resets: a load whose wait another load or a reset
    // interrupted leaves the lists to that one.
    unsigned m_nLoadSerial = 0;
    CTabData* m_pCurrentTab = nullptr;
    bool m_bNarrowed = false;
    bool m_bDialing = false;
    bool m_bLoaded = false;
    bool m_bSavesOnClose = false;
    QString m_csDamagedCopy;
    bool m_bChangingTabs = false;
    bool m_bFilling = false;
    int m_nEntryCount = 0;
    std::array<int, paging::kSpdButtonCount> m_buttonSlots{};
    std::vector<std::unique_ptr<CTabData>> m_tabs;
};
