// The activity log at its working size: 5,000 emergencies (never trimmed) after
// 1,000 calls with caller IDs (trimmed as the log passes 1,000 entries). One entry
// added (with its trimming and its re-sort by Caller ID; median, goal under 1 ms),
// all rows' times turned into the 12-hour form, and 100,000 file lines formatted
// and written.

#include "console/actlog_event.h"
#include "console/caller_id_type.h"
#include "console/channel_object_dbase.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "logs/actlog_file.h"
#include "logs/actlog_model.h"
#include "logs/daily_file_writer.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <memory>

namespace {

constexpr int kChannel = 5;
const QDateTime kStart(QDate(2026, 3, 7), QTime(8, 0, 0));

// A model fed 5,000 emergency calls and 1,000 calls with caller IDs, sorted by Caller ID.
struct FullLog {
    actlog::ActLogHost host;
    std::unique_ptr<actlog::ActLogModel> model;
    int next = 0;

    FullLog() {
        ResetResourceDbaseGlobals();
        g_ActivityLogSettings = console::kActivityLogDefaults;
        if (!g_EnableDisableData)
            g_EnableDisableData = new EnableDisableData();
        g_ConsoleNodeId = 0;
        g_resourceDbase.CreateRecord(kChannel, "Fire Main", RT_CHANNEL, RC_CHANNEL);
        auto* channel = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kChannel));
        channel->SetPresent(1);
        channel->SetEnabled(1);
        channel->m_nViewCount = 1;
        model = std::make_unique<actlog::ActLogModel>(&host, false);
        model->ApplySettings(3);
        for (int i = 0; i < 5000; ++i)
            Add(ACT_LOG_EMERG_CALL);
        for (int i = 0; i < 1000; ++i)
            Add(ACT_LOG_PTT_ID);
        model->OnColumnClick(actlog::kColCallerId);
    }
    void Add(int kind) {
        ActLogEvent event;
        event.m_nChannel = kChannel;
        event.m_nKind = static_cast<std::uint8_t>(kind);
        event.m_nIdType = CALLER_ID_MOBILE;
        event.m_nEventNumber = static_cast<std::uint16_t>(next);
        event.SetIdValue(static_cast<std::uint32_t>((next * 7919) % 65536));
        model->OnCallerIdDetect(event, kStart.addMSecs(qint64(next) * 100));
        ++next;
    }
};

void BM_AddEntryIntoAFullLog(benchmark::State& state) {
    FullLog log;
    for (auto _ : state)
        log.Add(ACT_LOG_PTT_ID);
    state.counters["rows"] = double(log.model->Rows(actlog::kAllCalls).size());
}
BENCHMARK(BM_AddEntryIntoAFullLog)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ShowTimesIn12Hours(benchmark::State& state) {
    FullLog log;
    for (auto _ : state) {
        log.model->ShowTimesIn12Hours();
        state.PauseTiming();
        log.model->ShowTimesIn24Hours();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowTimesIn12Hours)->Unit(benchmark::kMillisecond);

void BM_WriteLines(benchmark::State& state) {
    QTemporaryDir dir;
    ActLogCallInfo entry;
    entry.m_csChannelName = QStringLiteral("Fire Main");
    entry.m_csCallerId = QStringLiteral("M: 0042");
    entry.m_csType = QStringLiteral("PTT ID");
    entry.m_timeOn = kStart;
    entry.m_timeOff = kStart.addSecs(5);
    for (auto _ : state) {
        DailyFileWriter::Options options;
        options.folder = [&dir] { return dir.path(); };
        options.extension = QStringLiteral(".ALG");
        options.header = FormatAlgHeader;
        DailyFileWriter writer(options);
        for (int i = 0; i < 100000; ++i)
            writer.Queue({kStart.date(), FormatAlgLine(entry)});
        writer.WriteNow();
        state.PauseTiming();
        QFile::remove(writer.FileName(kStart.date()));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
