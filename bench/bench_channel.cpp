// The main road of the console, per operation: one channel command built and
// handed to the back-end, and one channel status message dispatched into its
// record with the view refresh behind it.

#include "console/channel_object_dbase.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "console/view_refresh.h"
#include "foundation/link.h"

#include <benchmark/benchmark.h>

namespace {

class CountingBackEnd : public MsgBackEnd {
public:
    void ReceiveFromPc(const Msg& message) override { bytes += message.Length(); }
    long long bytes = 0;
};

class CountingViews : public console::ViewRefreshSink {
public:
    void UpdateViews(int, int, int changeCode, int) override { sum += changeCode; }
    long long sum = 0;
};

ChannelObjectDbase* OperationalChannel(int id) {
    g_resourceDbase.Clear();
    g_resourceDbase.CreateDefaultResources();
    auto* channel = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
    channel->SetPresent(1);
    channel->SetEnabled(1);
    channel->SetEnabledAtConsole(1);
    channel->SetInterfaceSignalingType(0, CHAN_SIG_TONE);
    channel->SetInterfaceLinkUp(0, 1);
    channel->GetCurrentInterface()->m_nFrequency = kFeatureNoValue;
    channel->GetCurrentInterface()->m_nFrequencyCount = 4;
    return channel;
}

void BM_ChannelCommand(benchmark::State& state) {
    ChannelObjectDbase* channel = OperationalChannel(7);
    CountingBackEnd backEnd;
    tavro::InstallLink<MsgBackEnd>(&backEnd);
    for (auto _ : state)
        channel->SendFrequency(3);
    benchmark::DoNotOptimize(backEnd.bytes);
    tavro::InstallLink<MsgBackEnd>(nullptr);
}
BENCHMARK(BM_ChannelCommand);

void BM_ChannelStatusDispatch(benchmark::State& state) {
    OperationalChannel(7);
    CountingViews views;
    tavro::InstallLink<console::ViewRefreshSink>(&views);
    const Msg frequency(25, QByteArray::fromHex("030702"));
    for (auto _ : state)
        frequency.Dispatch();
    benchmark::DoNotOptimize(views.sum);
    tavro::InstallLink<console::ViewRefreshSink>(nullptr);
}
BENCHMARK(BM_ChannelStatusDispatch);

}  // namespace

BENCHMARK_MAIN();
