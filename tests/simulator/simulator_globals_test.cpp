/*
 * Checks the fixed-width text that the simulator builds from a zone and a talk group number,
 * including numbers out of range.
 */
#include "simulator/simulator_globals.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

TEST(SimulatorGlobals, ZoneAndTalkgroupTextIsSixteenCharacters) {
    // Both numbers count from 0, so zone 2 reads "Z3". Zone 3, talk group 8 and negative zones lie
    // outside and give an empty text.
    const struct {
        int zone, talkgroup;
        QString text;
    } cases[] = {
        {0, 0, "Z1  Police      "},  // the first mobile channel's start text
        {2, 7, "Z3  Logistics   "},  // zone 3, talk group 8
        {1, 1, "Z2  Sherriff    "}, {3, 0, ""}, {0, 8, ""}, {-1, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimZoneTalkgroupText(c.zone, c.talkgroup), c.text) << c.zone << "/" << c.talkgroup;
}
