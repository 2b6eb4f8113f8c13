/*
 * Owns the console's resource records, one list per category, and finds them by type and id
 * through an index over those lists. Records enter through Append and leave through Unlink or
 * UnlinkLast, which keep list, index and list revision in step, so no other code should change a
 * list directly. CreateDefaultResources empties the database and builds the standard set; page and
 * speed-dial buttons come and go later by their own methods. The database also holds the line
 * pools and the counts of present resources, and derives the alert state of a page tab from its
 * records.
 */
#include "console/resource_dbase.h"

#include "console/channel_object_dbase.h"
#include "console/function_button_records.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "console/message_box_service.h"
#include "console/receiver_list_dbase.h"
#include "console/record_views.h"
#include "console/summary_list_dbase.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

// Record classes reach the database through this global, even from their destructors, so it must
// still be usable while its own records are being deleted.
ResourceDbase g_resourceDbase;

namespace {

// The category order in which Clear deletes the records.
constexpr int kClearOrderBeforePools[] = {RC_CHANNEL,    RC_LINE,        RC_FUNCTION_BUTTON,
                                          RC_GENERAL_IO, RC_PAGE_BUTTON, RC_SPEED_DIAL};
// Shared by Clear, the destructor and the run-time reset. Lists come after channels, so during
// Clear a receiver list's destructor no longer finds a channel to update.
constexpr int kClearOrderAfterPools[] = {RC_LIST, RC_FIRE_AMP};
constexpr int kResetOrderBeforePools[] = {RC_CHANNEL,         RC_GENERAL_IO,  RC_LINE,
                                          RC_FUNCTION_BUTTON, RC_PAGE_BUTTON, RC_SPEED_DIAL};

// Puts the number in place of the first %d or %i of a table text. Table texts
// may come from a language file, so they are never used as printf formats.
QString formatNumber(const QString& format, int number) {
    // The bound keeps the look at the next character inside the text, so a % at the very end is
    // left alone. "Pool %d" with 3 gives "Pool 3"; a form with a width such as %3d does not match.
    for (qsizetype i = 0; i + 1 < format.size(); ++i) {
        if (format[i] == u'%' && (format[i + 1] == u'd' || format[i + 1] == u'i'))
            return format.left(i) + QString::number(number) + format.mid(i + 2);
    }
    // A text without a placeholder is returned unchanged, without the number.
    return format;
}

// The caller owns the new record. IsFunctionButtonType must accept no type that lacks a case here,
// because CreateRecord appends the result without testing it for null.
PageObjectDbase* makeFunctionButton(int id, const QString& name, int type, int category) {
    switch (type) {
        case RT_ALERT:
            return new FBAlertDbase(id, name, type, category);
        case RT_ALL_MUTE:
            return new FBAllMuteDbase(id, name, type, category);
        case RT_BASE_ICOM:
            return new FBBaseIntercomDbase(id, name, type, category);
        case RT_COMMON_TRANSMIT:
        // These two types need nothing beyond the base record, so they share the plain class.
        case RT_DIAL_LIST:
            return new PageObjectDbase(id, name, type, category);
        case RT_PAGE_LIST:
        case RT_MANUAL_PAGE:
            return new FBPagingDbase(id, name, type, category);
        case RT_HOLD:
            return new FBHoldDbase(id, name, type, category);
        case RT_PUBLIC_ADDRESS:
            return new FBPublicAddressDbase(id, name, type, category);
        case RT_RELEASE:
            return new FBReleaseDbase(id, name, type, category);
        case RT_PATCH:
            return new FBPatchDbase(id, name, type, category);
        case RT_RING:
            return new FBRingDbase(id, name, type, category);
        case RT_FLASH:
            return new FBFlashDbase(id, name, type, category);
        case RT_MONITOR:
            return new FBMonitorDbase(id, name, type, category);
        case RT_SAFETY:
            return new FBSafetyDbase(id, name, type, category);
        case RT_SUPERVISORY:
            return new FBSupervisoryDbase(id, name, type, category);
        case RT_PHONE_ICOM:
            return new FBPhoneIcomDbase(id, name, type, category);
        case RT_ALARM:
            return new FBAlarmDbase(id, name, type, category);
        case RT_APB:
            return new FBMselTxDbase(id, name, type, category);
        case RT_MSEL:
            return new FBMselDbase(id, name, type, category);
        case RT_PHONE_ASSIST:
            return new FBPhoneAssistDbase(id, name, type, category);
        case RT_RADIO_ASSIST:
            return new FBRadioAssistDbase(id, name, type, category);
        case RT_CALL_DIRECTOR:
            return new CallDirDb(id, name, type, category);
        case RT_HEADSET_SPLIT:
            return new FBHeadSetSplitDb(id, name, type, category);
        case RT_PP_APB:
            return new FBPpAPBDbase(id, name, type, category);
        case RT_PP_MSEL:
            return new FBPpMSelDbase(id, name, type, category);
        case RT_FIRE_AMP_MSEL:
            return new FBFireAmpMSELDb(id, name, type, category);
        case RT_FIRE_AMP_APB:
            return new FBFireAmpAPBDb(id, name, type, category);
        case RT_FIRE_AMP_UNSEL:
            return new FBFireAmpUnselectDb(id, name, type, category);
        default:
            return nullptr;
    }
}

// The record of a valid category and type, of its concrete class.
PageObjectDbase* MakeRecord(int id, const QString& name, int typeCode, int category) {
    // Stays null for a category without a case. Page and speed-dial buttons are among these, as
    // SetPageButton and SetSpeedDialButton construct their records themselves.
    PageObjectDbase* record = nullptr;
    switch (category) {
        case RC_CHANNEL:
            record = new ChannelObjectDbase(id, name, typeCode, category);
            break;
        case RC_GENERAL_IO:
            record = new GeneralIOObjectDbase(id, name, typeCode, category);
            break;
        case RC_FIRE_AMP:
            record = new FireAmpObjectDbase(id, name, typeCode, category);
            break;
        case RC_LINE:
            // Every type other than RT_PHONE_LINE becomes an intercom record here; CreateRecord
            // has already refused types that are neither. The list category below relies on the
            // same check.
            if (typeCode == RT_PHONE_LINE)
                record = new TelephoneObjectDbase(id, name, typeCode, category);
            else
                record = new IntercomObjectDbase(id, name, typeCode, category);
            break;
        case RC_FUNCTION_BUTTON:
            record = makeFunctionButton(id, name, typeCode, category);
            break;
        case RC_LIST:
            if (typeCode == RT_SUMMARY_LIST)
                record = new SummaryListObjectDbase(id, name, typeCode, category);
            else
                record = new ReceiverListObjectDbase(id, name, typeCode, category);
            break;
    }
    return record;
}

}  // namespace

// Only reserves capacity. Lists may still grow and move their elements, but each element is an
// owning pointer, so the addresses of the records stay valid.
ResourceDbase::ResourceDbase() {
    for (RecordList& list : m_lists)
        list.reserve(10);
}

// Puts the type above the 16 id bits so that no two pairs share a key: type 3 with id 5 gives 3 *
// 65536 + 5 = 196613. The cast through 32 unsigned bits keeps a negative type from spreading its
// sign over the upper half.
std::uint64_t ResourceDbase::IndexKey(int typeCode, std::uint16_t id) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(typeCode)) << 16 | id;
}

// Takes ownership of the record. Only a record whose type belongs to this category is indexed; any
// other can be reached by position alone.
void ResourceDbase::Append(int category, PageObjectDbase* record) {
    m_lists[category].emplace_back(record);
    ++m_listRevision;
    // A later record of the same type and id stays behind the first one.
    if (record && CategoryOfType(record->m_nTypeCode) == category)
        m_index.try_emplace(IndexKey(record->m_nTypeCode, record->m_nId), record);
}

// Hands ownership to the caller, so the record lives until the returned pointer is dropped. The
// iterator must point into this category's list and is invalid afterwards.
std::unique_ptr<PageObjectDbase> ResourceDbase::Unlink(int category, RecordList::iterator at) {
    RecordList& list = m_lists[category];
    // Moved out before the erase, which would otherwise destroy the record while its type and id
    // are still needed.
    std::unique_ptr<PageObjectDbase> record = std::move(*at);
    list.erase(at);
    ++m_listRevision;
    if (!record)
        return record;
    const std::uint64_t key = IndexKey(record->m_nTypeCode, record->m_nId);
    const auto indexed = m_index.find(key);
    // The index points to another record, or to none, when this one was a later duplicate or was
    // never indexed. Then the index is already right and must not be touched.
    if (indexed == m_index.end() || indexed->second != record.get())
        return record;
    // The first record of its type and id is gone: a later one of the same, if any, is found now.
    for (const auto& other : list) {
        // The scan runs from the front, so the earliest remaining duplicate takes over and the
        // index keeps naming the first record in list order.
        if (other && other->m_nTypeCode == record->m_nTypeCode && other->m_nId == record->m_nId) {
            indexed->second = other.get();
            return record;
        }
    }
    m_index.erase(indexed);
    return record;
}

// The list must not be empty. Taking records from the back saves the search for duplicates that
// Unlink makes: for 2048 indexed records that search would cost 2047 + 2046 + ... + 0 = 2,096,128
// steps.
std::unique_ptr<PageObjectDbase> ResourceDbase::UnlinkLast(int category) {
    RecordList& list = m_lists[category];
    std::unique_ptr<PageObjectDbase> record = std::move(list.back());
    list.pop_back();
    ++m_listRevision;
    // Every later record is already gone, so no other record of its type and id takes its place.
    if (record) {
        const auto indexed = m_index.find(IndexKey(record->m_nTypeCode, record->m_nId));
        if (indexed != m_index.end() && indexed->second == record.get())
            m_index.erase(indexed);
    }
    return record;
}

ResourceDbase::~ResourceDbase() {
    // As Clear, without the line-pool names: the string table may already be gone at exit.
    for (int category : kClearOrderBeforePools)
        ClearList(category);
    // The lists are emptied in the destructor body because the index and the other members still
    // exist here, and a record's destructor may look something up in them.
    for (int category : kClearOrderAfterPools)
        ClearList(category);
}

// Also returns records that are not present; callers that want only present ones use GetRecord.
PageObjectDbase* ResourceDbase::FindRecord(int typeCode, int id) const {
    const int category = CategoryOfType(typeCode);
    // Ids are 16 bits wide: no record has an id outside 0-65535.
    if (category < 0 || id < 0 || id > 0xFFFF)
        return nullptr;
    // The range check above makes this narrowing exact. Without it id 65536 would turn into 0 and
    // find the wrong record.
    const auto indexed = m_index.find(IndexKey(typeCode, static_cast<std::uint16_t>(id)));
    return indexed != m_index.end() ? indexed->second : nullptr;
}

PageObjectDbase* ResourceDbase::GetRecord(int typeCode, int id) const {
    PageObjectDbase* record = FindRecord(typeCode, id);
    return record && record->IsPresent() ? record : nullptr;
}

// Gives the record by list order whether or not it is present. A position is good only until the
// list changes, since a removal moves the later records down by one.
PageObjectDbase* ResourceDbase::GetRecordAt(int category, int position) const {
    if (category < 0 || category >= kResourceCategoryCount || position < 0 ||
        position >= static_cast<int>(m_lists[category].size()))
        return nullptr;
    return m_lists[category][position].get();
}

int ResourceDbase::GetRecordCount(int category) const {
    if (category < 0 || category >= kResourceCategoryCount)
        return 0;
    return static_cast<int>(m_lists[category].size());
}

QString ResourceDbase::GetCategoryName(int category) {
    switch (category) {
        case RC_CHANNEL:
            return QStringLiteral("Channel");
        case RC_GENERAL_IO:
            // Qt texts with mnemonics, such as button and tab labels, show a doubled ampersand as
            // a single one.
            return QStringLiteral("I/O && Voter");
        case RC_LINE:
            return QStringLiteral("Line");
        case RC_FUNCTION_BUTTON:
            return QStringLiteral("Function");
        case RC_PAGE_BUTTON:
            return QStringLiteral("Paging");
        case RC_LIST:
            return QStringLiteral("List");
        case RC_SPEED_DIAL:
            return QStringLiteral("Speed Dial");
        case RC_FIRE_AMP:
            return QStringLiteral("Fire Amplifier");
        default:
            return QString();
    }
}

// Checks the type against the category first, then looks for an existing record, and only then
// builds one. A refusal shows a message box with the given name and leaves the database as it was.
void ResourceDbase::CreateRecord(int id, const QString& name, int typeCode, int category) {
    // Holds the string id of the reason for a refusal; 0 means the request is accepted.
    int refusal = 0;
    switch (category) {
        case RC_CHANNEL:
        case RC_GENERAL_IO:
        case RC_FIRE_AMP:
            break;
        case RC_LINE:
            if (typeCode != RT_PHONE_LINE && typeCode != RT_ICOM_LINE)
                refusal = IDS_INVALID_LINE_TYPE;
            break;
        case RC_FUNCTION_BUTTON:
            if (!IsFunctionButtonType(typeCode))
                refusal = IDS_INVALID_FUNCTION_BUTTON_TYPE;
            break;
        case RC_LIST:
            if (typeCode != RT_SUMMARY_LIST && typeCode != RT_RECEIVER_LIST)
                refusal = IDS_INVALID_LIST_TYPE;
            break;
        // Page and speed-dial buttons end up here too, as they are created only through their Set
        // methods.
        default:
            refusal = IDS_INVALID_CATEGORY;
            break;
    }
    if (refusal) {
        console::ShowMessageBox(resources::LoadString(refusal), name);
        return;
    }
    // A present record of this type and id is kept as it is, with its old name.
    if (GetRecord(typeCode, id))
        return;

    Append(category, MakeRecord(id, name, typeCode, category));
}

void ResourceDbase::CreateDefaultResources() {
    // Takes away the page and speed-dial buttons as well, and nothing below creates them again.
    // Line pools and counts also start afresh.
    Clear();
    // Every (type, id) below is valid and created once into the empty database,
    // so no creation checks or searches the lists (thousands of records, built
    // at every configuration download).
    auto add = [this](int id, const QString& name, int typeCode, int category) {
        if (PageObjectDbase* record = MakeRecord(id, name, typeCode, category))
            Append(category, record);
    };
    // Printf formatting is fine here because the formats passed in are literals in this function,
    // unlike the table texts that go through formatNumber.
    auto fmt = [](const char* format, int number) { return QString::asprintf(format, number); };
    // Ids start at 0 and shown numbers at 1, so id 0 is named 1 and id 127 is named 128. The width
    // in the format pads short numbers with spaces to keep the names equally long.
    for (int id = 0; id <= 127; ++id)
        add(id, fmt("Channel   %3i", id + 1), RT_CHANNEL, RC_CHANNEL);
    for (int id = 0; id <= 71; ++id)
        add(id, fmt("Line %3i", id + 1), RT_PHONE_LINE, RC_LINE);
    for (int id = 0; id <= 35; ++id)
        add(id, fmt("Intercom  %2i", id + 1), RT_ICOM_LINE, RC_LINE);
    for (int id = 0; id <= 3; ++id)
        add(id, fmt("Pub Addr %i", id + 1), RT_PUBLIC_ADDRESS, RC_FUNCTION_BUTTON);
    for (int id = 0; id <= 2047; ++id)
        add(id, fmt("Gen IO %3d", id + 1), RT_GENERAL_IO, RC_GENERAL_IO);
    for (int id = 0; id <= 31; ++id)
        add(id, fmt("Alarm %2d", id + 1), RT_ALARM, RC_FUNCTION_BUTTON);
    // Id 0 is the separate "w/o M" button, so the numbered patches use their id directly: id 1 is
    // "Patch  1". MSEL follows the same scheme, while APB has no id 0.
    add(0, QStringLiteral("Patch w/o M"), RT_PATCH, RC_FUNCTION_BUTTON);
    for (int id = 1; id <= 10; ++id)
        add(id, fmt("Patch %2d", id), RT_PATCH, RC_FUNCTION_BUTTON);
    add(0, QStringLiteral("MSEL w/o M"), RT_MSEL, RC_FUNCTION_BUTTON);
    for (int id = 1; id <= 10; ++id) {
        add(id, fmt("MSEL %2d", id), RT_MSEL, RC_FUNCTION_BUTTON);
        add(id, fmt("APB %2d", id), RT_APB, RC_FUNCTION_BUTTON);
    }
    // Back to ids from 0 with shown numbers from 1: id 15 is "PpMSEL 16".
    for (int id = 0; id <= 15; ++id) {
        add(id, fmt("PpMSEL %2d", id + 1), RT_PP_MSEL, RC_FUNCTION_BUTTON);
        add(id, fmt("PpAPB %2d", id + 1), RT_PP_APB, RC_FUNCTION_BUTTON);
    }
    for (int id = 0; id <= 127; ++id)
        add(id, fmt("Fire Amplifier %3i", id + 1), RT_FIRE_AMP, RC_FIRE_AMP);
    for (int id = 0; id <= 3; ++id) {
        add(id, fmt("FA MSEL %d", id + 1), RT_FIRE_AMP_MSEL, RC_FUNCTION_BUTTON);
        add(id, fmt("FA APB %d", id + 1), RT_FIRE_AMP_APB, RC_FUNCTION_BUTTON);
    }
    add(0, QStringLiteral("FA Unsel"), RT_FIRE_AMP_UNSEL, RC_FUNCTION_BUTTON);
    for (int id = 0; id <= 7; ++id)
        add(id, fmt("Alert %2d", id + 1), RT_ALERT, RC_FUNCTION_BUTTON);
    // Buttons that exist once, each with id 0. They do not collide in the index because each has
    // its own type.
    static const struct {
        const char* name;
        int type;
    } singles[] = {
        {"All Mute", RT_ALL_MUTE},
        {"Base Icom", RT_BASE_ICOM},
        {"Call Dir", RT_CALL_DIRECTOR},
        {"Hdset Split", RT_HEADSET_SPLIT},
        {"Common Tx", RT_COMMON_TRANSMIT},
        {"Speed Dial", RT_DIAL_LIST},
        {"Flash", RT_FLASH},
        {"Hold", RT_HOLD},
        {"Man Page", RT_MANUAL_PAGE},
        {"Monitor", RT_MONITOR},
        {"Page List", RT_PAGE_LIST},
        {"Phone Ast", RT_PHONE_ASSIST},
        {"Phone/Icom", RT_PHONE_ICOM},
        {"Radio Ast", RT_RADIO_ASSIST},
        {"Release", RT_RELEASE},
        {"Ring", RT_RING},
        {"Safety", RT_SAFETY},
        {"Supervisory", RT_SUPERVISORY},
    };
    for (const auto& single : singles)
        add(0, QString::fromLatin1(single.name), single.type, RC_FUNCTION_BUTTON);
    add(0, QStringLiteral("Receiver List"), RT_RECEIVER_LIST, RC_LIST);
    add(0, QStringLiteral("Summary List"), RT_SUMMARY_LIST, RC_LIST);
    ++m_listRevision;
}

// Deletes from the back, the latest record first, and each record is destroyed before the next is
// unlinked. The emptiness test gives UnlinkLast the non-empty list it needs.
void ResourceDbase::ClearList(int category) {
    while (!m_lists[category].empty()) {
        // Unlink first, so that a record's destructor never finds itself in the database.
        std::unique_ptr<PageObjectDbase> record = UnlinkLast(category);
    }
}

// Deletes the records without asking the view host to remove their page objects, which
// RemoveButton does for a single button.
void ResourceDbase::Clear() {
    for (int category : kClearOrderBeforePools)
        ClearList(category);
    // Needs the string table for the default names, so Clear must not run once the table is gone.
    ResetLinePools();
    for (int category : kClearOrderAfterPools)
        ClearList(category);
    // Zeroed last, so the counts end at 0 whatever the record destructors did to them.
    m_nChannelCount = m_nPhoneLineCount = m_nIntercomCount = m_nGeneralIoCount = m_nPublicAddressCount = 0;
    m_nAssignedLineCount = 0;
}

void ResourceDbase::ResetListRunTimeState(int category) {
    for (auto& record : m_lists[category])
        record->ResetRunTimeState();
}

// Keeps the records and their list order and resets only their state. The line pools, however,
// lose their names and definitions.
void ResourceDbase::ResetAllRunTimeState() {
    for (int category : kResetOrderBeforePools)
        ResetListRunTimeState(category);
    ResetLinePools();
    for (int category : kClearOrderAfterPools)
        ResetListRunTimeState(category);
}

// Makes each pool undefined and gives it its numbered name, counting from 1: index 0 gets number
// 1. The text is loaded once for all pools.
void ResourceDbase::ResetLinePools() {
    const QString format = resources::LoadString(IDS_LINE_POOL_N);
    for (int n = 0; n < kLinePoolCount; ++n)
        m_linePools[n].Set(0, formatNumber(format, n + 1));
}

void ResourceDbase::SetPageButton(int id, const QString& name, int pageAssigned) {
    // The cast holds because page-button records are created only at the end of this method;
    // CreateRecord refuses their category.
    if (auto* record = static_cast<PageButtonDbase*>(GetRecord(RT_PAGE_BUTTON, id))) {
        record->SetName(name);
        record->SetPageAssigned(pageAssigned);
        // Only a changed button refreshes the views; a newly appended one sends no update from
        // here.
        console::UpdateViews(id, RT_PAGE_BUTTON, 255, -1);
        return;
    }
    Append(RC_PAGE_BUTTON, new PageButtonDbase(id, name, RT_PAGE_BUTTON, RC_PAGE_BUTTON, pageAssigned));
}

void ResourceDbase::SetSpeedDialButton(int id, const QString& name) {
    if (PageObjectDbase* record = GetRecord(RT_SPEED_DIAL_BUTTON, id)) {
        record->SetName(name);
        console::UpdateViews(id, RT_SPEED_DIAL_BUTTON, 255, -1);
        return;
    }
    // Like a page button, the record is built here directly because CreateRecord refuses its
    // category.
    Append(RC_SPEED_DIAL, new FBSpeedDialDb(id, name, RT_SPEED_DIAL_BUTTON, RC_SPEED_DIAL));
}

void ResourceDbase::RemoveButton(int category, int typeCode, int id) {
    RecordList& list = m_lists[category];
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Searches the list rather than the index, so a button that is not present can be removed
        // too.
        if ((*it)->m_nTypeCode != typeCode || (*it)->m_nId != id)
            continue;
        // The page objects bound to the button go first, while its record still exists for them to
        // use.
        tavro::Link<console::RecordViewHost>().RemovePageObjects(id, typeCode);
        // The views may have changed the list; find the record again before unlinking it.
        PageObjectDbase* target = it->get();
        for (auto again = list.begin(); again != list.end(); ++again) {
            if (again->get() == target) {
                std::unique_ptr<PageObjectDbase> record = Unlink(category, again);
                break;
            }
        }
        // Only the first match is removed. The loop must not go on, because the erase has made its
        // iterator invalid.
        return;
    }
}

void ResourceDbase::RemovePageButton(int id) {
    RemoveButton(RC_PAGE_BUTTON, RT_PAGE_BUTTON, id);
}

void ResourceDbase::RemoveSpeedDialButton(int id) {
    RemoveButton(RC_SPEED_DIAL, RT_SPEED_DIAL_BUTTON, id);
}

void ResourceDbase::RemoveAllSpeedDialButtons() {
    RecordList& list = m_lists[RC_SPEED_DIAL];
    // Starts again at the front on every turn, so no iterator is held across the call to the host,
    // which may change the list.
    while (!list.empty()) {
        PageObjectDbase* first = list.front().get();
        tavro::Link<console::RecordViewHost>().RemovePageObjects(first->m_nId, first->m_nTypeCode);
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == first) {
                std::unique_ptr<PageObjectDbase> record = Unlink(RC_SPEED_DIAL, it);
                break;
            }
        }
    }
}

void ResourceDbase::SetLinePool(int index, const QString& name, int defined) {
    // An index outside the pools is ignored here, and the pool getters answer it with 0 or an
    // empty name.
    if (index < 0 || index >= kLinePoolCount)
        return;
    m_linePools[index].Set(defined, name);
}

int ResourceDbase::IsLinePoolDefined(int index) const {
    return index >= 0 && index < kLinePoolCount ? m_linePools[index].IsDefined() : 0;
}

// Stops at the first defined pool; with none defined, as after ResetLinePools, the result is
// false.
bool ResourceDbase::HasDefinedLinePool() const {
    for (const LinePoolDb& pool : m_linePools) {
        if (pool.IsDefined())
            return true;
    }
    return false;
}

// Does not look at whether the pool is defined: after a reset an undefined pool still returns its
// numbered name.
QString ResourceDbase::GetLinePoolName(int index) const {
    return index >= 0 && index < kLinePoolCount ? m_linePools[index].GetName() : QString();
}

// The one place that decides which types are counted. Reading, incrementing and decrementing all
// go through it, so a newly counted type needs a case here and a field that Clear sets to zero.
int* ResourceDbase::PresentCounter(int typeCode) {
    switch (typeCode) {
        case RT_CHANNEL:
            return &m_nChannelCount;
        case RT_PHONE_LINE:
            return &m_nPhoneLineCount;
        case RT_ICOM_LINE:
            return &m_nIntercomCount;
        case RT_PUBLIC_ADDRESS:
            return &m_nPublicAddressCount;
        case RT_GENERAL_IO:
            return &m_nGeneralIoCount;
        default:
            return nullptr;
    }
}

int ResourceDbase::GetPresentCount(int typeCode) const {
    // The cast lets a const method share the lookup; the counter is only read through the pointer.
    const int* counter = const_cast<ResourceDbase*>(this)->PresentCounter(typeCode);
    // A type that is not counted gives 0, the same as a counted type with nothing present.
    return counter ? *counter : 0;
}

// The count is not derived from the records, so whoever changes a record's presence must call this
// or DecrementPresentCount exactly once for the change.
void ResourceDbase::IncrementPresentCount(int typeCode) {
    if (int* counter = PresentCounter(typeCode))
        ++*counter;
}

void ResourceDbase::DecrementPresentCount(int typeCode) {
    if (int* counter = PresentCounter(typeCode))
        --*counter;
}

// Here -1 marks a type without such a count, so 0 keeps its meaning of no assigned phone line.
int ResourceDbase::GetAssignedLineCount(int typeCode) const {
    return typeCode == RT_PHONE_LINE ? m_nAssignedLineCount : -1;
}

void ResourceDbase::SetAssignedLineCount(int typeCode, int count) {
    if (typeCode == RT_PHONE_LINE)
        m_nAssignedLineCount = count;
}

bool ResourceDbase::CountsForPageAlert(int typeCode, int id, const QByteArray& skipChannels,
                                       const QByteArray& skipLines, const QByteArray& skipSummaryLists,
                                       const TabAlertSettings& settings) {
    // Skip lists hold one id per byte. The default channels end at 127 and the phone lines at 71,
    // so their ids fit; only the low 8 bits are compared, and 256 would match an entry of 0.
    const auto skipped = [id](const QByteArray& list) { return list.contains(static_cast<char>(id & 0xFF)); };
    switch (typeCode) {
        case RT_CHANNEL:
            return settings.channelEmergencyOnTab && !skipped(skipChannels);
        case RT_PHONE_LINE:
            return settings.phoneRingingOnTab && !skipped(skipLines);
        // A summary list follows the channel emergency setting, because its alert comes from the
        // channels it contains.
        case RT_SUMMARY_LIST:
            return settings.channelEmergencyOnTab && !skipped(skipSummaryLists);
        default:
            return false;
    }
}

// Returns 2 for an emergency, 1 for a ringing line and 0 for neither, values that can be joined as
// bits. The record must be of the class that belongs to the type code, since the casts below do
// not check it.
int ResourceDbase::PageObjectAlertState(int typeCode, const PageObjectDbase* record) {
    if (!record)
        return 0;
    // Accepts null, so the summary list can pass on a failed lookup. An emergency on a channel
    // that is not enabled at this console does not count.
    const auto inEmergency = [](const ChannelObjectDbase* channel) {
        return channel && channel->GetEmergencyState() != 0 && channel->IsEnabledAtConsole();
    };
    switch (typeCode) {
        case RT_CHANNEL:
            return inEmergency(static_cast<const ChannelObjectDbase*>(record)) ? 2 : 0;
        case RT_PHONE_LINE:
            return static_cast<const TelephoneObjectDbase*>(record)->m_nLineState == 1 ? 1 : 0;
        case RT_SUMMARY_LIST: {
            const auto* list = static_cast<const SummaryListObjectDbase*>(record);
            // Walks the list by position, not by channel id, and one channel in emergency is
            // enough to end the search.
            for (int i = 0; i < list->GetChannelCount(); ++i) {
                if (inEmergency(list->FindChannel(i, true)))
                    return 2;
            }
            return 0;
        }
        default:
            return 0;
    }
}

// Joins the flags of all objects on the page: a ringing line gives 1 and a channel in emergency
// adds 2, so a page with both returns 3. A missing or empty page returns 0.
int ResourceDbase::GetPageAlertState(const QList<PageObjectRef>* page, const QByteArray& skipChannels,
                                     const QByteArray& skipLines, const QByteArray& skipSummaryLists,
                                     const TabAlertSettings& settings) const {
    if (!page || page->isEmpty())
        return 0;
    int state = 0;
    for (const PageObjectRef& object : *page) {
        // A flag once set needs no more looking: channels and summary lists set
        // the emergency flag, lines the ringing flag.
        const int flag = object.typeCode == RT_PHONE_LINE ? 1 : 2;
        // The settings and skip lists are checked before the record is looked up, which spares the
        // search for objects that cannot count. A record that is not present comes back as null
        // and adds nothing.
        if ((state & flag) == 0 && CountsForPageAlert(object.typeCode, object.id, skipChannels, skipLines,
                                                      skipSummaryLists, settings))
            state |= PageObjectAlertState(object.typeCode, GetRecord(object.typeCode, object.id));
    }
    return state;
}

// Leaves the database empty rather than filled with defaults, which CreateDefaultResources would
// have to build again. The general I/O points need their own call because Clear does not reset
// them.
void ResetResourceDbaseGlobals() {
    g_resourceDbase.Clear();
    ResetGeneralIoPoints();
}
