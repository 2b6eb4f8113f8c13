#pragma once
// The simulated base intercom (PCCOP_BASE_INTERCOM): while pressed it keys the
// selected channels (reason 2) and counts as an activity; COPPC_BASE_INTERCOM
// reports its state.

#include "simulator/message_simulator.h"

#include <vector>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;
class Channel;

class BaseIntercom : public MessageSimulator {
public:
    explicit BaseIntercom(TavroDemoCOPSimulator& simulator) : m_simulator(simulator) {}

    void Press();
    void Release();

    int State() const { return m_state; }
    const std::vector<Channel*>& Keyed() const { return m_keyed; }

private:
    int m_state = 0;
    TavroDemoCOPSimulator& m_simulator;
    std::vector<Channel*> m_keyed;
};

}  // namespace TavroDemoCOPSimulator
