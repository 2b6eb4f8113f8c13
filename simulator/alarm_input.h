#pragma once
// One simulated alarm input: activated and deactivated from outside (the demo
// dialog), acknowledged by the operator; reported with COPPC_ALARM [number, state].

#include "simulator/direct_sound.h"
#include "simulator/message_simulator.h"

#include <cstdint>

namespace TavroDemoCOPSimulator {

class AlarmInput : public MessageSimulator {
public:
    enum State : int {
        kEndedUnacknowledged = 0,  // the tone still sounds
        kIdle = 1,
        kActive = 2,  // not acknowledged, the tone sounds
        kActiveAcknowledged = 3,
    };

    void Activate();
    void Deactivate();
    void Acknowledge();
    void SendStatus();

    std::uint8_t m_number = 0;
    CDirectSound m_player;
    int m_state = kIdle;
    std::uint8_t m_present = 0;
};

}  // namespace TavroDemoCOPSimulator
