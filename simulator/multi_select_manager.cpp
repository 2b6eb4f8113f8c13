/*
 * Keeps the channels of the selection groups, the one current group and the channels keyed for a
 * group transmission. Membership changes go through Append and Take, which also add and remove the
 * channel listener; through it OnAvailabilityChanged reacts when a held channel comes or goes.
 * AddChannel, RemoveChannel, MakeCurrent and EndGroup follow a change by ending alerts,
 * recomputing the selection and reporting the group's row. StartTransmit fills m_keyed and
 * EndTransmission empties it, so later membership changes do not alter what gets unkeyed.
 */
#include "simulator/multi_select_manager.h"

#include "simulator/alert_manager.h"
#include "simulator/channel.h"
#include "simulator/patch_manager.h"
#include "simulator/payload_reader.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/msg_types.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace TavroDemoCOPSimulator {

namespace {

bool Contains(const std::vector<Channel*>& channels, const Channel* channel) {
    return std::find(channels.begin(), channels.end(), channel) != channels.end();
}

}  // namespace

MultiSelectManager::MultiSelectManager(TavroDemoCOPSimulator& simulator) : m_simulator(simulator) {}

const std::vector<Channel*>& MultiSelectManager::Members(int group) const {
    static const std::vector<Channel*> none;
    return ValidGroup(group) ? m_members[static_cast<std::size_t>(group)] : none;
}

bool MultiSelectManager::Holds(int group, const Channel& channel) const {
    return Contains(Members(group), &channel);
}

int MultiSelectManager::IsShown(int group) const {
    return ValidGroup(group) ? m_shown[static_cast<std::size_t>(group)] : 0;
}

int MultiSelectManager::Capacity(int group) {
    if (group == 0)
        return std::numeric_limits<int>::max();
    return group < kFirstPreset ? kButtonGroupSize : kPresetGroupSize;
}

void MultiSelectManager::SendRow(int group) {
    if (!ValidGroup(group))
        return;
    const std::vector<Channel*>& members = m_members[static_cast<std::size_t>(group)];
    // Group 0 is reported as unavailable whatever it holds; any other group needs a single
    // available member.
    const bool available = group != 0 && std::any_of(members.begin(), members.end(),
                                                     [](const Channel* c) { return c->IsAvailable(); });
    Deliver(group < kFirstPreset ? COPPC_MULTI_SELECT : COPPC_PP_MSEL,
            {group, group == m_current ? 1 : 0, available ? 1 : 0});
}

bool MultiSelectManager::HeldAnywhere(const Channel& channel) const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [&](const std::vector<Channel*>& members) { return Contains(members, &channel); });
}

// The manager listens to each channel once, while some group holds it.
void MultiSelectManager::Append(Channel& channel, int group) {
    // Asked before the channel is added, as HeldAnywhere would otherwise find it and the listener
    // would not be set.
    if (!HeldAnywhere(channel))
        channel.m_listeners.Add(this, &OnAvailabilityChanged);
    m_members[static_cast<std::size_t>(group)].push_back(&channel);
}

// The list passed may be the group's own members, as in EndGroup, so they are replaced only after
// the last lookup.
void MultiSelectManager::Take(int group, const std::vector<Channel*>& channels) {
    std::vector<Channel*>& members = m_members[static_cast<std::size_t>(group)];
    std::vector<Channel*> taken;
    std::vector<Channel*> kept;
    for (Channel* member : members)
        (Contains(channels, member) ? taken : kept).push_back(member);
    members = kept;
    for (Channel* channel : taken) {
        // This runs on the shortened list, so a channel still held by another group keeps its
        // listener.
        if (!HeldAnywhere(*channel))
            channel->m_listeners.Remove(this, &OnAvailabilityChanged);
    }
}

void MultiSelectManager::AddChannel(Channel& channel, int group) {
    if (!ValidGroup(group))
        return;
    std::vector<Channel*>& members = m_members[static_cast<std::size_t>(group)];
    if (static_cast<int>(members.size()) >= Capacity(group))
        return;

    // The channel first, then the channels patched with it; none held twice.
    std::vector<Channel*> candidates{&channel};
    for (Channel* partner : m_simulator.m_patchManager->PatchPartners(channel)) {
        if (partner != &channel)
            candidates.push_back(partner);
    }
    for (Channel* candidate : candidates) {
        if (Contains(members, candidate))
            continue;
        // Room is checked again for each candidate: with one place left a new channel gets in, its
        // first new partner meets the full group, the message is shown and the rest stay out.
        if (group != 0 && static_cast<int>(members.size()) >= Capacity(group)) {
            SendDisplayMessage(kDisplayMultiSelectFull);
            break;
        }
        Append(*candidate, group);
    }
    SendRow(group);
    m_simulator.m_alertManager->End();
    m_simulator.m_selectionManager->Recompute();
}

// With keepPartners the channels patched with this one leave along with it; without it this
// channel goes alone. Returns whether the group became smaller.
bool MultiSelectManager::RemoveChannel(Channel& channel, int group, bool keepPartners) {
    if (!ValidGroup(group))
        return false;
    std::vector<Channel*> leaving{&channel};
    if (keepPartners) {
        const std::vector<Channel*> partners = m_simulator.m_patchManager->PatchPartners(channel);
        if (!partners.empty())
            leaving = partners;
    }
    const std::vector<Channel*>& members = m_members[static_cast<std::size_t>(group)];
    if (group >= kFirstPreset) {
        // The fixed places of a pre-programmed group never empty; a patch whose
        // channels hold one of them stays whole.
        const auto fixedEnd = members.begin() + std::min<std::ptrdiff_t>(kFixedPresetPlaces, members.size());
        const bool fixed = std::any_of(leaving.begin(), leaving.end(), [&](const Channel* c) {
            return std::find(members.begin(), fixedEnd, c) != fixedEnd;
        });
        // With nothing leaving, Take changes nothing and the result is false, but the row is still
        // sent.
        if (fixed)
            leaving.clear();
    }
    const std::size_t before = members.size();
    Take(group, leaving);
    const bool removed = members.size() != before;
    SendRow(group);
    if (removed) {
        m_simulator.m_alertManager->End();
        m_simulator.m_selectionManager->Recompute();
    }
    return removed;
}

void MultiSelectManager::OnAvailabilityChanged(void* sender, void* listener, int available) {
    auto* manager = static_cast<MultiSelectManager*>(listener);
    auto* channel = static_cast<Channel*>(sender);
    for (int g = 0; g < kGroupCount; ++g) {
        if (!manager->Holds(g, *channel))
            continue;
        if (available) {
            // A preset keeps unavailable channels in its fixed places, so its row may change when
            // one comes back.
            if (g >= kFirstPreset)
                manager->SendRow(g);
        } else {
            manager->RemoveChannel(*channel, g, false);
        }
    }
}

// ---- The current group

void MultiSelectManager::Press(int group) {
    if (!ValidGroup(group))
        return;
    if (group == m_current)
        EndGroup(group);
    else
        MakeCurrent(group);
}

void MultiSelectManager::MakeCurrent(int group) {
    if (!ValidGroup(group))
        return;
    // The old group ends first, so that its row is reported as not current; that also empties
    // group 0.
    if (m_current >= 0)
        EndGroup(m_current);
    m_current = group;
    m_simulator.m_alertManager->End();
    m_simulator.m_selectionManager->Recompute();
    SendRow(group);
}

void MultiSelectManager::EndGroup(int group) {
    if (!ValidGroup(group) || group != m_current)
        return;
    // Cleared before SendRow, so that the row reports the group as no longer current.
    m_current = -1;
    Take(0, m_members[0]);
    m_simulator.m_alertManager->End();
    m_simulator.m_selectionManager->Recompute();
    SendRow(group);
}

// ---- Group transmission

void MultiSelectManager::EndTransmission() {
    const std::vector<Channel*> keyed = std::exchange(m_keyed, {});
    for (Channel* channel : keyed)
        channel->Deactivate(kReasonMultiSelectTransmit);
}

void MultiSelectManager::StartTransmit(int group) {
    if (!ValidGroup(group))
        return;
    // Channels of a transmission still running are unkeyed first, or m_keyed would mix both
    // groups' channels and activate the old ones twice.
    EndTransmission();
    for (Channel* member : m_members[static_cast<std::size_t>(group)]) {
        std::vector<Channel*> channels{member};
        for (Channel* partner : m_simulator.m_patchManager->PatchPartners(*member))
            channels.push_back(partner);
        for (Channel* channel : channels) {
            // Two members in the same patch bring the same partners, and a channel must be
            // activated once: members 5 and 2, with 2 patched to 7, give 2, 5 and 7 after sorting.
            if (!Contains(m_keyed, channel))
                m_keyed.push_back(channel);
        }
    }
    std::sort(m_keyed.begin(), m_keyed.end(),
              [](const Channel* a, const Channel* b) { return a->Number() < b->Number(); });
    bool anyKeyed = false;
    const std::vector<Channel*> keyed = m_keyed;
    // Activate stands before the ||, so it runs for every channel even after one has been keyed.
    for (Channel* channel : keyed)
        anyKeyed = channel->Activate(kReasonMultiSelectTransmit) || anyKeyed;
    // The last byte is 1 when no channel could be keyed, also for an empty group.
    Deliver(group < kFirstPreset ? COPPC_APB : COPPC_PP_APB, {group, 1, anyKeyed ? 0 : 1});
}

void MultiSelectManager::StopTransmit(int group) {
    if (!ValidGroup(group))
        return;
    EndTransmission();
    Deliver(group < kFirstPreset ? COPPC_APB : COPPC_PP_APB, {group, 0, 0});
}

// ---- Shown groups

void MultiSelectManager::Trim(int group) {
    std::vector<Channel*>& members = m_members[static_cast<std::size_t>(group)];
    const std::size_t keep =
        group >= kFirstPreset ? std::min<std::size_t>(kFixedPresetPlaces, members.size()) : 0;
    Take(group, std::vector<Channel*>(members.begin() + static_cast<std::ptrdiff_t>(keep), members.end()));
}

void MultiSelectManager::HandleBitset(const QByteArray& payload) {
    const PayloadReader bytes(payload);
    for (int g = 0; g < kGroupCount; ++g) {
        // The bits start in byte 1 with the lowest bit first: group 10 is bit 2 of byte 2.
        const bool bit = (bytes.At(1 + g / 8) >> (g % 8)) & 1;
        int& shown = m_shown[static_cast<std::size_t>(g)];
        if (bit) {
            if (!shown) {
                shown = 1;
                SendRow(g);
            }
        } else if (shown) {
            // EndGroup does nothing unless the group is current, and Trim sends no row, so hiding
            // another group sends nothing to the console.
            EndGroup(g);
            Trim(g);
            shown = 0;
        }
    }
}

}  // namespace TavroDemoCOPSimulator
