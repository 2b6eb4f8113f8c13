#pragma once
// Which simulated channels are selected. The operator selects one channel (or,
// with a multi-select group current, the group's channels); the selection
// follows the channels' availability. The selection and alert logic see a
// channel only through ISelectable.

#include <vector>

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;
class Channel;

class SelectionManager {
public:
    class ISelectable {
    public:
        virtual ~ISelectable() = default;
        virtual bool IsSelected() const = 0;
        virtual bool IsAvailable() const = 0;
        virtual void Select() = 0;
        virtual void Deselect() = 0;
    };

    explicit SelectionManager(TavroDemoCOPSimulator& simulator) : m_simulator(simulator) {}
    TavroDemoCOPSimulator& Simulator() const { return m_simulator; }

    // The selected channels in channel order, their number, and the first one's
    // number (-1 when none is selected).
    std::vector<Channel*> Selected() const;
    int Count() const;
    int FirstSelected() const;

    // The operator's select command: ignored while paging runs or for a number
    // outside 0-127.
    void SelectChannel(int number);
    // Builds the set of channels that should be selected and brings every
    // channel in line: the ones outside it are deselected first, in channel
    // order, then the ones in it selected.
    void Recompute();

    Channel* Current() const { return m_current; }

private:
    // The channels that should be selected now, each with its patch partners:
    // the current multi-select group's, or else the current channel's, where a
    // missing or unavailable current channel is replaced by the lowest-numbered
    // available one.
    std::vector<Channel*> TargetSet();

    TavroDemoCOPSimulator& m_simulator;
    Channel* m_current = nullptr;
};

}  // namespace TavroDemoCOPSimulator
