#include "simulator/intercom_line.h"

#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"

namespace TavroDemoCOPSimulator {

void IntercomLine::SendHoldAndRelease(int value) {
    Deliver(COPPC_HOLD, {value});
    Deliver(COPPC_RELEASE, {value});
}

void IntercomLine::SendStatus() {
    Deliver(COPPC_INTERCOM_STATUS, {m_number, m_state});
    if (!m_simulator.IsLineOrIntercomHeld())
        m_simulator.StopHoldReminder();
}

void IntercomLine::Ring() {
    if (!m_present)
        return;
    if (m_state == kLineIdle) {
        m_state = kLineRinging;
        m_player.PlayResource(kWaveRinging, true);
        SendStatus();
        return;
    }
    m_player.PlayResource(kWaveCallWaiting, true);
    m_callWaiting = 1;
}

void IntercomLine::HangUp() {
    if (m_callWaiting) {
        m_callWaiting = 0;
        m_player.Stop();
        return;
    }
    Release();
}

void IntercomLine::Answer() {
    m_simulator.m_intercomInUse = 1;
    m_simulator.BeginActivity();
    m_player.Stop();
    m_state = kLineConnected;
    SendHoldAndRelease(1);
    SendStatus();
}

void IntercomLine::Connect() {
    m_simulator.m_intercomInUse = 1;
    m_simulator.BeginActivity();
    m_state = kLineConnected;
    SendHoldAndRelease(1);
    SendStatus();
    m_player.PlayResource(kWaveIntercomConnect, false);
}

void IntercomLine::Hold() {
    SendHoldAndRelease(0);
    m_simulator.m_intercomInUse = 0;
    m_simulator.EndActivity();
    m_state = kLineHeld;
    m_player.Stop();
    SendStatus();
    m_simulator.StartHoldReminder();
}

void IntercomLine::Release() {
    m_simulator.m_intercomInUse = 0;
    m_simulator.EndActivity();
    m_state = kLineIdle;
    m_player.Stop();
    SendHoldAndRelease(0);
    SendStatus();
}

}  // namespace TavroDemoCOPSimulator
