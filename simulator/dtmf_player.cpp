#include "simulator/dtmf_player.h"

#include "simulator/sound_table.h"

namespace TavroDemoCOPSimulator {

DtmfPlayer::DtmfPlayer(platform::TimerTable& timers, DialledDigits& digits, const TelephoneLineQuery& lines,
                       DeliverToPcFn deliver)
    : m_timers(timers), m_digits(digits), m_lines(lines), m_deliver(std::move(deliver)) {}

DtmfPlayer::~DtmfPlayer() {
    m_timers.KillTimer(kTimerId);
}

void DtmfPlayer::Start(const QString& codes, std::uint8_t line) {
    m_codes = codes;
    m_line = line;
    Step();
}

void DtmfPlayer::Step() {
    m_tone.Stop();
    m_digitSounding = false;
    if (m_codes.isEmpty()) {
        m_line = kNoLine;
        SendSpeedDialResult(kSpeedDialCompleted);
        return;
    }
    if (m_lines.LineState(m_line) != kLineConnected) {
        if (m_lines.IsLineRecordHidden(m_line))
            Stop(kSpeedDialLineNotMapped);
        else if (m_lines.IsLineInPatch(m_line))
            Stop(kSpeedDialLineInPatch);
        else
            Stop(kSpeedDialCannotComplete);
        return;
    }
    const int code = m_codes.at(0).unicode();
    if (code == kDtmfPauseCode) {
        m_timers.SetTimer(kTimerId, kPauseMs);
    } else {
        PlayCode(code);
        m_timers.SetTimer(kTimerId, kToneMs);
    }
    m_codes.remove(0, 1);
}

void DtmfPlayer::PlayCode(int code) {
    if (!m_digits.AppendDigit(code))
        return;
    m_digitSounding = true;
    m_tone.LoadResource(DtmfWaveId(code));
    m_tone.Play(0, true);
}

void DtmfPlayer::DtmfTimerProc() {
    m_timers.KillTimer(kTimerId);
    // The gap follows the digit, not the device: without sound the digits keep
    // the same pace.
    if (!m_digitSounding) {
        Step();
        return;
    }
    m_digitSounding = false;
    m_tone.Stop();
    m_timers.SetTimer(kTimerId, kGapMs);
}

void DtmfPlayer::Stop(std::uint8_t result) {
    m_timers.KillTimer(kTimerId);
    // Dialling lasts until the last digit's tone and gap are over (or a code still
    // waits): the console waits for the answer before it dials again.
    if (!m_codes.isEmpty() || m_line != kNoLine) {
        m_codes.clear();
        SendSpeedDialResult(result);
    }
    m_line = kNoLine;
    m_digitSounding = false;
    m_tone.Stop();
}

void DtmfPlayer::SendSpeedDialResult(std::uint8_t result) {
    if (m_deliver)
        m_deliver(kCopPcSpeedDial, QByteArray{"\0", 1} + static_cast<char>(result));
}

}  // namespace TavroDemoCOPSimulator
