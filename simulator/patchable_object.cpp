/*
 * Holds an object's state per patch group, sends its patch reply, and keeps the listener pairs
 * that announce changes.
 */
#include "simulator/patchable_object.h"

#include "console/msg_types.h"

#include <algorithm>

namespace TavroDemoCOPSimulator {

int PatchableObject::FirstMemberGroup() const {
    for (int g = 0; g < kPatchGroupCount; ++g) {
        if (m_groupStates[static_cast<std::size_t>(g)] == kGroupMember)
            return g;
    }
    return -1;
}

// A number out of range reads as not in the group, and SetGroupState ignores it, so neither can
// touch memory outside the array.
std::uint8_t PatchableObject::GroupState(int group) const {
    if (group < 0 || group >= kPatchGroupCount)
        return kNotInGroup;
    return m_groupStates[static_cast<std::size_t>(group)];
}

void PatchableObject::SetGroupState(int group, std::uint8_t state) {
    if (group >= 0 && group < kPatchGroupCount)
        m_groupStates[static_cast<std::size_t>(group)] = state;
}

void PatchableObject::SendPatchReply(int group, int member, int alternate) {
    Deliver(COPPC_PATCH, {3, group, member, alternate, m_kind, m_index});
}

// Duplicates are kept: a pair added twice is called twice and needs two Remove calls.
void ListenerList::Add(void* listener, Callback callback) {
    if (!listener || !callback)
        return;
    m_entries.push_back({listener, callback});
}

void ListenerList::Remove(void* listener, Callback callback) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.listener == listener && e.callback == callback; });
    if (it != m_entries.end())
        m_entries.erase(it);
}

// A pair removed by an earlier callback is still called in this run, so its listener must remain
// alive until the run ends.
void ListenerList::Notify(void* sender, int argument) const {
    const std::vector<Entry> copy = m_entries;
    for (const Entry& e : copy)
        e.callback(sender, e.listener, argument);
}

}  // namespace TavroDemoCOPSimulator
