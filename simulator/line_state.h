#pragma once
// States of the simulated telephone and intercom lines, as their status replies
// (types 34 and 33) report them.

namespace TavroDemoCOPSimulator {

enum SimLineState : int {
    kLineIdle = 0,
    kLineRinging = 1,
    kLineConnected = 3,  // connected to the operator
    kLineHeld = 5,
    kLineInPatch = 8,  // taken into a patch (telephone lines only)
};

}  // namespace TavroDemoCOPSimulator
