#pragma once
// What every simulated object that can join a patch shares: its kind and number,
// its state in each of the 11 patch groups and the five patch operations the
// patch manager calls. Also the listener list a channel tells of its availability.

#include "simulator/message_simulator.h"

#include <array>
#include <cstdint>
#include <vector>

namespace TavroDemoCOPSimulator {

inline constexpr int kPatchGroupCount = 11;

// Member kinds of a patch (only the low byte is ever sent).
enum PatchMemberKind : int { kPatchMemberChannel = 0, kPatchMemberLine = 1, kPatchMemberCallDirector = 2 };

// State of an object in one patch group.
enum PatchGroupState : std::uint8_t { kNotInGroup = 0, kGroupMember = 1, kGroupAlternate = 2 };

class PatchableObject : public MessageSimulator {
public:
    PatchableObject(int kind, std::uint8_t index) : m_kind(kind), m_index(index) {}
    virtual ~PatchableObject() = default;

    virtual void PatchJoin(int group) = 0;
    virtual void PatchJoinAlternate(int group) = 0;
    virtual void PatchSetAlternate(int group) = 0;
    virtual void PatchRejoin(int group) = 0;
    virtual void PatchLeave(int group) = 0;

    // The lowest group whose state is "member", or -1.
    int FirstMemberGroup() const;

    int Kind() const { return m_kind; }
    std::uint8_t Index() const { return m_index; }
    void SetIndex(std::uint8_t index) { m_index = index; }
    std::uint8_t GroupState(int group) const;
    void SetGroupState(int group, std::uint8_t state);

protected:
    // Delivers COPPC_PATCH [3, group, member, alternate, kind, index].
    void SendPatchReply(int group, int member, int alternate);

    int m_kind;
    std::uint8_t m_index;
    std::array<std::uint8_t, kPatchGroupCount> m_groupStates{};
};

// Observers told when something changes, each with its own callback; the
// notification runs over a copy, so callbacks may add or remove pairs.
class ListenerList {
public:
    using Callback = void (*)(void* sender, void* listener, int argument);

    // Appends the pair; nothing when either is null.
    void Add(void* listener, Callback callback);
    // Removes the first pair where both match.
    void Remove(void* listener, Callback callback);
    void Notify(void* sender, int argument) const;
    int Count() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        void* listener;
        Callback callback;
    };
    std::vector<Entry> m_entries;
};

}  // namespace TavroDemoCOPSimulator
