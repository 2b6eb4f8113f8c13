#pragma once
// The simulated link-sense record: three bytes that light between 0 and 15 of
// the main frame's link-sense indicators. The simulator posts one to the main
// window (WM_LINKEXPRESSDATA) through the link below.

#include <QtCore/QByteArray>

#include <functional>

namespace TavroDemoCOPSimulator {

// The record for value v (0-15): [0x80 | bits 3-1 of v, 0x80 when bit 0 of v is
// set else 0, 0]. The main frame decodes ((b0 << 1) & 0x0F) | (b1 >> 7) == v.
QByteArray SenseStateRecord(int value);
// Decodes a record the way the main frame does.
int SenseStateValue(const QByteArray& record);

// What the simulator needs of the main window: the posting of a sense record.
// A link (foundation/link.h); with none installed records are dropped.
class SimulatorFrameLink {
public:
    virtual ~SimulatorFrameLink() = default;
    // Posts WM_LINKEXPRESSDATA with the record; the receiver owns it.
    virtual void PostLinkExpressData(const QByteArray& record) { (void)record; }
};

// Posts the record for value v (0-15) to the main window.
void PostSimulatedSenseState(int value);
// Posts a random value 7-14: (generator() & 7) + 7.
void PostRandomSenseState();

// The generator of the random sense values; tests install their own. Empty
// restores the default. Returns the previous one.
using SenseRandomFn = std::function<int()>;
SenseRandomFn SetSenseRandom(SenseRandomFn generator);

}  // namespace TavroDemoCOPSimulator
