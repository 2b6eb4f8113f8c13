#include "shell/main_frame_rules.h"

#include "resources/string_ids.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

TEST(MainFrameRulesTest, RequestedHeightFloorsByWidth) {
    EXPECT_EQ(RaiseRequestedHeight({150, 40}), QSize(150, 65));
    EXPECT_EQ(RaiseRequestedHeight({121, 0}), QSize(121, 85));
    EXPECT_EQ(RaiseRequestedHeight({122, 64}), QSize(122, 65));
    EXPECT_EQ(RaiseRequestedHeight({201, 0}), QSize(201, 65));
    EXPECT_EQ(RaiseRequestedHeight({202, 10}), QSize(202, 50));
    EXPECT_EQ(RaiseRequestedHeight({800, 700}), QSize(800, 700));
}

// The frame's title bar and borders end inside the screen's area; a window that
// fits keeps its size, one larger than the area is shrunk to it.
TEST(MainFrameRulesTest, FitClientIntoArea) {
    const QMargins frame(4, 24, 4, 4);
    const QRect area(0, 0, 1280, 1000);  // a panel below
    const struct {
        QRect client;
        QRect fitted;
    } cases[] = {
        {{0, 0, 1280, 1024}, {4, 24, 1272, 972}},      // the stored placement at the corner
        {{100, 100, 800, 600}, {100, 100, 800, 600}},  // inside: left alone
        {{-50, -30, 800, 600}, {4, 24, 800, 600}},     // above and left of the screen
        {{900, 800, 800, 600}, {476, 396, 800, 600}},  // past the right and bottom edges
        {{0, 0, 3000, 3000}, {4, 24, 1272, 972}},      // larger than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitClientIntoArea(c.client, frame, area), c.fitted) << c.client.x() << "," << c.client.y();
    EXPECT_EQ(FitClientIntoArea({0, 0, 1280, 1024}, QMargins(), QRect(0, 0, 1280, 1024)),
              QRect(0, 0, 1280, 1024));
}

TEST(MainFrameRulesTest, SystemCommandsUnderTheLayoutLock) {
    using V = SysCommandVerdict;
    struct Case {
        unsigned command;
        bool allowed, maximised, minimised, loggedIn;
        V verdict;
    };
    const Case cases[] = {
        {SC_MOVE | 2, false, false, false, false, V::RefuseLocked},  // low bits ignored
        {SC_SIZE, false, false, false, false, V::RefuseLocked},
        {SC_MOVE, true, false, false, false, V::ProceedModified},
        {SC_RESTORE, false, true, false, false, V::RefuseLocked},  // restoring a maximised frame
        {SC_RESTORE, false, false, true, false, V::Proceed},       // restoring a minimised one
        {SC_MAXIMIZE, false, false, false, false, V::RefuseLocked},
        {SC_MAXIMIZE, false, false, true, false, V::RefuseLocked},
        {SC_MAXIMIZE, true, false, false, false, V::ProceedModified},
        {SC_MINIMIZE, false, false, false, false, V::ProceedMinimise},
        {SC_CLOSE, false, false, false, true, V::RefuseLoggedIn},
        {SC_CLOSE, true, false, false, false, V::Proceed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeSysCommand(c.command, c.allowed, c.maximised, c.minimised, c.loggedIn), c.verdict)
            << std::hex << c.command << " allowed " << c.allowed;
}

TEST(MainFrameRulesTest, DockingWindowTable) {
    const auto& rows = DockWindowTable();
    EXPECT_EQ(rows[kDockToolbar].controlId, 59428);
    EXPECT_EQ(rows[kDockToolbar].lockedExStyle, 0x300u);
    EXPECT_EQ(rows[kDockMiscWindow].titleId, IDS_MISC_WINDOW);
    EXPECT_EQ(rows[kDockActLogWindow].barStyle, 0x10001F04u);
    EXPECT_EQ(rows[kDockPageHistory].controlId, 59431);
}

}  // namespace
