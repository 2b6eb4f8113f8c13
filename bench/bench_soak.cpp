// A long shift: the simulator behind the console's real message path (Msg::Send
// to the simulator, its replies through Msg::Dispatch into the records), driven
// by a fake clock through twelve hours of channel commands, alerts, alarms and
// telephone calls. Reports the process's resident memory after a warm-up hour
// and at the end of the shift; the two should differ by no more than noise.
//
// Sound goes to a silent output whose buffers hold their samples as the real
// output's do, so a player that kept old buffers would show here.

#include "console/bitset_msgs.h"
#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/enable_disable_data.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/page_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "simulator/channel.h"
#include "simulator/simulator_globals.h"
#include "simulator/sound_output.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "tests/support/manual_scheduler.h"

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

using TavroDemoCOPSimulator::SoundBuffer;
using TavroDemoCOPSimulator::SoundResult;

class SilentBuffer final : public SoundBuffer {
public:
    explicit SilentBuffer(std::uint32_t bytes) : m_data(static_cast<qsizetype>(bytes), '\0') {}
    SoundResult Lock(char** data, std::uint32_t* size) override {
        *data = m_data.data();
        *size = static_cast<std::uint32_t>(m_data.size());
        return SoundResult::Ok;
    }
    bool Unlock() override { return true; }
    bool Restore() override { return true; }
    SoundResult Play(std::uint32_t, bool) override { return SoundResult::Ok; }
    void Stop() override {}
    void SetVolume(int) override {}

private:
    QByteArray m_data;
};

class SilentOutput final : public TavroDemoCOPSimulator::SoundOutput {
public:
    std::unique_ptr<SoundBuffer> CreateBuffer(const TavroDemoCOPSimulator::WaveFormat& format,
                                              std::uint32_t bytes) override {
        if (!TavroDemoCOPSimulator::IsPlayablePcm(format, bytes))
            return nullptr;
        return std::make_unique<SilentBuffer>(bytes);
    }
};

class SilentSource final : public TavroDemoCOPSimulator::SoundOutputSource {
public:
    std::unique_ptr<TavroDemoCOPSimulator::SoundOutput> Open() override {
        return std::make_unique<SilentOutput>();
    }
};

// Counts the simulator's replies that reach the console's dispatcher, and the
// alerts sounding and alarms raised among them.
class ReplyCounter final : public MsgDispatchObserver {
public:
    void OnDispatch(const Msg& msg) override {
        ++replies;
        const QByteArray& payload = msg.Payload();
        if (msg.Type() == COPPC_ALERT && payload.size() >= 2 && payload[1] == 1)
            ++alerts;
        else if (msg.Type() == COPPC_ALARM && payload.size() >= 2 && payload[1] != 0)
            ++alarms;
    }
    long replies = 0;
    long alerts = 0;
    long alarms = 0;
};

constexpr int kChannels = 8;
constexpr int kLines = 4;
constexpr int kAlarms = 32;

// Shows the shift's channels, lines and alarms on the console's pages, as a
// loaded configuration does, and tells the simulator with the bit sets: the
// channels are available, the lines and alarms present.
void ShowOnConsole() {
    const std::pair<int, int> shown[] = {
        {RT_CHANNEL, kChannels}, {RT_PHONE_LINE, kLines}, {RT_ALARM, kAlarms}};
    for (const auto& [type, count] : shown) {
        for (int id = 0; id < count; ++id) {
            if (PageObjectDbase* record = g_resourceDbase.FindRecord(type, id)) {
                record->SetPresent(1);
                record->m_nViewCount = 1;
            }
        }
    }
    PcCopChannelBitsetMsg().Send();
    PcCopPhoneBitsetMsg().Send();
    PcCopAlarmBitsetMsg().Send();
}

// Resident memory of this process, in kilobytes.
double ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void Send(int type, std::initializer_list<int> bytes) {
    QByteArray payload;
    for (int b : bytes)
        payload.append(static_cast<char>(b));
    Msg(static_cast<std::uint8_t>(type), payload).Send();
}

constexpr qint64 kMinuteMs = 60 * 1000;
constexpr int kShiftMinutes = 12 * 60;
constexpr int kWarmUpMinutes = 60;

// One minute of a busy console: a transmission on one channel, an alert on
// another, a telephone call rung, answered and ended, an alarm raised and
// cleared, and the clock moving on through the timers in between.
void OneMinute(TavroDemoCOPSimulator::TavroDemoCOPSimulator& sim, testsupport::ManualTimerScheduler& clock,
               int minute, long* keyed) {
    const int channel = minute % kChannels;
    const int line = minute % kLines;
    Send(PCCOP_CHANNEL_COMMAND, {2, channel});     // select
    Send(PCCOP_CHANNEL_COMMAND, {0, channel, 1});  // transmit
    if (const TavroDemoCOPSimulator::Channel* keyedChannel = sim.GetChannel(channel);
        keyedChannel && keyedChannel->m_transmitState != 0)
        ++*keyed;
    clock.advance(5000);
    Send(PCCOP_CHANNEL_COMMAND, {0, channel, 0});
    Send(PCCOP_ALERT, {minute % 10, 1});
    clock.advance(10000);
    Send(PCCOP_ALERT, {minute % 10, 0});
    sim.SimulatePhoneCall(line, minute % 2, 1);
    clock.advance(5000);
    Send(PCCOP_TELEPHONE, {0, 0, line, 0});
    sim.SimulateCallDirectorHook(1);
    clock.advance(15000);
    sim.SimulatePhoneCall(line, minute % 2, 0);
    sim.SimulateCallDirectorHook(0);
    sim.SimulateAlarm(minute % kAlarms, 1);
    clock.advance(10000);
    sim.SimulateAlarm(minute % kAlarms, 0);
    Send(PCCOP_BASE_INTERCOM, {minute % 2});
    clock.advance(kMinuteMs - 45000);
}

void BM_TwelveHourShift(benchmark::State& state) {
    SilentSource source;
    tavro::ScopedLink<TavroDemoCOPSimulator::SoundOutputSource> sound(&source);
    testsupport::ManualTimerScheduler clock;
    ReplyCounter counter;
    tavro::ScopedLink<MsgDispatchObserver> observing(&counter);
    g_EnableDisableData = new EnableDisableData;
    g_CrossBusyInfo = new CrossBusyInfo;
    for (auto _ : state) {
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        ResetSimulatorGlobals();
        ResetDemoSimulatorGlobals();
        g_resourceDbase.CreateDefaultResources();
        auto sim = std::make_unique<TavroDemoCOPSimulator::TavroDemoCOPSimulator>();
        SetDemoSimulator(sim.get());
        ShowOnConsole();

        long keyed = 0;
        int minute = 0;
        for (; minute < kWarmUpMinutes; ++minute)
            OneMinute(*sim, clock, minute, &keyed);
        const double start = ResidentKb();
        for (; minute < kShiftMinutes; ++minute)
            OneMinute(*sim, clock, minute, &keyed);
        const double end = ResidentKb();
        // A shift that only met refusals measures nothing.
        if (keyed == 0 || counter.alerts == 0 || counter.alarms == 0)
            state.SkipWithError("the shift keyed, alerted or alarmed nothing");
        state.counters["keyed"] = static_cast<double>(keyed);
        state.counters["alerts"] = static_cast<double>(counter.alerts);
        state.counters["alarms"] = static_cast<double>(counter.alarms);

        state.counters["rss_start_kB"] = start;
        state.counters["rss_end_kB"] = end;
        state.counters["rss_growth_kB"] = end - start;
        state.counters["replies"] = static_cast<double>(counter.replies);

        SetDemoSimulator(nullptr);
        sim.reset();
        ResetResourceDbaseGlobals();
    }
}

}  // namespace

BENCHMARK(BM_TwelveHourShift)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
