#pragma once
// The simulated alert tone (PCCOP_ALERT): it keys the selected channels (reason
// 1) and loops the tone of the alert number; a stop reports "stopping" and ends
// the alert 5 s later (timer 16). Channels selected or deselected meanwhile
// join or leave it.

#include "simulator/direct_sound.h"
#include "simulator/message_simulator.h"

#include <vector>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;
class Channel;

class AlertManager : public MessageSimulator {
public:
    enum State : int { kIdle = 0, kAlerting = 1, kStopping = 3 };
    static constexpr int kAlertCount = 8;

    explicit AlertManager(TavroDemoCOPSimulator& simulator);

    void Start(int alert);
    void Stop(int alert);
    // Reports every alert idle and unkeys the alert channels; nothing while idle.
    void End();
    // A channel became selected or deselected.
    void AddChannel(Channel& channel);
    void RemoveChannel(Channel& channel);

    int State() const { return m_state; }
    const std::vector<Channel*>& Channels() const { return m_channels; }
    CDirectSound& Player() { return m_player; }

    // The WAVE of an alert number; -1 for a number without one of its own.
    static int AlertWave(int alert);

private:
    TavroDemoCOPSimulator& m_simulator;
    std::vector<Channel*> m_channels;
    CDirectSound m_player;
    int m_stopPending = 0;
    int m_state = kIdle;
};

}  // namespace TavroDemoCOPSimulator
