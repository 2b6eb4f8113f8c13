// Loading the largest shipped configuration, "all-resources.dmo" (about 900
// page objects on 20 pages and the Toolbar), into the assembled program after
// a demonstration login: the document reads the file, the page-object factory
// makes the real views, and the load's messages go to the simulator. The
// counter rss_mb is the resident memory of the process with it loaded.

#include "app/demo_config_builder.h"
#include "app/wiring.h"
#include "shell/ui/console_doc.h"
#include "shell/ui/main_frame.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <unistd.h>

namespace {

double ResidentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_LoadAllResources(benchmark::State& state) {
    const QString path = QStringLiteral(TAVRO_SOURCE_DIR "/resources/configs/all-resources.dmo");
    QTemporaryDir scratch;
    app::Program program;
    program.CreateMainFrame();
    program.Frame()->SetWorkspaceFile(scratch.filePath(QStringLiteral("workspace.ini")));
    QCoreApplication::sendPostedEvents();  // the docking windows
    app::PrepareDemoRecords(program);
    shell::CConsoleDoc* doc = program.Document();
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
    state.counters["rss_mb"] = ResidentMegabytes();
    doc->ClearLayout();
    program.BackEnd().Remove();
}
BENCHMARK(BM_LoadAllResources)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's folders and registry store stay in a temporary folder.
    QTemporaryDir scratch;
    qputenv("TAVRO_REGISTRY", QFile::encodeName(scratch.filePath(QStringLiteral("registry"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
