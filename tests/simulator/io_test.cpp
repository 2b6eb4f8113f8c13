// Simulated alarms, general I/O points and receiver cells, driven through the
// console's messages and the demo dialog's inputs.

#include "tests/simulator/sim_switch_fixture.h"

#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "simulator/sound_table.h"

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;
using simtest::Replies;
using testsupport::DispatchedMsg;

namespace {

// State 2 is an active alarm that nobody has acknowledged and 3 an acknowledged one. State 1 is
// idle, and 0 means the cause is gone but the acknowledgement is still due.
DispatchedMsg Alarm(int number, int state) {
    return {COPPC_ALARM, ByteList({number, state})};
}
// The point number is split into a high and a low byte, so point 300 is sent as 1 and 44.
DispatchedMsg Io(int point, int element, int value) {
    return {COPPC_GENERAL_IO_STATUS, ByteList({point >> 8, point & 0xFF, element, value, 0})};
}

// Shows alarms 3 and 4 on the console and nothing else; an alarm outside that list, such as 5,
// makes no sound and sends no reply.
struct Inputs : simtest::SwitchFixture {
    void SetUp() override { ShowOnConsole({}, {}, {}, {3, 4}); }
    AlarmInput& AlarmNo(int n) { return *Sim().GetAlarm(n); }
};

TEST_F(Inputs, AlarmSoundsUntilAcknowledgedAndAlarmThreeDrivesAnInput) {
    Sim().SimulateAlarm(3, 1);
    // Alarm 3 also drives point 6, so a second message follows its own. Acknowledging it leaves
    // the point alone, and the point returns to 0 when the alarm ends.
    EXPECT_EQ(Take(), (Replies{Alarm(3, 2), Io(6, 0, 1)}));
    const RecordedBuffer* tone = PlayingSound(kWaveAlarm);
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(tone->looping);

    Send(PCCOP_ALARM, ByteList({3}));
    EXPECT_EQ(Take(), (Replies{Alarm(3, 3)}));
    EXPECT_EQ(PlayingSound(kWaveAlarm), nullptr);

    Sim().SimulateAlarm(3, 0);
    EXPECT_EQ(Take(), (Replies{Alarm(3, 1), Io(6, 0, 0)}));
}

TEST_F(Inputs, AlarmStates) {
    // The steps run in order on one simulator, and each starts from the state the previous one
    // left, so they cannot be reordered. An alarm whose cause has gone keeps sounding until
    // somebody acknowledges it.
    const struct {
        const char* what;
        std::function<void(DemoCopSimulator&)> act;
        Replies replies;
        bool toneAfter;
    } steps[] = {
        {"activate", [](DemoCopSimulator& s) { s.SimulateAlarm(4, 1); }, {Alarm(4, 2)}, true},
        {"activating an active alarm sends nothing",
         [](DemoCopSimulator& s) { s.SimulateAlarm(4, 1); },
         {},
         true},
        {"deactivated before acknowledgement, the tone goes on",
         [](DemoCopSimulator& s) { s.SimulateAlarm(4, 0); },
         {Alarm(4, 0)},
         true},
        {"reactivated: no new tone needed",
         [](DemoCopSimulator& s) { s.SimulateAlarm(4, 1); },
         {Alarm(4, 2)},
         true},
        {"deactivated again", [](DemoCopSimulator& s) { s.SimulateAlarm(4, 0); }, {Alarm(4, 0)}, true},
        {"acknowledged: idle",
         [](DemoCopSimulator&) { Send(PCCOP_ALARM, ByteList({4})); },
         {Alarm(4, 1)},
         false},
        {"acknowledging an idle alarm sends nothing",
         [](DemoCopSimulator&) { Send(PCCOP_ALARM, ByteList({4})); },
         {},
         false},
        {"an alarm not shown here stays silent",
         [](DemoCopSimulator& s) { s.SimulateAlarm(5, 1); },
         {},
         false},
        {"alarm 32 and above are ignored",
         [](DemoCopSimulator& s) {
             // Both ways in are tried with number 32, the simulated input and the console's
             // acknowledgement, and neither may send anything.
             s.SimulateAlarm(32, 1);
             Send(PCCOP_ALARM, ByteList({32}));
         },
         {},
         false},
    };
    for (const auto& step : steps) {
        step.act(Sim());
        EXPECT_EQ(Take(), step.replies) << step.what;
        EXPECT_EQ(PlayingSound(kWaveAlarm) != nullptr, step.toneAfter) << step.what;
    }
}

TEST_F(Inputs, AnAlarmTakenOffThisConsoleIsAcknowledgedAndEnded) {
    Sim().SimulateAlarm(4, 1);
    Take();
    // Kind 6 has one bit for each alarm, and 0x08 sets bit 3. Alarm 4 is active at this moment, so
    // it is first reported acknowledged and then idle, which also stops its tone.
    Send(PCCOP_BITSET, ByteList({6, 0x08, 0, 0, 0}));  // only alarm 3 stays
    EXPECT_EQ(Take(), (Replies{Alarm(4, 3), Alarm(4, 1)}));
    EXPECT_EQ(AlarmNo(4).m_present, 0);
    EXPECT_EQ(AlarmNo(3).m_present, 1);
    EXPECT_EQ(PlayingSound(kWaveAlarm), nullptr);

    // A short bit set leaves the alarms beyond it as they are.
    AlarmNo(20).m_present = 1;
    // One byte covers alarms 0 to 7. Alarm 20 would need the third byte, so the value set just
    // above has to survive.
    Send(PCCOP_BITSET, ByteList({6, 0xFF}));
    EXPECT_EQ(AlarmNo(4).m_present, 1);
    EXPECT_EQ(AlarmNo(20).m_present, 1);
}

TEST_F(Inputs, GeneralIoRequests) {
    // The steps share one simulator, so the first two requests for point 5 give opposite values. A
    // toggle point flips on a request of 0 and ignores 1, while the other points take the
    // requested value as it is.
    const struct {
        const char* what;
        int high, low, on;
        Replies replies;
    } steps[] = {
        {"point 5 starts toggled on: off", 0, 5, 0, {Io(5, 2, 0)}},
        {"point 5 toggles on", 0, 5, 0, {Io(5, 2, 1)}},
        {"an on request leaves a toggle point alone", 0, 5, 1, {}},
        {"point 7 switches off", 0, 7, 0, {Io(7, 2, 0)}},
        {"point 7 switches on", 0, 7, 1, {Io(7, 2, 1)}},
        {"point 14 starts toggled on", 0, 14, 0, {Io(14, 2, 0)}},
        {"point 19 is not a toggle point", 0, 19, 0, {Io(19, 2, 0)}},
        {"point 300", 1, 44, 1, {Io(300, 2, 1)}},
        {"point 2048 is ignored", 8, 0, 1, {}},
        {"other request values do nothing", 0, 7, 2, {}},
    };
    for (const auto& step : steps) {
        Send(PCCOP_GENERAL_IO, ByteList({step.high, step.low, step.on}));
        EXPECT_EQ(Take(), step.replies) << step.what;
    }
}

TEST_F(Inputs, AuxiliaryInputsFromTheDemoDialog) {
    Sim().SimulateAuxInput(5, 1, 1);
    // Point 2047 is the highest one accepted. Point 2048 is dropped without a reply and has no
    // name.
    Sim().SimulateAuxInput(2047, 0, 0);
    Sim().SimulateAuxInput(2048, 0, 1);
    EXPECT_EQ(Take(), (Replies{Io(5, 1, 1), Io(2047, 0, 0)}));
    EXPECT_EQ(Sim().GetGeneralIoName(0), QStringLiteral("Door Open"));
    EXPECT_EQ(Sim().GetGeneralIoName(2048), QString());
}

// The console stores each cell status it receives; the simulator answers only changes.
struct ReceiverCells : simtest::SwitchFixture {
    // Sends one press or release and copies the statuses that come back into the console's record.
    // Without that copy the simulator would compare the next press with an old status, and
    // repeated presses would be answered again.
    Replies Press(int cell, int action, int released) {
        Send(PCCOP_RECEIVER_CELL, ByteList({cell >> 8, cell & 0xFF, action, released}));
        Replies replies = Take();
        auto* list = static_cast<ReceiverListObjectDbase*>(g_resourceDbase.FindRecord(RT_RECEIVER_LIST, 0));
        for (const auto& r : replies) {
            if (r.type == COPPC_RECEIVER_CELL_STATUS)
                list->SetCellStatus(static_cast<std::uint8_t>(r.payload.at(0)) * 256 +
                                        static_cast<std::uint8_t>(r.payload.at(1)),
                                    r.payload.at(2));
        }
        return replies;
    }
    static DispatchedMsg Cell(int cell, int status) {
        return {COPPC_RECEIVER_CELL_STATUS, ByteList({cell >> 8, cell & 0xFF, status})};
    }
};

TEST_F(ReceiverCells, ForceVoteAndDisable) {
    // Status 3 is force-voted, 1 disabled and 6 idle. Disabling overrides a force vote, and
    // releasing the vote afterwards does not bring the cell back; it takes a second press of
    // disable to do that.
    const struct {
        const char* what;
        int action, released;
        Replies replies;
    } steps[] = {
        {"force vote pressed", 0, 0, {Cell(9, 3)}},
        {"the same press again changes nothing", 0, 0, {}},
        {"force vote released", 0, 1, {Cell(9, 6)}},
        {"force vote again", 0, 0, {Cell(9, 3)}},
        {"disable pressed on a force-voted cell", 1, 0, {Cell(9, 1)}},
        {"disable released does nothing", 1, 1, {}},
        {"force vote released: still disabled", 0, 1, {}},
        {"disable pressed again: idle", 1, 0, {Cell(9, 6)}},
        {"other actions change nothing", 5, 0, {}},
    };
    for (const auto& step : steps)
        EXPECT_EQ(Press(9, step.action, step.released), step.replies) << step.what;

    EXPECT_TRUE(Press(512, 0, 0).empty()) << "cell 512 is out of range";
    // A complete request has four bytes. This one lacks the byte that tells a press from a
    // release.
    Send(PCCOP_RECEIVER_CELL, ByteList({0, 9, 0}));
    EXPECT_TRUE(Take().empty()) << "a short request is ignored";
}

}  // namespace
