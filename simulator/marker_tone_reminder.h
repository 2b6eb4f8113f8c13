#pragma once
// The marker-tone reminder: while some channel has its marker tone on, every
// 10 s the reminder beeps (WAVE 382) and keys each such channel for 500 ms
// (reason 5), on timer 13; it waits while the operator transmits. Its flags,
// count and beep phase belong to the simulator, so a new login starts clean.

#include "simulator/message_simulator.h"

#include <array>
#include <cstdint>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;

class MarkerToneReminder : public MessageSimulator {
public:
    static constexpr int kChannelCount = 128;

    explicit MarkerToneReminder(TavroDemoCOPSimulator& simulator) : m_simulator(simulator) {}

    // Flags the channel, or takes its flag (ending its beep) when it has one.
    void Toggle(int channel);
    // Timer 13.
    void TimerProc();
    // The session ended: a beep that is on ends, every flag goes and the timer stops.
    void EndSession();
    // Keys (on) or unkeys the channel for a beep; a Trevi channel in private call
    // or call alert mode beeps in group call mode.
    void Beep(int channel, bool on);

    bool IsFlagged(int channel) const;
    int Count() const { return m_count; }
    bool BeepOn() const { return m_phase != 0; }

private:
    void BeepAll(bool on);

    TavroDemoCOPSimulator& m_simulator;
    std::array<std::uint8_t, kChannelCount> m_flags{};
    int m_count = 0;
    std::uint8_t m_phase = 0;
};

}  // namespace TavroDemoCOPSimulator
