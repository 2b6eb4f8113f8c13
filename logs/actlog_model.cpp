// The activity log's entries and the matching of calls and caller IDs.

#include "logs/actlog_model.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/frame_timer_ids.h"
#include "console/main_frame_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "foundation/link.h"
#include "logs/actlog_channels.h"
#include "logs/actlog_texts.h"
#include "logs/logs_globals.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <algorithm>

namespace actlog {

namespace {

int g_actLogTrace = 0;

// The channel's PTT-ID wait t in ms (0: none).
unsigned PttIdWait(int channel) {
    const ChannelObjectDbase* record = PresentChannel(channel);
    if (!record || !record->GetCurrentInterface())
        return 0;
    const unsigned t = record->GetCurrentInterface()->m_nTrailingIdDelay;
    return t == 0xFFFF ? 0 : t;
}

// A conventional digital interface whose ID format is 4 or 5.
bool IsDigitalPttId(int channel) {
    const ChannelObjectDbase* record = PresentChannel(channel);
    if (!record || !record->GetCurrentInterface())
        return false;
    const auto* data = record->GetCurrentInterface();
    return data->m_nSignalingType == CHAN_SIG_CONV_PAVO &&
           (data->m_nUnitIdFormat == 4 || data->m_nUnitIdFormat == 5);
}

bool IsEmergencyRowKind(int kind) {
    return OneOf(kind, {5, 10, 12, 13, 38, 39, 40});
}

// Trimming never removes an entry of these kinds.
bool IsKeptByTrimming(int kind) {
    return OneOf(kind, {4, 5, 10, 11, 12, 13});
}

}  // namespace

void SetActLogTrace(int on) {
    g_actLogTrace = on;
}

int IsActLogTraceOn() {
    return g_actLogTrace;
}

// ---- Host defaults: the real program

void ActLogHost::StartTimer(unsigned base, int channel, unsigned elapseMs) {
    auto& timers = tavro::Link<console::FrameTimerLink>();
    timers.KillTimer(base + static_cast<unsigned>(channel));
    timers.SetTimer(base + static_cast<unsigned>(channel), elapseMs);
}

void ActLogHost::StopTimer(unsigned base, int channel) {
    tavro::Link<console::FrameTimerLink>().KillTimer(base + static_cast<unsigned>(channel));
}

void ActLogHost::SetStatusText(const QString& text) {
    tavro::Link<console::StatusBarLink>().SetStatusText(text, false);
}

void ActLogHost::Trace(const QString& step, const QString& channelName, const QString& detail) {
    theConsoleLog.Log(step, channelName + u'-' + detail);
}

// ---- Model

ActLogModel::ActLogModel(ActLogHost* host, bool fileLogging)
    : m_host(host), m_bFileLogging(fileLogging), m_trimKept(m_entries.end()) {}

bool ActLogModel::IsChannelLogged(int channel) {
    if (!PresentChannel(channel))
        return false;
    const ChannelObjectDbase* record = PresentChannel(channel);
    if (record->GetViewCount() != 0)
        return true;
    const auto* summary =
        dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0));
    return summary && summary->GetViewCount() != 0 && summary->ContainsChannel(channel);
}

bool ActLogModel::IsTimeoutElapsed(unsigned ms, const QDateTime& now, const ActLogCallInfo& entry) {
    return entry.HasTimeOff() && entry.m_timeOff.addMSecs(ms) < now;
}

void ActLogModel::TraceStep(const QString& step, int channel, const QString& detail) const {
    if (!IsActLogTraceOn())
        return;
    const ChannelObjectDbase* record = PresentChannel(channel);
    m_host->Trace(step, record ? record->GetName() : QString(), detail);
}

void ActLogModel::Notify() const {
    m_host->Changed();
}

std::uint16_t ActLogModel::AllocateEntryId() {
    if (!m_wrapped) {
        if (m_nextId == 0xFFFE)
            m_wrapped = true;
        return ++m_nextId;
    }
    // After the wrap: the first value no row holds, from the counter on.
    for (int tries = 0; tries <= 0xFFFF; ++tries) {
        if (m_idRows[m_nextId] == 0)
            return m_nextId;
        ++m_nextId;
    }
    return m_nextId;
}

ActLogModel::EntryIt ActLogModel::NewestEntry(int channel) {
    const QString number = QString::number(channel);
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const ActLogCallInfo& e) { return e.m_csChannelNumber == number; });
}

ActLogModel::EntryIt ActLogModel::NewestEntryWithId(int channel) {
    const QString number = QString::number(channel);
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const ActLogCallInfo& e) {
        return e.m_csChannelNumber == number && !e.m_csEntryId.isEmpty();
    });
}

ActLogCallInfo ActLogModel::NewEntry(int channel, const QDateTime& time) const {
    ActLogCallInfo entry;
    const ChannelObjectDbase* record = PresentChannel(channel);
    entry.m_csChannelName = record ? record->GetName() : QString();
    entry.m_csChannelNumber = QString::number(channel);
    entry.m_timeOn = time;
    entry.m_nSelected = record && record->m_nSelected == 1 ? 1 : 0;
    return entry;
}

void ActLogModel::AddEntry(const ActLogEvent& event, const QDateTime& time, bool pttId) {
    const int channel = event.m_nChannel;
    const int kind = event.m_nKind;
    ActLogCallInfo entry = NewEntry(channel, time);
    entry.m_csEntryId = QString::number(AllocateEntryId());
    entry.m_csCallerId = FormatCallerIdText(event);
    entry.m_csType = FormatCallTypeText(event);
    FormatQualifierText(event, entry.m_csQualifier);
    entry.m_csInitialType = entry.m_csType;
    entry.m_csKind = QString::number(kind);
    entry.m_csEventNumber = QString::number(event.m_nEventNumber);
    entry.m_unitId = event.m_unitIdData;
    if (pttId) {
        entry.m_bLeading = event.m_nDetail == 1 ? 1 : 0;
        entry.m_bTrailing = event.m_nDetail == 2 ? 1 : 0;
    }
    const bool endsAtOnce = OneOf(kind, {28, 30, 31, 33, 34, 35, 36, 37, 38, 40});
    if (endsAtOnce)
        entry.m_timeOff = entry.m_timeOn;
    m_entries.push_front(entry);
    ActLogCallInfo& added = m_entries.front();
    const Row row = MakeEntryRow(added);
    InsertRow(kAllCalls, row);
    if (IsEmergencyRowKind(kind)) {
        InsertRow(kEmergencyList, row);
        FeedEmergencyStore(event, time);
    }
    InsertRow(SideList(added), row);
    if (endsAtOnce || OneOf(kind, {3, 5, 10, 15, 16}))
        QueueForFile(added);
    Trim();
    ResortAfterInsert();
    Notify();
}

void ActLogModel::AddCallEntry(int channel, const QDateTime& time) {
    ActLogCallInfo entry = NewEntry(channel, time);
    entry.m_csEntryId = QString::number(AllocateEntryId());
    entry.m_bCallOn = 1;
    m_entries.push_front(entry);
    const Row row = MakeCallRow(m_entries.front());
    InsertRow(kAllCalls, row);
    InsertRow(SideList(m_entries.front()), row);
    Trim();
    ResortAfterInsert();
    Notify();
}

void ActLogModel::QueueCopy(const ActLogCallInfo& entry, const QString& type) {
    ActLogCallInfo copy = entry;
    copy.m_csType = type;
    m_host->QueueLine(copy);
}

void ActLogModel::QueueForFile(ActLogCallInfo& entry) {
    entry.m_bWritten = 1;
    if (!m_bFileLogging)
        return;
    const bool initialType = OneOf(entry.Kind(), {4, 11, 14});
    QueueCopy(entry, initialType ? entry.m_csInitialType : entry.m_csType);
    if (entry.m_bLeading && !entry.m_bTrailing)
        QueueCopy(entry, resources::LoadString(IDS_NO_TRAILING_PTT_ID));
    else if (entry.m_bTrailing && !entry.m_bLeading)
        QueueCopy(entry, resources::LoadString(IDS_NO_LEADING_PTT_ID));
}

bool ActLogModel::OnCallDetect(int channel, int callState, const QDateTime& time) {
    if (!IsChannelLogged(channel))
        return false;
    const unsigned t = PttIdWait(channel);
    const bool digital = IsDigitalPttId(channel);
    if (callState == 1) {
        TraceStep(QStringLiteral("Call ON"), channel, QString());
        const EntryIt e = NewestEntry(channel);
        const bool exists = e != m_entries.end();
        if (exists && !e->m_bWritten && !e->m_bLeadingTimedOut) {
            e->m_bCallOn = 1;
            if (e->m_bLeading && !e->m_bTrailing) {
                // The call belongs to the waiting leading ID.
                m_host->StopTimer(console::kLeadingIdTimerBase, channel);
                return true;
            }
        }
        // A call within t after the last one ended continues it.
        if (exists && t != 0 && e->HasTimeOff() && !IsTimeoutElapsed(t, time, *e))
            return false;
        TraceStep(QStringLiteral("Insert Call"), channel, QString());
        if (exists && !e->m_bWritten && !e->m_csEntryId.isEmpty()) {
            if (digital || t != 0)
                m_host->StopTimer(console::kTrailingIdTimerBase, channel);
            TraceStep(QStringLiteral("Close Opened Call"), channel, e->m_csCallerId);
            QueueForFile(*e);
        }
        AddCallEntry(channel, time);
        return false;
    }
    if (callState != 0)
        return false;
    TraceStep(QStringLiteral("Call OFF"), channel, QString());
    const QString number = QString::number(channel);
    const EntryIt e = std::find_if(m_entries.begin(), m_entries.end(), [&](const ActLogCallInfo& entry) {
        return entry.m_csChannelNumber == number && !entry.HasTimeOff() && !entry.m_csEntryId.isEmpty();
    });
    if (e == m_entries.end())
        return false;
    e->m_timeOff = time;
    if (!e->m_bWritten) {
        if (e->m_csCallerId.isEmpty()) {
            TraceStep(QStringLiteral("No TimeOff No CallerID"), channel, QString());
            if (digital) {
                if (e->m_bTrailing)
                    QueueForFile(*e);
                else
                    m_host->StartTimer(console::kTrailingIdTimerBase, channel, 1000 + kTrailingGraceMs);
            } else if (t == 0) {
                QueueForFile(*e);
            } else {
                m_host->StartTimer(console::kTrailingIdTimerBase, channel, t + kTrailingGraceMs);
            }
        } else {
            TraceStep(QStringLiteral("With CallerID No TimeOff"), channel, e->m_csCallerId);
            if (digital && e->m_bLeading && !e->m_bTrailing)
                m_host->StartTimer(console::kTrailingIdTimerBase, channel, kPttIdWaitMs);
            else
                QueueForFile(*e);
        }
    }
    FillTimeOff(*e);
    ResortIfSortedBy({kColTimeOff});
    Notify();
    return false;
}

void ActLogModel::FillTimeOff(ActLogCallInfo& entry) {
    UpdateTimeOffCells(kAllCalls, entry);
    UpdateTimeOffCells(SideList(entry), entry);
    if (OneOf(entry.Kind(), {4, 5, 10, 11, 12, 13, 14, 38, 39, 40}))
        UpdateTimeOffCells(kEmergencyList, entry);
}

void ActLogModel::JoinCallerId(ActLogCallInfo& entry, const ActLogEvent& event, const QString& callerId,
                               bool pttId) {
    NoteKindChange(entry.Kind(), event.m_nKind);
    entry.m_csCallerId = callerId;
    if (event.m_nKind != ACT_LOG_CALLER_ID)
        entry.m_csType = FormatCallTypeText(event);
    entry.m_csQualifier.clear();
    FormatQualifierText(event, entry.m_csQualifier);
    entry.m_csInitialType = entry.m_csType;
    entry.m_unitId = event.m_unitIdData;
    entry.m_csKind = QString::number(event.m_nKind);
    entry.m_csEventNumber = QString::number(event.m_nEventNumber);
    if (pttId) {
        if (event.m_nDetail == 1)
            entry.m_bLeading = 1;
        else if (event.m_nDetail == 2)
            entry.m_bTrailing = 1;
    }
}

void ActLogModel::UpdateJoinedRows(ActLogCallInfo& entry, const ActLogEvent& event, const QDateTime& time) {
    UpdateCallerIdCells(kAllCalls, entry);
    UpdateCallerIdCells(SideList(entry), entry);
    const int kind = entry.Kind();
    if (IsEmergencyRowKind(kind)) {
        InsertRow(kEmergencyList, MakeEntryRow(entry));
        FeedEmergencyStore(event, time);
    } else if (kind == ACT_LOG_CALLER_ID) {
        UpdateCallerIdCells(kEmergencyList, entry);
    }
    ResortIfSortedBy({kColCallerId, kColType});
    RefreshShownEntry();
}

bool ActLogModel::OnCallerIdDetect(const ActLogEvent& event, const QDateTime& time) {
    const int kind = event.m_nKind;
    if (event.m_bStoredEmergency || event.m_bRestored || OneOf(kind, {4, 11, 14, 27}))
        return HandleEmergencyEvent(event, time);
    const int channel = event.m_nChannel;
    const QString x = FormatCallerIdText(event);
    bool result = !OneOf(kind, {29, 30, 33, 35, 37, 39, 40});
    const bool pttKind = OneOf(kind, {2, 12, 13});
    const bool pttId = pttKind && (event.m_nDetail == 1 || event.m_nDetail == 2);
    const bool sameId = pttKind && event.m_nDetail == 3;
    if (kind == 5 || kind == 10) {
        TraceStep(QStringLiteral("Alarm"), channel, x);
    } else if (pttKind) {
        static const char* const kSteps[] = {"CallerID", "Leading", "Trailing", "Trailing Same Leading"};
        TraceStep(QString::fromLatin1(kSteps[event.m_nDetail <= 3 ? event.m_nDetail : 0]), channel, x);
    }
    if (!IsChannelLogged(channel) || !IsEnabledHere(channel)) {
        if (kind == 5 || (kind == 12 && !sameId) || OneOf(kind, {38, 39, 40}))
            FeedEmergencyStore(event, time);
        return result;
    }
    const unsigned t = PttIdWait(channel);
    const EntryIt b = NewestEntry(channel);
    if (b == m_entries.end()) {
        if (sameId)
            return result;
        TraceStep(QStringLiteral("First Call"), channel, x);
        if (pttId && event.m_nDetail == 1)
            m_host->StartTimer(console::kLeadingIdTimerBase, channel, kPttIdWaitMs);
        AddEntry(event, time, pttId);
        return result;
    }
    if (sameId) {
        if (!b->m_bWritten && b->m_bLeading && b->m_csCallerId == x) {
            TraceStep(QStringLiteral("Trailing Match Call"), channel, x);
            b->m_bTrailing = 1;
            m_host->StopTimer(console::kTrailingIdTimerBase, channel);
            m_host->StopTimer(console::kLeadingIdTimerBase, channel);
            if (b->HasTimeOff() || !b->m_bCallOn) {
                TraceStep(QStringLiteral("Close Call"), channel, x);
                QueueForFile(*b);
            }
            Notify();
        }
        return false;
    }
    if (b->m_bWritten) {
        TraceStep(QStringLiteral("New Call"), channel, x);
        if (pttId && event.m_nDetail == 1)
            m_host->StartTimer(console::kLeadingIdTimerBase, channel, kPttIdWaitMs);
        AddEntry(event, time, pttId);
        return result;
    }
    if (b->m_csEntryId.isEmpty())
        return result;
    if (b->m_csCallerId.isEmpty() && !b->HasTimeOff()) {
        TraceStep(QStringLiteral("No TimeOff"), channel, x);
        JoinCallerId(*b, event, x, pttId);
        UpdateJoinedRows(*b, event, time);
        return result;
    }
    if (b->m_csCallerId.isEmpty()) {
        TraceStep(QStringLiteral("With TimeOff"), channel, x);
        if (pttId && event.m_nDetail == 2) {
            b->m_bTrailing = 1;
            m_host->StopTimer(console::kTrailingIdTimerBase, channel);
            JoinCallerId(*b, event, x, pttId);
            UpdateJoinedRows(*b, event, time);
            QueueForFile(*b);
        } else if (pttId && event.m_nDetail == 1) {
            m_host->StopTimer(console::kTrailingIdTimerBase, channel);
            m_host->StartTimer(console::kLeadingIdTimerBase, channel, kPttIdWaitMs);
            TraceStep(QStringLiteral("Close Old Call"), channel, b->m_csCallerId);
            QueueForFile(*b);
            AddEntry(event, time, pttId);
        } else if (t != 0 && !IsTimeoutElapsed(t, time, *b)) {
            // The caller ID came within t after the call ended: it names that call.
            JoinCallerId(*b, event, x, pttId);
            UpdateJoinedRows(*b, event, time);
            QueueForFile(*b);
        } else {
            TraceStep(QStringLiteral("Close Old Call"), channel, b->m_csCallerId);
            QueueForFile(*b);
            AddEntry(event, time, pttId);
        }
        Notify();
        return result;
    }
    // B has a caller ID.
    if (kind == ACT_LOG_CALLER_ID && x == b->m_csCallerId && !b->HasTimeOff())
        return result;
    TraceStep(QStringLiteral("With CallerID"), channel, x);
    bool newEntryDue = true;
    if (pttId && event.m_nDetail == 2) {
        m_host->StopTimer(console::kTrailingIdTimerBase, channel);
        if (b->m_bLeading && !b->m_bTrailing) {
            m_host->StopTimer(console::kLeadingIdTimerBase, channel);
            if (x == b->m_csCallerId) {
                newEntryDue = false;
                result = false;
                b->m_bTrailing = 1;
            }
        }
    } else if (pttId && event.m_nDetail == 1) {
        if (b->m_bLeading && !b->m_bTrailing) {
            m_host->StopTimer(console::kTrailingIdTimerBase, channel);
            m_host->StopTimer(console::kLeadingIdTimerBase, channel);
        }
    }
    if (newEntryDue || b->HasTimeOff() || !b->m_bCallOn) {
        TraceStep(QStringLiteral("Closing Call"), channel, b->m_csCallerId);
        QueueForFile(*b);
    }
    if (newEntryDue)
        AddEntry(event, time, pttId);
    Notify();
    return result;
}

void ActLogModel::OnTrailingIdTimeout(int channel) {
    if (!IsChannelLogged(channel) || !IsEnabledHere(channel))
        return;
    const EntryIt e = NewestEntryWithId(channel);
    if (e == m_entries.end() || e->m_bWritten)
        return;
    TraceStep(QStringLiteral("Trail TO"), channel, e->m_csCallerId);
    QueueForFile(*e);
    Notify();
}

void ActLogModel::OnLeadingIdTimeout(int channel) {
    if (!IsChannelLogged(channel) || !IsEnabledHere(channel))
        return;
    const EntryIt e = NewestEntryWithId(channel);
    if (e == m_entries.end() || e->m_bWritten)
        return;
    TraceStep(QStringLiteral("Lead TO"), channel, e->m_csCallerId);
    e->m_bLeadingTimedOut = 1;
}

void ActLogModel::Trim() {
    while (static_cast<int>(m_entries.size()) > kMaxEntries) {
        // The oldest entry it may remove, searched from its kept place towards the newest.
        EntryIt oldest = m_entries.end();
        for (EntryIt it = m_trimKept; it != m_entries.begin();) {
            --it;
            if (!IsKeptByTrimming(it->Kind())) {
                oldest = it;
                break;
            }
            m_trimKept = it;
        }
        if (oldest == m_entries.end()) {
            m_host->SetStatusText(resources::LoadString(IDS_ACTLOG_FULL));
            return;
        }
        ActLogCallInfo& entry = *oldest;
        if (m_bFileLogging && !entry.m_bWritten)
            m_host->QueueLine(entry);
        DeleteEntryRow(kAllCalls, entry);
        DeleteEntryRow(SideList(entry), entry);
        // No Emergency row outlives its entry.
        if (OneOf(entry.Kind(), {38, 39, 40}))
            DeleteEntryRow(kEmergencyList, entry);
        m_entries.erase(oldest);
    }
}

void ActLogModel::NoteKindChange(int oldKind, int newKind) {
    if (IsKeptByTrimming(oldKind) && !IsKeptByTrimming(newKind))
        m_trimKept = m_entries.end();
}

void ActLogModel::ClearAll() {
    if (m_bFileLogging) {
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (!it->m_bWritten) {
                it->m_bWritten = 1;
                m_host->QueueLine(*it);
            }
        }
    }
    m_sortColumn = kColTimeOn;
    m_sortOrder = 0;
    m_entries.clear();
    m_trimKept = m_entries.end();
    std::fill(m_idRows.begin(), m_idRows.end(), std::uint16_t(0));
    for (int list = 0; list < kListCount; ++list) {
        const int count = static_cast<int>(m_rows[list].size());
        m_rows[list].clear();
        m_sortedBy[list] = SortedBy();
        RowsSpliced(list, 0, count, 0);
    }
    for (auto& selected : m_selected)
        selected = {};
    m_shown = Shown();
    Notify();
}

void ActLogModel::RemoveChannelEntries(int channel) {
    const QString number = QString::number(channel);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->m_csChannelNumber == number && m_bFileLogging && !it->m_bWritten) {
            it->m_bWritten = 1;
            m_host->QueueLine(*it);
        }
    }
    m_entries.remove_if([&](const ActLogCallInfo& e) { return e.m_csChannelNumber == number; });
    m_trimKept = m_entries.end();
    for (int list = 0; list < kListCount; ++list)
        RemoveChannelRows(list, channel);
    if (m_shown.channel == channel)
        RefreshShownEntry();
    Notify();
}

}  // namespace actlog
