#pragma once
// The resource database: the store of every console record, by category, with
// the 16 line pools, the present counters and the page tab alert state.
// One object for the whole process: g_resourceDbase.

#include "console/page_object_dbase.h"
#include "console/resource_types.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// One line pool of speed dialling.
class LinePoolDb {
public:
    virtual ~LinePoolDb() = default;
    void Set(int defined, const QString& name) {
        m_bDefined = defined;
        m_csName = name;
    }
    int IsDefined() const { return m_bDefined; }
    QString GetName() const { return m_csName; }

private:
    int m_bDefined = 0;
    QString m_csName;
};

// What the tab alert state needs of a page: the record each page object shows.
struct PageObjectRef {
    int typeCode;
    int id;
};

// The two settings that decide what a page tab shows.
struct TabAlertSettings {
    bool channelEmergencyOnTab = true;
    bool phoneRingingOnTab = true;
};

class ResourceDbase {
public:
    static constexpr int kLinePoolCount = 16;

    ResourceDbase();
    ~ResourceDbase();
    ResourceDbase(const ResourceDbase&) = delete;
    ResourceDbase& operator=(const ResourceDbase&) = delete;

    // Lookup.
    PageObjectDbase* FindRecord(int typeCode, int id) const;
    PageObjectDbase* GetRecord(int typeCode, int id) const;  // present records only
    PageObjectDbase* GetRecordAt(int category, int position) const;
    static QString GetCategoryName(int category);
    int GetRecordCount(int category) const;

    // Creation and removal.
    void CreateRecord(int id, const QString& name, int typeCode, int category);
    void CreateDefaultResources();
    void Clear();
    void ResetAllRunTimeState();
    void SetPageButton(int id, const QString& name, int pageAssigned);
    void SetSpeedDialButton(int id, const QString& name);
    void RemovePageButton(int id);
    void RemoveSpeedDialButton(int id);
    void RemoveAllSpeedDialButtons();

    // Line pools (indexes above 15 are ignored).
    void SetLinePool(int index, const QString& name, int defined);
    int IsLinePoolDefined(int index) const;
    bool HasDefinedLinePool() const;
    QString GetLinePoolName(int index) const;

    // Present counts of the types 100, 102, 103, 120 and 158.
    int GetPresentCount(int typeCode) const;
    void IncrementPresentCount(int typeCode);
    void DecrementPresentCount(int typeCode);
    // Telephone lines shown on this console (type 102 only; -1 for other types).
    int GetAssignedLineCount(int typeCode) const;
    void SetAssignedLineCount(int typeCode, int count);

    // Bit 1: an enabled channel on the page is in emergency; bit 0: a line on
    // the page is ringing. page == nullptr: no page. Skip lists hold ids (low 8 bits).
    int GetPageAlertState(const QList<PageObjectRef>* page, const QByteArray& skipChannels,
                          const QByteArray& skipLines, const QByteArray& skipSummaryLists,
                          const TabAlertSettings& settings) const;
    // The two halves of GetPageAlertState for one page object placed for
    // (typeCode, id). Whether the object can add to its page's state at all:
    // a channel or summary list while channel emergencies show on the tabs, a
    // telephone line while ringing shows, each unless its id is skipped.
    static bool CountsForPageAlert(int typeCode, int id, const QByteArray& skipChannels,
                                   const QByteArray& skipLines, const QByteArray& skipSummaryLists,
                                   const TabAlertSettings& settings);
    // What it adds, given its present record (GetRecord; null when none): 2 for
    // a channel in emergency and enabled at this console or a summary list
    // holding one, 1 for a ringing telephone line, else 0.
    static int PageObjectAlertState(int typeCode, const PageObjectDbase* record);

    // Changes whenever a record is added to or taken out of a list, so that
    // whoever keeps FindRecord's answers knows when to ask again.
    std::uint64_t ListRevision() const { return m_listRevision; }

private:
    using RecordList = std::vector<std::unique_ptr<PageObjectDbase>>;

    // Every change to the lists goes through these three, which keep m_index in step.
    void Append(int category, PageObjectDbase* record);
    std::unique_ptr<PageObjectDbase> Unlink(int category, RecordList::iterator at);
    std::unique_ptr<PageObjectDbase> UnlinkLast(int category);
    static std::uint64_t IndexKey(int typeCode, std::uint16_t id);
    void ClearList(int category);
    void ResetListRunTimeState(int category);
    void ResetLinePools();
    void RemoveButton(int category, int typeCode, int id);
    int* PresentCounter(int typeCode);

    std::array<RecordList, kResourceCategoryCount> m_lists;
    // What FindRecord answers, by (type code, id): the first record of that type
    // and id in the list of the type's category. Records put into another
    // category's list are not found by type and id, and so are not here.
    std::unordered_map<std::uint64_t, PageObjectDbase*> m_index;
    std::array<LinePoolDb, kLinePoolCount> m_linePools;
    int m_nChannelCount = 0;
    int m_nPhoneLineCount = 0;
    int m_nIntercomCount = 0;
    int m_nGeneralIoCount = 0;
    int m_nPublicAddressCount = 0;
    int m_nAssignedLineCount = 0;
    std::uint64_t m_listRevision = 0;
};

extern ResourceDbase g_resourceDbase;

// Test reset: empties the database and sets every general I/O point to 0xFFFF.
void ResetResourceDbaseGlobals();
