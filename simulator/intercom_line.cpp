/*
 * Moves an intercom between idle, ringing, connected and held, and tells the console about each
 * move. Connecting or answering marks the simulator's intercom as in use and raises its activity
 * count; holding or releasing undoes both. Each operation sets the new state before it calls
 * SendStatus, which sends that state and uses it to decide about the hold reminder.
 */
#include "simulator/intercom_line.h"

#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"

namespace TavroDemoCOPSimulator {

void IntercomLine::SendStatus() {
    Deliver(COPPC_INTERCOM_STATUS, {m_number, m_state});
    // Looks at telephone lines as well, so the reminder goes on while something else is held. With
    // the old state still in place, an intercom just taken off hold would keep it running.
    if (!m_simulator.IsLineOrIntercomHeld())
        m_simulator.StopHoldReminder();
}

void IntercomLine::Ring() {
    RingLine(*this);
}

void IntercomLine::HangUp() {
    HangUpLine(*this);
}

void IntercomLine::BeginOwnActivity() {
    if (!m_countsActivity) {
        m_countsActivity = true;
        m_simulator.BeginActivity();
    }
}

void IntercomLine::EndOwnActivity() {
    if (m_countsActivity) {
        m_countsActivity = false;
        m_simulator.EndActivity();
    }
}

void IntercomLine::Answer() {
    m_simulator.m_intercomInUse = 1;
    BeginOwnActivity();
    m_player.Stop();
    m_state = kLineConnected;
    SendHoldAndRelease(*this, 1);
    SendStatus();
}

void IntercomLine::Connect() {
    m_simulator.m_intercomInUse = 1;
    BeginOwnActivity();
    m_state = kLineConnected;
    SendHoldAndRelease(*this, 1);
    SendStatus();
    m_player.PlayResource(kWaveIntercomConnect, false);
}

void IntercomLine::Hold() {
    SendHoldAndRelease(*this, 0);
    m_simulator.m_intercomInUse = 0;
    EndOwnActivity();
    m_state = kLineHeld;
    m_player.Stop();
    SendStatus();
    m_simulator.StartHoldReminder();
}

void IntercomLine::Release() {
    // Only a connected intercom takes the operator's hold and release state with
    // it; a ringing or held one that goes leaves the connected line or intercom as it is.
    const bool connected = m_state == kLineConnected;
    if (connected)
        m_simulator.m_intercomInUse = 0;
    EndOwnActivity();
    m_state = kLineIdle;
    m_player.Stop();
    if (connected)
        SendHoldAndRelease(*this, 0);
    SendStatus();
}

}  // namespace TavroDemoCOPSimulator
