#pragma once
// The simulated multi-select groups 0-26: 0 the multi-select without memory,
// 1-10 the MSEL buttons, 11-26 the pre-programmed MSEL buttons 0-15 (their first
// eight channels fixed). One group at a time is current and decides the
// selection; a group can transmit on all its channels (and their patch partners).

#include "simulator/message_simulator.h"

#include <array>
#include <vector>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;
class Channel;

class MultiSelectManager : public MessageSimulator {
public:
    static constexpr int kGroupCount = 27;
    static constexpr int kFirstPreset = 11;
    static constexpr int kButtonGroupSize = 16;  // groups 1-10
    static constexpr int kPresetGroupSize = 32;  // groups 11-26
    static constexpr int kFixedPresetPlaces = 8;

    explicit MultiSelectManager(TavroDemoCOPSimulator& simulator);

    // Adds the channel, with its patch partners, to the group as far as the group
    // takes them; a full group answers display message 46.
    void AddChannel(Channel& channel, int group);
    // Takes the channel (with its patch partners when keepPartners) out of the
    // group, except from the fixed places of a pre-programmed group; the row
    // reply follows in every case. True when something was removed.
    bool RemoveChannel(Channel& channel, int group, bool keepPartners);
    // PCCOP_MSEL / PCCOP_PP_MSEL: the current group ends, another one becomes current.
    void Press(int group);
    void MakeCurrent(int group);
    void EndGroup(int group);
    // PCCOP_MSEL_TX / PCCOP_PP_APB: the group's channels key (reason 3) and unkey.
    void StartTransmit(int group);
    void StopTransmit(int group);
    // The multi-select bit set (type 41 kind 9): which groups this console shows.
    void HandleBitset(const QByteArray& payload);
    // [group, current, available]: type 69 for groups 0-10, 83 for 11-26.
    void SendRow(int group);

    int Current() const { return m_current; }
    const std::vector<Channel*>& Members(int group) const;
    bool Holds(int group, const Channel& channel) const;
    int IsShown(int group) const;
    const std::vector<Channel*>& Keyed() const { return m_keyed; }

private:
    static bool ValidGroup(int group) { return group >= 0 && group < kGroupCount; }
    // How many members the group takes at most; group 0 any number.
    static int Capacity(int group);
    bool HeldAnywhere(const Channel& channel) const;
    void Append(Channel& channel, int group);
    // Takes channels out of the group in one pass, keeping the order of the others.
    void Take(int group, const std::vector<Channel*>& channels);
    void Trim(int group);
    void EndTransmission();
    static void OnAvailabilityChanged(void* sender, void* listener, int available);

    TavroDemoCOPSimulator& m_simulator;
    std::array<std::vector<Channel*>, kGroupCount> m_members;
    int m_current = -1;
    std::array<int, kGroupCount> m_shown{};
    std::vector<Channel*> m_keyed;  // in channel order, each once
};

}  // namespace TavroDemoCOPSimulator
