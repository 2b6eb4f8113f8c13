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
