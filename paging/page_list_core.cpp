#include "paging/page_list_core.h"

#include "console/message_box_service.h"
#include "foundation/atomic_file.h"
#include "foundation/stdiofileex.h"
#include "foundation/text_lines.h"
#include "paging/page_list_file.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"

namespace paging {

PageListCore::PageListCore() : m_view(&m_noView) {}

PageListCore::PageListCore(PageListView& view) : m_view(&view) {}

PageListCore::~PageListCore() = default;

void PageListCore::SetView(PageListView* view) {
    m_view = view ? view : &m_noView;
}

// ---- console::PageListLink: the window's own calls

bool PageListCore::IsVisible() const {
    return m_view->IsVisible();
}

void PageListCore::UpdateControls() {
    m_view->UpdateControls();
}

void PageListCore::OnLayoutModeChanged() {
    m_view->OnLayoutModeChanged();
}

void PageListCore::PressPageButton(int button) {
    m_view->PressPageButton(button);
}

void PageListCore::ResetAndHide() {
    m_view->ResetAndHide();
}

void PageListCore::SetActivePageButton(int button) {
    m_wActivePageButton = button & 0xFFFF;
}

bool PageListCore::IsPageButtonValid(int slot) const {
    return m_list.IsPageButtonValid(slot);
}

void PageListCore::RevalidatePageList() {
    m_list.RevalidatePageList();
    m_view->RepaintNameList();
}

// ---- The file

void PageListCore::LoadPageListFile() {
    // The stack names entries by position: the entries read replace them all.
    ClearStack();
    m_list.DeleteAllTabs();
    // Every slot is free again (with its page-button record): a slot the new file
    // no longer names is no longer taken, and none leads to an entry of the old one.
    m_list.FreeAllPageButtons();
    CStdioFileEx file;
    if (!file.Open(PageListFilePath(), CStdioFileEx::modeRead | CStdioFileEx::typeText)) {
        m_view->SetStatusText(resources::LoadString(IDS_PAGE_LIST_READ_ERROR));
        m_view->PageListReloaded();
        return;
    }
    StdioFileLineReader lines(file);
    const PageListReadResult read = ReadPageList(lines, m_list);
    file.Close();
    // The dialog refills its lists from the entries: the rows it shows now are not repainted first.
    m_list.RevalidatePageList();
    m_view->PageListReloaded();
    if (read.oldLayout)
        SavePageListFile();
}

bool PageListCore::SavePageListFile() {
    const QString path = PageListFilePath();
    const QByteArray bytes = PageListFileBytes(m_list);
    const bool written = m_replace ? m_replace(path, bytes) : replaceFileAtomically(path, bytes);
    if (written) {
        RevalidatePageList();
    } else {
        console::ShowStyledMessageBox(resources::LoadString(IDS_ERROR_CAPTION) + u'\n' +
                                          resources::LoadString(IDS_PAGE_LIST_OPEN_ERROR),
                                      MBX_ICONSTOP);
    }
    m_view->UpdateControls();
    return written;
}

// ---- The stack

CPageData* PageListCore::LineEntry(const CPageStackData& line) const {
    CPageData* entry = m_list.EntryAt(line.m_iTabIndex, line.m_iPageIndex);
    const CPageTabData* tab = m_list.TabAt(line.m_iTabIndex);
    if (!entry || tab->m_iTabID != line.m_iTabID || entry->m_iPageID != line.m_iPageID)
        return nullptr;
    return entry;
}

bool PageListCore::AppendStackLine(int tabIndex, int pageIndex) {
    CPageData* entry = m_list.EntryAt(tabIndex, pageIndex);
    if (!entry || StackCount() >= kMaxStackLines)
        return false;
    CPageStackData line;
    line.m_iTabIndex = tabIndex;
    line.m_iPageIndex = pageIndex;
    line.m_iTabID = m_list.TabAt(tabIndex)->m_iTabID;
    line.m_iPageID = entry->m_iPageID;
    line.m_iResult = STACK_PENDING;
    line.m_bGroup = !entry->m_bIndividual;
    if (line.m_bGroup)
        line.m_GroupMembers = entry->m_GroupMembers;
    entry->m_bSelected = true;
    m_Stack.push_back(std::move(line));
    return true;
}

void PageListCore::RemoveStackLine(int position) {
    if (position < 0 || position >= StackCount())
        return;
    const CPageStackData line = m_Stack[static_cast<size_t>(position)];
    if (CPageData* entry = LineEntry(line))
        entry->m_bSelected = false;
    m_Stack.erase(m_Stack.begin() + position);
    m_view->StackLineRemoved(position, line);
}

void PageListCore::SwapStackLines(int first, int second) {
    if (first < 0 || second < 0 || first >= StackCount() || second >= StackCount())
        return;
    std::swap(m_Stack[static_cast<size_t>(first)], m_Stack[static_cast<size_t>(second)]);
}

void PageListCore::ClearStack() {
    for (int position = StackCount() - 1; position >= 0; --position)
        RemoveStackLine(position);
}

int PageListCore::ComputeStackClass() const {
    int pageClass = PAGE_CLASS_NONE;
    for (const CPageStackData& line : m_Stack) {
        if (line.m_bGroup) {
            for (const CGroupPageData& member : line.m_GroupMembers) {
                if (const CPageData* entry = m_list.FindEntry(member.m_iTabID, member.m_iPageID))
                    pageClass = PageList::ClassifyPageFormat(entry->m_byFormat, pageClass);
                if (pageClass == PAGE_CLASS_MIXED)
                    return pageClass;
            }
        } else if (const CPageData* entry = LineEntry(line)) {
            pageClass = PageList::ClassifyPageFormat(entry->m_byFormat, pageClass);
        }
        if (pageClass == PAGE_CLASS_MIXED)
            return pageClass;
    }
    return pageClass;
}

}  // namespace paging
