#pragma once
// One simulated telephone line: it rings, the operator answers, holds and
// releases it, the far end hangs up, and a patch can take it. Every change is
// reported with the telephone status (type 34, always 5 bytes).

#include "simulator/direct_sound.h"
#include "simulator/line_state.h"
#include "simulator/patchable_object.h"

#include <cstdint>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;

class PhoneLine : public PatchableObject {
public:
    PhoneLine(TavroDemoCOPSimulator& simulator, std::uint8_t number);

    // Rings an idle line; a busy one only starts the call-waiting tone. Nothing
    // for a line not shown on this console.
    void Ring();
    // Connects the line to the operator (as line lineNumber): a ringing line stops
    // ringing, any other one gets dial tone when asked for.
    void Answer(bool dialTone, int lineNumber);
    // The line waits on hold. Only when it is the line in use does the operator's
    // state go with it (no line in use, hold and release off, flash ended).
    void Hold();
    void PlayDialTone();
    // The line goes idle and leaves its patch; when it is the line in use, its
    // dialling, flash, hold and release state end with it.
    void Release();
    // The far end hangs up: only the waiting call goes when one waits.
    void HangUp();

    // [line, state, in patch, group, 0]; then stops the hold reminder when
    // nothing is held any more.
    void SendStatus();
    // The same reply without touching the hold reminder.
    void SendStatusOnly();

    void PatchJoin(int group) override;
    void PatchJoinAlternate(int group) override;
    void PatchSetAlternate(int group) override;
    void PatchRejoin(int group) override;
    void PatchLeave(int group) override;

    std::uint8_t m_callWaiting = 0;
    CDirectSound m_player;
    int m_state = kLineIdle;
    std::uint8_t m_present = 0;

private:
    bool IsLineInUse() const;
    // Lowers the activity count when this line's answer raised it.
    void EndOwnActivity();

    TavroDemoCOPSimulator& m_simulator;
    bool m_countsActivity = false;  // an answer raised the activity count
};

}  // namespace TavroDemoCOPSimulator
