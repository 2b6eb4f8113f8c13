// The activity log's rows: the four lists' cells, sorting, the tabs and columns
// of the settings word, the shown entry and what its buttons show.

#include "logs/actlog_model.h"

#include "console/channel_object_dbase.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/unit_id.h"
#include "logs/actlog_channels.h"
#include "logs/actlog_texts.h"

#include <algorithm>
#include <cstring>

namespace actlog {

namespace {

// The time columns sort by their hidden key cells, since the shown text does not order by time: it
// has no date, and in the 12-hour form 01:00:00 in the afternoon would come before 11:00:00 in the
// morning.
int SortKeyColumn(int column) {
    if (column == kColTimeOn)
        return kColTimeOnKey;
    if (column == kColTimeOff)
        return kColTimeOffKey;
    return column;
}

}  // namespace

bool IsColumnVisible(unsigned word, int column) {
    return column >= 0 && column < kShownColumnCount && (word & kColumnBits[column]) != 0;
}

// Visible columns come first in rising order, the rest from the highest index down. With only
// columns 0 and 3 visible the result begins 0, 3 and ends 4, 2, 1.
std::vector<int> ColumnOrder(unsigned word) {
    std::vector<int> order;
    for (int c = 0; c < kShownColumnCount; ++c) {
        if (IsColumnVisible(word, c))
            order.push_back(c);
    }
    for (int c = kColumnCount - 1; c >= 0; --c) {
        if (!IsColumnVisible(word, c))
            order.push_back(c);
    }
    return order;
}

RowColours RowColoursOf(int kind, bool selected) {
    constexpr std::uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0080FF;
    const bool acked = kind == 4 || kind == 11;
    // ClearEnabled tests the same acked kinds and AcoEnabled the same alarm kinds, so a change to
    // either set here puts colours and buttons out of step unless it is made there too.
    const bool alarm = kind == 5 || kind == 12 || kind == 38;
    if (selected) {
        if (alarm)
            return {kBlue, kRed};
        return {acked ? kRed : kWhite, kBlue};
    }
    if (alarm)
        return {kBlack, kRed};
    return {acked ? kRed : kBlack, kWhite};
}

QString TimeCellText(const QDateTime& time) {
    QString text = time.time().toString(QStringLiteral("HH:mm:ss"));
    if (g_TimeFormat12Hour == 1)
        ConvertTimeTo12Hour(text);
    return text;
}

// Year to second at a fixed width, so comparing two keys as text orders them by time, across
// midnight as well.
QString TimeKeyText(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// ---- Rows

QString ActLogModel::UnitIdCell(int channel, const std::array<std::uint8_t, 16>& unitId) const {
    const ChannelObjectDbase* record = PresentChannel(channel);
    const auto* data = record ? record->GetCurrentInterface() : nullptr;
    if (data && data->m_nSignalingType == CHAN_SIG_TREVI) {
        // Only caller kind 1 has unit id bytes to convert; FormatTreviCallerText reads a line
        // number from them for kind 2. Other kinds get an empty cell.
        if (unitId[ActLogEvent::kCallerKindAt] != 1)
            return QString();
        QString text;
        const QByteArray bytes(reinterpret_cast<const char*>(unitId.data()), ActLogEvent::kUnitIdSize);
        if (!UnitIdBytesToText(data->m_nUnitIdFormat, &text, bytes) ||
            CheckUnitIdText(data->m_nUnitIdFormat, text) != UNIT_ID_VALID)
            return QString();
        return text;
    }
    std::int32_t word = 0;
    // On other channels, or without a record or interface, the first four bytes are read as a
    // signed number in the machine's byte order; on a little-endian machine 2, 1, 0, 0 shows as
    // 258.
    std::memcpy(&word, unitId.data(), sizeof word);
    return QString::number(word);
}

Row ActLogModel::MakeEntryRow(const ActLogCallInfo& entry) const {
    Row row;
    auto& c = row.cells;
    c[kColChannel] = entry.m_csChannelName;
    c[kColCallerId] = entry.m_csCallerId;
    c[kColType] = entry.m_csType;
    c[kColTimeOn] = TimeCellText(entry.m_timeOn);
    c[kColTimeOnKey] = TimeKeyText(entry.m_timeOn);
    if (entry.HasTimeOff()) {
        c[kColTimeOff] = TimeCellText(entry.m_timeOff);
        c[kColTimeOffKey] = TimeKeyText(entry.m_timeOff);
    }
    c[kColQualifier] = entry.m_csQualifier;
    c[kColChannelNumber] = entry.m_csChannelNumber;
    c[kColEntryId] = entry.m_csEntryId;
    c[kColKind] = entry.m_csKind;
    c[kColEventNumber] = entry.m_csEventNumber;
    c[kColUnitId] = UnitIdCell(entry.Channel(), entry.m_unitId);
    row.itemData = entry.FirstUnitIdWord();
    return row;
}

Row ActLogModel::MakeCallRow(const ActLogCallInfo& entry) const {
    Row row;
    auto& c = row.cells;
    c[kColChannel] = entry.m_csChannelName;
    c[kColTimeOn] = TimeCellText(entry.m_timeOn);
    c[kColTimeOnKey] = TimeKeyText(entry.m_timeOn);
    c[kColChannelNumber] = entry.m_csChannelNumber;
    c[kColEntryId] = entry.m_csEntryId;
    return row;
}

// Puts the row on top without sorting it in. The selection test and CountIdRow read its cells, so
// they must run before it is moved into the deque.
void ActLogModel::InsertRow(int list, Row row) {
    std::deque<Row>& rows = m_rows[list];
    // A second row of the selected entry on top is the one the selection finds first.
    const auto& selected = m_selected[list];
    if (row.cells[kColChannelNumber] == selected.first && row.cells[kColEntryId] == selected.second)
        m_selectedHint[list] = -1;
    if (list == kAllCalls)
        CountIdRow(row, 1);
    rows.push_front(std::move(row));
    SortedBy& sorted = m_sortedBy[list];
    // topLoose means that only the top row may be out of place. When another row lands on one that
    // is still loose, two may be, so key becomes -1, the mark for an unknown order.
    if (sorted.topLoose)
        sorted.key = -1;
    sorted.topLoose = true;
    RowsSpliced(list, 0, 0, 1);
    m_host->RowTextsChanged(list, 0, 1);
}

// Entry id and channel number together name an entry. Its rows can differ in event number; without
// withEvent the topmost of them is returned, and -1 when there is none.
int ActLogModel::FindRow(int list, const ActLogCallInfo& entry, bool withEvent) const {
    const std::deque<Row>& rows = m_rows[list];
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const auto& c = rows[static_cast<std::size_t>(i)].cells;
        if (c[kColEntryId] == entry.m_csEntryId && c[kColChannelNumber] == entry.m_csChannelNumber &&
            (!withEvent || c[kColEventNumber] == entry.m_csEventNumber))
            return i;
    }
    return -1;
}

void ActLogModel::UpdateCallerIdCells(int list, const ActLogCallInfo& entry) {
    const int i = FindRow(list, entry);
    if (i < 0)
        return;
    Row& row = m_rows[list][static_cast<std::size_t>(i)];
    row.cells[kColCallerId] = entry.m_csCallerId;
    row.cells[kColType] = entry.m_csType;
    row.cells[kColKind] = entry.m_csKind;
    row.cells[kColQualifier] = entry.m_csQualifier;
    row.cells[kColUnitId] = UnitIdCell(entry.Channel(), entry.m_unitId);
    row.itemData = entry.FirstUnitIdWord();
    // A caller id event refreshes the texts but leaves the row its former event number, so
    // UpdateTypeCells for that earlier event still finds the row.
    if (entry.Kind() != ACT_LOG_CALLER_ID)
        row.cells[kColEventNumber] = entry.m_csEventNumber;
    CellsChanged(list, i, {kColCallerId, kColType, kColKind, kColQualifier, kColUnitId, kColEventNumber});
    const int kind = entry.Kind();
    // The shown entry is a copy made by RefreshShownEntry. For these kinds its event number and
    // kind are brought up to date here; for others it stays as it was until the next refresh.
    if ((kind == 5 || kind == 12 || kind == 38 || kind == 39 || kind == 40) &&
        m_shown.channel == entry.Channel() && m_shown.entryId == entry.m_csEntryId.toInt()) {
        m_shown.eventNumber = entry.m_csEventNumber.toInt();
        m_shown.kind = kind;
    }
}

// Matches the event number too: once the row has taken the number of a later event, a type change
// for the earlier one finds nothing and does nothing.
void ActLogModel::UpdateTypeCells(int list, const ActLogCallInfo& entry) {
    const int i = FindRow(list, entry, true);
    if (i < 0)
        return;
    Row& row = m_rows[list][static_cast<std::size_t>(i)];
    row.cells[kColType] = entry.m_csType;
    row.cells[kColKind] = entry.m_csKind;
    CellsChanged(list, i, {kColType, kColKind});
}

void ActLogModel::UpdateTimeOffCells(int list, const ActLogCallInfo& entry) {
    const int i = FindRow(list, entry);
    if (i < 0)
        return;
    Row& row = m_rows[list][static_cast<std::size_t>(i)];
    row.cells[kColTimeOff] = TimeCellText(entry.m_timeOff);
    row.cells[kColTimeOffKey] = TimeKeyText(entry.m_timeOff);
    CellsChanged(list, i, {kColTimeOff, kColTimeOffKey});
}

void ActLogModel::DeleteEntryRow(int list, const ActLogCallInfo& entry) {
    const int i = FindRow(list, entry);
    if (i < 0)
        return;
    if (list == kAllCalls)
        CountIdRow(m_rows[list][static_cast<std::size_t>(i)], -1);
    m_rows[list].erase(m_rows[list].begin() + i);
    // The rest keeps its order: the top row is the only one out of place, if any.
    if (i == 0)
        m_sortedBy[list].topLoose = false;
    RowsSpliced(list, i, 1, 0);
}

void ActLogModel::RemoveChannelRows(int list, int channel) {
    const QString number = QString::number(channel);
    EraseRowsIf(list, [&](const Row& row) { return row.cells[kColChannelNumber] == number; });
}

// Only the stretch from the first to the last match is touched and reported. With matches at rows
// 2, 3 and 5, at is 2, span is 4 and left is 1, as row 4 survives. match runs more than once on a
// row, so its answer must not change between calls.
void ActLogModel::EraseRowsIf(int list, const std::function<bool(const Row&)>& match) {
    std::deque<Row>& rows = m_rows[list];
    const auto first = std::find_if(rows.begin(), rows.end(), match);
    if (first == rows.end())
        return;
    const auto last = std::find_if(rows.rbegin(), rows.rend(), match).base();
    const int at = static_cast<int>(first - rows.begin());
    const int span = static_cast<int>(last - first);
    if (list == kAllCalls) {
        // Counting must precede remove_if, which overwrites removed rows and leaves moved-from
        // ones at the end.
        for (auto it = first; it != last; ++it) {
            if (match(*it))
                CountIdRow(*it, -1);
        }
    }
    const auto kept = std::remove_if(first, last, match);
    const int left = static_cast<int>(kept - first);
    rows.erase(kept, last);
    // The rows left keep their order.
    RowsSpliced(list, at, span, left);
}

// m_idRows counts the rows of the all calls list by entry id, up to 0xFFFF. Adding and removing a
// row hit the same slot because no update here rewrites its entry id cell. Other ids, or a text
// that is no number, are not counted.
void ActLogModel::CountIdRow(const Row& row, int change) {
    bool ok = false;
    const unsigned id = row.cells[kColEntryId].toUInt(&ok);
    if (ok && id <= 0xFFFF)
        m_idRows[id] = static_cast<std::uint16_t>(m_idRows[id] + change);
}

// columns must include the hidden time keys, as sorted.key holds those for the time columns. A
// changed key makes the order unknown, except in a top row already loose, which the next SortList
// places anew anyway.
void ActLogModel::CellsChanged(int list, int row, std::initializer_list<int> columns) {
    SortedBy& sorted = m_sortedBy[list];
    const bool topOnly = row == 0 && sorted.topLoose;
    if (sorted.key >= 0 && !topOnly && std::find(columns.begin(), columns.end(), sorted.key) != columns.end())
        sorted.key = -1;
    RowsSpliced(list, row, 1, 1);
    m_host->RowTextsChanged(list, row, 1);
}

void ActLogModel::RowsSpliced(int list, int first, int removed, int inserted) {
    // A hint past the spliced stretch moves with its row: 7, when four rows from 2 are replaced by
    // one, becomes 4. A hint inside the stretch stays and may be stale, which SelectedRow checks.
    int& hint = m_selectedHint[list];
    if (hint >= first + removed)
        hint += inserted - removed;
    m_host->RowsSpliced(list, first, removed, inserted);
}

// ---- Sorting

void ActLogModel::SortList(int list, int column, int order) {
    if (list < 0 || list >= kListCount)
        return;
    const int key = SortKeyColumn(column);
    std::deque<Row>& rows = m_rows[list];
    SortedBy& sorted = m_sortedBy[list];
    const bool known = sorted.key == key && sorted.order == order;
    const auto less = [key, order](const Row& a, const Row& b) {
        // Every column compares as text, so 10 comes before 9 in ascending order. Equal cells are
        // less in neither direction, which lets stable_sort keep ties in their present order.
        const int c = a.cells[key].compare(b.cells[key], Qt::CaseInsensitive);
        return order == 1 ? c < 0 : c > 0;
    };
    // Known to be in order: nothing moves.
    if (known && !sorted.topLoose)
        return;
    const int count = static_cast<int>(rows.size());
    // One new row at the top of a sorted list moves to its place.
    if (count > 1 && (known || std::is_sorted(rows.begin() + 1, rows.end(), less))) {
        // In descending order, 12:05 on top of 12:09 and 12:03 finds its place at index 2, and the
        // rotate gives 12:09, 12:05, 12:03. Among equal keys lower_bound stops at the first, so
        // the new row stays above them.
        const auto place = std::lower_bound(rows.begin() + 1, rows.end(), rows.front(), less);
        const int moved = static_cast<int>(place - rows.begin());
        std::rotate(rows.begin(), rows.begin() + 1, place);
        if (moved > 1) {
            if (m_selectedHint[list] < moved)
                m_selectedHint[list] = -1;
            RowsSpliced(list, 0, moved, moved);
        }
    } else if (count > 1) {
        std::stable_sort(rows.begin(), rows.end(), less);
        m_selectedHint[list] = -1;
        RowsSpliced(list, 0, count, count);
    }
    sorted = {key, order, false};
}

void ActLogModel::ResortAfterInsert() {
    // With time on descending, a new row belongs on top, where InsertRow put it, so no sort is
    // run; the row stays marked loose until the next SortList.
    if (!(m_sortColumn == kColTimeOn && m_sortOrder == 0))
        SortList(CurrentList(), m_sortColumn, m_sortOrder);
}

// Compares with the shown column, so callers must name kColTimeOn, not its key. Lists on other
// tabs are sorted when SelectTab refreshes them.
void ActLogModel::ResortIfSortedBy(std::initializer_list<int> columns) {
    if (std::find(columns.begin(), columns.end(), m_sortColumn) != columns.end())
        SortList(CurrentList(), m_sortColumn, m_sortOrder);
}

// ---- Settings, tabs and sort

unsigned ActLogModel::SettingsWord() const {
    return g_ActivityLogSettings[0];
}

int ActLogModel::SettingWidth(int column) const {
    return column >= 0 && column < kShownColumnCount
               ? g_ActivityLogSettings[static_cast<std::size_t>(column) + 1]
               : 0;
}

int ActLogModel::TabOf(int list) const {
    const auto it = std::find(m_tabs.begin(), m_tabs.end(), list);
    return it == m_tabs.end() ? 255 : static_cast<int>(it - m_tabs.begin());
}

int ActLogModel::CurrentList() const {
    return m_currentTab >= 0 && m_currentTab < static_cast<int>(m_tabs.size())
               ? m_tabs[static_cast<std::size_t>(m_currentTab)]
               : -1;
}

// m_shown is cleared first because ApplySort notifies the host before RefreshShownEntry has found
// the entry of the new current list.
void ActLogModel::ApplySettings(int sortMode) {
    m_shown = Shown();
    m_tabs.clear();
    const unsigned word = SettingsWord();
    for (int list = 0; list < kListCount; ++list) {
        if (word & kTabBits[list])
            m_tabs.push_back(list);
    }
    m_currentTab = 0;
    if (!m_tabs.empty())
        ApplySort(sortMode);
    RefreshShownEntry();
}

// Mode 2 brings back the saved sort and mode 3 sets time on descending; other modes start from the
// present one. Only 0 and 3 save the result, so a substitute for a hidden column in mode 2 does
// not overwrite the saved column.
void ActLogModel::ApplySort(int mode) {
    if (mode == 2) {
        m_sortColumn = m_savedSortColumn;
        m_sortOrder = m_savedSortOrder;
    } else if (mode == 3) {
        m_sortColumn = kColTimeOn;
        m_sortOrder = 0;
    }
    const unsigned word = SettingsWord();
    if (!IsColumnVisible(word, m_sortColumn)) {
        // Column 3 is preferred, then the others from left to right. If none is visible, the sort
        // column stays as it is.
        for (int c : {3, 0, 1, 2, 4, 5}) {
            if (IsColumnVisible(word, c)) {
                m_sortColumn = c;
                m_sortOrder = 0;
                break;
            }
        }
    }
    if (mode == 0 || mode == 3) {
        m_savedSortColumn = m_sortColumn;
        m_savedSortOrder = m_sortOrder;
    }
    SortList(CurrentList(), m_sortColumn, m_sortOrder);
    Notify();
}

void ActLogModel::OnColumnClick(int column) {
    if (column < 0 || column >= kShownColumnCount)
        return;
    // A click on the column now sorted descending turns it ascending; any other click sorts
    // descending. The test needs the old column, so m_sortColumn is set afterwards.
    m_sortOrder = column == m_sortColumn && m_sortOrder == 0 ? 1 : 0;
    m_sortColumn = column;
    ApplySort(0);
}

void ActLogModel::SelectTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(m_tabs.size()))
        return;
    m_currentTab = tab;
    RefreshShownEntry();
}

bool ActLogModel::CanResizeColumn(int column, int newWidth) const {
    return IsColumnVisible(SettingsWord(), column) && newWidth >= kMinColumnWidth;
}

void ActLogModel::StoreColumnWidths(const std::array<int, kShownColumnCount>& widths) {
    const unsigned word = SettingsWord();
    for (int c = 0; c < kShownColumnCount; ++c) {
        // Hidden columns keep their stored width, so it is back when they are shown again.
        if (IsColumnVisible(word, c))
            g_ActivityLogSettings[static_cast<std::size_t>(c) + 1] = static_cast<std::uint16_t>(widths[c]);
    }
}

// ---- The shown entry

void ActLogModel::SelectRow(int row) {
    const int list = CurrentList();
    if (list < 0)
        return;
    const auto& rows = m_rows[list];
    if (row >= 0 && row < static_cast<int>(rows.size())) {
        const auto& c = rows[static_cast<std::size_t>(row)].cells;
        // The selection is kept as ids, not as an index, so it survives sorting and new rows. The
        // cells are read before RefreshShownEntry, which may sort and so give row another meaning.
        m_selected[list] = {c[kColChannelNumber], c[kColEntryId]};
    } else {
        m_selected[list] = {};
    }
    m_selectedHint[list] = -1;
    RefreshShownEntry();
}

int ActLogModel::SelectedRow() const {
    const int list = CurrentList();
    if (list < 0 || m_selected[list].second.isEmpty())
        return -1;
    const auto& rows = m_rows[list];
    const auto holds = [&](int i) {
        const auto& c = rows[static_cast<std::size_t>(i)].cells;
        return c[kColChannelNumber] == m_selected[list].first && c[kColEntryId] == m_selected[list].second;
    };
    // The place it was last found, moved with the rows inserted and removed above it.
    int& hint = m_selectedHint[list];
    // The hint may be stale, so it counts only if that row still holds the selected ids; otherwise
    // the list is searched from the top.
    if (hint >= 0 && hint < static_cast<int>(rows.size()) && holds(hint))
        return hint;
    hint = -1;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (holds(i)) {
            hint = i;
            break;
        }
    }
    return hint;
}

void ActLogModel::RefreshShownEntry() {
    const int list = CurrentList();
    // Sorting comes before SelectedRow, whose index would otherwise be out of date.
    if (list >= 0)
        SortList(list, m_sortColumn, m_sortOrder);
    const int row = SelectedRow();
    m_shown = Shown();
    if (row >= 0) {
        const Row& r = m_rows[list][static_cast<std::size_t>(row)];
        m_shown.channel = r.cells[kColChannelNumber].toInt();
        m_shown.entryId = r.cells[kColEntryId].toInt();
        m_shown.kind = r.Kind() < 0 ? 0 : r.Kind();
        m_shown.eventNumber = r.cells[kColEventNumber].toInt();
        m_shown.itemData = r.itemData;
        m_shown.name = r.cells[kColChannel];
    } else if (list >= 0) {
        // The selected row is gone; forgetting it keeps the same ids from being selected by
        // themselves if they come back.
        m_selected[list] = {};
    }
    Notify();
}

void ActLogModel::RefreshIfChannelShown(int channel) {
    if (m_shown.channel == channel) {
        RefreshShownEntry();
        return;
    }
    // A change on the channel that the shown one is linked to, in link mode 2, also refreshes. The
    // link is followed only from the shown channel's side.
    const ChannelObjectDbase* shown = m_shown.channel < 128 ? PresentChannel(m_shown.channel) : nullptr;
    if (shown && shown->m_nLinkMode == 2 && shown->m_nLinkedChannel == channel)
        RefreshShownEntry();
}

bool ActLogModel::AcoEnabled() const {
    return IsChannelLogged(m_shown.channel) &&
           (m_shown.kind == 5 || m_shown.kind == 12 || m_shown.kind == 38);
}

bool ActLogModel::ClearEnabled() const {
    return IsChannelLogged(m_shown.channel) && (m_shown.kind == 4 || m_shown.kind == 11);
}

QString ActLogModel::InstantTxPicture(bool pressed) const {
    const ChannelObjectDbase* record = m_shown.channel < 128 ? PresentChannel(m_shown.channel) : nullptr;
    if (!record)
        return QStringLiteral("tx_but_dis");
    if (!IsChannelLogged(m_shown.channel))
        return QStringLiteral("txerr");
    if (!record->IsAvailable())
        return QStringLiteral("tx_but_dis");
    // States 0 and 3 are those for which StatePicture has an empty name; a button pressed in them
    // shows the error picture.
    if (pressed && (record->m_nTransmitState == 0 || record->m_nTransmitState == 3))
        return QStringLiteral("txerr");
    return QStringLiteral("tx_but");
}

std::optional<QString> ActLogModel::StatePicture() const {
    // Empty text and nullopt are different answers: the first for a channel out of range or not
    // logged and for states 0 and 3, the second for a state outside the table.
    if (m_shown.channel >= 128 || !IsChannelLogged(m_shown.channel))
        return QString();
    static const char* const kPictures[] = {"",
                                            "tx",
                                            "tx_busy",
                                            "",
                                            "tx_busy",
                                            "Dig_TX_Off_Busy_Blink",
                                            "tx",
                                            "Dig_TX_On_Busy_On",
                                            "Dig_TX_On_Busy_Blink",
                                            "Dig_TX_Blink_Busy_Off",
                                            "Dig_TX_Blink_Busy_On",
                                            "Dig_TX_Blink_Busy_Blink"};
    const int state = PresentChannel(m_shown.channel)->m_nTransmitState;
    // The bound is the last index of kPictures, so a new state needs an entry there and a higher
    // limit here.
    if (state < 0 || state > 11)
        return std::nullopt;
    return QString::fromLatin1(kPictures[state]);
}

// ---- 12/24-hour cells

void ActLogModel::ShowTimesIn12Hours() {
    // Only cells in the 24-hour form: a cell already in the 12-hour form stays as it is.
    for (int list = 0; list < kListCount; ++list) {
        std::deque<Row>& rows = m_rows[list];
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            // Only the shown texts change. The lists sort times by the key cells, so their order
            // still holds and no sort is needed.
            ConvertTimeTo12HourOnce(it->cells[kColTimeOn]);
            ConvertTimeTo12HourOnce(it->cells[kColTimeOff]);
        }
        const int count = static_cast<int>(rows.size());
        if (count > 0) {
            RowsSpliced(list, 0, count, count);
            m_host->RowTextsChanged(list, 0, count);
        }
    }
    Notify();
}

void ActLogModel::ShowTimesIn24Hours() {
    for (int list = 0; list < kListCount; ++list) {
        std::deque<Row>& rows = m_rows[list];
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            ConvertTimeTo24Hour(it->cells[kColTimeOn]);
            ConvertTimeTo24Hour(it->cells[kColTimeOff]);
        }
        const int count = static_cast<int>(rows.size());
        if (count > 0) {
            RowsSpliced(list, 0, count, count);
            m_host->RowTextsChanged(list, 0, count);
        }
    }
    Notify();
}

}  // namespace actlog
