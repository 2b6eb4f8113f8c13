// Reading and writing an INI file of 10,000 options with both parsers, beside a
// plain line-by-line read of the same bytes as the floor to compare with.

#include "foundation/configparser.h"
#include "foundation/configparserw.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <fstream>
#include <string>

namespace {

constexpr int kSections = 100;
constexpr int kOptionsPerSection = 100;  // 10,000 options in all

struct Files {
    QTemporaryDir dir;
    QString narrow = dir.filePath("bench.ini");
    QString wide = dir.filePath("benchw.ini");
    QString out = dir.filePath("out.ini");
    QString outW = dir.filePath("outw.ini");

    Files() {
        ConfigParser p;
        ConfigParserW w;
        for (int s = 0; s < kSections; ++s) {
            const QByteArray section = "Section " + QByteArray::number(s);
            for (int o = 0; o < kOptionsPerSection; ++o) {
                const QByteArray option = "option_" + QByteArray::number(o);
                const QByteArray value = "value of option " + QByteArray::number(s * kOptionsPerSection + o);
                p.set_option(section, option, value, true,
                             o % 10 == 0 ? std::optional<QByteArray>("comment") : std::nullopt);
                w.set_option(QString::fromLatin1(section), QString::fromLatin1(option),
                             QString::fromLatin1(value));
            }
        }
        p.write(narrow);
        w.write(wide);
    }
};

const Files& files() {
    static const Files f;
    return f;
}

void plainLineRead(benchmark::State& state, const QString& path) {
    const std::string name = QFile::encodeName(path).toStdString();
    for (auto _ : state) {
        std::ifstream in(name, std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (std::getline(in, line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}

void BM_PlainLineRead(benchmark::State& state) {
    plainLineRead(state, files().narrow);
}
void BM_ConfigParserRead(benchmark::State& state) {
    for (auto _ : state) {
        ConfigParser p;
        benchmark::DoNotOptimize(p.read(files().narrow));
    }
}
void BM_ConfigParserWrite(benchmark::State& state) {
    ConfigParser p;
    p.read(files().narrow);
    for (auto _ : state)
        benchmark::DoNotOptimize(p.write(files().out, true));
}

void BM_PlainLineReadUtf16(benchmark::State& state) {
    plainLineRead(state, files().wide);
}
void BM_ConfigParserWRead(benchmark::State& state) {
    for (auto _ : state) {
        ConfigParserW p;
        benchmark::DoNotOptimize(p.read(files().wide));
    }
}
void BM_ConfigParserWWrite(benchmark::State& state) {
    ConfigParserW p;
    p.read(files().wide);
    for (auto _ : state)
        benchmark::DoNotOptimize(p.write(files().outW, true));
}

}  // namespace

BENCHMARK(BM_PlainLineRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigParserRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigParserWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLineReadUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigParserWRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigParserWWrite)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
