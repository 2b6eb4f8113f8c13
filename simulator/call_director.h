#pragma once
// The simulated call director: activated by the operator, by a patch that
// transmits, or by a channel of its patch that the operator keys; reported with
// COPPC_CALL_DIRECTOR (type 55).

#include "simulator/patchable_object.h"

#include <cstdint>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;
class PatchManager;

class CallDirector : public PatchableObject {
public:
    enum State : int { kIdle = 0, kActiveOffHook = 1, kActiveOnHook = 2 };

    CallDirector(TavroDemoCOPSimulator& simulator, PatchManager& patches);

    // One more activation; the state follows the hook at this moment.
    void Activate();
    void ActivateForPatch();
    // One activation less; idle when none is left.
    void Deactivate();
    void DeactivateForPatch();
    void GoOffHook();
    // Hook 0; the director leaves its patch group.
    void GoOnHook();
    // Follows the operator's transmit on the channels of patch group g through
    // the receive mark.
    void FollowGroup(int group);
    // [state, hook, 0, 0], or [state, 0, 1, group] while a member of a patch group.
    void SendStatus();

    void PatchJoin(int group) override;
    void PatchJoinAlternate(int group) override;
    void PatchSetAlternate(int group) override;
    void PatchRejoin(int group) override;
    void PatchLeave(int group) override;

    int m_state = kIdle;
    int m_hook = 0;
    int m_activations = 0;
    std::uint8_t m_patchTransmitMark = 0;
    std::uint8_t m_receiveMark = 0;

private:
    TavroDemoCOPSimulator& m_simulator;
    PatchManager& m_patches;
};

}  // namespace TavroDemoCOPSimulator
