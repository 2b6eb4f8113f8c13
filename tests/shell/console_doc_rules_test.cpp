/*
 * Checks two rules of the console document: where the window of an empty configuration is placed,
 * and which resource records the toolbar accepts. The first is plain arithmetic on a rectangle;
 * the second looks up records in the global resource database.
 */
#include "shell/console_doc_rules.h"

#include "console/resource_dbase.h"
#include "console/resource_types.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

TEST(ConsoleDocRulesTest, EmptyConfigurationPlaceIsTheWorkAreaLessATenthOnEachSide) {
    EXPECT_EQ(EmptyConfigurationNormalRect(QRect(0, 0, 1280, 1024)), QRect(128, 102, 1024, 820));
    // Tenths truncated; the work area need not start at the origin.
    EXPECT_EQ(EmptyConfigurationNormalRect(QRect(100, 30, 1289, 709)), QRect(228, 100, 1033, 569));
    // A tenth of 9 truncates to 0, so nothing is taken off.
    EXPECT_EQ(EmptyConfigurationNormalRect(QRect(0, 0, 9, 9)), QRect(0, 0, 9, 9));
}

TEST(ConsoleDocRulesTest, TheToolbarTakesButtonsButNotChannelsListsOrTheCallDirector) {
    // The database is a global shared with other tests in the process, so it is reset before and
    // after use.
    ResetResourceDbaseGlobals();
    g_resourceDbase.CreateDefaultResources();
    const struct {
        int typeCode;
        bool accepted;
    } cases[] = {
        {RT_CHANNEL, false},       {RT_PHONE_LINE, false}, {RT_SUMMARY_LIST, false}, {RT_GENERAL_IO, false},
        {RT_CALL_DIRECTOR, false}, {RT_ALL_MUTE, true},    {RT_SUPERVISORY, true},
    };
    for (const auto& c : cases) {
        const PageObjectDbase* record = g_resourceDbase.FindRecord(c.typeCode, 0);
        // Stops at a missing record, which would otherwise pass as a refused one, since null is
        // refused too.
        ASSERT_NE(record, nullptr) << c.typeCode;
        EXPECT_EQ(ToolbarAcceptsRecord(record), c.accepted) << c.typeCode;
    }
    EXPECT_FALSE(ToolbarAcceptsRecord(nullptr));
    ResetResourceDbaseGlobals();
}

}  // namespace
