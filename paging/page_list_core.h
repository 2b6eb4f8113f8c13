#pragma once
// PageListCore: everything of the paging facility dialog that needs no
// window: the page list with its slots and file, the page stack, and the
// paging run that sends the stack page by page (PCCOP_PAGE_START, then one
// PCCOP_MANUAL_PAGE per page) and follows the back-end's answers.
//
// The dialog owns one core, installs it as the page list link
// (console::PageListLink) while it exists, and gives it a PageListView: the
// core calls the view wherever the dialog's controls must follow, and passes
// the link's window-only calls on to it.
//
// Start of a run: Send asks the back-end for the selected channel and marks
// the start as pending; only a pending start takes the answer (75), so a
// second Send, a stray or a late 75 sends nothing. Abort or the answer ends
// the pending start; the dialog keeps Send disabled while it is pending.

#include "console/paging_link.h"
#include "paging/page_list.h"
#include "paging/page_list_data.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace paging {

// What the core asks of the dialog. Every call has an empty body, so a core
// without a dialog (tests, the fuzz target) runs on its own.
class PageListView {
public:
    virtual ~PageListView() = default;

    // ---- The link's calls that only the window answers
    virtual bool IsVisible() const { return false; }
    virtual void OnLayoutModeChanged() {}
    // WM_PAGE_BUTTON_PRESSED: puts the slot's entry on the stack and sends it.
    virtual void PressPageButton(int slot) { (void)slot; }
    // At the end of a session: leaves edit mode, PageListCore::ResetPaging, hides.
    virtual void ResetAndHide() {}

    // ---- Refreshes
    virtual void UpdateControls() {}
    virtual void UpdatePagingIndicator() {}
    // The status field (1115).
    virtual void SetStatusText(const QString& text) { (void)text; }
    // Validity changed: repaint the name list.
    virtual void RepaintNameList() {}
    // The list was read again: refill the tabs (first tab), show the paging mode, UpdateControls.
    virtual void PageListReloaded() {}
    // Line position of the stack was removed (already gone from PageListCore::Stack());
    // its entry is no longer selected: deselect its name-list item when its tab is shown.
    virtual void StackLineRemoved(int position, const CPageStackData& line) { (void)position, (void)line; }
    // Select line position of the stack list (the line being sent).
    virtual void SelectStackLine(int position) { (void)position; }
};

class PageListCore : public console::PageListLink {
public:
    // The function that replaces the file's bytes (replaceFileAtomically unless a test sets one).
    using FileReplacer = std::function<bool(const QString& path, const QByteArray& bytes)>;

    PageListCore();
    explicit PageListCore(PageListView& view);
    ~PageListCore() override;
    PageListCore(const PageListCore&) = delete;
    PageListCore& operator=(const PageListCore&) = delete;

    void SetView(PageListView* view);
    PageList& List() { return m_list; }
    const PageList& List() const { return m_list; }

    // ---- console::PageListLink
    bool IsVisible() const override;
    int GetPagingState() const override { return m_iPagingState; }
    void UpdateControls() override;
    void OnLayoutModeChanged() override;
    void OnPageAnswer(int result, int stackPosition, int memberPosition, int more) override;
    void SetPagingStatus(int state, const QString& text) override;
    void SetActivePageButton(int button) override;
    void OnSelectedChannelAnswer(int channel) override;
    void OnVoiceAnnotationAnswer(int stackPosition, int memberPosition) override;
    void PressPageButton(int button) override;
    void ResetAndHide() override;
    int GetActivePageButton() const override { return m_wActivePageButton; }
    bool IsPageButtonValid(int slot) const override;
    void Abort() override { OnAbort(); }
    void LoadPageListFile() override;
    void RevalidatePageList() override;

    // ---- The file
    // Writes the list and the paging mode, replacing the file in one step; a
    // failure shows "Error!!" and string 180 in a box and leaves the old file.
    bool SavePageListFile();
    void SetFileReplacer(FileReplacer replacer) { m_replace = std::move(replacer); }

    // ---- The stack (one CPageStackData per line of the dialog's stack list)
    const std::vector<CPageStackData>& Stack() const { return m_Stack; }
    int StackCount() const { return static_cast<int>(m_Stack.size()); }
    // Appends a line for the entry at these positions and marks it selected;
    // false (nothing added) when there is no such entry or the stack is full.
    bool AppendStackLine(int tabIndex, int pageIndex);
    // Removes one line; its entry is no longer selected. The view hears StackLineRemoved.
    void RemoveStackLine(int position);
    // Exchanges two lines.
    void SwapStackLines(int first, int second);
    // Removes every line, the last first, as RemoveStackLine does.
    void ClearStack();
    // The class of every page on the stack (groups member by member), stopping at mixed.
    int ComputeStackClass() const;

    // ---- The run
    // Send (1136): when idle, not pending and the stack has lines, sends
    // PCCOP_PAGE_START and waits for the selected channel.
    void OnSendPages();
    // Abort (1110).
    void OnAbort();
    // ResetPaging without the window's part: the run's state and bookkeeping
    // back to idle, the stack emptied.
    void ResetPaging();
    bool IsStartPending() const { return m_bStartPending; }
    // A page was sent and its answer has not ended it yet.
    bool IsPageInFlight() const { return m_bPageInFlight; }
    // Paging under way: a paging state other than 0, a pending start or a page in flight.
    bool IsBusy() const override { return m_iPagingState != 0 || m_bStartPending || m_bPageInFlight; }
    bool IsAborted() const { return m_bAborted; }
    int StackPosition() const { return m_iStackPosition; }
    int MemberPosition() const { return m_iMemberPosition; }
    int SelectedChannel() const { return m_bySelectedChannel; }

private:
    // The run's steps.
    void ResetStackStates();
    void PrepareStackPage(CPageData* page);
    void LogInvalidPage(CPageData* page);
    bool SendNextPage();
    void RemoveFinishedStackLines();
    void EndRun();
    void ReleaseActivePageButton();
    void SendNextOrEnd();
    void Refresh();
    // The stack line's entry when its positions still name it; nullptr otherwise.
    CPageData* LineEntry(const CPageStackData& line) const;
    int LineResultFromMembers(const CPageStackData& line) const;
    void SendPage(const CPageData& page);

    PageListView m_noView;
    PageListView* m_view;
    PageList m_list;
    std::vector<CPageStackData> m_Stack;
    FileReplacer m_replace;

    int m_iPagingState = 0;
    int m_iStackPosition = 0;
    int m_iMemberPosition = 0;
    bool m_bAborted = false;
    bool m_bStartPending = false;
    bool m_bPageInFlight = false;
    // The page in flight has had its result: further answers only say whether more follow.
    bool m_bPageAnswered = false;
    int m_wActivePageButton = console::kNoPageButton;

    // Bookkeeping of one run's preparation.
    std::uint8_t m_bySelectedChannel = kSteerSelectedChannel;
    std::uint8_t m_byPendingOption = 0;
    std::array<std::uint8_t, 128> m_byLastFrequency{};
    std::array<CPageData*, 128> m_pLastPageOnChannel{};
    CPageData* m_pLastPreparedPage = nullptr;
};

// PCCOP_MANUAL_PAGE of the page list, 24 bytes: channel, frequency, format (255
// for the custom codes), code length, the code blank-padded to 16 bytes (zeros
// when longer), stack position + 1, member position + 1, de-key mode, option.
QByteArray BuildStackPage(const CPageData& page, int channel, int stackPosition, int memberPosition);

}  // namespace paging
