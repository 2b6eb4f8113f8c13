// The largest console's configuration file (128 channel sections, 20 pages of
// 50 objects, both docking pages, every setting) read and written through the
// window-free reader and writer, over a real file.

#include "console/config_setting_table.h"
#include "console/message_box_service.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "foundation/stdiofileex.h"
#include "shell/config_file.h"
#include "shell/config_page_recorder.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

constexpr int kPages = 20;
constexpr int kObjectsPerPage = 50;

shell::ConfigPageRecorder LargestConsole() {
    shell::ConfigPageRecorder pages;
    const int ids[] = {150, 175, 250, 975, 1000};
    for (int p = 0; p < kPages; ++p) {
        shell::ConfigPageRecorder::Page page{QStringLiteral("Page %1").arg(p + 1), 100, {}};
        for (int o = 0; o < kObjectsPerPage; ++o)
            page.objects.push_back(
                {ids[o % 5], QStringLiteral("%1 %2 %3").arg(o).arg(o * 7 % 300).arg(o * 11 % 200)});
        pages.tabPages.push_back(page);
    }
    pages.dockPages[0] = {QStringLiteral("Miscellaneous Window"), 100, {{150, QStringLiteral("1 0 0")}}};
    pages.dockPages[1] = {QStringLiteral("ToolBar"), 100, {{250, QStringLiteral("2 0 0")}}};
    return pages;
}

struct Setup {
    Setup() {
        tavro::InstallLink<console::MessageBoxService>(&boxes);
        g_resourceDbase.CreateDefaultResources();
        pages = LargestConsole();
        path = dir.filePath(QStringLiteral("largest.dmo"));
        shell::WriteConfigurationFile(path, pages);
    }
    console::MessageBoxService boxes;
    QTemporaryDir dir;
    QString path;
    shell::ConfigPageRecorder pages;
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_ReadLargestConsole(benchmark::State& state) {
    Setup& setup = Shared();
    for (auto _ : state) {
        CStdioFileEx file;
        file.Open(setup.path, CStdioFileEx::modeRead | CStdioFileEx::typeText);
        StdioFileLineReader lines(file);
        shell::ConfigPageRecorder pages;
        pages.knownObjectIds = {150, 175, 250, 975, 1000};
        benchmark::DoNotOptimize(shell::ReadConfiguration(lines, pages));
    }
    state.SetBytesProcessed(state.iterations() * QFile(setup.path).size());
}
BENCHMARK(BM_ReadLargestConsole)->Unit(benchmark::kMillisecond);

// The lines of the largest console's file through the text file class, against
// the floor: the whole file read at once and split into lines.
void BM_ReadLinesThroughTextFile(benchmark::State& state) {
    Setup& setup = Shared();
    for (auto _ : state) {
        CStdioFileEx file;
        file.Open(setup.path, CStdioFileEx::modeRead | CStdioFileEx::typeText);
        QString line;
        qsizetype characters = 0;
        while (file.ReadString(line))
            characters += line.size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(state.iterations() * QFile(setup.path).size());
}
BENCHMARK(BM_ReadLinesThroughTextFile)->Unit(benchmark::kMillisecond);

void BM_ReadLinesPlain(benchmark::State& state) {
    Setup& setup = Shared();
    for (auto _ : state) {
        QFile file(setup.path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const QString text(reinterpret_cast<const QChar*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        qsizetype characters = 0;
        for (QStringView line : QStringView(text).split(QStringLiteral("\r\n")))
            characters += line.size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(state.iterations() * QFile(setup.path).size());
}
BENCHMARK(BM_ReadLinesPlain)->Unit(benchmark::kMillisecond);

void BM_WriteLargestConsole(benchmark::State& state) {
    Setup& setup = Shared();
    const QString path = setup.dir.filePath(QStringLiteral("written.dmo"));
    for (auto _ : state)
        benchmark::DoNotOptimize(shell::WriteConfigurationFile(path, setup.pages));
}
BENCHMARK(BM_WriteLargestConsole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
