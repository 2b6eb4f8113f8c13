#pragma once
// The activity log without its window (ActLogWnd's data): the entries, newest
// first; the rows of the four lists (All Calls, Emergency, Select, Unselect);
// the matching of the back-end's call and caller-ID streams into one entry per
// call with the per-channel leading- and trailing-ID waits; the emergencies and
// the channels' stored emergencies; trimming; the tabs, columns and sort that
// the settings word chooses; and the shown entry with its button states.
//
// Everything runs on the user-interface thread. What the model asks of the
// program (timers, the file queue, the status bar, the trace) goes through its
// ActLogHost, so tests record it.

#include "console/actlog_event.h"
#include "logs/actlog_entry.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <list>
#include <optional>
#include <vector>

class ChannelObjectDbase;

namespace actlog {

enum ListId : int { kAllCalls = 0, kEmergencyList = 1, kSelectList = 2, kUnselectList = 3, kListCount = 4 };

enum Column : int {
    kColChannel = 0,
    kColCallerId = 1,
    kColType = 2,
    kColTimeOn = 3,
    kColTimeOff = 4,
    kColQualifier = 5,
    kColChannelNumber = 6,
    kColEntryId = 7,
    kColKind = 8,
    kColEventNumber = 9,
    kColUnused = 10,
    kColTimeOnKey = 11,
    kColTimeOffKey = 12,
    kColUnitId = 13,
    kColumnCount = 14,
};
inline constexpr int kShownColumnCount = 6;

// Bits of the settings word.
inline constexpr unsigned kTabBits[kListCount] = {0x80, 0x40, 0x20, 0x10};
inline constexpr unsigned kColumnBits[kShownColumnCount] = {0x08, 0x04, 0x02, 0x01, 0x100, 0x200};

inline constexpr int kMaxEntries = 1000;
inline constexpr unsigned kPttIdWaitMs = 2500;
inline constexpr unsigned kTrailingGraceMs = 1500;
inline constexpr int kMinColumnWidth = 25;
inline constexpr int kNoChannel = 255;

struct Row {
    std::array<QString, kColumnCount> cells;
    std::uint32_t itemData = 0;
    int Kind() const { return cells[kColKind].isEmpty() ? -1 : cells[kColKind].toInt(); }
};

// Visible column c (0-5) under the settings word.
bool IsColumnVisible(unsigned word, int column);
// The columns' display order: the visible ones in index order, then the hidden
// ones from the highest index down.
std::vector<int> ColumnOrder(unsigned word);
// Row colours by kind: text and background, plain or selected.
struct RowColours {
    std::uint32_t text;
    std::uint32_t background;
};
RowColours RowColoursOf(int kind, bool selected);
// "hh:mm:ss" in the console's 12/24-hour form, and the sort key "yyyyMMddhhmmss".
QString TimeCellText(const QDateTime& time);
QString TimeKeyText(const QDateTime& time);

// What the model asks of the program. The defaults reach the real one: the main
// frame's timers (base + channel), the file writer, the status bar, the console log.
class ActLogHost {
public:
    virtual ~ActLogHost() = default;
    virtual void StartTimer(unsigned base, int channel, unsigned elapseMs);
    virtual void StopTimer(unsigned base, int channel);
    // A copy of a closed (or dropped) entry for the daily file.
    virtual void QueueLine(const ActLogCallInfo& entry) { (void)entry; }
    virtual void SetStatusText(const QString& text);
    // The console log's trace line (only while the trace switch is on).
    virtual void Trace(const QString& step, const QString& channelName, const QString& detail);
    // A console-log line of an operator action.
    virtual void LogAction(const QString& action, const QString& resource);
    // The model's rows or shown entry changed (the window redraws its lists).
    virtual void Changed() {}
    // Rows [first, first + removed) of list were replaced by inserted rows, the
    // rows before and after them unchanged (told at once, before Changed).
    virtual void RowsSpliced(int list, int first, int removed, int inserted) {
        (void)list;
        (void)first;
        (void)removed;
        (void)inserted;
    }
    // Rows [first, first + count) of list show texts they did not show before
    // (a new row, changed cells, the other time form), told after their splice;
    // rows that only moved or went are not told of.
    virtual void RowTextsChanged(int list, int first, int count) {
        (void)list;
        (void)first;
        (void)count;
    }
};

// The activity-log trace switch (the About box toggles it).
void SetActLogTrace(int on);
int IsActLogTraceOn();

class ActLogModel {
public:
    explicit ActLogModel(ActLogHost* host, bool fileLogging);

    // ---- Entries and matching
    // TRUE when a call-on joined a waiting leading-ID entry.
    bool OnCallDetect(int channel, int callState, const QDateTime& time);
    // TRUE when the main frame shall show the event on the channel control.
    bool OnCallerIdDetect(const ActLogEvent& event, const QDateTime& time);
    void OnTrailingIdTimeout(int channel);
    void OnLeadingIdTimeout(int channel);
    void ClearAll();
    void RemoveChannelEntries(int channel);
    // Emergencies kept by the channel records.
    void RestoreChannelEmergencies(int channel);
    void ClearStoredEmergencies();
    void FeedEmergencyStore(const ActLogEvent& event, const QDateTime& time);

    const std::list<ActLogCallInfo>& Entries() const { return m_entries; }
    const std::deque<Row>& Rows(int list) const { return m_rows[list]; }
    std::uint16_t EntryIdCounter() const { return m_nextId; }
    void SetEntryIdCounterForTests(std::uint16_t counter, bool wrapped) {
        m_nextId = counter;
        m_wrapped = wrapped;
    }
    // The channel is on a page (or in the summary list) and its record present.
    static bool IsChannelLogged(int channel);
    // Timeout check: Time Off + ms lies strictly before now.
    static bool IsTimeoutElapsed(unsigned ms, const QDateTime& now, const ActLogCallInfo& entry);

    // ---- Tabs, columns and sort
    // Rebuilds the tabs from the settings word and applies the sort (mode 0-3).
    void ApplySettings(int sortMode);
    void ApplySort(int mode);
    // A click on column 0-5 of the current list.
    void OnColumnClick(int column);
    // The tab order: the lists shown, in tab order.
    const std::vector<int>& Tabs() const { return m_tabs; }
    int TabOf(int list) const;
    // The list of the selected tab, or -1.
    int CurrentList() const;
    int CurrentTab() const { return m_currentTab; }
    void SelectTab(int tab);
    int SortColumn() const { return m_sortColumn; }
    int SortOrder() const { return m_sortOrder; }
    // Sorts list by column (0-5) and order (1 ascending).
    void SortList(int list, int column, int order);
    // Widths: a visible column refuses less than 25; hidden ones cannot change.
    bool CanResizeColumn(int column, int newWidth) const;
    // The current widths of the visible columns go into the settings.
    void StoreColumnWidths(const std::array<int, kShownColumnCount>& widths);
    unsigned SettingsWord() const;
    int SettingWidth(int column) const;

    // ---- The shown entry (the selected row of the current list)
    struct Shown {
        int channel = kNoChannel;
        int entryId = 0;
        int kind = 0;
        int eventNumber = 0;
        std::uint32_t itemData = 0;
        QString name;
    };
    // Selects row (-1 none) of the current list and reads the shown entry from it.
    void SelectRow(int row);
    int SelectedRow() const;
    const Shown& ShownEntry() const { return m_shown; }
    void RefreshShownEntry();
    // Refreshes the shown entry when it shows the channel, or a channel linked to it (link mode 2).
    void RefreshIfChannelShown(int channel);
    bool AcoEnabled() const;
    bool ClearEnabled() const;
    // The Instant Tx picture name for its press state.
    QString InstantTxPicture(bool pressed) const;
    // The state picture of the shown channel's transmit state; empty: hidden;
    // nothing: left as it is.
    std::optional<QString> StatePicture() const;

    // ---- The buttons
    // ACO (clear false) or Clear Emergency: message 58 [channel, event hi, lo, 0|1]
    // for the shown channel when it is shown, and its console-log line.
    void SendEmergencyCommand(bool clear);
    // Instant Tx pressed: keys the shown channel (Trevi: calls the selected row's
    // unit when its ID is valid). False when the channel is not operational.
    bool PressInstantTx();
    // Instant Tx released: unkeys the channel keyed by the press.
    void ReleaseInstantTx();
    bool IsInstantTxHeld() const { return m_nPressedControl != 0; }
    int TransmitChannel() const { return m_nTxChannel; }

    // ---- 12/24-hour cells
    void ShowTimesIn12Hours();
    void ShowTimesIn24Hours();

private:
    using EntryIt = std::list<ActLogCallInfo>::iterator;

    // Entries
    std::uint16_t AllocateEntryId();
    EntryIt NewestEntry(int channel);
    EntryIt NewestEntryWithId(int channel);
    ActLogCallInfo NewEntry(int channel, const QDateTime& time) const;
    void AddEntry(const ActLogEvent& event, const QDateTime& time, bool pttId);
    void AddCallEntry(int channel, const QDateTime& time);
    void QueueForFile(ActLogCallInfo& entry);
    void QueueCopy(const ActLogCallInfo& entry, const QString& type);
    void JoinCallerId(ActLogCallInfo& entry, const ActLogEvent& event, const QString& callerId, bool pttId);
    void UpdateJoinedRows(ActLogCallInfo& entry, const ActLogEvent& event, const QDateTime& time);
    void FillTimeOff(ActLogCallInfo& entry);
    void Trim();
    // An entry's kind changed: one trimming kept may now go.
    void NoteKindChange(int oldKind, int newKind);
    void ResortAfterInsert();
    void ResortIfSortedBy(std::initializer_list<int> columns);
    void TraceStep(const QString& step, int channel, const QString& detail) const;
    // Emergencies
    bool HandleEmergencyEvent(const ActLogEvent& event, const QDateTime& time);
    // Feeds the store, then the first entry of the event's channel and number among kinds
    // (when the channel is logged and enabled here).
    EntryIt FindEmergencyEntry(const ActLogEvent& event, const QDateTime& time,
                               std::initializer_list<int> kinds, bool withEntryId);
    void AddStoredEntry(const ActLogEvent& event, const QDateTime& time);
    void Acknowledge(const ActLogEvent& event, const QDateTime& time);
    void ClearEmergency(const ActLogEvent& event, const QDateTime& time);
    void QueueEmergencyLine(const ActLogCallInfo& entry, const QString& type, const ActLogEvent& event,
                            const QDateTime& time);

    // Rows
    Row MakeEntryRow(const ActLogCallInfo& entry) const;
    Row MakeCallRow(const ActLogCallInfo& entry) const;
    void InsertRow(int list, Row row);
    int FindRow(int list, const ActLogCallInfo& entry, bool withEvent = false) const;
    void UpdateCallerIdCells(int list, const ActLogCallInfo& entry);
    void UpdateTypeCells(int list, const ActLogCallInfo& entry);
    void UpdateTimeOffCells(int list, const ActLogCallInfo& entry);
    void DeleteEntryRow(int list, const ActLogCallInfo& entry);
    void RemoveChannelRows(int list, int channel);
    // Removes the rows of list that match, in one change.
    void EraseRowsIf(int list, const std::function<bool(const Row&)>& match);
    // A row of All Calls came (change 1) or went (-1): the count of its entry id follows.
    void CountIdRow(const Row& row, int change);
    // Cells of row changed (columns: those that did): the sort's knowledge and the window follow.
    void CellsChanged(int list, int row, std::initializer_list<int> columns);
    // Rows [first, first + removed) were replaced by inserted rows: the selection's place and the window
    // follow.
    void RowsSpliced(int list, int first, int removed, int inserted);
    int SideList(const ActLogCallInfo& entry) const {
        return entry.m_nSelected ? kSelectList : kUnselectList;
    }
    QString UnitIdCell(int channel, const std::array<std::uint8_t, 16>& unitId) const;
    void Notify() const;

    ActLogHost* m_host;
    bool m_bFileLogging;
    std::list<ActLogCallInfo> m_entries;             // newest first
    std::array<std::deque<Row>, kListCount> m_rows;  // index 0 is the top row
    // Trimming's kept place: the entries from here to the oldest are all
    // emergencies it keeps (end(): none known), so it looks only at newer ones.
    EntryIt m_trimKept;
    // What each list is known to be sorted by (key column -1: not known), and
    // whether its top row may be out of place (a row was inserted since).
    struct SortedBy {
        int key = -1;
        int order = 0;
        bool topLoose = false;
    };
    std::array<SortedBy, kListCount> m_sortedBy;
    // How many rows of All Calls hold each entry id (the ids a wrapped counter skips).
    std::vector<std::uint16_t> m_idRows = std::vector<std::uint16_t>(0x10000, 0);
    // Where each list's selected row was last found (-1: search).
    mutable std::array<int, kListCount> m_selectedHint{-1, -1, -1, -1};
    std::uint16_t m_nextId = 0;
    bool m_wrapped = false;

    std::vector<int> m_tabs;
    int m_currentTab = 0;
    int m_sortColumn = kColTimeOn;
    int m_sortOrder = 0;
    int m_savedSortColumn = kColTimeOn;
    int m_savedSortOrder = 0;
    // Selected row per list, as (channel number, entry id).
    std::array<std::pair<QString, QString>, kListCount> m_selected;
    Shown m_shown;
    int m_nTxChannel = kNoChannel;
    int m_nPressedControl = 0;
};

}  // namespace actlog
