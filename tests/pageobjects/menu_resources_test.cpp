#include "resources/menu_resources.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

TEST(MenuResources, PopupMenusOfTheFeatureRows) {
    struct Case {
        int menu;
        int count;
        int firstId;
        const char* firstText;
        int lastId;
        const char* lastText;
    };
    const Case cases[] = {
        {130, 10, 32800, "Unit ID 1", 32809, "Unit ID 10"},
        {131, 3, 32841, "&Small", 32843, "&Full size"},
        {132, 16, 32846, "Frequency &1", 32861, "Freque&ncy 16"},
        {133, 5, 32862, "Site &1", 32866, "Site &5"},
        {134, 8, 32867, "Private line &1", 32874, "Private line &8"},
        {135, 2, 32844, "&Clear", 32845, "Co&ded"},
        {1452, 3, 32943, "&Analog", 32945, "C&oded"},
        {1451, 16, 32927, "CKR 1", 32942, "CKR 16"},
        {445, 3, 32961, "Group Call", 32963, "Call Alert"},
        {416, 11, 32950, "No Status", 32960, "Status 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        const auto* items = resources::FindMenuResource(c.menu);
        ASSERT_NE(items, nullptr);
        ASSERT_EQ(items->size(), c.count);
        EXPECT_EQ(items->front().commandId, c.firstId);
        EXPECT_EQ(items->front().text, QString::fromLatin1(c.firstText));
        EXPECT_EQ(items->back().commandId, c.lastId);
        EXPECT_EQ(items->back().text, QString::fromLatin1(c.lastText));
        for (qsizetype i = 1; i < items->size(); ++i)
            EXPECT_EQ(items->at(i).commandId, items->at(i - 1).commandId + 1);  // consecutive ids
    }
    const auto* frequencies = resources::FindMenuResource(132);
    EXPECT_EQ(frequencies->at(9).text, QStringLiteral("Frequency 1&0"));
    EXPECT_EQ(frequencies->at(10).text, QStringLiteral("&Frequency 11"));
    EXPECT_EQ(resources::FindMenuResource(0), nullptr);
    EXPECT_EQ(resources::FindMenuResource(4242), nullptr);
}
