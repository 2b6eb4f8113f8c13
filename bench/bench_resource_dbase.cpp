// Record lookups run for every status message from the back-end, and the bit
// sets look up every record of their kind; both walk the category lists.

#include "console/bitset_msgs.h"
#include "console/resource_dbase.h"

#include <benchmark/benchmark.h>

namespace {

void fillDefaults() {
    g_resourceDbase.CreateDefaultResources();
    for (int id = 0; id < 2048; ++id)
        g_resourceDbase.FindRecord(RT_GENERAL_IO, id)->SetPresent(1);
    for (int id = 0; id < 128; ++id)
        g_resourceDbase.FindRecord(RT_CHANNEL, id)->SetPresent(1);
}

void BM_GetRecordLastGeneralIo(benchmark::State& state) {
    fillDefaults();
    for (auto _ : state)
        benchmark::DoNotOptimize(g_resourceDbase.GetRecord(RT_GENERAL_IO, 2047));
}
BENCHMARK(BM_GetRecordLastGeneralIo);

void BM_GetRecordChannel(benchmark::State& state) {
    fillDefaults();
    for (auto _ : state)
        benchmark::DoNotOptimize(g_resourceDbase.GetRecord(RT_CHANNEL, 64));
}
BENCHMARK(BM_GetRecordChannel);

// No back-end is installed, so Send builds the payload and drops it.
void BM_ChannelBitset(benchmark::State& state) {
    fillDefaults();
    for (auto _ : state)
        PcCopChannelBitsetMsg().Send();
}
BENCHMARK(BM_ChannelBitset);

void BM_CreateDefaultResources(benchmark::State& state) {
    for (auto _ : state)
        g_resourceDbase.CreateDefaultResources();
}
BENCHMARK(BM_CreateDefaultResources);

}  // namespace

BENCHMARK_MAIN();
