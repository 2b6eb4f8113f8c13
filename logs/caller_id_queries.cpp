// The read operations of the caller-ID database: the list of the caller-ID
// dialog, the search of the RAC, keypad and paging dialogs, and the check.
// Criteria are plain predicates on the rows: a text criterion matches where it
// occurs in the field as it is (only A-Z folded), whatever characters it holds.
#include "console/message_box_service.h"
#include "logs/caller_id_db.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/message_box_style.h"

#include <functional>

namespace {

// Folds the field alone; the criterion must arrive folded, or its lower- or upper-case letters
// could fail to match.
bool Contains(const QString& field, const QString& foldedCriterion) {
    return FoldAsciiCase(field).contains(foldedCriterion);
}

// The criteria record as one test of a row.
struct Criteria {
    // The criteria are folded once here, not again for each row tested.
    explicit Criteria(const CallerIDRecord& record)
        : alias(FoldAsciiCase(record.Alias)),
          type(FoldAsciiCase(record.Type)),
          id(FoldAsciiCase(record.ID)),
          channel(record.Channel) {}
    // Channel -1 counts as a criterion; -2 is the value that means none.
    bool Any() const {
        return !alias.isEmpty() || !type.isEmpty() || !id.isEmpty() || channel != kCallerIdNoChannelCriterion;
    }
    // All criteria that are set must hold. foldedId has to be the folded ID of this same row. With
    // id "12", "1234" matches either way, but "0123" matches only when idPrefix is false.
    bool Matches(const CallerIDRecord& row, const QString& foldedId, bool idPrefix) const {
        if (!id.isEmpty() && !(idPrefix ? foldedId.startsWith(id) : foldedId.contains(id)))
            return false;
        if (!alias.isEmpty() && !Contains(row.Alias, alias))
            return false;
        if (!type.isEmpty() && !Contains(row.Type, type))
            return false;
        // The number is compared exactly: channel 5 does not find rows stored for every channel,
        // and -1 finds just those.
        return channel == kCallerIdNoChannelCriterion || row.Channel == channel;
    }
    QString alias, type, id;
    int channel;
};

// Spaces around the name are ignored, so they alone do not make a type faulty.
bool IsStoredTypeName(const QString& type) {
    return CallerIDTypeFromName(type.trimmed()) != CALLER_ID_UNLISTED;
}

QString FieldHeading(int fieldString) {
    return resources::LoadString(IDS_IN_FIELD)
        .replace(QLatin1String("%s"), resources::LoadString(fieldString));
}

}  // namespace

// Lists the matching records from the server or from the local table, depending on the mode. In
// server mode a failure shows a message and leaves result as it was; without a local table the
// answer is false and no message appears.
bool CallerIDDB::Query(const CallerIDRecord* criteria, CallerIDRecordList& result) {
    if (IsServerMode()) {
        CallerIDServerQuery query;
        CallerIDRecordList rows;
        const bool listed =
            m_pServerClient && m_pServerClient->Select(BuildServerSelect(query, criteria), rows);
        // Runs after the select, whatever its outcome, because the select itself may have opened a
        // new connection.
        RefreshAfterReconnect();
        if (listed) {
            result = std::move(rows);
            return true;
        }
        ShowMessage(IDS_CALLER_ID_CANNOT_OPEN, QString(), MBX_OK | MBX_ICONWARNING);
        return false;
    }
    // Outside both modes the call succeeds and result keeps what it held.
    if (!IsLocalMode())
        return true;
    std::lock_guard<std::mutex> lock(m_recordLock);
    if (!m_recordSet)
        return false;
    // Sorting changes the shared table, so it needs the lock, and it has to precede the walk
    // through Order().
    m_recordSet->SetSort(CallerIdTable::Sort::ChannelTypeId);
    result.clear();
    // A criteria record without any criterion lists every record too.
    const std::optional<Criteria> test =
        criteria ? std::optional<Criteria>(Criteria(*criteria)) : std::nullopt;
    const std::vector<CallerIDRecord>& rows = m_recordSet->Rows();
    // Order() yields positions that index Rows() and FoldedIds() alike.
    for (int index : m_recordSet->Order()) {
        const std::size_t i = static_cast<std::size_t>(index);
        if (!test || test->Matches(rows[i], m_recordSet->FoldedIds()[i], false))
            result.append(rows[i]);
    }
    return true;
}

// Searches the records held in memory and does not ask the server, even when they are a copy of
// it. Matches are appended, so a caller that wants a fresh list must pass an empty one. Unlike
// Query, criteria with nothing set find nothing and answer false. No sort is set here; rows come
// in the table's present order.
bool CallerIDDB::Search(CallerIDRecord criteria, CallerIDRecordList& result, bool idPrefix) {
    if (!m_bOpen && !m_bServerCopy)
        return false;
    std::lock_guard<std::mutex> lock(m_recordLock);
    const Criteria test(criteria);
    if (!test.Any() || !m_recordSet)
        return false;
    bool found = false;
    const std::vector<CallerIDRecord>& rows = m_recordSet->Rows();
    for (int index : m_recordSet->Order()) {
        const std::size_t i = static_cast<std::size_t>(index);
        if (test.Matches(rows[i], m_recordSet->FoldedIds()[i], idPrefix)) {
            result.append(rows[i]);
            found = true;
        }
    }
    return found;
}

// Reports faulty records to the sink in four passes: empty aliases, unknown types, invalid IDs,
// then duplicates and channel conflicts. True means that the check ran, not that the records are
// free of faults.
bool CallerIDDB::CheckDatabase(CallerIdCheckSink& sink) {
    if (!m_bOpen)
        return false;
    // Mode "Server" checks a copy of the server read back from the backup file
    // (the record lock only while reading it); mode "Local" the working table
    // under the lock for the whole check.
    std::unique_ptr<CallerIdTable> copy;
    // Declared at function level but not yet locked, so that the local branch can take it and hold
    // it until the return.
    std::unique_lock<std::mutex> lock(m_recordLock, std::defer_lock);
    if (IsServerMode()) {
        bool ok = RefreshServerBackup();
        if (ok) {
            // The inner scope releases the lock before a failure message is shown.
            std::lock_guard<std::mutex> reading(m_recordLock);
            ok = LoadRecordFile(BackupFilePath(), false, &copy);
        }
        if (!ok) {
            ShowMessage(IDS_CALLER_ID_CANNOT_OPEN, QString(), MBX_OK | MBX_ICONWARNING);
            return false;
        }
    } else if (IsLocalMode()) {
        // From here on the sink is called with the lock held. The mutex is not recursive, so a
        // sink must not call Query or Search on this object from the same thread.
        lock.lock();
    } else {
        ShowMessage(IDS_CALLER_ID_CANNOT_OPEN, QString(), MBX_OK | MBX_ICONWARNING);
        return false;
    }
    CallerIdTable* table = copy ? copy.get() : m_recordSet.get();
    // Pass 4 compares neighbours only, so equal Type and ID must stand together, with equal
    // channels adjacent among them.
    table->SetSort(CallerIdTable::Sort::TypeIdChannel);
    const std::vector<CallerIDRecord>& rows = table->Rows();
    // These pointers lead into the table's rows, which must not change or go away while the passes
    // run.
    std::vector<const CallerIDRecord*> ordered;
    ordered.reserve(rows.size());
    for (int index : table->Order())
        ordered.push_back(&rows[static_cast<std::size_t>(index)]);

    // One progress counter runs through all four passes.
    const int step = static_cast<int>(ordered.size()) * 3 / 100;
    int counter = step;
    auto movePast = [&] {
        if (--counter <= 0) {
            counter = step;
            sink.StepProgress();
        }
    };

    // The headings wait for the first faulty row, so a pass without faults adds nothing. A row
    // with several faults can be listed by more than one pass.
    auto pass = [&](int fieldString, const std::function<bool(const CallerIDRecord&)>& faulty) {
        bool headed = false;
        for (const CallerIDRecord* row : ordered) {
            if (faulty(*row)) {
                if (!headed) {
                    sink.AddNoteRow(resources::LoadString(IDS_RECORDS_WITH_ERRORS), QString(), true);
                    sink.AddNoteRow(FieldHeading(fieldString), QString(), true);
                    headed = true;
                }
                sink.AddRecordRow(*row);
            }
            movePast();
        }
    };
    pass(IDS_ALIAS_FIELD, [](const CallerIDRecord& row) { return row.Alias.isEmpty(); });
    pass(IDS_TYPE_FIELD, [](const CallerIDRecord& row) { return !IsStoredTypeName(row.Type); });
    pass(IDS_ID_FIELD, [](const CallerIDRecord& row) { return !ValidateCallerIDRecord(row); });

    // Pass 4: runs of rows with the same Type and ID (exact). A run holding a row
    // for every channel is a channel conflict; otherwise each stretch of two or
    // more rows on one channel is a duplicate group.
    using Group = std::vector<const CallerIDRecord*>;
    std::vector<Group> duplicates;
    std::vector<Group> conflicts;
    std::size_t start = 0;
    while (start < ordered.size()) {
        std::size_t end = start;
        while (end < ordered.size() && ordered[end]->Type == ordered[start]->Type &&
               ordered[end]->ID == ordered[start]->ID) {
            movePast();
            ++end;
        }
        // A row that stands alone is no fault, even when it is for every channel.
        if (end - start >= 2) {
            const Group run(ordered.begin() + static_cast<std::ptrdiff_t>(start),
                            ordered.begin() + static_cast<std::ptrdiff_t>(end));
            bool everyChannel = false;
            for (const CallerIDRecord* row : run)
                everyChannel = everyChannel || row->Channel == kCallerIdEveryChannel;
            // Two rows that are both for every channel land here too, not among the duplicates.
            if (everyChannel) {
                conflicts.push_back(run);
            } else {
                // Channels 3, 3, 5, 5, 7 give the groups 3, 3 and 5, 5; the single 7 is left out.
                std::size_t from = 0;
                while (from < run.size()) {
                    std::size_t to = from;
                    while (to < run.size() && run[to]->Channel == run[from]->Channel)
                        ++to;
                    if (to - from >= 2)
                        duplicates.emplace_back(run.begin() + static_cast<std::ptrdiff_t>(from),
                                                run.begin() + static_cast<std::ptrdiff_t>(to));
                    from = to;
                }
            }
        }
        start = end;
    }

    // An empty row separates one group from the next; none precedes the first.
    auto list = [&](const std::vector<Group>& groups) {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (g > 0)
                sink.AddNoteRow(QString(), QString(), true);
            for (const CallerIDRecord* row : groups[g])
                sink.AddRecordRow(*row);
        }
    };
    // Groups are collected first and listed now, so that all duplicates appear under one heading,
    // ahead of all conflicts.
    if (!duplicates.empty()) {
        sink.AddNoteRow(resources::LoadString(IDS_RECORDS_THE_SAME), QString(), true);
        sink.AddNoteRow(resources::LoadString(IDS_SAME_FIELDS), QString(), true);
        list(duplicates);
    }
    if (!conflicts.empty()) {
        sink.AddNoteRow(resources::LoadString(IDS_RECORDS_WITH_ERRORS), QString(), true);
        sink.AddNoteRow(FieldHeading(IDS_CHANNEL_FIELD), QString(), true);
        list(conflicts);
    }
    return true;
}
