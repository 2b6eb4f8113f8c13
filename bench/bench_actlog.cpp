// The activity log at its working size: 5,000 emergencies (never trimmed) after
// 1,000 calls with caller IDs (trimmed as the log passes 1,000 entries). One entry
// added (with its trimming and its re-sort by Caller ID; median, goal under 1 ms),
// all rows' times turned into the 12-hour form, and 100,000 file lines formatted
// and written.

#include "bench/actlog_bench_channel.h"
#include "logs/actlog_file.h"
#include "logs/actlog_model.h"
#include "logs/daily_file_writer.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <memory>

namespace {

using actlogbench::kStart;

// A model fed 5,000 emergency calls and 1,000 calls with caller IDs, sorted by Caller ID.
struct FullLog {
    actlog::ActLogHost host;
    std::unique_ptr<actlog::ActLogModel> model;
    int next = 0;

    FullLog() {
        actlogbench::SetUpChannel();
        model = std::make_unique<actlog::ActLogModel>(&host, false);
        model->ApplySettings(3);
        for (int i = 0; i < 5000; ++i)
            Add(ACT_LOG_EMERG_CALL);
        for (int i = 0; i < 1000; ++i)
            Add(ACT_LOG_PTT_ID);
        model->OnColumnClick(actlog::kColCallerId);
    }
    void Add(int kind) {
        model->OnCallerIdDetect(actlogbench::Event(kind, next), actlogbench::EventTime(next));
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
