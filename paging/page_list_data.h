#pragma once
// The records of the page list: tabs, entries (individual pages and group
// pages), group members, the lines of the page stack and the page-button
// slots, with the enumerations of a paging run. The records hold no pointers
// to one another: a member and a stack line name their entry by tab id and
// entry id, so deleting an entry never leaves anything dangling.

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace paging {

// Progress of a page in the current paging run.
enum PageEntryState : int {
    PAGE_STATE_QUEUED = 0,  // prepared for the run, not yet sent
    PAGE_STATE_SENT = 1,    // sent, answer awaited
    PAGE_STATE_DONE = 2,    // answered
    PAGE_STATE_FAILED = 3,  // failed, or invalid and not sent
    PAGE_STATE_IDLE = 4,    // not part of a run
};

// Which pages may share one run: Pavo (kind 11) pages do not mix with others.
enum PageClass : int {
    PAGE_CLASS_NONE = 0,
    PAGE_CLASS_PAVO = 1,
    PAGE_CLASS_OTHER = 2,
    PAGE_CLASS_MIXED = 3,
};

// What the back-end does with the channel after a page.
enum DeKeyMode : int {
    DEKEY_AFTER_PAGE = 1,
    DEKEY_NONE = 2,
    DEKEY_AFTER_PAGE_WITH_OPTION = 3,
    DEKEY_LAST_OF_RUN = 0x80,  // flag on the last page prepared for the run
};

// The paging mode combo's items, in this order.
enum PagingMode : int {
    PAGING_MODE_WITHOUT_DEKEY = 0,
    PAGING_MODE_SEQUENTIAL = 1,
};

// Result of a stack line.
enum StackResult : int {
    STACK_PENDING = 0,
    STACK_SENDING = 1,
    STACK_PASSED = 2,  // finished, every page passed
    STACK_FAILED = 3,  // finished, at least one page failed
};

inline constexpr std::uint16_t kNoPageButtonSlot = 0xFFFF;
inline constexpr int kPageButtonSlotCount = 512;
inline constexpr std::uint8_t kSteerSelectedChannel = 255;  // steering: the channel selected at the console
inline constexpr std::uint8_t kDefaultSteering = 255;       // frequency or site: the channel's own
inline constexpr std::uint8_t kCustomCodeFormat = 254;
inline constexpr std::uint8_t kNoPageFormat = 255;

// Limits the editors keep to; the file reader keeps the group limit too.
inline constexpr int kMaxTabs = 100;
inline constexpr int kMaxEntriesShown = 50000;
inline constexpr int kMaxGroupMembers = 50;
inline constexpr int kMaxStackLines = 50;
inline constexpr int kMaxTabNameLength = 32;
inline constexpr int kMaxEntryNameLength = 12;  // in the editors
inline constexpr int kMaxValidNameLength = 16;  // for validation
inline constexpr int kMaxPageCodeLength = 16;

// One member of a group page: the individual entry it pages, by ids.
struct CGroupPageData {
    int m_iPageID = -1;
    int m_iTabID = -1;
    bool operator==(const CGroupPageData&) const = default;
};

// One entry: an individual page, or a group page with its members.
struct CPageData {
    int m_iPageID = -1;
    bool m_bIndividual = true;
    QString m_csPageName;
    bool m_bValid = false;
    bool m_bSelected = false;  // has a line on the stack
    int m_iPageState = PAGE_STATE_IDLE;
    std::uint16_t m_wPageButton = kNoPageButtonSlot;
    bool m_bSafetyButton = false;
    std::uint8_t m_byFormat = kNoPageFormat;
    QString m_csCode;
    std::uint8_t m_byChannel = kSteerSelectedChannel;
    std::uint8_t m_byFrequency = kDefaultSteering;
    std::uint8_t m_bySite = kDefaultSteering;
    // Working fields of a paging run, never stored in the file.
    int m_iDeKeyMode = 0;
    std::uint8_t m_byOption = 255;
    std::uint8_t m_bySendFrequency = 255;
    std::vector<CGroupPageData> m_GroupMembers;

    bool HasPageButton() const { return m_wPageButton < kPageButtonSlotCount; }
};

// One tab; it owns its entries (held by pointer so an entry stays where it is
// while the tab's list grows).
struct CPageTabData {
    QString m_csPageTabName;
    int m_iTabID = 0;
    std::vector<std::unique_ptr<CPageData>> m_Pages;
};

// One line of the page stack. The entry is named by its position (what the
// dialog shows) and by its ids (what the run checks before it uses the
// position); a group line keeps a copy of the group's members as they were
// when the line was made.
struct CPageStackData {
    int m_iTabIndex = -1;
    int m_iPageIndex = -1;
    int m_iTabID = -1;
    int m_iPageID = -1;
    int m_iResult = STACK_PENDING;
    bool m_bGroup = false;
    std::vector<CGroupPageData> m_GroupMembers;
};

// Page button n is slot n.
struct PageButtonSlot {
    bool m_bUsed = false;
    QString m_csName;
    int m_iPageID = kNoPageButtonSlot;
    int m_iTabID = kNoPageButtonSlot;
    bool m_bSafetyButton = false;
};

}  // namespace paging
