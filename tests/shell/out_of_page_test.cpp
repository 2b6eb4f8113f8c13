/*
 * Checks how objects lying outside their page are found, listed in tabs and given new positions.
 * The intersection test comes first; the tab and move tests then share one set of pages, which the
 * move test alters in its own copy. Tabs and moves refer to pages by index in that set.
 */
#include "shell/out_of_page.h"

#include <gtest/gtest.h>

namespace {

using shell::OutOfPageMove;
using shell::OutOfPagePage;
using shell::WinRect;

TEST(OutOfPage, RectsIntersectNeedsASharedPixel) {
    const WinRect page{0, 0, 100, 100};
    const struct {
        WinRect object;
        bool intersects;
    } cases[] = {
        {{10, 10, 20, 20}, true},      {{90, 90, 120, 120}, true},
        {{100, 10, 120, 20}, false},  // touches the right edge
        {{10, -20, 20, 0}, false},    // touches the top edge
        {{20, 20, 10, 10}, true},     // given reversed, normalised first
        {{50, 50, 50, 60}, false},    // empty
        {{-30, -30, -10, -10}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::RectsIntersect(c.object, page), c.intersects) << ::testing::PrintToString(c.object);
}

// Rectangles are left, top, right, bottom, with the right and bottom edges exclusive: "Edge"
// starts at 100, where the area ends, and so is out of view.
std::vector<OutOfPagePage> Pages() {
    const WinRect area{0, 0, 100, 100};
    return {
        {"Page1", true, true, area, {{"In", {10, 10, 20, 20}}}},
        {"Page2",
         true,
         true,
         area,
         {{"Far", {200, 0, 220, 20}}, {"In", {5, 5, 9, 9}}, {"Edge", {100, 0, 110, 9}}}},
        {"Page3", true, true, area, {{"Below", {0, 300, 10, 310}}}},
        {"Miscellaneous Window", false, false, area, {{"M", {1, 1, 2, 2}}}},
        {"ToolBar", false, false, area, {{"C", {1, 1, 2, 2}}, {"A", {3, 3, 4, 4}}, {"", {5, 5, 6, 6}}}},
    };
}

TEST(OutOfPage, TabsListObjectsOutOfViewAndEveryObjectOfAClosedWindow) {
    const std::vector<shell::OutOfPageTab> tabs = shell::BuildOutOfPageTabs(Pages());
    // Page1 has nothing out of view and gets no tab, so tab 0 stands for page 1 and the two
    // indexes must not be mixed.
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_EQ(tabs[0].text, "Page2");
    EXPECT_EQ(tabs[0].page, 1);
    EXPECT_EQ(tabs[0].names, QStringList({"Far", "Edge"}));
    EXPECT_EQ(tabs[1].text, "Page3");
    EXPECT_EQ(tabs[2].text, "Miscellaneous Window [Hidden]");
    EXPECT_EQ(tabs[3].text, "ToolBar [Hidden]");
    EXPECT_EQ(tabs[3].names, QStringList({"C", "A", ""}));
    EXPECT_TRUE(shell::BuildOutOfPageTabs({Pages()[0]}).empty());
}

TEST(OutOfPage, MovesCountPerPageAndLeaveClosedAndFixedPagesAlone) {
    std::vector<OutOfPagePage> pages = Pages();
    // The Miscellaneous Window while shown is moved; the Toolbar never.
    pages[3].shown = true;
    pages[3].movable = true;
    pages[3].objects[0].rect = {500, 500, 510, 510};
    pages[4].shown = true;
    // Out of view and shown, but still not movable, so no move may appear for page 4.
    pages[4].objects[0].rect = {500, 500, 510, 510};
    // Each entry is page, object, new top left corner. The offset grows by one per moved object
    // and restarts on each page: "Far" goes to 0, 0 and "Edge" to 1, 1, with "In" between them not
    // counted.
    const std::vector<OutOfPageMove> expected = {
        {1, 0, {0, 0}}, {1, 2, {1, 1}}, {2, 0, {0, 0}}, {3, 0, {0, 0}}};
    EXPECT_EQ(shell::PlanHiddenObjectMoves(pages), expected);
    pages[3].shown = false;
    EXPECT_EQ(shell::PlanHiddenObjectMoves(pages).size(), 3u);
}

}  // namespace
