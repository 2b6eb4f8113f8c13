#pragma once
// The page list: its tabs and entries, the 512 page-button slots, the id
// allocation, and the rules that decide whether an entry can be paged and
// which pages may share one run. No window: the paging dialog owns one
// PageList (through PageListCore) and shows it.
//
// Every change of a slot goes through ResourceDbase::SetPageButton or
// RemovePageButton, so the page-button records (type 167) exist exactly for
// the used slots.

#include "paging/page_list_data.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace paging {

class PagingFormatTable;

class PageList {
public:
    PageList() = default;
    PageList(const PageList&) = delete;
    PageList& operator=(const PageList&) = delete;
    ~PageList() = default;

    // ---- Tabs and entries
    using Tabs = std::vector<std::unique_ptr<CPageTabData>>;
    Tabs& GetTabs() { return m_PageTabs; }
    const Tabs& GetTabs() const { return m_PageTabs; }
    int TabCount() const { return static_cast<int>(m_PageTabs.size()); }
    // The tab at a position; nullptr when out of range.
    CPageTabData* TabAt(int tabIndex) const;
    // The entry at a position; nullptr when either position is out of range.
    CPageData* EntryAt(int tabIndex, int pageIndex) const;
    // Appends a tab and answers it.
    CPageTabData* AppendTab(const QString& name, int tabId);
    // Deletes every tab and entry (the slots are not touched).
    void DeleteAllTabs();

    // The highest tab id + 1 (0 without tabs); past 1999999999 the smallest unused id.
    int NextTabID() const;
    // The same rule over the entry ids of one tab (0 for an empty or null tab).
    static int NextPageID(const CPageTabData* tab);
    // The last tab with that id, searched from its last entry; nullptr when none.
    CPageData* FindEntry(int tabId, int pageId) const;
    // The position of the first tab with that id; -1 when none.
    int FindTabIndex(int tabId) const;

    // ---- Page-button slots
    const PageButtonSlot& Slot(int slot) const;  // slot 0-511
    // The first free slot; kNoPageButtonSlot when all are used.
    std::uint16_t FindFreePageButton() const;
    // The editors' result: pageButton 1 gives the entry a slot (its own, else the
    // first free one; false when none is free), any other value frees it. A
    // safety value other than 1 counts as 0.
    bool SetPageButtonData(int pageButton, int safety, CPageData& entry, int tabId);
    // The file reader's: a slot of 512 or more frees the entry's slot; a lower
    // one frees the entry's previous slot and takes this one. When another entry
    // held it, the last claim wins: that entry loses its button and safety.
    void AssignPageButton(CPageData& entry, int tabId, unsigned slot, int safety);
    // Frees a used slot and removes its page-button record.
    void FreePageButton(int slot);
    // Frees every used slot.
    void FreeAllPageButtons();
    // False for a slot of 512 or more (taken as 16 bits); otherwise the validity
    // of the slot's entry, false when there is none.
    bool IsPageButtonValid(int slot) const;

    // ---- Validation
    // Individual entries: sets m_bValid (upper-casing the code where the rules
    // say so), then refreshes the entry's page button. Null is ignored.
    void ValidatePage(CPageData* entry) const;
    // Group entries: valid when every member resolves to a valid individual
    // entry and the members' formats do not mix Pavo with other pages.
    void ValidateGroupPage(CPageData* group) const;
    // Every individual entry, then every group entry (each from the last tab and entry).
    void RevalidatePageList();
    // The class of the pages so far after adding a page of this format.
    static int ClassifyPageFormat(std::uint8_t format, int classSoFar);

    // ---- Paging mode (PagingMode), kept in the file
    int PagingModeValue() const { return m_iPagingMode; }
    void SetPagingMode(int mode) { m_iPagingMode = mode; }

private:
    void ClearSlot(int slot);
    void TakeSlot(int slot, CPageData& entry, int tabId, bool safety);

    Tabs m_PageTabs;
    std::array<PageButtonSlot, kPageButtonSlotCount> m_PageButtonSlots{};
    int m_iPagingMode = PAGING_MODE_WITHOUT_DEKEY;
};

// The rules of ValidatePage without the page-button refresh: whether the
// entry can be paged with these tables (nullptr: the manual paging dialog does
// not exist). The code is upper-cased in the entry where the rules say so.
bool IsPageValid(CPageData& entry, const PagingFormatTable* formats);

}  // namespace paging
