#include "pageobjects/focus_frame.h"
#include "pageobjects/view_tag_text.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>

using namespace pageobjects;

TEST(ViewTagText, NameViewPartsAndPlace) {
    const struct {
        const char* what;
        ViewTags tags;
        QString expected;
    } cases[] = {
        {"tab page", {"Alarm 1", "", "", "", "", "", "Dispatch"}, "Alarm 1, , , , , ,MTab;"},
        {"miscellaneous window",
         {"Ring", "", "", "", "", "", "Miscellaneous Window"},
         "Ring, , , , , ,Misc;"},
        {"toolbar", {"Ring", "", "", "", "", "", "ToolBar"}, "Ring, , , , , ,TBar;"},
        {"no page name", {"Ring", "", "", "", "", "", ""}, "Ring, , , , , , ;"},
        {"case counts", {"Ring", "", "", "", "", "", "toolbar"}, "Ring, , , , , ,MTab;"},
        {"view parts", {"", "CH 1", "F2", "", "", "X", "Main"}, " ,CH 1,F2, , ,X,MTab;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewTagText(c.tags), c.expected) << c.what;
}

TEST(ViewTagText, ChildButtonsByKind) {
    const ViewTags tags{"CH 1", "part", "", "", "", "", "ToolBar"};
    EXPECT_EQ(ChildTagText(tags, kChildTransmitButton), "CH 1,TX_BTN,TBar;");
    EXPECT_EQ(ChildTagText(tags, kChildMuteButton), "CH 1,MT_BTN,TBar;");
    EXPECT_EQ(ChildTagText(tags, kChildUpButton), "CH 1,UP_BTN,TBar;");
    EXPECT_EQ(ChildTagText(tags, kChildDownButton), "CH 1,DN_BTN,TBar;");
    EXPECT_EQ(ChildTagText(tags, 0), "CH 1,BUTTON,TBar;");
    EXPECT_EQ(ChildTagText(ViewTags{}, 9), " ,BUTTON, ;");
}

TEST(FocusFrame, InnerRectShrinksOnlyPastSixPixels) {
    EXPECT_EQ(InnerClientRect({6, 6}), QRect(0, 0, 6, 6));
    EXPECT_EQ(InnerClientRect({7, 7}), QRect(3, 3, 1, 1));
    EXPECT_EQ(InnerClientRect({40, 6}), QRect(3, 0, 34, 6));
    EXPECT_EQ(InnerClientRect({5, 30}), QRect(0, 3, 5, 24));
}

namespace {

// The colour of every frame pixel after all runs are painted in order.
std::map<std::pair<int, int>, FrameColour> paint(QSize size, bool focused) {
    std::map<std::pair<int, int>, FrameColour> pixels;
    for (const FrameSegment& s : FocusFrameSegments(size, focused)) {
        const int dx = (s.to.x() > s.from.x()) - (s.to.x() < s.from.x());
        const int dy = (s.to.y() > s.from.y()) - (s.to.y() < s.from.y());
        EXPECT_TRUE(dx == 0 || dy == 0);
        for (QPoint p = s.from;; p += QPoint(dx, dy)) {
            EXPECT_TRUE(p.x() >= 0 && p.y() >= 0 && p.x() < size.width() && p.y() < size.height());
            pixels[{p.x(), p.y()}] = s.colour;
            if (p == s.to)
                break;
        }
    }
    return pixels;
}

}  // namespace

TEST(FocusFrame, NoneBelowSevenPixels) {
    EXPECT_TRUE(FocusFrameSegments({6, 6}, true).empty());
    EXPECT_TRUE(FocusFrameSegments({6, 40}, false).empty());
    EXPECT_FALSE(FocusFrameSegments({7, 7}, true).empty());
}

TEST(FocusFrame, FocusedIsThreeDarkPixelsUnfocusedIsRaised) {
    const QSize size(20, 12);
    using C = FrameColour;
    const auto focused = paint(size, true);
    for (const auto& [pixel, colour] : focused)
        EXPECT_EQ(colour, C::DarkShadow) << pixel.first << "," << pixel.second;
    // Three rings of dark pixels around the inner area, nothing inside it.
    EXPECT_EQ(focused.count({0, 5}), 1u);
    EXPECT_EQ(focused.count({1, 5}), 1u);
    EXPECT_EQ(focused.count({2, 5}), 1u);
    EXPECT_EQ(focused.count({3, 5}), 0u);
    EXPECT_EQ(focused.count({17, 5}), 1u);  // right side: w-3 ... w-1
    EXPECT_EQ(focused.count({16, 5}), 0u);

    const auto raised = paint(size, false);
    EXPECT_EQ(raised.at({0, 5}), C::Light);        // outer left
    EXPECT_EQ(raised.at({1, 5}), C::Highlight);    // inner left
    EXPECT_EQ(raised.at({2, 5}), C::Light);        // third ring
    EXPECT_EQ(raised.at({19, 5}), C::DarkShadow);  // outer right
    EXPECT_EQ(raised.at({18, 5}), C::Shadow);      // inner right
    EXPECT_EQ(raised.at({5, 11}), C::DarkShadow);  // outer bottom
    EXPECT_EQ(raised.at({5, 10}), C::Shadow);      // inner bottom
    EXPECT_EQ(raised.at({5, 0}), C::Light);        // outer top
    EXPECT_EQ(raised.at({5, 1}), C::Highlight);    // inner top
}
