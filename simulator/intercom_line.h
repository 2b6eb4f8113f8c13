#pragma once
// One simulated intercom line: it rings, the operator connects, answers, holds
// and releases it. Every change is reported with the intercom status (type 33).

#include "simulator/direct_sound.h"
#include "simulator/line_state.h"
#include "simulator/message_simulator.h"

#include <cstdint>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;

class IntercomLine : public MessageSimulator {
public:
    explicit IntercomLine(TavroDemoCOPSimulator& simulator) : m_simulator(simulator) {}

    // Rings an idle intercom; a busy one only starts the call-waiting tone.
    // Nothing for an intercom not shown on this console.
    void Ring();
    // The far end hangs up: only the waiting call goes when one waits.
    void HangUp();
    // The operator calls an idle intercom.
    void Connect();
    // The operator takes a ringing or held intercom.
    void Answer();
    void Hold();
    // The intercom goes idle; when it was connected, the operator's hold and
    // release state ends with it.
    void Release();
    // [number, state]; then stops the hold reminder when nothing is held any more.
    void SendStatus();

    CDirectSound m_player;
    int m_state = kLineIdle;
    int m_number = 0;
    std::uint8_t m_callWaiting = 0;
    std::uint8_t m_present = 0;

private:
    // The activity count rises with a connection and falls only for one that raised it.
    void BeginOwnActivity();
    void EndOwnActivity();

    TavroDemoCOPSimulator& m_simulator;
    bool m_countsActivity = false;
};

}  // namespace TavroDemoCOPSimulator
