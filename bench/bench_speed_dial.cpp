// The speed-dial directory's load at every configuration load, through the
// real dialog of the assembled program: SpdDialDlg::LoadSpeedDialFile reads
// "Spddial.xml" behind the loading dialog, whose pool thread walks the
// document and posts each tab and entry to the dialog, which fills its lists.
// Two tabs of 500, 2,500 and 5,000 entries (10,000 is the file's limit), the
// names in no order, a third of them on the selected line, a line or a line
// pool, the first 512 with a speed-dial button.
//
// Beside it, a plain DOM parse of the same bytes (QDomDocument). After the
// runs the program prints the load of 10,000 entries over that of 1,000
// (linear: at most 12) and over the DOM parse of its bytes (at most 4). Times
// are real times: the walk runs on a pool thread.

#include "bench/paging_program.h"
#include "bench/program_scratch.h"
#include "foundation/console_folders.h"
#include "paging/paging_globals.h"
#include "paging/speed_dial_list.h"
#include "paging/ui/spd_dial_dlg.h"

#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtXml/QDomDocument>

namespace {

constexpr int kSizes[] = {1000, 5000, 10000};

// A list file of two tabs with entries entries in all, written by the program's own writer.
QString WriteList(int entries) {
    const QString folder = GetConsoleFolder(kFolderSpeedDial);
    QDir().mkpath(folder);
    XMLSpeedDialList writer;
    writer.StartDocument();
    for (int tab = 0; tab < 2; ++tab) {
        writer.GoToRoot();
        writer.WriteTab(QStringLiteral("Tab %1").arg(tab + 1));
        for (int i = tab * entries / 2; i < (tab + 1) * entries / 2; ++i) {
            // Names in no order, some in lower case.
            const int key = static_cast<int>((static_cast<long long>(i) * 7919) % 99991);
            QString name = QStringLiteral("Entry %1").arg(key, 5, 10, QLatin1Char('0'));
            if (i % 3 == 0)
                name = name.toLower();
            const int type = i % 3;
            const int circuit = type == 0 ? 255 : type == 1 ? i % 72 : i % 16;
            const int button = i < 512 ? i : -1;
            writer.WriteEntry(name, QStringLiteral("555%1").arg(i), type, circuit,
                              QStringLiteral("Street %1").arg(i % 100),
                              button >= 0 ? QStringLiteral("B%1").arg(i) : QString(), button);
            writer.GoToParent();
        }
    }
    const QString path = paging::SpeedDialFilePath();
    writer.Save(path);
    return path;
}

void BM_SpeedDialLoad(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const benchratio::PagingProgram setUp;
    WriteList(entries);
    SpdDialDlg* dialog = g_pSpdDialDlg;
    if (!dialog) {
        state.SkipWithError("no speed-dial dialog");
        return;
    }
    for (auto _ : state) {
        dialog->LoadSpeedDialFile();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (!dialog->IsLoaded() || dialog->EntryCount() != entries)
        state.SkipWithError("the list did not load whole");
    state.counters["rows"] = dialog->EntryCount();
}

void BM_DomParse(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    QFile file(WriteList(entries));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no list file");
        return;
    }
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(bytes));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void Sizes(benchmark::internal::Benchmark* b) {
    benchratio::AddMin(b)->ArgName("entries")->Unit(benchmark::kMillisecond)->UseRealTime();
    for (int size : kSizes)
        b->Arg(size);
}
BENCHMARK(BM_SpeedDialLoad)->Apply(Sizes);
BENCHMARK(BM_DomParse)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunProgramBenchmarks(argc, argv, [](const benchratio::RatioReporter& reporter) {
        const QString load = QStringLiteral("BM_SpeedDialLoad/entries:%1/real_time");
        reporter.PrintRatio("load 10,000 / 1,000 entries (linear)", load.arg(10000), load.arg(1000), 12);
        reporter.PrintRatio("load of 10,000 entries / DOM parse of its bytes", load.arg(10000),
                            QStringLiteral("BM_DomParse/entries:10000/real_time"), 4);
    });
}
