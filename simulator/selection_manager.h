#pragma once
// Which simulated channels are selected. The selection and alert logic see a
// channel only through ISelectable.

namespace TavroDemoCOPSimulator {

class TavroDemoCOPSimulator;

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

private:
    TavroDemoCOPSimulator& m_simulator;
};

}  // namespace TavroDemoCOPSimulator
