#pragma once
// How the simulated back-end treats each PC-to-back-end message type.
//
// Every one of the 256 type numbers has an entry: handled by the simulator's
// message switch, deliberately ignored without an answer, or routed to a handler
// that is not simulated yet, which logs the message and answers nothing (no
// type the console sends is in that state now).

#include <cstdint>

namespace TavroDemoCOPSimulator {

enum class PcMessageHandling : std::uint8_t {
    Ignored,          // no answer, nothing changes, nothing logged
    Handled,          // the switch handles it
    NotYetSimulated,  // logged, no answer
};

struct PcMessageRule {
    PcMessageHandling handling = PcMessageHandling::Ignored;
    // Payload bytes that every path of the handler reads; a shorter payload
    // stops the handler (logged) before anything changes.
    int minLength = 0;
    const char* name = nullptr;  // null for a type the console never sends
};

// The rule for one type number.
PcMessageRule PcMessageRuleOf(std::uint8_t type);

}  // namespace TavroDemoCOPSimulator
