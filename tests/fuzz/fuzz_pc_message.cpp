// Feeds arbitrary console messages to the simulator's receive entry. The input
// is a series of records [type, control, payload]: the payload is the next
// (control & 0x3F) bytes (fewer at the end of the input), and after each message
// the fake clock moves on by (control >> 6) * 5 s, so that the simulator's timers
// (all-mute, safety, sense flicker, DTMF) also run. Sound goes to a recording
// output; replies go through the console's real dispatcher.

#include "simulator/demo_accounts.h"
#include "simulator/recording_sound_output.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/enable_disable_data.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "platform/timers.h"

#include <QtCore/QtGlobal>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

namespace {

// A clock that moves only when the input says so.
class FuzzScheduler final : public platform::TimerScheduler {
public:
    Handle start(int intervalMs, std::function<void()> fire) override {
        m_timers[++m_next] = {intervalMs > 0 ? intervalMs : 1, m_now + (intervalMs > 0 ? intervalMs : 1),
                              std::move(fire)};
        return m_next;
    }
    void stop(Handle handle) override { m_timers.erase(handle); }
    qint64 nowMs() const override { return m_now; }

    void advance(qint64 ms) {
        const qint64 end = m_now + ms;
        for (;;) {
            auto due = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
                if (it->second.due <= end && (due == m_timers.end() || it->second.due < due->second.due))
                    due = it;
            }
            if (due == m_timers.end())
                break;
            m_now = due->second.due;
            due->second.due += due->second.interval;
            const std::function<void()> fire = due->second.fire;  // the timer may be stopped inside
            fire();
        }
        m_now = end;
    }

private:
    struct Timer {
        qint64 interval;
        qint64 due;
        std::function<void()> fire;
    };
    qint64 m_now = 0;
    Handle m_next = 0;
    std::map<Handle, Timer> m_timers;
};

FuzzScheduler g_clock;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        platform::TimerScheduler::install(&g_clock);
        // No accounts file: every login is refused, and no folder is created.
        qputenv(TavroDemoCOPSimulator::kDemoAccountsEnvVar, "/nonexistent/tavro-fuzz-accounts.ini");
        static TavroDemoCOPSimulator::ScopedRecordingSound sound;
        g_EnableDisableData = new EnableDisableData;
        g_CrossBusyInfo = new CrossBusyInfo;
        // Qt's warnings about the records would only slow the runs down.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        return true;
    }();
    (void)ready;

    // Building a simulator costs far more than a message, so one simulator takes
    // many inputs and is replaced now and then, as a new login replaces it.
    static std::unique_ptr<TavroDemoCOPSimulator::TavroDemoCOPSimulator> simulator;
    static int inputs = 0;
    if (!simulator || ++inputs % 1000 == 0) {
        SetDemoSimulator(nullptr);
        simulator.reset();
        simulator = std::make_unique<TavroDemoCOPSimulator::TavroDemoCOPSimulator>();
        SetDemoSimulator(simulator.get());
    }

    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t type = data[at];
        const std::uint8_t control = data[at + 1];
        at += 2;
        const std::size_t length = std::min<std::size_t>(control & 0x3F, size - at);
        Msg(type, data + at, static_cast<int>(length)).Send();
        at += length;
        g_clock.advance(static_cast<qint64>(control >> 6) * 5000);
    }

    return 0;
}
