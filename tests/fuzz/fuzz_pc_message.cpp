// Feeds arbitrary console messages to the simulator's receive entry. The input
// is a series of records [type, control, payload]: the payload is the next
// (control & 0x3F) bytes (fewer at the end of the input), and after each message
// the fake clock moves on by (control >> 6) * 5 s, so that the simulator's timers
// (all-mute, safety, sense flicker, flash, hold reminder, DTMF, alert end, manual
// page and its voice phase, marker-tone reminder) also run. Type 0,
// which the console never sends, stands for the demo dialog's incoming activity
// instead: payload [operation, a, b, c, text...] (missing bytes 0) rings or hangs
// up a line, lifts or replaces the call director's handset, switches an alarm or
// an auxiliary input, or makes a unit call in on a channel (the rest of the
// payload is the typed unit ID), so that ringing lines, active alarms and
// channel calls are reached too. Every channel is shown on the console.
// Sound goes to a recording output; replies go through the console's real
// dispatcher.

#include "simulator/demo_accounts.h"
#include "simulator/tavro_demo_cop_simulator.h"
#include "tests/support/recording_sound_output.h"

#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/enable_disable_data.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "tests/support/manual_scheduler.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// One of the demo dialog's operations, with the arguments as the bytes give them
// (out-of-range values included).
void SimulateIncomingActivity(::TavroDemoCOPSimulator::TavroDemoCOPSimulator& simulator,
                              const std::uint8_t* bytes, std::size_t length) {
    auto arg = [&](std::size_t i) { return i < length ? int(bytes[i]) : 0; };
    switch (arg(0) % 5) {
        case 0:
            simulator.SimulatePhoneCall(arg(1), arg(2) % 3, arg(3) % 3);
            break;
        case 1:
            simulator.SimulateCallDirectorHook(arg(1) % 3);
            break;
        case 2:
            simulator.SimulateAlarm(arg(1) % 40, arg(2));
            break;
        case 3:
            simulator.SimulateAuxInput(arg(1) * 16 + arg(2) % 16, arg(3) % 4, arg(2) & 0x10);
            break;
        default: {
            const QString text = length > 4 ? QString::fromLatin1(reinterpret_cast<const char*>(bytes + 4),
                                                                  static_cast<qsizetype>(length - 4))
                                            : QString();
            simulator.SimulateChannelCall(arg(1) % 130, arg(2) & 1, arg(3) % 7, text);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The clock moves only when the input says so.
    static testsupport::ManualTimerScheduler clock;
    // The console's records are made once, as at a configuration download; each
    // simulator configures them again when it is built.
    static const bool ready = [] {
        // No accounts file: every login is refused, and no folder is created.
        qputenv(::TavroDemoCOPSimulator::kDemoAccountsEnvVar, "/nonexistent/tavro-fuzz-accounts.ini");
        g_EnableDisableData = new EnableDisableData;
        // The simulator sends no cross-busy information, so the table stays as made.
        g_CrossBusyInfo = new CrossBusyInfo;
        // Without TZ the C library reads the zone file again at every local
        // time, and the activity log's call detection asks for one per message.
        if (!qEnvironmentVariableIsSet("TZ"))
            qputenv("TZ", ":/etc/localtime");
        // Qt's warnings about the records would only slow the runs down.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        for (int id = 0; id < ::TavroDemoCOPSimulator::TavroDemoCOPSimulator::kChannelCount; ++id) {
            if (PageObjectDbase* record = g_resourceDbase.FindRecord(RT_CHANNEL, id))
                record->m_nViewCount = 1;
        }
        return true;
    }();
    (void)ready;

    // Building a simulator costs far more than a message (some 12 ms under the
    // sanitizers against well under 1 ms for an input), so one simulator takes
    // many inputs and is replaced now and then, as a new login replaces it; the
    // replacement starts from what a logout leaves.
    static std::unique_ptr<::TavroDemoCOPSimulator::ScopedRecordingSound> sound;
    static std::unique_ptr<::TavroDemoCOPSimulator::TavroDemoCOPSimulator> simulator;
    static int inputs = 0;
    if (!simulator || ++inputs % 1000 == 0) {
        SetDemoSimulator(nullptr);
        simulator.reset();
        sound.reset();
        // What the inputs changed outside the simulator goes back to the start.
        g_resourceDbase.ResetAllRunTimeState();
        ResetConsoleStateForTests();
        *g_EnableDisableData = EnableDisableData();
        // A timer left on the clock would fire into the next simulator.
        if (clock.activeCount() != 0)
            std::abort();
        sound = std::make_unique<::TavroDemoCOPSimulator::ScopedRecordingSound>();
        simulator = std::make_unique<::TavroDemoCOPSimulator::TavroDemoCOPSimulator>();
        SetDemoSimulator(simulator.get());
    }

    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t type = data[at];
        const std::uint8_t control = data[at + 1];
        at += 2;
        const std::size_t length = std::min<std::size_t>(control & 0x3F, size - at);
        if (type == 0)
            SimulateIncomingActivity(*simulator, data + at, length);
        else
            Msg(type, data + at, static_cast<int>(length)).Send();
        at += length;
        clock.advance(static_cast<qint64>(control >> 6) * 5000);
    }
    // The sounds' event log and released buffers would otherwise grow over the
    // simulator's inputs, and every input that leaves more allocated than it
    // found costs a leak check.
    sound->record().ForgetReleased();

    return 0;
}
