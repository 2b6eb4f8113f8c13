#pragma once
// What the DTMF player and the dialled-digit store need of the simulator: the
// state of its telephone lines and the way its replies reach the console.

#include "simulator/line_state.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <functional>

namespace TavroDemoCOPSimulator {

// Hands one back-end-to-PC message (type, payload) to the console's dispatcher.
using DeliverToPcFn = std::function<void(std::uint8_t type, const QByteArray& payload)>;

inline constexpr std::uint8_t kCopPcSpeedDial = 77;          // [0, result]
inline constexpr std::uint8_t kCopPcPhoneDialedDigits = 91;  // [line, characters..., 0]

// Results of a speed dial that the DTMF player reports.
inline constexpr std::uint8_t kSpeedDialCompleted = 0;
inline constexpr std::uint8_t kSpeedDialCannotComplete = 4;
inline constexpr std::uint8_t kSpeedDialLineNotMapped = 5;
inline constexpr std::uint8_t kSpeedDialLineInPatch = 6;

class TelephoneLineQuery {
public:
    virtual ~TelephoneLineQuery() = default;
    // The telephone line connected to the operator, -1 for none.
    virtual int LineInUse() const = 0;
    // The simulated state of a telephone line (3 connected).
    virtual int LineState(int line) const = 0;
    // The line's telephone record exists but is shown nowhere on this console.
    virtual bool IsLineRecordHidden(int line) const = 0;
    // The line is a member of a simulated patch group.
    virtual bool IsLineInPatch(int line) const = 0;
};

}  // namespace TavroDemoCOPSimulator
