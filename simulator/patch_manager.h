#pragma once
// The simulated patch groups 0-10: their members, active and mute flags and the
// member channel whose received audio a group carries.

#include "simulator/patchable_object.h"

#include <array>
#include <vector>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;

class PatchManager {
public:
    struct Group {
        std::vector<PatchableObject*> members;  // in joining order
        int active = 0;
        int transmitter = -1;  // member channel number, -1 none
        int coded = 0;
        int mute = 0;
    };

    explicit PatchManager(TavroDemoCOPSimulator& simulator) : m_simulator(simulator) {}

    // Queries; 0, 0 and -1 for a group outside 0-10.
    int IsActive(int group) const;
    int GetMute(int group) const;
    int GetTransmitter(int group) const;
    // The first group that lists the object, is active and where the object's own
    // state is "member"; -1 when none.
    int FindActiveGroupOf(const PatchableObject& object) const;
    // The lowest group whose members include a telephone line; -1 when none.
    int FindLineGroup() const;
    // Whether the object is listed in any group.
    bool IsListed(const PatchableObject& object) const;

    // Inverts the group's mute; every member channel sends its status and updates its audio.
    void ToggleGroupMute(int group);

    // Direct access for the patch operations and tests; nullptr outside 0-10.
    Group* GetGroup(int group);
    const Group* GetGroup(int group) const;

    TavroDemoCOPSimulator& Simulator() const { return m_simulator; }

private:
    TavroDemoCOPSimulator& m_simulator;
    std::array<Group, kPatchGroupCount> m_groups;
};

}  // namespace TavroDemoCOPSimulator
