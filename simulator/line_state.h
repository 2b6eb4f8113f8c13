#pragma once
// States of the simulated telephone and intercom lines, as their status replies
// (types 34 and 33) report them, and what both kinds of line do alike.

#include "simulator/sound_table.h"

#include "console/msg_types.h"

namespace TavroDemoCOPSimulator {

enum SimLineState : int {
    kLineIdle = 0,
    kLineRinging = 1,
    kLineConnected = 3,  // connected to the operator
    kLineHeld = 5,
    kLineInPatch = 8,  // taken into a patch (telephone lines only)
};

// A call comes in: an idle line rings and reports it; a busy one only starts
// the call-waiting tone. Nothing for a line not shown on this console.
template <class Line>
void RingLine(Line& line) {
    if (!line.m_present)
        return;
    if (line.m_state == kLineIdle) {
        line.m_state = kLineRinging;
        line.m_player.PlayResource(kWaveRinging, true);
        line.SendStatus();
        return;
    }
    line.m_player.PlayResource(kWaveCallWaiting, true);
    line.m_callWaiting = 1;
}

// The far end hangs up: only a waiting call goes when one waits, else the line
// is released.
template <class Line>
void HangUpLine(Line& line) {
    if (line.m_callWaiting) {
        line.m_callWaiting = 0;
        line.m_player.Stop();
        return;
    }
    line.Release();
}

// The states of the operator's hold and release buttons: COPPC_HOLD and
// COPPC_RELEASE with the same value.
template <class Reply>
void SendHoldAndRelease(Reply& reply, int value) {
    reply.Deliver(COPPC_HOLD, {value});
    reply.Deliver(COPPC_RELEASE, {value});
}

}  // namespace TavroDemoCOPSimulator
