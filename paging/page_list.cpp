#include "paging/page_list.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "paging/channel_pageable.h"
#include "paging/paging_format_table.h"
#include "paging/paging_tables_link.h"

#include <QtCore/QStringView>

#include <algorithm>
#include <set>

namespace paging {

namespace {

// Ids count up from the highest in use; only past this one is a gap reused.
constexpr int kHighestCountedId = 1999999999;
constexpr int kLastFormatIndex = 31;

const PageButtonSlot kFreeSlot{};

// The id rule over a set of ids in use.
int NextId(const std::vector<int>& ids) {
    if (ids.empty())
        return 0;
    const int highest = *std::max_element(ids.begin(), ids.end());
    if (highest <= kHighestCountedId)
        return highest + 1;
    const std::set<int> used(ids.begin(), ids.end());
    int id = 0;
    while (used.count(id))
        ++id;
    return id;
}

bool AllCharactersIn(const QString& code, QStringView allowed) {
    return std::all_of(code.begin(), code.end(), [allowed](QChar c) { return allowed.contains(c); });
}

// Rule 5, by the format's kind; the code is upper-cased once its length holds.
bool IsCodeValidForFormat(QString& code, const PagingFormatEntry& format) {
    const qsizetype length = code.size();
    // Character by character, so the code keeps the length the rule has just
    // checked (a full case mapping turns some characters into two).
    auto upper = [&code] {
        for (QChar& c : code)
            c = c.toUpper();
    };
    switch (format.kind) {
        case 0:
        case 7:
            if (length != 3)
                return false;
            upper();
            return AllCharactersIn(code, u"0123456789");
        case 1:
            if (length != 4)
                return false;
            upper();
            return AllCharactersIn(code, u"0123456789AB");
        case 2:
            if (length != 3)
                return false;
            upper();
            if (!AllCharactersIn(code, u"0123456789"))
                return false;
            switch (format.subKind) {
                case 0:
                    return code[0] != u'9';
                case 1:
                case 3:
                    return code[0] >= u'0' && code[0] <= u'3';
                case 2:
                    return code[0] == u'0';
                default:
                    return false;
            }
        case 3:
        case 4:
        case 5:
        case 6:
            if (length != 5)
                return false;
            upper();
            return AllCharactersIn(code, u"0123456789");
        case 8:
        case 13:
            if (length < 1 || length > 16)
                return false;
            upper();
            return AllCharactersIn(code, u"0123456789*#ABCD");
        case 9:
            if (length < 1 || length > 16)
                return false;
            upper();
            return AllCharactersIn(code, u"0123456789ABCD");
        case 10:
            if (length != 4)
                return false;
            upper();
            if (!AllCharactersIn(code, u"0123456789ABCDEF") || code == QLatin1String("0000"))
                return false;
            if (format.subKind == 0 || format.subKind == 1)
                return true;
            if (format.subKind >= 2 && format.subKind <= 9)
                return code[0] != u'E' && code[0] != u'F' && !QStringView(code).mid(1).contains(u'F');
            return false;
        case 11: {
            upper();
            if (!AllCharactersIn(code, u"0123456789"))
                return false;
            const unsigned value = ParseUnsigned(code);
            if (format.subKind == 1 && format.value != 0)
                return length <= 5 && value >= 1 && value <= 65535;
            if (format.subKind >= 0 && format.subKind <= 6)
                return length <= 8 && value >= 1 && value <= 16777215;
            return false;
        }
        case 12:
            if (length != 4)
                return false;
            upper();
            return AllCharactersIn(code, u"0123456789ABCDEF");
        default:
            return false;
    }
}

// Rule 6: the steering.
bool IsSteeringValid(const CPageData& entry, const PagingFormatEntry* format) {
    if (entry.m_byChannel == kSteerSelectedChannel)
        return entry.m_byFrequency == kDefaultSteering && entry.m_bySite == kDefaultSteering;
    const auto* record =
        dynamic_cast<const ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, entry.m_byChannel));
    if (!record || !IsChannelPageable(entry.m_byChannel))
        return false;
    const auto* data = record->GetCurrentInterface();
    if (!data)
        return false;
    // Frequency 0 would go out as byte 0: only 1 to the channel's count steer.
    if (entry.m_byFrequency != kDefaultSteering &&
        (entry.m_byFrequency < 1 || entry.m_byFrequency > data->m_nFrequencyCount))
        return false;
    return ChannelAllowsFormat(entry.m_byChannel, format);
}

}  // namespace

const PagingFormatTable* ManualPageFormats() {
    return tavro::Link<PagingTablesLink>().Formats();
}

bool IsPageValid(CPageData& entry, const PagingFormatTable* formats) {
    if (!formats)
        return false;
    const qsizetype nameLength = entry.m_csPageName.size();
    if (nameLength < 1 || nameLength > kMaxValidNameLength)
        return false;
    const PagingFormatEntry* format = nullptr;
    if (entry.m_byFormat == kCustomCodeFormat) {
        if (entry.m_csCode.size() != 3)
            return false;
        bool found = false;
        for (int n = 0; n < PagingFormatTable::kCustomCodeCount && !found; ++n)
            found = formats->IsCustomCodeUsed(static_cast<unsigned>(n)) &&
                    formats->GetCustomCode(static_cast<unsigned>(n)) == entry.m_csCode;
        if (!found)
            return false;
    } else {
        if (entry.m_byFormat > kLastFormatIndex)
            return false;
        format = formats->ConfiguredFormat(entry.m_byFormat);
        if (!format || format->kind < 0 || format->kind > kHighestFormatKind)
            return false;
        if (!IsCodeValidForFormat(entry.m_csCode, *format))
            return false;
    }
    return IsSteeringValid(entry, format);
}

// ---- Tabs and entries

CPageTabData* PageList::TabAt(int tabIndex) const {
    if (tabIndex < 0 || tabIndex >= TabCount())
        return nullptr;
    return m_PageTabs[static_cast<size_t>(tabIndex)].get();
}

CPageData* PageList::EntryAt(int tabIndex, int pageIndex) const {
    const CPageTabData* tab = TabAt(tabIndex);
    if (!tab || pageIndex < 0 || pageIndex >= static_cast<int>(tab->m_Pages.size()))
        return nullptr;
    return tab->m_Pages[static_cast<size_t>(pageIndex)].get();
}

CPageTabData* PageList::AppendTab(const QString& name, int tabId) {
    auto tab = std::make_unique<CPageTabData>();
    tab->m_csPageTabName = name;
    tab->m_iTabID = tabId;
    m_PageTabs.push_back(std::move(tab));
    return m_PageTabs.back().get();
}

void PageList::DeleteAllTabs() {
    // Last tab first, in each tab the last entry first.
    while (!m_PageTabs.empty()) {
        auto& pages = m_PageTabs.back()->m_Pages;
        while (!pages.empty())
            pages.pop_back();
        m_PageTabs.pop_back();
    }
}

int PageList::NextTabID() const {
    std::vector<int> ids;
    for (const auto& tab : m_PageTabs)
        ids.push_back(tab->m_iTabID);
    return NextId(ids);
}

int PageList::NextPageID(const CPageTabData* tab) {
    if (!tab)
        return 0;
    std::vector<int> ids;
    for (const auto& page : tab->m_Pages)
        ids.push_back(page->m_iPageID);
    return NextId(ids);
}

CPageData* PageList::FindEntry(int tabId, int pageId) const {
    for (auto tab = m_PageTabs.rbegin(); tab != m_PageTabs.rend(); ++tab) {
        if ((*tab)->m_iTabID != tabId)
            continue;
        const auto& pages = (*tab)->m_Pages;
        for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
            if ((*page)->m_iPageID == pageId)
                return page->get();
        }
        return nullptr;
    }
    return nullptr;
}

int PageList::FindTabIndex(int tabId) const {
    for (int n = 0; n < TabCount(); ++n) {
        if (m_PageTabs[static_cast<size_t>(n)]->m_iTabID == tabId)
            return n;
    }
    return -1;
}

// ---- Page-button slots

const PageButtonSlot& PageList::Slot(int slot) const {
    if (slot < 0 || slot >= kPageButtonSlotCount)
        return kFreeSlot;
    return m_PageButtonSlots[static_cast<size_t>(slot)];
}

std::uint16_t PageList::FindFreePageButton() const {
    for (int n = 0; n < kPageButtonSlotCount; ++n) {
        if (!m_PageButtonSlots[static_cast<size_t>(n)].m_bUsed)
            return static_cast<std::uint16_t>(n);
    }
    return kNoPageButtonSlot;
}

void PageList::ClearSlot(int slot) {
    m_PageButtonSlots[static_cast<size_t>(slot)] = PageButtonSlot{};
}

void PageList::FreePageButton(int slot) {
    if (slot < 0 || slot >= kPageButtonSlotCount)
        return;
    ClearSlot(slot);
    g_resourceDbase.RemovePageButton(slot);
}

void PageList::FreeAllPageButtons() {
    for (int n = 0; n < kPageButtonSlotCount; ++n) {
        if (m_PageButtonSlots[static_cast<size_t>(n)].m_bUsed)
            FreePageButton(n);
    }
}

void PageList::TakeSlot(int slot, CPageData& entry, int tabId, bool safety) {
    PageButtonSlot& target = m_PageButtonSlots[static_cast<size_t>(slot)];
    target.m_bUsed = true;
    target.m_csName = entry.m_csPageName;
    target.m_iPageID = entry.m_iPageID;
    target.m_iTabID = tabId;
    target.m_bSafetyButton = safety;
    entry.m_wPageButton = static_cast<std::uint16_t>(slot);
    entry.m_bSafetyButton = safety;
    g_resourceDbase.SetPageButton(slot, entry.m_csPageName, safety ? 1 : 0);
}

bool PageList::SetPageButtonData(int pageButton, int safety, CPageData& entry, int tabId) {
    const bool safe = safety == 1;
    if (pageButton != 1) {
        if (entry.HasPageButton())
            FreePageButton(entry.m_wPageButton);
        entry.m_bSafetyButton = false;
        entry.m_wPageButton = kNoPageButtonSlot;
        return true;
    }
    int slot = entry.m_wPageButton;
    if (!entry.HasPageButton()) {
        slot = FindFreePageButton();
        if (slot == kNoPageButtonSlot)
            return false;
    }
    TakeSlot(slot, entry, tabId, safe);
    return true;
}

void PageList::AssignPageButton(CPageData& entry, int tabId, unsigned slot, int safety) {
    const bool safe = safety == 1;
    if (entry.HasPageButton())
        FreePageButton(entry.m_wPageButton);
    if (slot >= kPageButtonSlotCount) {
        entry.m_bSafetyButton = false;
        entry.m_wPageButton = kNoPageButtonSlot;
        return;
    }
    // A slot has one owner: an entry that held it before loses its button.
    for (const auto& tab : m_PageTabs) {
        for (const auto& page : tab->m_Pages) {
            if (page.get() != &entry && page->m_wPageButton == slot) {
                page->m_wPageButton = kNoPageButtonSlot;
                page->m_bSafetyButton = false;
            }
        }
    }
    TakeSlot(static_cast<int>(slot), entry, tabId, safe);
}

bool PageList::IsPageButtonValid(int slot) const {
    const int button = slot & 0xFFFF;
    if (button >= kPageButtonSlotCount)
        return false;
    const PageButtonSlot& used = m_PageButtonSlots[static_cast<size_t>(button)];
    const CPageData* entry = FindEntry(used.m_iTabID, used.m_iPageID);
    return entry && entry->m_bValid;
}

// ---- Validation

void PageList::ValidatePage(CPageData* entry) const {
    if (!entry)
        return;
    entry->m_bValid = IsPageValid(*entry, ManualPageFormats());
    if (entry->HasPageButton())
        console::UpdateViews(entry->m_wPageButton, RT_PAGE_BUTTON, console::kUpdPicture, -1);
}

void PageList::ValidateGroupPage(CPageData* group) const {
    if (!group)
        return;
    bool valid = !group->m_GroupMembers.empty();
    int pageClass = PAGE_CLASS_NONE;
    for (const CGroupPageData& member : group->m_GroupMembers) {
        if (!valid)
            break;
        const CPageData* entry = FindEntry(member.m_iTabID, member.m_iPageID);
        // A member pages one individual entry; a group in its place would go
        // out as a page without format.
        if (!entry || !entry->m_bIndividual || !entry->m_bValid) {
            valid = false;
            break;
        }
        pageClass = ClassifyPageFormat(entry->m_byFormat, pageClass);
        valid = pageClass != PAGE_CLASS_MIXED;
    }
    group->m_bValid = valid;
    if (group->HasPageButton())
        console::UpdateViews(group->m_wPageButton, RT_PAGE_BUTTON, console::kUpdPicture, -1);
}

void PageList::RevalidatePageList() {
    for (auto tab = m_PageTabs.rbegin(); tab != m_PageTabs.rend(); ++tab) {
        for (auto page = (*tab)->m_Pages.rbegin(); page != (*tab)->m_Pages.rend(); ++page) {
            if ((*page)->m_bIndividual)
                ValidatePage(page->get());
        }
    }
    for (auto tab = m_PageTabs.rbegin(); tab != m_PageTabs.rend(); ++tab) {
        for (auto page = (*tab)->m_Pages.rbegin(); page != (*tab)->m_Pages.rend(); ++page) {
            if (!(*page)->m_bIndividual)
                ValidateGroupPage(page->get());
        }
    }
}

int PageList::ClassifyPageFormat(std::uint8_t format, int classSoFar) {
    const PagingFormatTable* formats = ManualPageFormats();
    const PagingFormatEntry* entry = formats && format != kCustomCodeFormat && format != kNoPageFormat
                                         ? formats->ConfiguredFormat(format)
                                         : nullptr;
    const bool pavo = entry && entry->kind == kDecimalUnitIdKind;
    switch (classSoFar) {
        case PAGE_CLASS_NONE:
            return pavo ? PAGE_CLASS_PAVO : PAGE_CLASS_OTHER;
        case PAGE_CLASS_PAVO:
            return pavo ? PAGE_CLASS_PAVO : PAGE_CLASS_MIXED;
        case PAGE_CLASS_OTHER:
            return pavo ? PAGE_CLASS_MIXED : PAGE_CLASS_OTHER;
        default:
            return classSoFar;
    }
}

}  // namespace paging
