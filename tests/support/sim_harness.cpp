/*
 * Gives a test a simulator wired to freshly reset console globals, and a way to send it messages.
 * Construction resets those globals, then Rebuild creates the records before the simulator. Both
 * send overloads end in Msg::Send.
 */
#include "tests/support/sim_harness.h"

#include "console/console_state.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "simulator/simulator_globals.h"

namespace testsupport {

void PrintTo(const DispatchedMsg& msg, std::ostream* os) {
    *os << "type " << msg.type << " [";
    // The unsigned cast makes byte 0xFF print as 255, not -1 where char is signed.
    for (int i = 0; i < msg.payload.size(); ++i)
        *os << (i ? ", " : "") << int(static_cast<std::uint8_t>(msg.payload.at(i)));
    *os << "]";
}

QByteArray ByteList(std::initializer_list<int> bytes) {
    return ::TavroDemoCOPSimulator::MakeBytes(bytes);
}

std::vector<DispatchedMsg> DispatchSpy::ofType(int type) const {
    std::vector<DispatchedMsg> out;
    for (const DispatchedMsg& m : m_messages) {
        if (m.type == type)
            out.push_back(m);
    }
    return out;
}

SimulatorHarness::SimulatorHarness() {
    ResetConsoleStateForTests();
    ResetResourceDbaseGlobals();
    ResetSimulatorGlobals();
    ResetDemoSimulatorGlobals();
    Rebuild();
}

SimulatorHarness::~SimulatorHarness() {
    // Goes first, so the simulator's destructor runs before the globals are reset.
    Remove();
    ResetResourceDbaseGlobals();
    ResetConsoleStateForTests();
}

void SimulatorHarness::Rebuild() {
    g_resourceDbase.CreateDefaultResources();
    // Destroys the old simulator before the new one is constructed; assignment alone would overlap
    // them.
    m_simulator.reset();
    m_simulator = std::make_unique<::TavroDemoCOPSimulator::TavroDemoCOPSimulator>();
    SetDemoSimulator(m_simulator.get());
    // Cleared last to drop anything recorded during the rebuild.
    spy.clear();
    views.calls.clear();
}

void SimulatorHarness::Remove() {
    m_simulator.reset();
    SetDemoSimulator(nullptr);
}

ChannelObjectDbase* SimulatorHarness::channelRecord(int number) {
    // Null if the record has another type.
    return dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, number));
}

void SimulatorHarness::send(int type, std::initializer_list<int> bytes) {
    send(type, ByteList(bytes));
}

void SimulatorHarness::send(int type, const QByteArray& payload) {
    // Keeps the low eight bits: type 258 becomes 2.
    Msg(static_cast<std::uint8_t>(type), payload).Send();
}

}  // namespace testsupport
