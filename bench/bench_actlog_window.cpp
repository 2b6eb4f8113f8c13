// One activity-log entry added with the Activity Log Window shown at 1,000,
// 9,000 and 19,000 rows. A log keeps at most 1,000 entries but never trims an
// emergency, so a long shift's log holds its emergencies, and once they are
// more than 1,000 nothing else: the rows are 1,000 calls with caller IDs, or
// 9,000 and 19,000 emergencies. A row in the middle is the shown entry.
//
// BM_AddCall: a caller ID (PTT ID) closes the last call's entry and adds its
// own, and trimming removes the oldest call's entry (or the new one, when
// only emergencies are left), so the rows stay as many. BM_AddEmergency: an
// emergency call, which only trimming a call can make room for: with
// emergencies only, every list shown grows by one row.
//
// Timed: the event through the activity log (what the back-end's caller-ID
// message hands it), the window's refresh that follows on the next event, and
// the list's layout the next paint needs; not the paint itself, which covers
// the rows in sight whatever their number. After the runs the program prints
// the cost at 19,000 rows over the cost at 1,000 (at most 3).

#include "bench/actlog_bench_channel.h"
#include "bench/program_scratch.h"
#include "logs/actlog.h"
#include "logs/ui/actlog_wnd.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <memory>

namespace {

constexpr int kSizes[] = {1000, 9000, 19000};
constexpr int kEmergencies = 200;

struct ShownLog {
    std::unique_ptr<ActLog> log;
    std::unique_ptr<ActLogWnd> window;
    int next = 0;

    explicit ShownLog(int rows) {
        actlogbench::SetUpChannel();
        log = std::make_unique<ActLog>(false);
        window = std::make_unique<ActLogWnd>(*log);
        window->resize(520, 400);
        window->show();
        for (int i = 0; i < rows; ++i)
            Add(rows > actlog::kMaxEntries ? ACT_LOG_EMERG_CALL : ACT_LOG_PTT_ID);
        log->Model().SelectRow(rows / 2);
        Settle();
    }
    void Add(int kind) {
        log->OnCallerIdDetect(actlogbench::Event(kind, next), actlogbench::EventTime(next));
        ++next;
    }
    // The window's refresh (a queued call) and the layout its list needs before it paints.
    void Refresh() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (ActLogCustomListCtrl* list = window->GetCurrentList())
            benchmark::DoNotOptimize(list->GetItemBounds(0));
    }
    // Everything else the event loop would do (paints included).
    static void Settle() { QCoreApplication::processEvents(); }
};

void AddEntries(benchmark::State& state, int kind) {
    const int rows = static_cast<int>(state.range(0));
    ShownLog shown(rows);
    for (auto _ : state) {
        shown.Add(kind);
        shown.Refresh();
        state.PauseTiming();
        ShownLog::Settle();
        state.ResumeTiming();
    }
    const ActLogCustomListCtrl* list = shown.window->GetCurrentList();
    const int shownRows = list ? list->GetItemCount() : 0;
    if (shownRows != static_cast<int>(shown.log->Model().Rows(actlog::kAllCalls).size()) || shownRows < rows)
        state.SkipWithError("the window does not show the log");
    state.counters["rows"] = shownRows;
}

void BM_AddCall(benchmark::State& state) {
    AddEntries(state, ACT_LOG_PTT_ID);
}
void BM_AddEmergency(benchmark::State& state) {
    AddEntries(state, ACT_LOG_EMERG_CALL);
}
void Sizes(benchmark::internal::Benchmark* b) {
    benchratio::AddMin(b)->ArgName("rows")->Unit(benchmark::kMicrosecond);
    for (int size : kSizes)
        b->Arg(size);
}
BENCHMARK(BM_AddCall)->Apply(Sizes);
// Each emergency adds a row where the log holds no call to trim: a bounded run keeps the rows near their
// number.
BENCHMARK(BM_AddEmergency)->Apply(Sizes)->Iterations(kEmergencies);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunProgramBenchmarks(argc, argv, [](const benchratio::RatioReporter& reporter) {
        const QString call = QStringLiteral("BM_AddCall/rows:%1");
        reporter.PrintRatio("a call added at 19,000 rows / at 1,000 rows", call.arg(19000), call.arg(1000),
                            3);
        const auto emergency = [](int rows) {
            return QStringLiteral("BM_AddEmergency/rows:%1/iterations:%2").arg(rows).arg(kEmergencies);
        };
        reporter.PrintRatio("an emergency added at 19,000 rows / at 1,000 rows", emergency(19000),
                            emergency(1000), 3);
    });
}
