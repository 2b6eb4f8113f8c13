#include "simulator/patch_manager.h"

#include "simulator/channel.h"

#include <algorithm>

namespace TavroDemoCOPSimulator {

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
        const bool listed =
            std::find(group.members.begin(), group.members.end(), &object) != group.members.end();
        if (listed && group.active && object.GroupState(g) == kGroupMember)
            return g;
    }
    return -1;
}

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
    return std::any_of(m_groups.begin(), m_groups.end(), [&](const Group& group) {
        return std::find(group.members.begin(), group.members.end(), &object) != group.members.end();
    });
}

void PatchManager::ToggleGroupMute(int group) {
    Group* g = GetGroup(group);
    if (!g)
        return;
    g->mute = g->mute ? 0 : 1;
    // A copy: a status reply may reach code that changes the member list.
    const std::vector<PatchableObject*> members = g->members;
    for (PatchableObject* member : members) {
        if (member->Kind() != kPatchMemberChannel)
            continue;
        auto* channel = static_cast<Channel*>(member);
        channel->SendStatus();
        channel->UpdateAudio();
    }
}

}  // namespace TavroDemoCOPSimulator
