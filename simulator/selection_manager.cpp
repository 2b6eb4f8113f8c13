/*
 * Keeps the channels' selected state in line with what should be selected. The channels hold that
 * state themselves, so the queries scan them anew on each call, and this class remembers a single
 * current channel. A select command either replaces that channel and recomputes or, while a
 * multi-select group is current, changes the group's membership. Recomputing builds the target set
 * first, then touches just the channels whose state differs from it.
 */
#include "simulator/selection_manager.h"

#include "simulator/channel.h"
#include "simulator/multi_select_manager.h"
#include "simulator/patch_manager.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include <algorithm>

namespace TavroDemoCOPSimulator {

std::vector<Channel*> SelectionManager::Selected() const {
    std::vector<Channel*> selected;
    for (int i = 0; i < m_simulator.m_channelCount; ++i) {
        Channel* channel = m_simulator.GetChannel(i);
        if (channel && channel->IsSelected())
            selected.push_back(channel);
    }
    return selected;
}

int SelectionManager::Count() const {
    return static_cast<int>(Selected().size());
}

int SelectionManager::FirstSelected() const {
    const std::vector<Channel*> selected = Selected();
    return selected.empty() ? -1 : selected.front()->Number();
}

void SelectionManager::SelectChannel(int number) {
    if (m_simulator.IsPagingActive(255) || number < 0 || number >= TavroDemoCOPSimulator::kChannelCount)
        return;
    Channel* channel = m_simulator.GetChannel(number);
    if (!channel)
        return;
    MultiSelectManager& multiSelect = *m_simulator.m_multiSelectManager;
    const int group = multiSelect.Current();
    if (group < 0) {
        // An unavailable channel is accepted here, but TargetSet then replaces it with the
        // lowest-numbered available one.
        m_current = channel;
        Recompute();
    } else if (channel->IsSelected()) {
        multiSelect.RemoveChannel(*channel, group, true);
    } else {
        multiSelect.AddChannel(*channel, group);
    }
}

std::vector<Channel*> SelectionManager::TargetSet() {
    std::vector<Channel*> target;
    // Each channel with the channels patched with it.
    auto addWithPartners = [&](Channel* channel) {
        std::vector<Channel*> channels{channel};
        for (Channel* partner : m_simulator.m_patchManager->PatchPartners(*channel))
            channels.push_back(partner);
        // Group members may be patched together: if 3 and 5 name each other as partners, 3 adds
        // both and 5 adds nothing.
        for (Channel* c : channels) {
            if (std::find(target.begin(), target.end(), c) == target.end())
                target.push_back(c);
        }
    };
    const MultiSelectManager& multiSelect = *m_simulator.m_multiSelectManager;
    // An empty group gives an empty target, so Recompute deselects everything; m_current is left
    // alone for when no group is current.
    if (multiSelect.Current() >= 0) {
        for (Channel* member : multiSelect.Members(multiSelect.Current()))
            addWithPartners(member);
        return target;
    }
    if (!m_current || !m_current->IsAvailable()) {
        // The loop below searches only while this is null. Its find is stored, so the former
        // channel does not return by itself when it becomes available again.
        m_current = nullptr;
        for (int i = 0; i < m_simulator.m_channelCount && !m_current; ++i) {
            Channel* channel = m_simulator.GetChannel(i);
            if (channel && channel->IsAvailable())
                m_current = channel;
        }
    }
    if (m_current)
        addWithPartners(m_current);
    return target;
}

void SelectionManager::Recompute() {
    const std::vector<Channel*> target = TargetSet();
    auto inTarget = [&](const Channel* channel) {
        return std::find(target.begin(), target.end(), channel) != target.end();
    };
    // The channels GetChannel answers for, walked directly: this runs after every
    // change of a group, 128 times while the simulator fills its preset groups.
    const std::vector<std::unique_ptr<Channel>>& channels = m_simulator.m_channels;
    // A negative count is raised to 0 before the cast, which would otherwise make it huge and let
    // both loops walk every stored channel.
    const std::size_t count =
        std::min(channels.size(), static_cast<std::size_t>(std::max(0, m_simulator.m_channelCount)));
    for (std::size_t i = 0; i < count; ++i) {
        Channel* channel = channels[i].get();
        if (channel && channel->IsSelected() && !inTarget(channel))
            channel->Deselect();
    }
    for (std::size_t i = 0; i < count; ++i) {
        Channel* channel = channels[i].get();
        if (channel && !channel->IsSelected() && inTarget(channel))
            channel->Select();
    }
}

}  // namespace TavroDemoCOPSimulator
