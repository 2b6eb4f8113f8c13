#pragma once
// The fixture of the activity-log model tests: channel 5 "Fire Main" present,
// on a page and enabled here; a host that records timers, file copies, status
// texts and console-log lines; events stamped at a fixed time plus ms.

#include "console/actlog_event.h"
#include "console/caller_id_type.h"
#include "console/channel_object_dbase.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "logs/actlog_model.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace actlogtest {

inline constexpr int kChannel = 5;
inline const QDateTime kStart(QDate(2026, 3, 7), QTime(10, 0, 0));

inline QDateTime At(int ms) {
    return kStart.addMSecs(ms);
}
inline QString Ms(const QDateTime& time) {
    return time.isValid() ? QString::number(kStart.msecsTo(time)) : QStringLiteral("-");
}

class RecordingHost : public actlog::ActLogHost {
public:
    void StartTimer(unsigned base, int channel, unsigned elapseMs) override {
        timers << QStringLiteral("+%1/%2").arg(base + unsigned(channel)).arg(elapseMs);
    }
    void StopTimer(unsigned base, int channel) override {
        timers << QStringLiteral("-%1").arg(base + unsigned(channel));
    }
    void QueueLine(const ActLogCallInfo& entry) override {
        lines << entry.m_csCallerId + u'|' + entry.m_csType + u'|' + Ms(entry.m_timeOn) + u'|' +
                     Ms(entry.m_timeOff);
    }
    void SetStatusText(const QString& text) override { status << text; }
    void Trace(const QString& step, const QString&, const QString&) override { traces << step; }
    void LogAction(const QString& action, const QString& resource) override {
        actions << action + u'/' + resource;
    }

    QStringList timers, lines, status, traces, actions;
};

class ActLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourceDbaseGlobals();
        g_ActivityLogSettings = console::kActivityLogDefaults;
        m_oldEnable = g_EnableDisableData;
        g_EnableDisableData = new EnableDisableData();
        m_oldNode = g_ConsoleNodeId;
        g_ConsoleNodeId = 0;
        m_oldTimeFormat = g_TimeFormat12Hour;
        g_TimeFormat12Hour = 0;
        g_resourceDbase.CreateRecord(kChannel, "Fire Main", RT_CHANNEL, RC_CHANNEL);
        Channel()->SetPresent(1);
        Channel()->SetEnabled(1);
        Channel()->m_nViewCount = 1;
        model = std::make_unique<actlog::ActLogModel>(&host, true);
        model->ApplySettings(3);
    }
    void TearDown() override {
        model.reset();
        delete g_EnableDisableData;
        g_EnableDisableData = m_oldEnable;
        g_ConsoleNodeId = m_oldNode;
        g_TimeFormat12Hour = m_oldTimeFormat;
        g_ActivityLogSettings = console::kActivityLogDefaults;
        actlog::SetActLogTrace(0);
        ResetResourceDbaseGlobals();
    }

    static ChannelObjectDbase* Channel(int id = kChannel) {
        return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
    }
    // The PTT-ID wait t and a conventional digital interface with ID format 4.
    static void SetWait(int t) {
        Channel()->GetCurrentInterface()->m_nTrailingIdDelay = static_cast<std::uint16_t>(t);
    }
    static void MakeDigital() {
        Channel()->GetCurrentInterface()->m_nSignalingType = CHAN_SIG_CONV_PAVO;
        Channel()->GetCurrentInterface()->m_nUnitIdFormat = 4;
    }
    static ActLogEvent Event(int kind, int detail = 0, std::uint32_t id = 42, int eventNumber = 0) {
        ActLogEvent event;
        event.m_nChannel = kChannel;
        event.m_nKind = static_cast<std::uint8_t>(kind);
        event.m_nDetail = static_cast<std::uint8_t>(detail);
        event.m_nIdType = CALLER_ID_MOBILE;
        event.m_nEventNumber = static_cast<std::uint16_t>(eventNumber);
        event.SetIdValue(id);
        return event;
    }
    // "id|kind|caller|type|on|off|W" per entry, newest first (W: written).
    QStringList Entries() const {
        QStringList out;
        for (const ActLogCallInfo& e : model->Entries())
            out << QStringList{e.m_csEntryId,  e.m_csKind,      e.m_csCallerId,          e.m_csType,
                               Ms(e.m_timeOn), Ms(e.m_timeOff), e.m_bWritten ? "W" : "o"}
                       .join(u'|');
        return out;
    }
    // The entry ids of a list's rows, top first.
    QString RowIds(int list) const {
        QStringList ids;
        for (const actlog::Row& row : model->Rows(list))
            ids << row.cells[actlog::kColEntryId];
        return ids.join(u',');
    }
    // "All/Emergency/Select/Unselect" row ids.
    QString AllRows() const {
        return RowIds(actlog::kAllCalls) + u'/' + RowIds(actlog::kEmergencyList) + u'/' +
               RowIds(actlog::kSelectList) + u'/' + RowIds(actlog::kUnselectList);
    }

    RecordingHost host;
    std::unique_ptr<actlog::ActLogModel> model;

private:
    EnableDisableData* m_oldEnable = nullptr;
    int m_oldNode = 0;
    std::uint32_t m_oldTimeFormat = 0;
};

}  // namespace actlogtest
