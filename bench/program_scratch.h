#pragma once
// What a benchmark of the assembled program sets up before its QApplication:
// the offscreen platform, and the program's folders and registry store in a
// temporary folder that lives as long as this object. RunProgramBenchmarks is
// the main() of such a benchmark.

#include "bench/ratio_reporter.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <functional>

namespace benchratio {

class ProgramScratch {
public:
    ProgramScratch() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TAVRO_REGISTRY", QFile::encodeName(m_dir.filePath(QStringLiteral("registry"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Runs the benchmarks offscreen, with the folders in a temporary folder, then
// prints the ratios (printRatios) from the report; main()'s result.
inline int RunProgramBenchmarks(int argc, char** argv,
                                const std::function<void(const RatioReporter&)>& printRatios) {
    const ProgramScratch scratch;
    QApplication app(argc, argv);
    Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatios(reporter);
    return 0;
}

}  // namespace benchratio
