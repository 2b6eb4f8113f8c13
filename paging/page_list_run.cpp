// PageListCore's paging run: start, preparation of every page's frequency,
// option and de-key mode, one PCCOP_MANUAL_PAGE at a time, the back-end's
// answers, the end of the run and Abort.

#include "console/channel_object_dbase.h"
#include "console/function_button_records.h"
#include "console/main_frame_link.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "paging/channel_pageable.h"
#include "paging/manual_page_rules.h"
#include "paging/page_list_core.h"
#include "paging/paging_format_table.h"
#include "paging/paging_tables_link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/logs_links.h"

namespace paging {

namespace {

constexpr int kStackPageLength = 24;
constexpr int kLowestFrequency = 1;
constexpr int kHighestFrequency = 16;
// The page-button view's "prior paging requests" text.
constexpr int kPriorPagingText = 222;

void UpdateManualPageControls() {
    tavro::Link<console::ManualPageLink>().UpdateControls();
}

void ShowOnStatusBar(int stringId) {
    tavro::Link<console::StatusBarLink>().SetMessageString(resources::LoadString(stringId));
}

// "Custom" for the custom codes and no format, else the format's name.
QString FormatText(std::uint8_t format) {
    if (format == kCustomCodeFormat || format == kNoPageFormat)
        return resources::LoadString(IDS_PAGE_LOG_CUSTOM);
    const PagingFormatTable* formats = ManualPageFormats();
    // Without a table, or for a format it has no configured entry for, the text stays empty.
    const PagingFormatEntry* entry = formats ? formats->ConfiguredFormat(format) : nullptr;
    return entry ? entry->name : QString();
}

// Channel and frequency are passed in, since the page's own fields may hold a steering value:
// SendPage gives the resolved pair, LogInvalidPage the stored one.
console::PageHistRecord HistoryRecord(const CPageData& page, int channel, int frequency) {
    console::PageHistRecord record;
    record.typeText = page.m_csPageName;
    if (page.HasPageButton())
        record.typeText += u'*';
    record.formatIndex = page.m_byFormat;
    record.formatText = FormatText(page.m_byFormat);
    record.codeText = page.m_csCode;
    record.channel = channel;
    record.frequency = frequency;
    record.reserved = 0;
    return record;
}

// The option the page's format or custom code asks for; 0 without tables.
std::uint8_t PageOption(const CPageData& page) {
    const PagingFormatTable* formats = ManualPageFormats();
    if (!formats)
        return 0;
    if (page.m_byFormat == kCustomCodeFormat) {
        // The first used slot with the same code gives the option; a custom code found in no slot
        // asks for none.
        for (int n = 0; n < PagingFormatTable::kCustomCodeCount; ++n) {
            const auto index = static_cast<unsigned>(n);
            if (formats->IsCustomCodeUsed(index) && formats->GetCustomCode(index) == page.m_csCode)
                return static_cast<std::uint8_t>(formats->GetCustomCodeOption(index));
        }
        return 0;
    }
    return static_cast<std::uint8_t>(formats->GetFormatOption(page.m_byFormat));
}

// The channel's current frequency when it is 1-16, else 1.
std::uint8_t CurrentFrequency(int channel) {
    // A number past the last channel has no record to ask, so it gets frequency 1.
    if (channel >= paging::kChannelCount)
        return kLowestFrequency;
    const auto* record =
        dynamic_cast<const ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
    // A missing record, one of another type or one without a current interface all end as null
    // here and fall through to frequency 1.
    const auto* data = record ? record->GetCurrentInterface() : nullptr;
    if (data && data->m_nFrequency >= kLowestFrequency && data->m_nFrequency <= kHighestFrequency)
        return static_cast<std::uint8_t>(data->m_nFrequency);
    return kLowestFrequency;
}

}  // namespace

// Extends the manual page payload to 24 bytes and fills the last four itself. Positions go out
// counted from 1: stack position 0 with member 2 is sent as 1 and 3, and OnPageAnswer adds 1 in
// the same way before comparing.
QByteArray BuildStackPage(const CPageData& page, int channel, int stackPosition, int memberPosition) {
    QByteArray payload = BuildManualPage(channel, page.m_bySendFrequency, page.m_byFormat, page.m_csCode);
    payload.resize(kStackPageLength);
    payload[20] = static_cast<char>(stackPosition + 1);
    payload[21] = static_cast<char>(memberPosition + 1);
    payload[22] = static_cast<char>(page.m_iDeKeyMode & 0xFF);
    payload[23] = static_cast<char>(page.m_byOption);
    return payload;
}

void PageListCore::Refresh() {
    m_view->UpdateControls();
    m_view->UpdatePagingIndicator();
}

// ---- Start

void PageListCore::OnSendPages() {
    // Sending the start request does not change m_iPagingState, so the two flags are what keep a
    // second press from starting another run in the meantime. While a run is going neither branch
    // below acts, and the active page button stays held until the run ends or is aborted.
    const bool idle = m_iPagingState == 0 && !m_bStartPending && !m_bPageInFlight;
    const bool manualPaging = tavro::Link<console::ManualPageLink>().IsBusy();
    if (idle && !m_Stack.empty() && !manualPaging) {
        m_bAborted = false;
        // Set before the request: the answer may come while it is being sent.
        m_bStartPending = true;
        ShowOnStatusBar(IDS_TAB_PAGE_BTN);
        Msg(PCCOP_PAGE_START).Send();
        UpdateManualPageControls();
    } else if (idle && m_wActivePageButton != console::kNoPageButton) {
        // A page button's press that cannot start a run gives its button back:
        // the manual page went first, or its entry is not on the stack.
        if (manualPaging)
            ShowOnStatusBar(kPriorPagingText);
        ReleaseActivePageButton();
    }
    Refresh();
}

// Turns the stack into a run: page states are reset, pages are prepared in stack order, the de-key
// modes left open are closed, and the first page is sent.
void PageListCore::OnSelectedChannelAnswer(int channel) {
    // Only the answer to this console's own request starts the run.
    if (m_bAborted || !m_bStartPending)
        return;
    // Cleared at once, so a repeated answer is ignored by the test above.
    m_bStartPending = false;
    ResetStackStates();
    m_bySelectedChannel = static_cast<std::uint8_t>(channel);
    m_byPendingOption = 0;
    m_pLastPreparedPage = nullptr;
    m_byLastFrequency.fill(0);
    m_pLastPageOnChannel.fill(nullptr);

    // An entry that stands on several lines is prepared once, because after the first time it is
    // queued or failed and no longer idle. A page listed alone and again inside a group is
    // therefore sent once. Ids that find no entry are passed over.
    auto prepare = [this](CPageData* page) {
        if (!page || page->m_iPageState != PAGE_STATE_IDLE)
            return;
        // A group member that names another group is not individual, so it is logged as invalid
        // and not expanded.
        if (page->m_bIndividual && page->m_bValid)
            PrepareStackPage(page);
        else
            LogInvalidPage(page);
    };
    for (CPageStackData& line : m_Stack) {
        // Lines that failed in an earlier run start over as pending, so they are tried again.
        line.m_iResult = STACK_PENDING;
        if (line.m_bGroup) {
            for (const CGroupPageData& member : line.m_GroupMembers)
                prepare(m_list.FindEntry(member.m_iTabID, member.m_iPageID));
        } else {
            prepare(LineEntry(line));
        }
    }

    // In this mode pages were prepared with DEKEY_NONE, so what is still open gets closed here. A
    // pending option needs one de-key, on the last page prepared. Otherwise each channel's last
    // page gets its own: with pages on channels 2 and 5, one on each is marked.
    if (m_list.PagingModeValue() == PAGING_MODE_WITHOUT_DEKEY) {
        if (m_byPendingOption != 0 && m_pLastPreparedPage) {
            m_pLastPreparedPage->m_iDeKeyMode = DEKEY_AFTER_PAGE_WITH_OPTION;
            m_pLastPreparedPage->m_byOption = m_byPendingOption;
        } else {
            for (CPageData* page : m_pLastPageOnChannel) {
                if (page)
                    page->m_iDeKeyMode = DEKEY_AFTER_PAGE;
            }
        }
    }
    // Added as a flag to keep the mode chosen above, in both paging modes. The pointer is null
    // when no page could be prepared.
    if (m_pLastPreparedPage)
        m_pLastPreparedPage->m_iDeKeyMode |= DEKEY_LAST_OF_RUN;
    // The preparation's pointers are not kept past it.
    m_pLastPreparedPage = nullptr;
    m_pLastPageOnChannel.fill(nullptr);

    // If nothing was queued, this ends the run straight away.
    SendNextOrEnd();
    Refresh();
}

// Must run before the preparation, which skips entries that are not idle: a page left done or
// failed by the last run would otherwise not be sent again.
void PageListCore::ResetStackStates() {
    for (const CPageStackData& line : m_Stack) {
        if (line.m_bGroup) {
            for (const CGroupPageData& member : line.m_GroupMembers) {
                if (CPageData* entry = m_list.FindEntry(member.m_iTabID, member.m_iPageID))
                    entry->m_iPageState = PAGE_STATE_IDLE;
            }
        } else if (CPageData* entry = LineEntry(line)) {
            entry->m_iPageState = PAGE_STATE_IDLE;
        }
    }
}

// Fixes the page's frequency, option and de-key mode before anything is sent. In sequential mode
// each page is settled by itself; in the other mode it stays at DEKEY_NONE until a later page or
// the end of the preparation changes it.
void PageListCore::PrepareStackPage(CPageData* page) {
    page->m_iPageState = PAGE_STATE_QUEUED;
    // SendPage resolves the channel by the same rule; the two must stay alike, or the frequency
    // would belong to a different channel than the one paged.
    const int channel = page->m_byChannel == kSteerSelectedChannel ? m_bySelectedChannel : page->m_byChannel;
    const std::uint8_t frequency =
        page->m_byFrequency == kDefaultSteering ? CurrentFrequency(channel) : page->m_byFrequency;
    // Kept on the page so that it goes out on the frequency its de-key mode was worked out for,
    // even if the channel's frequency changes during the run.
    page->m_bySendFrequency = frequency;
    const std::uint8_t option = PageOption(*page);

    if (m_list.PagingModeValue() == PAGING_MODE_SEQUENTIAL) {
        page->m_byOption = option;
        page->m_iDeKeyMode = option != 0 ? DEKEY_AFTER_PAGE_WITH_OPTION : DEKEY_AFTER_PAGE;
        m_pLastPreparedPage = page;
        return;
    }
    page->m_iDeKeyMode = DEKEY_NONE;
    page->m_byOption = 0;
    // Guards the per-channel arrays. A page on a higher channel number is not tracked there but
    // still counts as the last one prepared.
    if (channel < paging::kChannelCount) {
        const auto c = static_cast<size_t>(channel);
        // With pages on one channel at frequencies 1, 1, 2 and no option pending, the third finds
        // 2 against 1 and marks the second DEKEY_AFTER_PAGE; the first stays at DEKEY_NONE.
        if (frequency != m_byLastFrequency[c]) {
            if (CPageData* previous = m_pLastPageOnChannel[c]) {
                // A new frequency on the channel closes its previous page, or,
                // while an option is pending, the last page with that option.
                if (m_byPendingOption > 0 && m_pLastPreparedPage) {
                    m_pLastPreparedPage->m_iDeKeyMode = DEKEY_AFTER_PAGE_WITH_OPTION;
                    m_pLastPreparedPage->m_byOption = m_byPendingOption;
                    m_byPendingOption = 0;
                    // Forgets the pages on every channel, so no later frequency change marks one
                    // from before this de-key. It has to come before the current page is recorded
                    // below, or that page would be lost too.
                    m_byLastFrequency.fill(0);
                    m_pLastPageOnChannel.fill(nullptr);
                } else {
                    previous->m_iDeKeyMode = DEKEY_AFTER_PAGE;
                }
            }
            m_byLastFrequency[c] = frequency;
        }
        m_pLastPageOnChannel[c] = page;
    }
    m_pLastPreparedPage = page;
    // The highest option wins: 2, 5, 3 leaves 5 pending. It is taken after the frequency check, so
    // this page's own option does not affect how the pages before it are closed.
    if (option > m_byPendingOption)
        m_byPendingOption = option;
}

void PageListCore::LogInvalidPage(CPageData* page) {
    // Set before the window check, so the page counts as failed in its line even when there is no
    // history to write to.
    page->m_iPageState = PAGE_STATE_FAILED;
    if (!console::MainWindowExists())
        return;
    auto& history = tavro::Link<console::PageHistoryLink>();
    // The stored channel and frequency are used because an invalid page does not pass through
    // PrepareStackPage, which works out the frequency to send.
    history.AddPageRecord(HistoryRecord(*page, page->m_byChannel, page->m_byFrequency));
    console::PageHistRecord newest;
    if (!history.LatestRecord(&newest))
        return;
    // The status goes on this copy for the log file; the history's own record gets it separately
    // through SetLatestStatus.
    newest.status = 2;
    if (g_consoleSettings.SavePageHistToFile)
        history.QueueLogRecord(newest);
    history.SetLatestStatus(2);
}

// ---- Sending

bool PageListCore::SendNextPage() {
    CPageData* chosen = nullptr;
    for (int position = 0; position < StackCount() && !chosen; ++position) {
        CPageStackData& line = m_Stack[static_cast<size_t>(position)];
        if (line.m_iResult != STACK_PENDING && line.m_iResult != STACK_SENDING)
            continue;
        // Ends on the line of the chosen page; the answer is matched against this position.
        m_iStackPosition = position;
        if (line.m_bGroup) {
            bool failed = false;
            for (int member = 0; member < static_cast<int>(line.m_GroupMembers.size()) && !chosen; ++member) {
                const CGroupPageData& ids = line.m_GroupMembers[static_cast<size_t>(member)];
                CPageData* entry = m_list.FindEntry(ids.m_iTabID, ids.m_iPageID);
                if (entry && entry->m_iPageState == PAGE_STATE_QUEUED) {
                    // Marked before sending, so the next call moves on to the following member.
                    entry->m_iPageState = PAGE_STATE_SENT;
                    m_iMemberPosition = member;
                    line.m_iResult = STACK_SENDING;
                    chosen = entry;
                } else if (!entry || entry->m_iPageState == PAGE_STATE_FAILED) {
                    // A member whose entry is gone counts as failed. The flag is read only when no
                    // member was chosen, and by then all of them have been looked at.
                    failed = true;
                }
            }
            // A group without members ends here as passed.
            if (!chosen)
                line.m_iResult = failed ? STACK_FAILED : STACK_PASSED;
        } else if (CPageData* entry = LineEntry(line)) {
            if (entry->m_iPageState == PAGE_STATE_QUEUED) {
                entry->m_iPageState = PAGE_STATE_SENT;
                chosen = entry;
            }
            // Copies a page state into a line result, so the values of the two sets have to
            // correspond. An entry already paged through an earlier line is not sent again; this
            // line takes over its state.
            line.m_iResult = entry->m_iPageState;
            m_iMemberPosition = 0;
        }
    }
    if (!chosen)
        RemoveFinishedStackLines();
    m_view->SelectStackLine(m_iStackPosition);
    if (!chosen)
        return false;
    SendPage(*chosen);
    return true;
}

void PageListCore::SendPage(const CPageData& page) {
    const int channel = page.m_byChannel == kSteerSelectedChannel ? m_bySelectedChannel : page.m_byChannel;
    const QByteArray payload = BuildStackPage(page, channel, m_iStackPosition, m_iMemberPosition);

    QString code = page.m_csCode;
    // Trims only the copy for the log; the payload above was built from the full code.
    while (code.endsWith(u' '))
        code.chop(1);
    auto& log = tavro::Link<shell::ConsoleLogLink>();
    log.Log(resources::LoadString(IDS_PAGE_LOG_TITLE_ACTION) + code + u' ' + FormatText(page.m_byFormat),
            resources::LoadString(IDS_MANUAL_PAGE_RESOURCE));
    log.Log(resources::LoadString(IDS_PAGE_LOG_TITLE_CHAN) +
                PageSteeringText(static_cast<std::uint8_t>(payload[0])),
            resources::LoadString(IDS_PAGE_LOG_TITLE_FREQ) +
                PageSteeringText(static_cast<std::uint8_t>(payload[1])));

    if (console::MainWindowExists())
        tavro::Link<console::PageHistoryLink>().AddPageRecord(
            HistoryRecord(page, static_cast<std::uint8_t>(payload[0]), page.m_bySendFrequency));
    // Both flags are set before sending, since an answer that arrives during the send is dropped
    // unless a page is in flight.
    m_bPageInFlight = true;
    m_bPageAnswered = false;
    Msg(PCCOP_MANUAL_PAGE, payload).Send();
}

// A queued member outweighs a failed one: done, failed, queued gives STACK_SENDING, and only once
// nothing is queued does the failure show. This keeps a group on the stack until its last member
// has had its turn.
int PageListCore::LineResultFromMembers(const CPageStackData& line) const {
    if (line.m_GroupMembers.empty())
        return STACK_PASSED;
    bool failed = false;
    for (const CGroupPageData& member : line.m_GroupMembers) {
        const CPageData* entry = m_list.FindEntry(member.m_iTabID, member.m_iPageID);
        if (entry && entry->m_iPageState == PAGE_STATE_QUEUED)
            return STACK_SENDING;
        if (!entry || entry->m_iPageState == PAGE_STATE_FAILED)
            failed = true;
    }
    return failed ? STACK_FAILED : STACK_PASSED;
}

void PageListCore::RemoveFinishedStackLines() {
    // Lines that failed stay, so the operator sees what did not pass.
    for (bool removed = true; removed;) {
        removed = false;
        for (int position = 0; position < StackCount(); ++position) {
            CPageStackData& line = m_Stack[static_cast<size_t>(position)];
            if (line.m_bGroup)
                line.m_iResult = LineResultFromMembers(line);
            if (line.m_iResult == STACK_PASSED) {
                // Removing a line shifts those below it, so the scan starts again from the top and
                // ends after a pass that removes nothing.
                RemoveStackLine(position);
                removed = true;
                break;
            }
        }
    }
}

// The run moves on through here: after the preparation, after a page's final answer and after a
// voice annotation.
void PageListCore::SendNextOrEnd() {
    if (SendNextPage())
        UpdateManualPageControls();
    else
        EndRun();
}

// ---- Answers

void PageListCore::OnPageAnswer(int result, int stackPosition, int memberPosition, int more) {
    // An answer for another position, after an abort or with no page in flight changes nothing in
    // the run; only the view is updated.
    if (stackPosition == m_iStackPosition + 1 && memberPosition == m_iMemberPosition + 1 && !m_bAborted &&
        m_bPageInFlight) {
        // Only the page's first answer gives its result: its line may have left
        // the stack since, and another line stands at its position.
        if (!m_bPageAnswered && m_iStackPosition < StackCount()) {
            m_bPageAnswered = true;
            CPageStackData& line = m_Stack[static_cast<size_t>(m_iStackPosition)];
            if (line.m_bGroup) {
                if (m_iMemberPosition < static_cast<int>(line.m_GroupMembers.size())) {
                    const CGroupPageData& ids = line.m_GroupMembers[static_cast<size_t>(m_iMemberPosition)];
                    if (CPageData* entry = m_list.FindEntry(ids.m_iTabID, ids.m_iPageID))
                        entry->m_iPageState = result != 0 ? PAGE_STATE_DONE : PAGE_STATE_FAILED;
                }
            } else {
                // A single page's outcome is kept in its line, a group member's in its entry, from
                // which RemoveFinishedStackLines works out the group's result.
                line.m_iResult = result != 0 ? STACK_PASSED : STACK_FAILED;
                if (CPageData* entry = LineEntry(line))
                    entry->m_iPageState = PAGE_STATE_DONE;
            }
        }
        RemoveFinishedStackLines();
        // While more is not 0 the page stays in flight, and the next one waits for a later answer
        // or for OnVoiceAnnotationAnswer.
        if (more == 0) {
            // Cleared before moving on, because SendPage sets it again for the next page.
            m_bPageInFlight = false;
            SendNextOrEnd();
        }
    }
    m_view->UpdatePagingIndicator();
    m_view->UpdateControls();
}

// Carries no result: it only lets the run go on from a page still in flight, matched by the same
// positions as a page answer.
void PageListCore::OnVoiceAnnotationAnswer(int stackPosition, int memberPosition) {
    if (stackPosition == m_iStackPosition + 1 && memberPosition == m_iMemberPosition + 1 && !m_bAborted &&
        m_bPageInFlight) {
        m_bPageInFlight = false;
        SendNextOrEnd();
    }
    m_view->UpdatePagingIndicator();
    m_view->UpdateControls();
}

void PageListCore::SetPagingStatus(int state, const QString& text) {
    // OnAbort reads this state, together with m_bPageInFlight, to decide whether the back-end must
    // be told.
    m_iPagingState = state;
    UpdateManualPageControls();
    m_view->SetStatusText(text);
    m_view->UpdatePagingIndicator();
    m_view->UpdateControls();
}

// ---- End and Abort

void PageListCore::ReleaseActivePageButton() {
    // The cast gives null for a missing record or one of another type; the active button is
    // forgotten below in either case.
    if (auto* record =
            dynamic_cast<PageButtonDbase*>(g_resourceDbase.GetRecord(RT_PAGE_BUTTON, m_wActivePageButton))) {
        record->SetState(0);
        console::UpdateViews(record->GetId(), RT_PAGE_BUTTON, console::kUpdPicture, -1);
    }
    m_wActivePageButton = console::kNoPageButton;
}

// Clears what OnSendPages tests for idle, so the lines that failed and stayed on the stack can be
// started again.
void PageListCore::EndRun() {
    m_iPagingState = 0;
    m_bPageInFlight = false;
    UpdateManualPageControls();
    ReleaseActivePageButton();
    // The run's start put "Paging" on the status bar, whatever started it.
    ShowOnStatusBar(IDS_STATUS_BAR_DEFAULT_MSG);
}

void PageListCore::OnAbort() {
    ShowOnStatusBar(IDS_PAGE_ABORTED);
    if (m_iPagingState != 0 || m_bPageInFlight) {
        // Makes late answers to the aborted run be ignored until OnSendPages clears it for the
        // next one. The stack itself is left as it is.
        m_bAborted = true;
        m_bStartPending = false;
        m_bPageInFlight = false;
        Msg(PCCOP_PAGE_ABORT).Send();
        m_iPagingState = 0;
        UpdateManualPageControls();
        ReleaseActivePageButton();
    } else if (m_bStartPending) {
        // Nothing was sent yet: the start is forgotten and its answer ignored.
        m_bAborted = true;
        m_bStartPending = false;
        UpdateManualPageControls();
        ReleaseActivePageButton();
    }
    Refresh();
}

// Returns to the state before any run and empties the stack, without a message to the back-end.
// The active button is only forgotten here, whereas ReleaseActivePageButton also resets its
// record.
void PageListCore::ResetPaging() {
    m_iStackPosition = 0;
    m_iMemberPosition = 0;
    m_iPagingState = 0;
    m_bAborted = false;
    m_bStartPending = false;
    m_bPageInFlight = false;
    m_wActivePageButton = console::kNoPageButton;
    // No real channel is held until OnSelectedChannelAnswer stores the one for the next run.
    m_bySelectedChannel = kSteerSelectedChannel;
    m_byPendingOption = 0;
    m_byLastFrequency.fill(0);
    m_pLastPageOnChannel.fill(nullptr);
    m_pLastPreparedPage = nullptr;
    UpdateManualPageControls();
    ClearStack();
    Refresh();
}

}  // namespace paging
