// The page list's load into the paging facility dialog of the assembled
// program, as every configuration load runs it: PageListDlg's LoadPageListFile
// reads "pagelist.pag", revalidates the entries and refills the tabs and the
// name list of the first tab. One tab of 1,000 and of 10,000 individual
// entries, and 10,000 entries over 20 tabs; the names in no order.
//
// Beside it, reading the 10,000-entry file and splitting it into lines with
// the same text-file reader (CStdioFileEx). After the runs the program prints
// one tab of 10,000 over one tab of 1,000 (at most 12) and over reading its
// lines (at most 10).

#include "bench/paging_program.h"
#include "bench/program_scratch.h"
#include "foundation/atomic_file.h"
#include "foundation/console_folders.h"
#include "foundation/stdiofileex.h"
#include "paging/page_list.h"
#include "paging/page_list_file.h"
#include "paging/paging_globals.h"
#include "paging/ui/page_list_dlg.h"

#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

// A page list of entries individual entries over tabs tabs, as the program writes it.
void WritePageList(int tabs, int entries) {
    paging::PageList list;
    for (int t = 0; t < tabs; ++t) {
        paging::CPageTabData* tab = list.AppendTab(QStringLiteral("Tab %1").arg(t + 1), t);
        for (int i = t * entries / tabs; i < (t + 1) * entries / tabs; ++i) {
            auto entry = std::make_unique<paging::CPageData>();
            entry->m_iPageID = static_cast<int>(tab->m_Pages.size());
            const int key = static_cast<int>((static_cast<long long>(i) * 7919) % 99991);
            entry->m_csPageName = QStringLiteral("Page %1").arg(key, 5, 10, QLatin1Char('0'));
            entry->m_byFormat = 0;
            entry->m_csCode = QString::number(100 + i % 900);
            tab->m_Pages.push_back(std::move(entry));
        }
    }
    const QString path = paging::PageListFilePath();
    QDir().mkpath(QFileInfo(path).path());
    replaceFileAtomically(path, paging::PageListFileBytes(list));
}

void BM_PageListLoad(benchmark::State& state) {
    const int tabs = static_cast<int>(state.range(0));
    const int entries = static_cast<int>(state.range(1));
    const benchratio::PagingProgram setUp;
    WritePageList(tabs, entries);
    PageListDlg* dialog = g_pPageListDlg;
    if (!dialog) {
        state.SkipWithError("no page list dialog");
        return;
    }
    for (auto _ : state) {
        dialog->Core().LoadPageListFile();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    const paging::PageList& list = dialog->Core().List();
    if (list.TabCount() != tabs)
        state.SkipWithError("the list did not load whole");
    state.counters["names_shown"] =
        list.TabCount() > 0 ? static_cast<double>(list.TabAt(0)->m_Pages.size()) : 0.0;
}
BENCHMARK(BM_PageListLoad)
    ->Apply([](benchmark::internal::Benchmark* b) { benchratio::AddMin(b); })
    ->ArgNames({"tabs", "entries"})
    ->Args({1, 1000})
    ->Args({1, 10000})
    ->Args({20, 10000})
    ->Unit(benchmark::kMillisecond);

void BM_ReadLines(benchmark::State& state) {
    WritePageList(1, static_cast<int>(state.range(0)));
    int lines = 0;
    for (auto _ : state) {
        CStdioFileEx file;
        if (!file.Open(paging::PageListFilePath(), CStdioFileEx::modeRead | CStdioFileEx::typeText)) {
            state.SkipWithError("no page list file");
            break;
        }
        QString line;
        lines = 0;
        while (file.ReadString(line))
            ++lines;
        file.Close();
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_ReadLines)
    ->Apply([](benchmark::internal::Benchmark* b) { benchratio::AddMin(b); })
    ->ArgName("entries")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::RunProgramBenchmarks(argc, argv, [](const benchratio::RatioReporter& reporter) {
        const QString oneTab = QStringLiteral("BM_PageListLoad/tabs:1/entries:%1");
        reporter.PrintRatio("one tab of 10,000 / one tab of 1,000", oneTab.arg(10000), oneTab.arg(1000), 12);
        reporter.PrintRatio("one tab of 10,000 / reading its lines", oneTab.arg(10000),
                            QStringLiteral("BM_ReadLines/entries:10000"), 10);
    });
}
