/*
 * Keeps the patch groups as lists of object pointers plus a few flags, and passes joins, keying
 * and received audio from one member to the others. Membership has two halves: the group lists the
 * object, and the object's own GroupState tells a joined member from an alternate. AddMember and
 * ActivateGroup bring objects in, DeactivateGroup and RemoveMember take them out, updating the
 * transmitter, the mute flag and the selection on the way. A channel also holds one listener pair
 * per group listing, through which a change of availability takes it out of every group.
 */
#include "simulator/patch_manager.h"

#include "simulator/call_director.h"
#include "simulator/channel.h"
#include "simulator/phone_line.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"

#include <algorithm>

namespace TavroDemoCOPSimulator {

namespace {

// The cast relies on Kind() alone, so an object that reports the channel kind must really be a
// Channel. The pointer is dereferenced at once and must not be null.
Channel* AsChannel(PatchableObject* object) {
    return object->Kind() == kPatchMemberChannel ? static_cast<Channel*>(object) : nullptr;
}

CallDirector* AsCallDirector(PatchableObject* object) {
    return object->Kind() == kPatchMemberCallDirector ? static_cast<CallDirector*>(object) : nullptr;
}

bool Lists(const PatchManager::Group& group, const PatchableObject& object) {
    return std::find(group.members.begin(), group.members.end(), &object) != group.members.end();
}

// Runs over the members in state "member" of a group (a copy of the list: the
// replies may reach code that changes it), the channels and the call director.
template <class OnChannel, class OnDirector>
void ForJoinedMembers(const PatchManager::Group& g, int group, OnChannel onChannel, OnDirector onDirector) {
    const std::vector<PatchableObject*> members = g.members;
    for (PatchableObject* member : members) {
        // The state is read when the member's turn comes, so one whose state changed during the
        // run is passed over although the copy still lists it.
        if (member->GroupState(group) != kGroupMember)
            continue;
        if (Channel* channel = AsChannel(member))
            onChannel(*channel);
        else if (CallDirector* director = AsCallDirector(member))
            onDirector(*director);
    }
}

}  // namespace

PatchManager::PatchManager(TavroDemoCOPSimulator& simulator) : m_simulator(simulator) {
    SetType(COPPC_PATCH);
}

PatchManager::Group* PatchManager::GetGroup(int group) {
    if (group < 0 || group >= kPatchGroupCount)
        return nullptr;
    return &m_groups[static_cast<std::size_t>(group)];
}

const PatchManager::Group* PatchManager::GetGroup(int group) const {
    if (group < 0 || group >= kPatchGroupCount)
        return nullptr;
    return &m_groups[static_cast<std::size_t>(group)];
}

int PatchManager::IsActive(int group) const {
    const Group* g = GetGroup(group);
    return g ? g->active : 0;
}

int PatchManager::GetMute(int group) const {
    const Group* g = GetGroup(group);
    return g ? g->mute : 0;
}

int PatchManager::GetTransmitter(int group) const {
    const Group* g = GetGroup(group);
    return g ? g->transmitter : -1;
}

int PatchManager::FindActiveGroupOf(const PatchableObject& object) const {
    for (int g = 0; g < kPatchGroupCount; ++g) {
        const Group& group = m_groups[static_cast<std::size_t>(g)];
        // All three tests count: after DeactivateGroup a channel stays listed as an alternate, and
        // adding another object can make the group active again while that channel has not
        // rejoined.
        if (group.active && object.GroupState(g) == kGroupMember && Lists(group, object))
            return g;
    }
    return -1;
}

// Being listed is enough here: neither the active flag nor the line's own group state is looked
// at.
int PatchManager::FindLineGroup() const {
    for (int g = 0; g < kPatchGroupCount; ++g) {
        for (const PatchableObject* member : m_groups[static_cast<std::size_t>(g)].members) {
            if (member->Kind() == kPatchMemberLine)
                return g;
        }
    }
    return -1;
}

bool PatchManager::IsListed(const PatchableObject& object) const {
    return std::any_of(m_groups.begin(), m_groups.end(),
                       [&](const Group& group) { return Lists(group, object); });
}

std::vector<Channel*> PatchManager::PatchPartners(const PatchableObject& object) const {
    std::vector<Channel*> partners;
    const int g = FindActiveGroupOf(object);
    if (g < 0)
        return partners;
    for (PatchableObject* member : m_groups[static_cast<std::size_t>(g)].members) {
        Channel* channel = AsChannel(member);
        if (channel && channel->GroupState(g) == kGroupMember &&
            std::find(partners.begin(), partners.end(), channel) == partners.end())
            partners.push_back(channel);
    }
    return partners;
}

void PatchManager::Refuse(int group, int reason) {
    Deliver(COPPC_PATCH, {1, group, reason, 0});
    m_refusalPlayer.PlayResource(kWaveRefusal, false);
}

// Indexes without a range check, so callers must have passed the number through GetGroup first.
void PatchManager::MarkActive(int group) {
    m_groups[static_cast<std::size_t>(group)].active = 1;
    Deliver(COPPC_PATCH, {0, group, 1, 0});
}

// The early return avoids a second report, since ToggleGroupMute already updates every listed
// channel, this one included. If channels that are muted, unmuted and muted join in that order
// through ActivateGroup, the group starts with mute 1, the second channel turns it to 0, and the
// third finds 0 and only reports itself.
void PatchManager::FollowGroupMute(Channel& channel, int group) {
    if (channel.m_mute == 0 && m_groups[static_cast<std::size_t>(group)].mute) {
        ToggleGroupMute(group);
        return;
    }
    channel.SendStatus();
    channel.UpdateAudio();
}

// ---- Activation

void PatchManager::ActivateGroup(int group) {
    Group* g = GetGroup(group);
    if (!g)
        return;
    if (g->members.empty()) {
        Refuse(group, kPatchRefusedEmptyGroup);
        return;
    }

    bool joined = false;
    bool firstChannel = true;
    bool mismatch = false;
    bool selected = false;
    int candidate = -1;
    // A copy: the replies may reach code that changes the member list.
    const std::vector<PatchableObject*> members = g->members;
    for (PatchableObject* member : members) {
        // This also finds a member already joined to this same group. When every member is
        // refused, joined stays false and neither the transmitter nor the active flag is touched.
        if (member->FirstMemberGroup() >= 0) {
            Refuse(group, kPatchRefusedChannelInOtherGroup);
            continue;
        }
        member->PatchJoin(group);
        joined = true;
        if (Channel* channel = AsChannel(member)) {
            if (firstChannel) {
                firstChannel = false;
                g->coded = channel->m_clearCoded == 1 ? 1 : 0;
                g->mute = channel->m_mute == 1 ? 1 : 0;
                channel->SendStatus();
                channel->UpdateAudio();
            } else {
                // Only noted here, so that a group with several differing channels sends one
                // refusal after the loop instead of one per channel.
                if (channel->m_clearCoded != g->coded)
                    mismatch = true;
                FollowGroupMute(*channel, group);
            }
            if (channel->m_callReceived == 1) {
                if (candidate < 0)
                    candidate = channel->Number();
                else
                    channel->EndReceive();
            }
            if (channel->IsSelected())
                selected = true;
        } else if (g->mute) {
            // A line or call director joining a muted group unmutes it. The test of the flag is
            // essential because the call inverts: without it an unmuted group would become muted.
            ToggleGroupMute(group);
        }
    }
    if (mismatch)
        Refuse(group, kPatchRefusedModeMismatch);
    if (joined) {
        // Waits until the loop has ended so that all the joined members are reached. A candidate
        // of -1 makes the call do nothing.
        SetTransmitter(group, candidate);
        MarkActive(group);
    }
    if (selected)
        m_simulator.m_selectionManager->Recompute();
}

// The flags are cleared before the members are told, so code they reach that asks IsActive or
// GetMute already gets 0. The transmitter number stays in the group until the loop is over. Only
// channels are collected in kept, which is how lines and the call director drop off the list.
void PatchManager::DeactivateGroup(int group) {
    Group* g = GetGroup(group);
    if (!g)
        return;
    g->mute = 0;
    g->active = 0;
    Deliver(COPPC_PATCH, {0, group, 0, 0});

    const int transmitter = g->transmitter;
    std::vector<PatchableObject*> kept;
    const std::vector<PatchableObject*> members = g->members;
    for (PatchableObject* member : members) {
        member->PatchSetAlternate(group);
        if (CallDirector* director = AsCallDirector(member)) {
            if (transmitter >= 0)
                director->DeactivateForPatch();
            director->FollowGroup(group);
        } else if (Channel* channel = AsChannel(member)) {
            // The transmitter was never put into patch reception by SetTransmitter, so only the
            // other channels have one to end.
            if (transmitter >= 0 && channel->Number() != transmitter)
                channel->EndPatchReceive();
            channel->SendStatus();
            channel->UpdateAudio();
            kept.push_back(channel);
        }
    }
    g->transmitter = -1;
    // The listener pair goes with the listing; left behind, it would keep calling back for a
    // channel this group no longer holds.
    if (group == 0) {
        // Without memory: the channels leave as well.
        for (PatchableObject* channel : kept)
            static_cast<Channel*>(channel)->m_listeners.Remove(this, &OnAvailabilityChanged);
        kept.clear();
    }
    g->members = kept;
    if (!kept.empty())
        m_simulator.m_selectionManager->Recompute();
}

// ---- Members

bool PatchManager::AddMember(PatchableObject& object, int group) {
    Group* g = GetGroup(group);
    if (!g)
        return false;
    if (object.Kind() == kPatchMemberLine) {
        const int state = static_cast<PhoneLine&>(object).m_state;
        if (state == kLineInPatch) {
            Refuse(group, kPatchRefusedLineInOtherGroup);
            return false;
        }
        if (state != kLineConnected) {
            Refuse(group, kPatchRefusedLineNotConnected);
            return false;
        }
    }
    CallDirector* director =
        object.Kind() == kPatchMemberCallDirector ? &static_cast<CallDirector&>(object) : nullptr;
    if (director && director->m_hook == 0) {
        Refuse(group, kPatchRefusedCallDirectorOnHook);
        return false;
    }
    // Alternates pass this test, since only the member state counts; an object already joined to
    // this very group is refused like one from another group.
    if (object.FirstMemberGroup() >= 0) {
        Refuse(group, object.Kind() == kPatchMemberLine           ? kPatchRefusedLineInOtherGroup
                      : object.Kind() == kPatchMemberCallDirector ? kPatchRefusedCallDirectorInOtherGroup
                                                                  : kPatchRefusedChannelInOtherGroup);
        return false;
    }

    Channel* channel = object.Kind() == kPatchMemberChannel ? &static_cast<Channel&>(object) : nullptr;
    const bool wasEmpty = g->members.empty();
    const bool wasActive = g->active != 0;
    // An alternate member coming back keeps its one place in the list.
    const bool appended = !Lists(*g, object);
    if (appended)
        g->members.push_back(&object);

    if (wasEmpty) {
        MarkActive(group);
        object.PatchRejoin(group);
        if (channel)
            g->coded = channel->m_clearCoded == 1 ? 1 : 0;
    } else if (wasActive) {
        object.PatchRejoin(group);
        if (channel) {
            if (channel->m_clearCoded != g->coded)
                Refuse(group, kPatchRefusedModeMismatch);
            FollowGroupMute(*channel, group);
        } else if (g->mute) {
            ToggleGroupMute(group);
        }
    } else {
        MarkActive(group);
        object.PatchRejoin(group);
    }

    if (channel) {
        if (appended)
            channel->m_listeners.Add(this, &OnAvailabilityChanged);
        m_simulator.m_selectionManager->Recompute();
        if (channel->m_callReceived == 1) {
            // The group's present transmitter keeps its place. If the group carries channel 4 and
            // channel 7 joins while receiving, 7 ends its own reception and receives through the
            // patch instead; with no transmitter set, 7 would become it.
            if (g->transmitter < 0 || g->transmitter == channel->Number()) {
                SetTransmitter(group, channel->Number());
            } else if (wasActive) {
                channel->EndReceive();
                channel->StartPatchReceive();
            }
        } else if (g->transmitter >= 0) {
            channel->StartPatchReceive();
        }
    }
    if (director) {
        if (g->transmitter >= 0 && director->m_patchTransmitMark == 0)
            director->ActivateForPatch();
        else
            director->SendStatus();
        director->FollowGroup(group);
    }
    return true;
}

// The call director is released before it is erased, while a transmitter is still set. A channel
// is erased first, so that EndTransmitter walks only the members that remain: if the leaving
// channel was the transmitter, the others stop receiving through the patch, otherwise only the
// leaving one does.
bool PatchManager::RemoveMember(PatchableObject& object, int group) {
    Group* g = GetGroup(group);
    if (!g || !Lists(*g, object))
        return false;
    CallDirector* director = AsCallDirector(&object);
    if (director && g->transmitter >= 0)
        director->DeactivateForPatch();
    g->members.erase(std::find(g->members.begin(), g->members.end(), &object));
    object.PatchLeave(group);
    if (Channel* channel = AsChannel(&object)) {
        channel->m_listeners.Remove(this, &OnAvailabilityChanged);
        if (g->transmitter >= 0) {
            if (g->transmitter == channel->Number())
                EndTransmitter(group);
            else
                channel->EndPatchReceive();
        }
        if (channel->IsSelected())
            m_simulator.m_selectionManager->Recompute();
        channel->SendStatus();
        channel->UpdateAudio();
    }
    if (m_simulator.m_callDirector)
        m_simulator.m_callDirector->FollowGroup(group);
    // With the list empty this only resets the flags and the transmitter and sends the inactive
    // reply.
    if (g->members.empty())
        DeactivateGroup(group);
    return true;
}

// The new availability is ignored, so a change in either direction removes the channel. A channel
// listed in groups 2 and 5 has two listener pairs and is called back twice; the first call clears
// both groups, the second finds nothing listed. The sender must have been passed as a Channel
// pointer, because the cast from void cannot adjust one to a base class.
void PatchManager::OnAvailabilityChanged(void* sender, void* listener, int /*available*/) {
    auto* manager = static_cast<PatchManager*>(listener);
    auto* channel = static_cast<Channel*>(sender);
    for (int g = 0; g < kPatchGroupCount; ++g)
        manager->RemoveMember(*channel, g);
}

// ---- Transmission

void PatchManager::StartTransmit(int group) {
    Group* g = GetGroup(group);
    if (!g)
        return;
    // An empty or inactive group gets a reply with the last two values swapped, 0 and 1 instead of
    // 1 and 0, and nothing is keyed.
    if (g->members.empty() || !g->active) {
        Deliver(COPPC_PATCH, {2, group, 0, 1});
        return;
    }
    Deliver(COPPC_PATCH, {2, group, 1, 0});
    ForJoinedMembers(
        *g, group, [](Channel& channel) { channel.Activate(kReasonPatchTransmit); },
        [](CallDirector& director) { director.Activate(); });
}

void PatchManager::StopTransmit(int group) {
    Group* g = GetGroup(group);
    if (!g)
        return;
    // Sent even when the group is empty or inactive, unlike the keying below it.
    Deliver(COPPC_PATCH, {2, group, 0, 0});
    if (g->members.empty() || !g->active)
        return;
    ForJoinedMembers(
        *g, group, [](Channel& channel) { channel.Deactivate(kReasonPatchTransmit); },
        [](CallDirector& director) { director.Deactivate(); });
}

// The first transmitter wins: while one is set, further calls do nothing until EndTransmitter
// clears it. The number is stored before the members are told, so code they reach already sees it.
void PatchManager::SetTransmitter(int group, int channelNumber) {
    Group* g = GetGroup(group);
    if (!g || g->transmitter >= 0 || channelNumber < 0)
        return;
    g->transmitter = channelNumber;
    ForJoinedMembers(
        *g, group,
        [channelNumber](Channel& channel) {
            if (channel.Number() != channelNumber)
                channel.StartPatchReceive();
        },
        [](CallDirector& director) { director.ActivateForPatch(); });
}

void PatchManager::EndTransmitter(int group) {
    Group* g = GetGroup(group);
    if (!g || g->transmitter < 0)
        return;
    const int transmitter = g->transmitter;
    ForJoinedMembers(
        *g, group,
        [transmitter](Channel& channel) {
            if (channel.Number() != transmitter)
                channel.EndPatchReceive();
        },
        [](CallDirector& director) { director.DeactivateForPatch(); });
    // Cleared last, so GetTransmitter still names the old channel while the members end their
    // reception.
    g->transmitter = -1;
}

// Goes by the list and not by the group state, so alternates report as well. The channels' own
// m_mute is not written here.
void PatchManager::ToggleGroupMute(int group) {
    Group* g = GetGroup(group);
    if (!g)
        return;
    g->mute = g->mute ? 0 : 1;
    const std::vector<PatchableObject*> members = g->members;
    for (PatchableObject* member : members) {
        if (Channel* channel = AsChannel(member)) {
            channel->SendStatus();
            channel->UpdateAudio();
        }
    }
}

}  // namespace TavroDemoCOPSimulator
