/*
 * Checks how a sense value is packed into a three-byte record, when a record reaches the main
 * window and which values the random source can give. RecordingFrame acts as the main window for
 * as long as it exists and keeps the posted records, which the tests compare or decode with
 * SenseStateValue.
 */
#include "simulator/sense_state.h"
#include "foundation/link.h"
#include "tests/support/simulator_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TavroDemoCOPSimulator;

namespace {

// The main window, installed for its lifetime.
struct RecordingFrame : testsupport::RecordingSenseStates {
    // As a member it is built after the recording base and destroyed before it, so the link never
    // refers to a base that is already gone.
    tavro::ScopedLink<SimulatorFrameLink> installed{this};
};

QByteArray Bytes(int a, int b, int c) {
    return QByteArray{} + char(a) + char(b) + char(c);
}

TEST(SenseState, RecordsCarryTheValueInTheirTopBits) {
    // The upper bits of the value go into the low bits of the first byte, beside 0x80, and its
    // lowest bit becomes the top bit of the second. For 9 that is 0x80 + 4 = 0x84, then 0x80.
    const struct {
        int value;
        QByteArray record;
    } cases[] = {
        {0, Bytes(0x80, 0, 0)},  {1, Bytes(0x80, 0x80, 0)},  {9, Bytes(0x84, 0x80, 0)},
        {14, Bytes(0x87, 0, 0)}, {15, Bytes(0x87, 0x80, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SenseStateRecord(c.value), c.record) << c.value;
    for (int v = 0; v < 16; ++v)
        EXPECT_EQ(SenseStateValue(SenseStateRecord(v)), v) << "the main frame decodes the value back";
}

TEST(SenseState, PostsGoToTheMainWindowOnlyWhenThereIsOne) {
    // The single record expected below also shows that this one was not held back for a later
    // frame.
    PostSimulatedSenseState(9);  // no frame: dropped
    RecordingFrame frame;
    PostSimulatedSenseState(9);
    ASSERT_EQ(frame.posted.size(), 1u);
    EXPECT_EQ(frame.posted[0], Bytes(0x84, 0x80, 0));
}

TEST(SenseState, RandomValuesRunFromSevenToFourteen) {
    RecordingFrame frame;
    // The results equal 7 plus the lowest three bits of the draw: 8 gives 7, -1 gives 14 and
    // 0x7FFFFFF9 gives 8. The negative draw matters because a signed remainder would fall below 7.
    const std::vector<int> draws{0, 7, 8, 15, -1, 0x7FFFFFF9};
    std::size_t next = 0;
    const SenseRandomFn previous = SetSenseRandom([&] { return draws[next++]; });
    for (std::size_t i = 0; i < draws.size(); ++i)
        PostRandomSenseState();
    // The function refers to draws and next, and its six numbers are used up. The 200 posts below
    // would read past the end if the previous source were not put back first.
    SetSenseRandom(previous);
    std::vector<int> values;
    for (const QByteArray& record : frame.posted)
        values.push_back(SenseStateValue(record));
    EXPECT_EQ(values, (std::vector<int>{7, 14, 7, 14, 14, 8}));

    frame.posted.clear();
    for (int i = 0; i < 200; ++i)
        PostRandomSenseState();
    for (const QByteArray& record : frame.posted) {
        EXPECT_GE(SenseStateValue(record), 7);
        EXPECT_LE(SenseStateValue(record), 14);
    }
}

}  // namespace
