/*
 * Moves a telephone line between idle, ringing, connected, held and patched, and reports the
 * result to the console. Each line has its own state and sound player, while the line in use, the
 * activity count, the flash and the hold reminder are shared through the simulator. Methods
 * therefore check whether this line is the one in use before they clear shared state, and send the
 * status last, once the state is settled.
 */
#include "simulator/phone_line.h"

#include "simulator/patch_manager.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"

namespace TavroDemoCOPSimulator {

PhoneLine::PhoneLine(TavroDemoCOPSimulator& simulator, std::uint8_t number)
    : PatchableObject(kPatchMemberLine, number), m_simulator(simulator) {}

// Group 0 is a valid group, so a separate byte says whether the line is patched: group 0 gives 1,
// 0 and no group gives 0, 0.
void PhoneLine::SendStatusOnly() {
    const int group = FirstMemberGroup();
    Deliver(COPPC_TELEPHONE_STATUS, {m_index, m_state, group >= 0 ? 1 : 0, group >= 0 ? group : 0, 0});
}

void PhoneLine::SendStatus() {
    SendStatusOnly();
    if (!m_simulator.IsLineOrIntercomHeld())
        m_simulator.StopHoldReminder();
}

void PhoneLine::Ring() {
    RingLine(*this);
}

void PhoneLine::Answer(bool dialTone, int lineNumber) {
    if (m_state == kLineRinging)
        m_player.Stop();
    else if (dialTone)
        PlayDialTone();
    m_simulator.m_lineInUse = lineNumber;
    // The flag ties at most one activity to the line, so answering a line that is already
    // connected does not raise the count again.
    if (!m_countsActivity) {
        m_countsActivity = true;
        m_simulator.BeginActivity();
    }
    m_state = kLineConnected;
    SendHoldAndRelease(*this, 1);
    SendStatus();
}

bool PhoneLine::IsLineInUse() const {
    return m_simulator.m_lineInUse == m_index;
}

void PhoneLine::EndOwnActivity() {
    if (m_countsActivity) {
        m_countsActivity = false;
        m_simulator.EndActivity();
    }
}

void PhoneLine::Hold() {
    // The operator's hold, release and flash state belongs to the line in use;
    // holding another line (a patch giving it back) leaves it alone.
    const bool inUse = IsLineInUse();
    // The answer is taken before m_lineInUse is cleared, because the flash further down still
    // depends on it.
    if (inUse) {
        SendHoldAndRelease(*this, 0);
        m_simulator.m_lineInUse = -1;
    }
    EndOwnActivity();
    m_state = kLineHeld;
    m_simulator.StartHoldReminder();
    if (inUse)
        m_simulator.EndFlash();
    m_player.Stop();
    SendStatus();
}

void PhoneLine::PlayDialTone() {
    m_player.PlayResource(kWaveDialTone, true);
}

void PhoneLine::Release() {
    // Only the line in use takes the operator's dialling, flash, hold and release
    // state with it; a ringing or held line that goes leaves the connected one as it is.
    const bool inUse = IsLineInUse();
    if (inUse) {
        m_simulator.m_dtmfPlayer.Stop(kSpeedDialCannotComplete);
        if (m_simulator.m_flash.state != 0)
            m_simulator.EndFlash();
        // The digits are cleared under the line's number, so this has to come before m_lineInUse
        // becomes -1.
        m_simulator.m_dialledDigits.SetText(m_simulator.m_lineInUse, QString());
        m_simulator.m_lineInUse = -1;
    }
    EndOwnActivity();
    m_state = kLineIdle;
    m_player.Stop();
    if (inUse)
        SendHoldAndRelease(*this, 0);
    // The line leaves its group before the final status, so that the status is built after the
    // removal.
    const int group = FirstMemberGroup();
    if (group >= 0)
        m_simulator.m_patchManager->RemoveMember(*this, group);
    SendStatus();
}

void PhoneLine::HangUp() {
    HangUpLine(*this);
}

// ---- Patch operations

void PhoneLine::PatchJoin(int group) {
    SendPatchReply(group, 1, 0);
    SetGroupState(group, kGroupMember);
    SendStatus();
}

void PhoneLine::PatchJoinAlternate(int /*group*/) {}

// A line has no alternate state of its own: it leaves the group and ends up on hold.
void PhoneLine::PatchSetAlternate(int group) {
    PatchLeave(group);
}

void PhoneLine::PatchRejoin(int group) {
    m_state = kLineInPatch;
    m_simulator.m_lineInUse = -1;
    SendHoldAndRelease(*this, 0);
    SendPatchReply(group, 1, 0);
    SetGroupState(group, kGroupMember);
    m_player.Stop();
    SendStatus();
}

// Leaving a patch does not end the call; the line goes on hold and waits for the operator.
void PhoneLine::PatchLeave(int group) {
    SendPatchReply(group, 0, 0);
    SetGroupState(group, kNotInGroup);
    Hold();
}

}  // namespace TavroDemoCOPSimulator
