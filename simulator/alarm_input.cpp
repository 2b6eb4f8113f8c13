/*
 * Steps an alarm through its four states and reports each change. The tone starts on entering
 * kActive from a silent state and stops only on acknowledgement, whether the alarm has ended by
 * then or not.
 */
#include "simulator/alarm_input.h"

#include "simulator/sound_table.h"

#include "console/msg_types.h"

namespace TavroDemoCOPSimulator {

void AlarmInput::SendStatus() {
    Deliver(COPPC_ALARM, {m_number, m_state});
}

void AlarmInput::Activate() {
    if (!m_present)
        return;
    switch (m_state) {
        case kEndedUnacknowledged:
            // The tone of the first activation still sounds.
            m_state = kActive;
            break;
        case kIdle:
        case kActiveAcknowledged:
            m_state = kActive;
            m_player.PlayResource(kWaveAlarm, true);
            break;
        // A repeated activation changes nothing and sends no report.
        default:
            return;
    }
    SendStatus();
}

void AlarmInput::Deactivate() {
    if (m_state == kActive)
        m_state = kEndedUnacknowledged;  // the tone sounds until acknowledged
    else if (m_state == kActiveAcknowledged)
        m_state = kIdle;
    else
        return;
    SendStatus();
}

void AlarmInput::Acknowledge() {
    if (m_state == kEndedUnacknowledged)
        m_state = kIdle;
    else if (m_state == kActive)
        m_state = kActiveAcknowledged;
    else
        return;
    // Only the two sounding states get this far; the others returned above.
    m_player.Stop();
    SendStatus();
}

}  // namespace TavroDemoCOPSimulator
