#pragma once
// One simulated general I/O point: two inputs and an output, each reported with
// COPPC_GENERAL_IO_STATUS [number high, number low, element, value, 0].

#include "simulator/message_simulator.h"

#include <QtCore/QString>

#include <cstdint>

namespace TavroDemoCOPSimulator {

class GeneralIoPoint : public MessageSimulator {
public:
    enum Element : int { kInput1 = 0, kInput2 = 1, kOutput = 2 };

    void ReportOn(int element) { Report(element, 1); }
    void ReportOff(int element) { Report(element, 0); }
    void SwitchOn() { Report(kOutput, 1); }
    void SwitchOff() { Report(kOutput, 0); }

    int m_toggleState = 0;
    QString m_name;
    std::uint16_t m_number = 0;

private:
    void Report(int element, int value);
};

}  // namespace TavroDemoCOPSimulator
