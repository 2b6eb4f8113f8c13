#pragma once
// The simulated patch groups 0-10 (0 = patch without memory): their members
// (channels, telephone lines, the call director), active and mute flags and the
// member channel whose received audio a group carries. Answers with COPPC_PATCH
// (type 65) and keys or unkeys the members together.

#include "simulator/direct_sound.h"
#include "simulator/message_simulator.h"
#include "simulator/patchable_object.h"

#include <array>
#include <vector>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;
class Channel;
class CallDirector;

// Why a patch change was refused (COPPC_PATCH [1, group, reason, 0]).
enum PatchRefusal : int {
    kPatchRefusedChannelInOtherGroup = 1,
    kPatchRefusedLineInOtherGroup = 4,  // also a line taken into a patch
    kPatchRefusedLineNotConnected = 6,
    kPatchRefusedCallDirectorOnHook = 7,
    kPatchRefusedCallDirectorInOtherGroup = 9,
    kPatchRefusedEmptyGroup = 12,
    kPatchRefusedModeMismatch = 14,  // reported; the join stands
    kPatchRefusedGroupFull = 15,
};

class PatchManager : public MessageSimulator {
public:
    static constexpr int kMaxMembers = 16;

    struct Group {
        std::vector<PatchableObject*> members;  // in joining order
        int active = 0;
        int transmitter = -1;  // member channel number, -1 none
        int coded = 0;
        int mute = 0;
    };

    explicit PatchManager(TavroDemoCOPSimulator& simulator);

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
    // The channels of the object's active patch group in state "member" (the
    // object itself included); empty when it is in no active group.
    std::vector<Channel*> PatchPartners(const PatchableObject& object) const;

    // Joins every member of the group; members that belong to another group are
    // refused one by one, a group without members as a whole.
    void ActivateGroup(int group);
    // Channels stay as alternate members (none in group 0); lines and the call
    // director leave.
    void DeactivateGroup(int group);
    // Adds an object after the checks of its kind; false when refused.
    bool AddMember(PatchableObject& object, int group);
    // Takes the object out of the group; false when it was not listed. An
    // emptied group is deactivated.
    bool RemoveMember(PatchableObject& object, int group);
    // Keys (unkeys) every member channel and the call director of an active group.
    void StartTransmit(int group);
    void StopTransmit(int group);
    // The channel whose received audio the group carries; the other member
    // channels receive through the patch.
    void SetTransmitter(int group, int channel);
    void EndTransmitter(int group);
    // Inverts the group's mute; every member channel sends its status and updates its audio.
    void ToggleGroupMute(int group);
    // COPPC_PATCH [1, group, reason, 0] with the refusal tone.
    void Refuse(int group, int reason);

    // Direct access for the patch operations and tests; nullptr outside 0-10.
    Group* GetGroup(int group);
    const Group* GetGroup(int group) const;

    TavroDemoCOPSimulator& Simulator() const { return m_simulator; }
    CDirectSound& RefusalPlayer() { return m_refusalPlayer; }

private:
    // The active flag and COPPC_PATCH [0, group, 1, 0].
    void MarkActive(int group);
    // A channel that joined a group with channels: an unmuted channel in a muted
    // group unmutes the group, any other sends its status and updates its audio.
    void FollowGroupMute(Channel& channel, int group);
    // The availability of a member channel changed: it leaves every group.
    static void OnAvailabilityChanged(void* sender, void* listener, int available);

    TavroDemoCOPSimulator& m_simulator;
    CDirectSound m_refusalPlayer;
    std::array<Group, kPatchGroupCount> m_groups;
};

}  // namespace TavroDemoCOPSimulator
