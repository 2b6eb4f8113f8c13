// Feeds arbitrary console messages to the simulator's receive entry. The input
// is a series of records [type, control, payload]: the payload is the next
// (control & 0x3F) bytes (fewer at the end of the input), and after each message
// the fake clock moves on by (control >> 6) * 5 s, so that the simulator's timers
// (all-mute, safety, sense flicker, DTMF) also run. Sound goes to a recording
// output; replies go through the console's real dispatcher.

#include "simulator/demo_accounts.h"
#include "tests/support/recording_sound_output.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/enable_disable_data.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "tests/support/manual_scheduler.h"

#include <QtCore/QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The clock moves only when the input says so.
    static testsupport::ManualTimerScheduler clock;
    static const bool ready = [] {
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
        clock.advance(static_cast<qint64>(control >> 6) * 5000);
    }

    return 0;
}
