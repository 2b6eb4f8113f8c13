/*
 * Checks the speed-dial names shared as globals: seven start tags compared in their exact order,
 * and the text of the button attribute.
 */
#include "paging/paging_globals.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

TEST(PagingGlobals, SpeedDialStartTagsAreTheFirstSevenNamesInBrackets) {
    const QString expected[] = {"<SPD_LIST>",    "<TAB>",         "<SPD_ENTRY>", "<SPD_NUMBER>",
                                "<SPD_CIRCUIT>", "<SPD_ADDRESS>", "<SPD_ALIAS>"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(g_speedDialStartTags[i], expected[i]);
    EXPECT_STREQ(g_speedDialNames[kSpdAttrButton], "btn");
}
