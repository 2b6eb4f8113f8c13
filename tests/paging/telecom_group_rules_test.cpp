/*
 * Checks the paging rules that need no window: the minimum size of a group, the order of its
 * members, and which button a mouse press or the space key is holding. The size and order tests
 * call free functions with plain values. The button tests feed a HeldButtonMachine a run of
 * events, where each expectation depends on the state the earlier calls left, so their lines
 * cannot be reordered. An outcome's swallow flag tells whether the event stops there, while
 * Pressed and Released return the button whose operation is to run, or 0.
 */
#include "paging/telecom_group_rules.h"
#include "paging/patch_members.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using paging::HeldButtonMachine;
using paging::IDC_ACTIVATE_BUTTON;
using paging::IDC_TRANSMIT_BUTTON;
using paging::MemberItemData;

TEST(TelecomGroupRules, MinimumSizeKeepsThreeButtonsOr200Pixels) {
    const QSize frame(8, 30);
    // Buttons 100 wide: 3 x 100 + 20 = 320; 50 wide: 170 is below 200.
    EXPECT_EQ(paging::CalcMinimumSize({100, 60}, frame), QSize(320 + 8 + 40, 60 + 30 + 230));
    EXPECT_EQ(paging::CalcMinimumSize({50, 30}, frame), QSize(200 + 8 + 40, 30 + 30 + 230));
    // With no button and no frame the fixed parts remain: 200 + 0 + 40 wide and 0 + 0 + 230 high.
    EXPECT_EQ(paging::CalcMinimumSize({0, 0}, {0, 0}), QSize(240, 230));
}

TEST(TelecomGroupRules, MembersSortByTypeThenNameWithoutCaseThenId) {
    const std::map<int, QString> names = {
        {MemberItemData(0, 3), "bravo"}, {MemberItemData(0, 1), "Alpha"},    {MemberItemData(0, 2), "alpha"},
        {MemberItemData(1, 1), "Aaron"}, {MemberItemData(2, 0), "Call Dir"},
    };
    const auto name = [&](int type, int id) { return names.at(MemberItemData(type, id)); };
    // The start is the exact reverse of the expected order. "Aaron" of type 1 still ends up behind
    // "bravo" of type 0, and "Alpha" and "alpha" tie without case, so ids 1 and 2 decide.
    std::vector<int> items = {MemberItemData(2, 0), MemberItemData(1, 1), MemberItemData(0, 3),
                              MemberItemData(0, 2), MemberItemData(0, 1)};
    std::sort(items.begin(), items.end(),
              [&](int a, int b) { return paging::CompareMembers(a, b, name) < 0; });
    EXPECT_EQ(items, (std::vector<int>{MemberItemData(0, 1), MemberItemData(0, 2), MemberItemData(0, 3),
                                       MemberItemData(1, 1), MemberItemData(2, 0)}));
    // An equal pair must give 0, so that "< 0" is the strict order std::sort needs.
    EXPECT_EQ(paging::CompareMembers(MemberItemData(0, 1), MemberItemData(0, 1), name), 0);
}

TEST(HeldButtonMachine, MousePressAndReleaseRunTheButtonsOperations) {
    HeldButtonMachine held;
    EXPECT_EQ(held.Pressed(IDC_TRANSMIT_BUTTON), IDC_TRANSMIT_BUTTON);
    EXPECT_EQ(held.HoldState(), HeldButtonMachine::kHeldByMouse);
    // Meanwhile clicks elsewhere, keys and Alt keys are swallowed.
    EXPECT_TRUE(held.MouseButton(false).swallow);
    EXPECT_FALSE(held.MouseButton(true).swallow);  // the holding button's own release
    EXPECT_TRUE(held.KeyDown(false, true, false, 0, true).swallow);
    // Delete is the second argument; while a button is held it must not remove the selection.
    EXPECT_FALSE(held.KeyDown(false, true, false, 0, true).removeSelected);
    EXPECT_TRUE(held.KeyUp(false).swallow);
    EXPECT_TRUE(held.SysKeyDown().swallow);
    EXPECT_EQ(held.Released(IDC_ACTIVATE_BUTTON), 0);  // not the held one
    EXPECT_EQ(held.Released(IDC_TRANSMIT_BUTTON), IDC_TRANSMIT_BUTTON);
    EXPECT_EQ(held.HoldState(), HeldButtonMachine::kNotHeld);
    EXPECT_FALSE(held.MouseButton(false).swallow);
    EXPECT_FALSE(held.SysKeyDown().swallow);
    EXPECT_EQ(held.Pressed(1177), 0);  // other controls are not held
    EXPECT_EQ(held.HoldState(), HeldButtonMachine::kNotHeld);
}

TEST(HeldButtonMachine, SpaceHoldsTheFocusedButtonUntilItsKeyUp) {
    HeldButtonMachine held;
    // A button still in its hold-off refuses the space key.
    EXPECT_TRUE(held.KeyDown(true, false, false, IDC_ACTIVATE_BUTTON, false).swallow);
    EXPECT_EQ(held.HoldState(), HeldButtonMachine::kNotHeld);
    // The hold starts at the key itself, before the button reports its press.
    EXPECT_FALSE(held.KeyDown(true, false, false, IDC_ACTIVATE_BUTTON, true).swallow);
    EXPECT_EQ(held.HoldState(), HeldButtonMachine::kHeldBySpace);
    EXPECT_EQ(held.Pressed(IDC_ACTIVATE_BUTTON), IDC_ACTIVATE_BUTTON);  // the button's own press
    EXPECT_EQ(held.HoldState(), HeldButtonMachine::kHeldBySpace);
    EXPECT_TRUE(held.KeyDown(true, false, true, IDC_ACTIVATE_BUTTON, true).swallow);  // auto-repeat
    // Under a space hold even this release is swallowed, unlike under a mouse hold, because the
    // key ends the hold.
    EXPECT_TRUE(held.MouseButton(true).swallow);
    EXPECT_TRUE(held.MouseButton(false).swallow);
    EXPECT_TRUE(held.SysKeyUp(false).swallow);
    EXPECT_FALSE(held.KeyUp(true).swallow);  // goes on to the button, whose release follows
    EXPECT_EQ(held.HoldState(), HeldButtonMachine::kNotHeld);
    // The hold state is already clear, yet the pressed button is still remembered until its
    // release arrives.
    EXPECT_EQ(held.Released(IDC_ACTIVATE_BUTTON), IDC_ACTIVATE_BUTTON);
    // Space on another control, and Delete, go on.
    EXPECT_FALSE(held.KeyDown(true, false, false, 0, true).swallow);
    EXPECT_TRUE(held.KeyDown(false, true, false, 0, true).removeSelected);
    EXPECT_TRUE(held.KeyDown(false, false, true, 0, true).swallow);  // any auto-repeat
}

TEST(HeldButtonMachine, DeactivationAndAltSpaceReleaseAtOnceAndOnlyOnce) {
    HeldButtonMachine held;
    held.KeyDown(true, false, false, IDC_TRANSMIT_BUTTON, true);
    held.Pressed(IDC_TRANSMIT_BUTTON);
    EXPECT_EQ(held.Deactivated(), IDC_TRANSMIT_BUTTON);
    EXPECT_EQ(held.HoldState(), HeldButtonMachine::kNotHeld);
    // The button's own release that follows (its focus lost) runs nothing more.
    EXPECT_EQ(held.Released(IDC_TRANSMIT_BUTTON), 0);
    EXPECT_EQ(held.Deactivated(), 0);

    held.KeyDown(true, false, false, IDC_ACTIVATE_BUTTON, true);
    held.Pressed(IDC_ACTIVATE_BUTTON);
    // Alt+Space lets the key through and names the button to release, so the later Released gives
    // 0.
    const HeldButtonMachine::Outcome altSpace = held.SysKeyUp(true);
    EXPECT_FALSE(altSpace.swallow);
    EXPECT_EQ(altSpace.releaseButton, IDC_ACTIVATE_BUTTON);
    EXPECT_EQ(held.Released(IDC_ACTIVATE_BUTTON), 0);
    EXPECT_TRUE(held.SysKeyUp(true).swallow);  // not held: swallowed
}
