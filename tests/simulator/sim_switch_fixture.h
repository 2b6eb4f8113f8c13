#pragma once
// The simulator harness plus what the message switch, the login and the timers
// need: a fixture demo-accounts file, a recording main window for the sense
// records and a fixed random sense value.

#include "foundation/link.h"
#include "simulator/demo_accounts.h"
#include "simulator/sense_state.h"
#include "tests/support/sim_harness.h"
#include "tests/support/simulator_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace simtest {

using Replies = std::vector<testsupport::DispatchedMsg>;
using testsupport::ByteList;

// Passwords of the fixture accounts; the file holds only their digests.
inline const QString kOrdinaryPassword = QStringLiteral("fixture-ordinary");
inline const QString kSuperPassword = QStringLiteral("fixture-super");

class SwitchFixture : public ::testing::Test {
protected:
    SwitchFixture();
    ~SwitchFixture() override;

    static void Send(int type, const QByteArray& payload = {}) {
        testsupport::SimulatorHarness::send(type, payload);
    }
    // The replies since the last call, and forgets them.
    Replies Take();
    // Values of the sense records posted since the last call, and forgets them.
    std::vector<int> TakeSense();
    // The WAVE ids playing now.
    std::vector<int> Playing() const;
    // How many times a WAVE id was loaded and played since the harness started.
    int TimesPlayed(int id) const;
    // The buffer playing the WAVE id now, or null.
    const ::TavroDemoCOPSimulator::RecordedBuffer* PlayingSound(int id) const;
    // Binds the records to the pages as a loaded configuration does (view count
    // 1), sends the console's bit sets of channels, telephone lines, intercoms and
    // alarms, in that order, and forgets the replies.
    void ShowOnConsole(std::initializer_list<int> channels, std::initializer_list<int> lines = {},
                       std::initializer_list<int> intercoms = {}, std::initializer_list<int> alarms = {});
    ::TavroDemoCOPSimulator::TavroDemoCOPSimulator& Sim() { return harness.sim(); }
    ::TavroDemoCOPSimulator::TavroDemoCOPSimulator* sim() { return &harness.sim(); }
    testsupport::ManualTimerScheduler& Clock() { return harness.clock; }

    testsupport::TempDir dir;
    testsupport::EnvOverride accountsFile;
    testsupport::SimulatorHarness harness;
    testsupport::RecordingSenseStates sense;
    tavro::ScopedLink<::TavroDemoCOPSimulator::SimulatorFrameLink> m_senseLink{&sense};
    ::TavroDemoCOPSimulator::SenseRandomFn previousRandom;
};

}  // namespace simtest
