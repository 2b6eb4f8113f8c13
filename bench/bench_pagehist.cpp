// The page-history file writer: 10,000 queued records written in one pass
// into a new daily file (header, then one line each).

#include "paging/page_hist_file.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

constexpr int kRecords = 10000;

paging::CPageHistData Record(int n) {
    paging::CPageHistData record;
    record.typeText = QStringLiteral("Manual");
    record.formatText = QStringLiteral("DTMF    ");
    record.codeText = QString::number(n);
    record.channel = n % 128;
    record.channelName = QStringLiteral("Channel %1").arg(n % 128);
    record.frequency = n % 16;
    record.status = n % 4;
    record.time = QDateTime(QDate(2026, 12, 18), QTime(12, 0, 0)).addSecs(n);
    return record;
}

void BM_WriteQueuedRecordsInOnePass(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(paging::PageHistFileName(folder, QDate(2026, 12, 18)));
        paging::PageHistFileWriter writer(folder);
        for (int n = 0; n < kRecords; ++n)
            writer.Queue(Record(n));
        state.ResumeTiming();
        writer.WritePass();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_WriteQueuedRecordsInOnePass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
