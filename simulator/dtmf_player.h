#pragma once
// Plays the digits of a speed dial on a telephone line, one tone after another,
// on the simulator's timer 21: each digit sounds for 150 ms followed by 50 ms of
// silence, a pause code waits 2000 ms, and codes 13-15 give 150 ms of silence.
// The outcome goes to the console as COPPC_SPEED_DIAL [0, result].

#include "simulator/dialled_digits.h"
#include "simulator/direct_sound.h"
#include "simulator/dtmf_services.h"

#include "platform/timers.h"

#include <QtCore/QString>

#include <cstdint>

namespace TavroDemoCOPSimulator {

class DtmfPlayer {
public:
    static constexpr unsigned kTimerId = 21;
    static constexpr std::uint8_t kNoLine = 255;
    static constexpr unsigned kToneMs = 150;
    static constexpr unsigned kGapMs = 50;
    static constexpr unsigned kPauseMs = 2000;

    // The timer table is the simulator's; it must route timer 21 to DtmfTimerProc
    // and outlive the player.
    DtmfPlayer(platform::TimerTable& timers, DialledDigits& digits, const TelephoneLineQuery& lines,
               DeliverToPcFn deliver);
    ~DtmfPlayer();  // kills timer 21
    DtmfPlayer(const DtmfPlayer&) = delete;
    DtmfPlayer& operator=(const DtmfPlayer&) = delete;

    // Dials the codes (one digit code per 16-bit unit) on the line.
    void Start(const QString& codes, std::uint8_t line);
    // Plays or waits for the next code, or ends the dialling.
    void Step();
    void PlayCode(int code);
    // Ends the dialling; reports the result when a number was being dialled.
    void Stop(std::uint8_t result);
    // Timer 21.
    void DtmfTimerProc();

    bool IsIdle() const { return m_line == kNoLine && m_codes.isEmpty(); }
    std::uint8_t Line() const { return m_line; }
    const QString& Codes() const { return m_codes; }
    CDirectSound& TonePlayer() { return m_tone; }

private:
    void SendSpeedDialResult(std::uint8_t result);

    platform::TimerTable& m_timers;
    DialledDigits& m_digits;
    const TelephoneLineQuery& m_lines;
    DeliverToPcFn m_deliver;
    CDirectSound m_tone;
    std::uint8_t m_line = kNoLine;
    QString m_codes;
    bool m_digitSounding = false;  // a digit's 150 ms are running; the gap follows
};

}  // namespace TavroDemoCOPSimulator
