// Loading the largest shipped configuration, "all-resources.dmo" (about 900
// page objects on 20 pages and the Toolbar), into the assembled program after
// a demonstration login: the document reads the file, the page-object factory
// makes the real views, and the load's messages go to the simulator. The
// counter rss_mb is the resident memory of the process with it loaded.
//
// The argument repeats the file's tab pages (1, 5 and 10 times, written into a
// temporary folder), so the file and its objects grow that many times. Each
// run loads the file once before it times the loads that replace it. After
// the runs the program prints the load time of the largest file over that of
// the shipped one: a load that grows with the file keeps it near the number of
// copies.

#include "app/demo_config_builder.h"
#include "app/wiring.h"
#include "bench/program_scratch.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/resource_page.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <unistd.h>

namespace {

constexpr int kLargestCopies = 10;

double ResidentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The shipped file with its tab pages (from the first page's section to the
// end of the last one) repeated copies times, in the file's own encoding
// (UTF-16 with a byte order mark, CRLF lines). An empty path when it fails.
QString WriteRepeatedConfiguration(const QString& source, int copies, const QString& folder) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = in.readAll();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                            bytes.size() / 2);  // the mark is dropped
    const QString beginPage = QStringLiteral("[BEGIN_PAGE_0 - 0]\r\n");
    const QString endPage = QStringLiteral("[END PAGE]\r\n");
    const qsizetype first = text.indexOf(beginPage);
    const qsizetype dockable = text.indexOf(QStringLiteral("DOCKABLE"), first);
    const qsizetype last = text.lastIndexOf(endPage, dockable);
    if (first < 0 || dockable < 0 || last < first)
        return {};
    const qsizetype pagesEnd = last + endPage.size();
    const QString pages = text.mid(first, pagesEnd - first);
    QString out = text.left(first);
    for (int i = 0; i < copies; ++i)
        out += pages;
    out += text.mid(pagesEnd);

    const QString path = folder + QStringLiteral("/all-resources-x%1.dmo").arg(copies);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes.left(2));  // the byte order mark
    file.write(reinterpret_cast<const char*>(out.utf16()), out.size() * 2);
    return file.error() == QFile::NoError ? path : QString();
}

int ObjectCount(shell::CConsoleDoc* doc) {
    int count = 0;
    for (TabPage* page = doc->GetFirstPage(); page; page = doc->GetNextPage())
        count += page->ObjectCount();
    return count;
}

void BM_LoadAllResources(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    QTemporaryDir scratch;
    const QString path = WriteRepeatedConfiguration(
        QStringLiteral(TAVRO_SOURCE_DIR "/resources/configs/all-resources.dmo"), copies, scratch.path());
    if (path.isEmpty()) {
        state.SkipWithError("the repeated configuration could not be written");
        return;
    }
    app::Program program;
    program.CreateMainFrame();
    program.Frame()->SetWorkspaceFile(scratch.filePath(QStringLiteral("workspace.ini")));
    QCoreApplication::sendPostedEvents();  // the docking windows
    app::PrepareDemoRecords(program);
    shell::CConsoleDoc* doc = program.Document();
    // One load first, not timed: what only a process's first load does (its heap grown,
    // the pictures and fonts read) would weigh on the few timed loads of the large files.
    if (!doc->LoadConfiguration(path)) {
        state.SkipWithError("the configuration did not load");
        return;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto _ : state) {
        if (!doc->LoadConfiguration(path)) {
            state.SkipWithError("the configuration did not load");
            break;
        }
        // What the event loop does after a load (repaints, deferred deletes) is not timed.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    QCoreApplication::sendPostedEvents();
    state.counters["pages"] = doc->PageCount();
    state.counters["objects"] = ObjectCount(doc);
    state.counters["rss_mb"] = ResidentMegabytes();
    doc->ClearLayout();
    program.BackEnd().Remove();
}
BENCHMARK(BM_LoadAllResources)
    ->Apply([](benchmark::internal::Benchmark* b) { benchratio::AddMin(b); })
    ->ArgName("copies")
    ->Arg(1)
    ->Arg(5)
    ->Arg(kLargestCopies)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunProgramBenchmarks(argc, argv, [](const benchratio::RatioReporter& reporter) {
        // On a busy machine the main thread's CPU time is the steadier figure.
        reporter.PrintRatio("load time 10x / 1x (linear in the file)",
                            QStringLiteral("BM_LoadAllResources/copies:%1").arg(kLargestCopies),
                            QStringLiteral("BM_LoadAllResources/copies:1"), kLargestCopies + 1);
    });
}
