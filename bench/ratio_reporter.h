#pragma once
// The console report of a benchmark that measures how a cost grows: it keeps
// each run's times (with repetitions, their median) so that main() can print,
// after the runs, the ratio of two sizes or of a case to its baseline.
//
// Run with --benchmark_repetitions=N; Initialize interleaves the repetitions
// of all sizes in a random order (unless the command line says otherwise), so
// that a change of a shared machine's load, and the heap the larger sizes
// leave behind, fall on every size alike. The ratios use the medians, and the
// ratio of the fastest repetitions (the "min" statistic AddMin registers) is
// printed beside them.

#include <benchmark/benchmark.h>

#include <QtCore/QMap>
#include <QtCore/QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace benchratio {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0;
        double cpu = 0;
        bool Valid() const { return real > 0 && cpu > 0; }
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const QString name = QString::fromStdString(run.run_name.str());
            const Times times{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            if (run.run_type == Run::RT_Iteration)
                m_times[name].push_back(times);
            else if (run.aggregate_name == "median")
                m_medians[name] = times;
            else if (run.aggregate_name == "min")
                m_minimums[name] = times;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median times of the named benchmark (its name as the report prints
    // it, without the aggregate's suffix); zeros when it did not run.
    Times Median(const QString& name) const {
        if (m_medians.contains(name))
            return m_medians.value(name);
        std::vector<Times> times = m_times.value(name);
        if (times.empty())
            return {};
        const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
        Times median;
        std::nth_element(times.begin(), middle, times.end(),
                         [](const Times& a, const Times& b) { return a.real < b.real; });
        median.real = middle->real;
        std::nth_element(times.begin(), middle, times.end(),
                         [](const Times& a, const Times& b) { return a.cpu < b.cpu; });
        median.cpu = middle->cpu;
        return median;
    }
    // The fastest run of the named benchmark (real and CPU time apart); zeros when it did not run.
    Times Fastest(const QString& name) const {
        if (m_minimums.contains(name))
            return m_minimums.value(name);
        const std::vector<Times> times = m_times.value(name);
        if (times.empty())
            return {};
        Times fastest = times.front();
        for (const Times& t : times) {
            fastest.real = std::min(fastest.real, t.real);
            fastest.cpu = std::min(fastest.cpu, t.cpu);
        }
        return fastest;
    }

    // Prints "<what>: <r> real, <c> CPU (fastest runs <r'>, <c'>; goal: at most <goal>)"
    // for the named benchmark over the base; false when either did not run.
    bool PrintRatio(const char* what, const QString& name, const QString& base, double goal) const {
        const Times a = Median(name), b = Median(base);
        const Times fa = Fastest(name), fb = Fastest(base);
        if (!a.Valid() || !b.Valid())
            return false;
        std::printf("%s: %.2f real, %.2f CPU (fastest runs %.2f, %.2f; goal: at most %g)\n", what,
                    a.real / b.real, a.cpu / b.cpu, fa.real / fb.real, fa.cpu / fb.cpu, goal);
        return true;
    }

private:
    QMap<QString, std::vector<Times>> m_times;
    QMap<QString, Times> m_medians;
    QMap<QString, Times> m_minimums;
};

// benchmark::Initialize, with the repetitions interleaved unless the command line names the flag.
inline void Initialize(int* argc, char** argv) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> args;
    args.assign(argv, argv + *argc);
    const bool named = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::strncmp(arg, "--benchmark_enable_random_interleaving", 38) == 0;
    });
    if (!named)
        args.push_back(interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
}

// Registers the "min" statistic of the repetitions, which Fastest reads.
inline benchmark::internal::Benchmark* AddMin(benchmark::internal::Benchmark* b) {
    return b->ComputeStatistics("min", [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
    });
}

}  // namespace benchratio
