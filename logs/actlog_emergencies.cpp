// The activity log's emergencies: acknowledgement, clear, cancellation, the
// events of stored and restored emergencies, and the channels' stored emergencies.

#include "logs/actlog_model.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "logs/actlog_channels.h"
#include "logs/actlog_texts.h"

#include <algorithm>

namespace actlog {

namespace {

bool IsLoggedAndEnabled(int channel) {
    return ActLogModel::IsChannelLogged(channel) && IsEnabledHere(channel);
}

// The event time kept in the stored record's four words (the SYSTEMTIME layout:
// year, month, day of week, day, hour, minute, second, milliseconds).
std::array<std::uint32_t, 4> PackTime(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    return {std::uint32_t(d.year()) | std::uint32_t(d.month()) << 16,
            std::uint32_t(d.dayOfWeek() % 7) | std::uint32_t(d.day()) << 16,
            std::uint32_t(t.hour()) | std::uint32_t(t.minute()) << 16,
            std::uint32_t(t.second()) | std::uint32_t(t.msec()) << 16};
}

QDateTime UnpackTime(const std::array<std::uint32_t, 4>& words) {
    const QDate date(int(words[0] & 0xFFFF), int(words[0] >> 16), int(words[1] >> 16));
    const QTime time(int(words[2] & 0xFFFF), int(words[2] >> 16), int(words[3] & 0xFFFF),
                     int(words[3] >> 16));
    return QDateTime(date, time);
}

int FirstMatchingRecord(const ChannelObjectDbase& record, const ActLogEvent& event) {
    const auto& stored = record.EmergencyRecords();
    for (int n = 0; n < static_cast<int>(stored.size()); ++n) {
        if (static_cast<std::uint16_t>(stored[static_cast<std::size_t>(n)].m_nSequence) ==
                event.m_nEventNumber &&
            record.EmergencyRecordMatches(n, event.IdValue()))
            return n;
    }
    return -1;
}

}  // namespace

void ActLogModel::FeedEmergencyStore(const ActLogEvent& event, const QDateTime& time) {
    ChannelObjectDbase* record = PresentChannel(event.m_nChannel);
    if (!record)
        return;
    const int kind = event.m_nKind;
    if (event.m_bStoredEmergency || OneOf(kind, {5, 12, 38})) {
        ChannelObjectDbase::ChannelDbaseEmergDB stored;
        stored.m_nCallType = static_cast<std::uint8_t>(kind);
        stored.m_nEventValue = event.m_nIdType;
        stored.m_unitId = event.m_unitIdData;
        stored.m_nQualifier = event.m_nVariant;
        stored.m_nSequence = static_cast<std::int16_t>(event.m_nEventNumber);
        stored.m_time = PackTime(time);
        record->AddEmergencyRecord(stored);
        return;
    }
    if (kind == 4 || kind == 11) {
        // The acknowledgement changes the stored record's kind only.
        const int n = FirstMatchingRecord(*record, event);
        if (n >= 0)
            record->EmergencyRecords()[static_cast<std::size_t>(n)].m_nCallType =
                static_cast<std::uint8_t>(kind);
    } else if (kind == 14) {
        const int n = FirstMatchingRecord(*record, event);
        if (n >= 0)
            record->EmergencyRecords().erase(record->EmergencyRecords().begin() + n);
    }
}

bool ActLogModel::HandleEmergencyEvent(const ActLogEvent& event, const QDateTime& time) {
    const ChannelObjectDbase* record = PresentChannel(event.m_nChannel);
    if (!record)
        return true;
    const int kind = event.m_nKind;
    if (event.m_bStoredEmergency || event.m_bRestored) {
        if (event.m_bStoredEmergency)
            FeedEmergencyStore(event, time);
        if (IsLoggedAndEnabled(event.m_nChannel) && OneOf(kind, {4, 5, 11, 12, 38, 39, 40}))
            AddStoredEntry(event, time);
        return true;
    }
    if (kind == 4 || kind == 11) {
        Acknowledge(event, time);
    } else if (kind == 14) {
        ClearEmergency(event, time);
    } else if (kind == 27 && m_bFileLogging) {
        // A cancellation is only written to the file.
        ActLogCallInfo line = NewEntry(event.m_nChannel, time);
        line.m_csCallerId = FormatCallerIdText(event);
        line.m_csType = FormatCallTypeText(event);
        FormatQualifierText(event, line.m_csQualifier);
        line.m_unitId = event.m_unitIdData;
        line.m_csKind = QString::number(kind);
        m_host->QueueLine(line);
    }
    return true;
}

void ActLogModel::AddStoredEntry(const ActLogEvent& event, const QDateTime& time) {
    ActLogCallInfo entry = NewEntry(event.m_nChannel, time);
    entry.m_nSelected = 0;
    entry.m_csEntryId = QString::number(AllocateEntryId());
    entry.m_csCallerId = FormatCallerIdText(event);
    entry.m_csType = FormatCallTypeText(event);
    FormatQualifierText(event, entry.m_csQualifier);
    entry.m_csInitialType = entry.m_csType;
    entry.m_csKind = QString::number(event.m_nKind);
    entry.m_csEventNumber = QString::number(event.m_nEventNumber);
    entry.m_unitId = event.m_unitIdData;
    m_entries.push_front(entry);
    QueueForFile(m_entries.front());
    const Row row = MakeEntryRow(m_entries.front());
    InsertRow(kAllCalls, row);
    InsertRow(kEmergencyList, row);
    InsertRow(kUnselectList, row);
    Trim();
    ResortAfterInsert();
    Notify();
}

void ActLogModel::QueueEmergencyLine(const ActLogCallInfo& entry, const QString& type,
                                     const ActLogEvent& event, const QDateTime& time) {
    if (!m_bFileLogging)
        return;
    ActLogCallInfo line;
    line.m_csChannelName = entry.m_csChannelName;
    line.m_csChannelNumber = entry.m_csChannelNumber;
    line.m_csCallerId = entry.m_csCallerId;
    line.m_csType = type;
    line.m_csKind = QString::number(event.m_nKind);
    line.m_timeOn = time;
    FormatQualifierText(event, line.m_csQualifier);
    m_host->QueueLine(line);
}

ActLogModel::EntryIt ActLogModel::FindEmergencyEntry(const ActLogEvent& event, const QDateTime& time,
                                                     std::initializer_list<int> kinds, bool withEntryId) {
    FeedEmergencyStore(event, time);
    const int channel = event.m_nChannel;
    if (!IsLoggedAndEnabled(channel))
        return m_entries.end();
    const QString number = QString::number(channel);
    const QString eventNumber = QString::number(event.m_nEventNumber);
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const ActLogCallInfo& e) {
        return e.m_csEventNumber == eventNumber && e.m_csChannelNumber == number &&
               (!withEntryId || !e.m_csEntryId.isEmpty()) && OneOf(e.Kind(), kinds);
    });
}

void ActLogModel::Acknowledge(const ActLogEvent& event, const QDateTime& time) {
    const auto it = FindEmergencyEntry(event, time, {5, 12, 38}, true);
    if (it == m_entries.end())
        return;
    const int channel = event.m_nChannel;
    it->m_csType = FormatCallTypeText(event);
    NoteKindChange(it->Kind(), event.m_nKind);
    it->m_csKind = QString::number(event.m_nKind);
    QueueEmergencyLine(*it, it->m_csType, event, time);
    for (int list : {int(kAllCalls), int(kEmergencyList), SideList(*it)})
        UpdateTypeCells(list, *it);
    if (m_shown.channel == channel && m_shown.entryId == it->m_csEntryId.toInt())
        m_shown.kind = event.m_nKind;
    ResortIfSortedBy({kColType});
    RefreshShownEntry();
}

void ActLogModel::ClearEmergency(const ActLogEvent& event, const QDateTime& time) {
    const auto it = FindEmergencyEntry(event, time, {4, 5, 11, 12, 38, 39, 40}, false);
    if (it == m_entries.end())
        return;
    const QString number = it->m_csChannelNumber;
    const QString eventNumber = it->m_csEventNumber;
    const int kind = it->Kind();
    if (event.m_nDetail != 0 && OneOf(kind, {4, 11, 12})) {
        // Only the rows change: the entry keeps its kind for a later full clear.
        ActLogCallInfo shown = *it;
        shown.m_csKind = QString::number(kind == 4 ? 10 : 13);
        for (int list : {int(kAllCalls), int(kEmergencyList), SideList(*it)})
            UpdateTypeCells(list, shown);
    } else {
        if (!it->m_csEntryId.isEmpty()) {
            it->m_csType = FormatCallTypeText(event);
            NoteKindChange(it->Kind(), ACT_LOG_CLEAR_EMERG);
            it->m_csKind = QString::number(ACT_LOG_CLEAR_EMERG);
            QueueEmergencyLine(*it, it->m_csType, event, time);
        }
        for (int list : {int(kAllCalls), int(kEmergencyList), SideList(*it)})
            UpdateTypeCells(list, *it);
        if (event.m_nDetail == 0) {
            const QString type = it->m_csType;
            const QString clearedKind = it->m_csKind;
            EraseRowsIf(kEmergencyList, [&](const Row& row) {
                return row.cells[kColChannelNumber] == number && row.cells[kColEventNumber] == eventNumber;
            });
            for (ActLogCallInfo& e : m_entries) {
                if (e.m_csChannelNumber == number && e.m_csEventNumber == eventNumber) {
                    e.m_csType = type;
                    NoteKindChange(e.Kind(), clearedKind.toInt());
                    e.m_csKind = clearedKind;
                }
            }
            for (int list : {int(kAllCalls), int(kSelectList), int(kUnselectList)}) {
                for (int i = 0; i < static_cast<int>(m_rows[list].size()); ++i) {
                    Row& row = m_rows[list][static_cast<std::size_t>(i)];
                    if (row.cells[kColChannelNumber] == number && row.cells[kColEventNumber] == eventNumber) {
                        row.cells[kColType] = type;
                        row.cells[kColKind] = clearedKind;
                        CellsChanged(list, i, {kColType, kColKind});
                    }
                }
            }
        }
    }
    RefreshShownEntry();
    Trim();
    ResortIfSortedBy({kColType});
    Notify();
}

void ActLogModel::RestoreChannelEmergencies(int channel) {
    const ChannelObjectDbase* record = PresentChannel(channel);
    if (!record)
        return;
    // A copy: the replay may not change the records, but it must not walk a changing list.
    const auto stored = record->EmergencyRecords();
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        ActLogEvent event;
        event.m_nChannel = static_cast<std::uint8_t>(channel);
        event.m_nKind = it->m_nCallType;
        event.m_nIdType = it->m_nEventValue;
        event.m_unitIdData = it->m_unitId;
        event.m_nVariant = it->m_nQualifier;
        event.m_nEventNumber = static_cast<std::uint16_t>(it->m_nSequence);
        event.m_bRestored = 1;
        OnCallerIdDetect(event, UnpackTime(it->m_time));
    }
}

void ActLogModel::ClearStoredEmergencies() {
    for (int id = 0; id < 128; ++id) {
        if (ChannelObjectDbase* record = PresentChannel(id))
            record->EmergencyRecords().clear();
    }
}

}  // namespace actlog
