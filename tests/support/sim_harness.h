#pragma once
// A simulator built from the default resources, for tests that drive the
// console through its back-end: a fake clock, a recording sound output, a spy on
// Msg::Dispatch and a recording view-refresh sink (the main window exists).

#include "simulator/tavro_demo_cop_simulator.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/recording_sound_output.h"

#include "console/channel_object_dbase.h"
#include "console/msg.h"
#include "console/view_refresh.h"
#include "foundation/link.h"
#include "tests/support/console_fakes.h"

#include <QtCore/QByteArray>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

namespace testsupport {

// One message as the back-end handed it to the console.
struct DispatchedMsg {
    int type;
    QByteArray payload;
    bool operator==(const DispatchedMsg&) const = default;
};
void PrintTo(const DispatchedMsg& msg, std::ostream* os);

// Records every message Msg::Dispatch accepts, for its lifetime.
class DispatchSpy : public MsgDispatchObserver {
public:
    DispatchSpy() = default;
    DispatchSpy(const DispatchSpy&) = delete;
    DispatchSpy& operator=(const DispatchSpy&) = delete;

    void OnDispatch(const Msg& message) override {
        m_messages.push_back({message.Type(), message.Payload()});
    }
    const std::vector<DispatchedMsg>& messages() const { return m_messages; }
    std::vector<DispatchedMsg> ofType(int type) const;
    void clear() { m_messages.clear(); }

private:
    std::vector<DispatchedMsg> m_messages;
    tavro::ScopedLink<MsgDispatchObserver> m_installed{this};
};

// Clean console globals, the default records, and a simulator installed as
// g_demoSimulator and as the back-end of Msg::Send. The spy starts empty after
// construction.
class SimulatorHarness {
public:
    SimulatorHarness();
    ~SimulatorHarness();
    SimulatorHarness(const SimulatorHarness&) = delete;
    SimulatorHarness& operator=(const SimulatorHarness&) = delete;

    // Deletes the simulator (if any) and builds a new one, as a new login does.
    void Rebuild();
    // Deletes the simulator and clears g_demoSimulator, as a cancelled login does.
    void Remove();

    ::TavroDemoCOPSimulator::TavroDemoCOPSimulator& sim() { return *m_simulator; }
    ::TavroDemoCOPSimulator::Channel& channel(int number) { return *m_simulator->GetChannel(number); }
    static ChannelObjectDbase* channelRecord(int number);

    // Sends one message from the console, through Msg::Send.
    static void send(int type, std::initializer_list<int> bytes);
    static void send(int type, const QByteArray& payload);

    ManualTimerScheduler clock;
    ::TavroDemoCOPSimulator::ScopedRecordingSound sound;
    DispatchSpy spy;
    RecordingViews views;

private:
    tavro::ScopedLink<console::ViewRefreshSink> m_viewsLink{&views};
    std::unique_ptr<::TavroDemoCOPSimulator::TavroDemoCOPSimulator> m_simulator;
};

QByteArray ByteList(std::initializer_list<int> bytes);

}  // namespace testsupport
