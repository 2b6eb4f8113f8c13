/*
 * Keeps a count of activations and derives the director's state from it and from the hook.
 * Activations come from the operator, from a transmitting patch or from a keyed channel in the
 * same patch group, and they share the one count. Hook and group changes are followed by a status
 * report.
 */
#include "simulator/call_director.h"

#include "simulator/channel.h"
#include "simulator/patch_manager.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"

namespace TavroDemoCOPSimulator {

CallDirector::CallDirector(TavroDemoCOPSimulator& simulator, PatchManager& patches)
    : PatchableObject(kPatchMemberCallDirector, 0), m_simulator(simulator), m_patches(patches) {}

void CallDirector::SendStatus() {
    const int group = FirstMemberGroup();
    // Inside a group the hook is reported as 0 and the third value marks the membership.
    if (group >= 0)
        Deliver(COPPC_CALL_DIRECTOR, {m_state, 0, 1, group});
    else
        Deliver(COPPC_CALL_DIRECTOR, {m_state, m_hook, 0, 0});
}

void CallDirector::Activate() {
    if (m_hook == 0) {
        ++m_activations;
        m_state = kActiveOnHook;
    } else if (m_hook == 1) {
        ++m_activations;
        m_state = kActiveOffHook;
        // Only an off-hook activation counts as an activity of the simulator.
        m_simulator.BeginActivity();
    }
    SendStatus();
}

void CallDirector::ActivateForPatch() {
    Activate();
    m_patchTransmitMark = 1;
}

void CallDirector::Deactivate() {
    if (m_activations <= 0)
        return;
    --m_activations;
    if (m_state == kActiveOffHook)
        m_simulator.EndActivity();
    // With two activations, the first deactivation leaves the state as it is and reports nothing;
    // the second makes it idle.
    if (m_activations <= 0) {
        m_state = kIdle;
        SendStatus();
    }
}

void CallDirector::DeactivateForPatch() {
    Deactivate();
    m_patchTransmitMark = 0;
}

void CallDirector::GoOffHook() {
    m_hook = 1;
    SendStatus();
}

void CallDirector::GoOnHook() {
    m_hook = 0;
    const int group = FirstMemberGroup();
    if (group >= 0)
        m_patches.RemoveMember(*this, group);
    SendStatus();
}

void CallDirector::FollowGroup(int group) {
    const int own = m_patches.FindActiveGroupOf(*this);
    // Outside any active group, an activation still held through the receive mark is given back.
    if (own < 0) {
        if (m_receiveMark == 1) {
            m_receiveMark = 0;
            Deactivate();
        }
        return;
    }
    if (own != group)
        return;
    bool operatorKeys = false;
    if (const PatchManager::Group* g = m_patches.GetGroup(group)) {
        for (const PatchableObject* member : g->members) {
            // The kind is tested first because the static_cast is valid only for channels;
            // alternates of the group do not count.
            if (member->Kind() == kPatchMemberChannel && member->GroupState(group) == kGroupMember &&
                static_cast<const Channel*>(member)->m_operatorTransmit == 1)
                operatorKeys = true;
        }
    }
    // The mark allows one activation per keying, however often this is called while the operator
    // keeps transmitting.
    if (operatorKeys && m_receiveMark == 0) {
        m_receiveMark = 1;
        Activate();
    } else if (!operatorKeys && m_receiveMark == 1) {
        m_receiveMark = 0;
        Deactivate();
    }
}

// ---- Patch operations

void CallDirector::PatchJoin(int group) {
    SendPatchReply(group, 1, 0);
    SetGroupState(group, kGroupMember);
    SendStatus();
}

void CallDirector::PatchJoinAlternate(int /*group*/) {}

// The director has no alternate role, so being made an alternate means leaving the group.
void CallDirector::PatchSetAlternate(int group) {
    PatchLeave(group);
}

void CallDirector::PatchRejoin(int group) {
    PatchJoin(group);
}

void CallDirector::PatchLeave(int group) {
    SendPatchReply(group, 0, 0);
    SetGroupState(group, kNotInGroup);
    SendStatus();
}

}  // namespace TavroDemoCOPSimulator
