/*
 * Packs a sense value into a three-byte record, unpacks it, and posts it through the installed
 * link; random values come from a replaceable generator shared by the whole process.
 */
#include "simulator/sense_state.h"

#include "foundation/link.h"

#include <QtCore/QRandomGenerator>

#include <utility>

namespace TavroDemoCOPSimulator {

namespace {

int DefaultRandom() {
    // Clearing the top bit keeps the result from being negative as an int.
    return static_cast<int>(QRandomGenerator::global()->generate() & 0x7FFFFFFF);
}

SenseRandomFn g_random = DefaultRandom;

}  // namespace

QByteArray SenseStateRecord(int value) {
    QByteArray record(3, '\0');
    // Value 13 gives 0x86 and 0x80, which decode to 12 | 1 = 13; bits above the fourth are lost,
    // so 16 encodes like 0.
    record[0] = static_cast<char>(0x80 | ((value >> 1) & 0x07));
    record[1] = static_cast<char>((value & 1) ? 0x80 : 0);
    return record;
}

int SenseStateValue(const QByteArray& record) {
    if (record.size() < 2)
        return 0;
    const auto b0 = static_cast<unsigned char>(record[0]);
    const auto b1 = static_cast<unsigned char>(record[1]);
    return ((b0 << 1) & 0x0F) | (b1 >> 7);
}

void PostSimulatedSenseState(int value) {
    tavro::Link<SimulatorFrameLink>().PostLinkExpressData(SenseStateRecord(value));
}

void PostRandomSenseState() {
    PostSimulatedSenseState((g_random() & 7) + 7);
}

SenseRandomFn SetSenseRandom(SenseRandomFn generator) {
    if (!generator)
        generator = DefaultRandom;
    return std::exchange(g_random, std::move(generator));
}

}  // namespace TavroDemoCOPSimulator
