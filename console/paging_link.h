#pragma once
// What the records and the back-end's messages ask of the paging, page-history,
// speed-dial and patch windows. The paging subsystem implements the links.
//
// PagingLink is always safe to call (each call checks its dialog). For the other
// window links, an installed link means the window exists: the window installs
// itself when it is created and removes itself when it is destroyed, and the
// messages ask tavro::InstalledLink<...>() before they reach it.

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace console {

// The page-list dialog's "no page button": no page started by a page button runs.
inline constexpr int kNoPageButton = 0xFFFF;
// The page-list dialog's slots of page buttons, 0-511.
inline constexpr int kPageButtonSlots = 512;

class PagingLink {
public:
    virtual ~PagingLink() = default;
    // PageListDlg::RevalidatePageList, when the page list dialog exists.
    virtual void RevalidatePageList() {}
    // PageListDlg::LoadPageListFile: reads the page list file again, when the dialog
    // exists (before a configuration is read).
    virtual void LoadPageListFile() {}
    // CManualPageDlg::FillFrequencyCombo, when the manual paging dialog exists.
    virtual void FillFrequencyCombo() {}
};

// The manual paging dialog (g_pManualPageDlg).
class ManualPageLink {
public:
    virtual ~ManualPageLink() = default;
    // True while the dialog is shown.
    virtual bool IsVisible() const { return false; }
    // CManualPageDlg::GetPagingState: 0 while not paging.
    virtual int GetPagingState() const { return 0; }
    // True while paging, and from a Send until the back-end's first status of it.
    virtual bool IsBusy() const { return false; }
    // Paging format 0-31: 8-character name (as sent), kind 0-13, sub-kind, value, option.
    virtual void SetPagingFormat(int format, const QString& name, int kind, int subKind, int value,
                                 int option) {
        (void)format, (void)name, (void)kind, (void)subKind, (void)value, (void)option;
    }
    // Custom page code 0-254: its 3-character code and option.
    virtual void SetCustomCode(int codeIndex, const QString& code, int option) {
        (void)codeIndex, (void)code, (void)option;
    }
    virtual void OnLastInboundId(int channel, int byte1, int idFormat, int unitId, int frequency) {
        (void)channel, (void)byte1, (void)idFormat, (void)unitId, (void)frequency;
    }
    virtual void OnManualPageAnswer(int result, int position, int moreFlag) {
        (void)result, (void)position, (void)moreFlag;
    }
    // Paging status 0-4 and its text.
    virtual void SetPagingStatus(int status, const QString& text) { (void)status, (void)text; }
    virtual void OnVoiceAnnotationAnswer(int position) { (void)position; }
    // At the end of a session: reset and hidden (the dialog stays alive) when
    // dialogs are closed; then its state reset, with a full reset its paging
    // formats cleared as well.
    virtual void ResetAndHide() {}
    virtual void ResetDialog() {}
    virtual void ClearFormatsAndReset() {}
    // CManualPageDlg::UpdateControls: the page list's paging changed.
    virtual void UpdateControls() {}
};

// The paging facility dialog with the page list (g_pPageListDlg).
class PageListLink {
public:
    virtual ~PageListLink() = default;
    // True while the dialog is shown.
    virtual bool IsVisible() const { return false; }
    // PageListDlg::GetPagingState: 0 while not paging.
    virtual int GetPagingState() const { return 0; }
    // Paging under way: a paging state other than 0, or a start waiting for its
    // channel, or a page sent and not yet answered.
    virtual bool IsBusy() const { return false; }
    // PageListDlg::UpdateControls: the manual paging dialog's paging changed.
    virtual void UpdateControls() {}
    // PageListDlg::OnLayoutModeChanged: leaves edit mode when editing is no longer allowed.
    virtual void OnLayoutModeChanged() {}
    // Positions are stack position + 1 and entry position + 1 as the back-end sends them.
    virtual void OnPageAnswer(int result, int stackPosition, int entryPosition, int moreFlag) {
        (void)result, (void)stackPosition, (void)entryPosition, (void)moreFlag;
    }
    virtual void SetPagingStatus(int status, const QString& text) { (void)status, (void)text; }
    // The page button 0-511 that started the paging; 0xFFFF none.
    virtual void SetActivePageButton(int button) { (void)button; }
    virtual void OnSelectedChannelAnswer(int channel) { (void)channel; }
    virtual void OnVoiceAnnotationAnswer(int stackPosition, int entryPosition) {
        (void)stackPosition, (void)entryPosition;
    }
    // WM_PAGE_BUTTON_PRESSED sent (synchronously): starts paging that page button's entry.
    virtual void PressPageButton(int button) { (void)button; }
    // At the end of a session: reset and hidden (the dialog stays alive).
    virtual void ResetAndHide() {}
    // The page button whose page is running; kNoPageButton when none.
    virtual int GetActivePageButton() const { return kNoPageButton; }
    // True when slot is below kPageButtonSlots and names an existing, valid page-list entry.
    virtual bool IsPageButtonValid(int slot) const {
        (void)slot;
        return false;
    }
    // The dialog's Abort button (WM_COMMAND of control 1110): aborts the running
    // page and puts the active page button's record back to ready (change code 3).
    virtual void Abort() {}
    // PageListDlg::LoadPageListFile: the page list read again from its file.
    virtual void LoadPageListFile() {}
    // PageListDlg::RevalidatePageList: every entry's validity decided again.
    virtual void RevalidatePageList() {}
};

// A row of the page history (CPageHistData).
struct PageHistRecord {
    static constexpr int kNoValue = 255;  // channel or frequency not known
    QString typeText, formatText, codeText;
    int formatIndex = kNoValue;  // the format sent (254 custom codes), carried along
    int channel = kNoValue;
    int frequency = kNoValue;
    int reserved = 0;
    int status = 0;  // 0 standing by, 1 pass, 2 fail, 3 timed out
    QDateTime time;
    int voiceAnnotation = 0;
    bool operator==(const PageHistRecord&) const = default;
};

// The Page History docking window of the main frame (PageHistWnd).
class PageHistoryLink {
public:
    virtual ~PageHistoryLink() = default;
    // The newest row; false when the history is empty.
    virtual bool LatestRecord(PageHistRecord* record) const {
        (void)record;
        return false;
    }
    // The newest row takes the record's channel and frequency.
    virtual void SetLatestChannel(const PageHistRecord& record) { (void)record; }
    // The newest row takes the status.
    virtual void SetLatestStatus(int status) { (void)status; }
    // Time-stamps the record and inserts it at the top.
    virtual void AddPageRecord(const PageHistRecord& record) { (void)record; }
    // Copies the record into the page-history file's writer queue.
    virtual void QueueLogRecord(const PageHistRecord& record) { (void)record; }
    virtual void ConvertTimesTo12Hour() {}
    virtual void ConvertTimesTo24Hour() {}
    // At the end of a session: every row goes and file errors may be reported again.
    virtual void ClearHistory() {}
    virtual void ResetLogFileErrors() {}
};

// The speed-dial dialog (g_pSpdDialDlg).
class SpeedDialLink {
public:
    virtual ~SpeedDialLink() = default;
    // True while the dialog has a window and is shown.
    virtual bool IsVisible() const { return false; }
    // SpdDialDlg::UpdateEditLayout: wider while layout editing is allowed.
    virtual void UpdateEditLayout() {}
    virtual void RefreshKeypadFunctionKeys() {}
    virtual void RefreshKeypadNumber() {}
    virtual void ValidateSelectedLine() {}
    virtual void SetDialing(int flag) { (void)flag; }
    // Shows the string-table text stringId in the status field.
    virtual void SetStatusText(int stringId) { (void)stringId; }
    // True while a speed dial is in progress.
    virtual bool IsDialInProgress() const { return false; }
    // The row and tab of the entry assigned to speed-dial button objectNumber; false when none.
    virtual bool FindButton(int objectNumber, int& row, int& tab) const {
        (void)objectNumber, (void)row, (void)tab;
        return false;
    }
    // Dials the entry at row and tab.
    virtual void DialEntry(int row, int tab) { (void)row, (void)tab; }
    // Reads the speed-dial file again behind the loading dialog (before a
    // configuration is read).
    virtual void LoadSpeedDialFile() {}
    // Refreshes every row of every tab and the buttons.
    virtual void RefreshAllEntries() {}
    // At the end of a session: the list reset (its file saved when loaded) and the dialog hidden.
    virtual void ResetAndHide() {}
};

// The patch windows of CPatchDatabase, one per patch id 0-10. Every call names the patch.
class PatchWindowLink {
public:
    virtual ~PatchWindowLink() = default;
    // CPatchDatabase::FindPatch finds the window.
    virtual bool PatchExists(int patch) const {
        (void)patch;
        return false;
    }
    // The patch window has its window created.
    virtual bool PatchHasWindow(int patch) const {
        (void)patch;
        return false;
    }
    // Activation state, then CPatchDlg::UpdateActivationButton.
    virtual void SetActivationState(int patch, int state) { (void)patch, (void)state; }
    // Transmit state, then CPatchDlg::UpdateTransmitButton.
    virtual void SetTransmitState(int patch, int state) { (void)patch, (void)state; }
    // Message text (string stringId), then the controls updated from the window's data.
    virtual void ShowMessage(int patch, int stringId) { (void)patch, (void)stringId; }
    // Member index or -1. Members: 0 channel, 1 telephone line, 2 call director.
    virtual int FindMember(int patch, int memberType, int id) const {
        (void)patch, (void)memberType, (void)id;
        return -1;
    }
    // Member lists are byte arrays of resource ids.
    virtual void AddMembers(int patch, int memberType, const QByteArray& ids) {
        (void)patch, (void)memberType, (void)ids;
    }
    virtual void RemoveMembers(int patch, int memberType, const QByteArray& ids) {
        (void)patch, (void)memberType, (void)ids;
    }
    virtual void SetMemberStates(int patch, int memberType, const QByteArray& ids, int state) {
        (void)patch, (void)memberType, (void)ids, (void)state;
    }
};

// What the function buttons open: the speed-dial, page list and manual paging
// dialogs and the patch windows. Installed once for the program by the paging
// subsystem; each call finds (or, where said, creates) its window itself.
class PagingWindowsOpenerLink {
public:
    virtual ~PagingWindowsOpenerLink() = default;
    // Creates the speed-dial dialog when missing, else brings it into the work
    // area; then shows it centred.
    virtual void ShowSpeedDialDialog() {}
    // True when the opener can make the speed-dial dialog (the View menu's item is enabled only then).
    virtual bool HasSpeedDialDialog() const { return false; }
    // When the page list dialog exists: brings it into the work area when shown,
    // else revalidates the list and shows it centred. Nothing when it does not exist.
    virtual void ShowPageListDialog() {}
    // When the manual paging dialog exists: brings it into the work area when
    // shown, else shows it centred. Nothing when it does not exist.
    virtual void ShowManualPageDialog() {}
    // Finds the patch window of that id, creating it when missing, and shows it.
    virtual void ShowPatchWindow(int patch) { (void)patch; }
};

}  // namespace console
