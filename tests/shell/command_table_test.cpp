#include "shell/command_table.h"

#include "resources/menu_resources.h"
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using shell::CommandState;
using shell::CommandTable;

namespace {

TEST(CommandTable, StateAndExecuteFollowTheRegistration) {
    CommandTable table;
    std::vector<int> ran;
    bool allowed = false;
    table.Register(1, [&] { ran.push_back(1); });
    table.Register(
        2, [&] { ran.push_back(2); },
        [&] {
            return CommandState{allowed, allowed};
        });
    table.RegisterDisabled(3);

    const struct {
        int id;
        CommandState state;
        bool runs;
    } cases[] = {
        {1, {true, false}, true},    // no update function: always enabled
        {2, {false, false}, false},  // its update says disabled: not run, whoever asks
        {3, {false, false}, false},  // window not built yet
        {4, {false, false}, false},  // never registered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(table.State(c.id), c.state);
        ran.clear();
        EXPECT_EQ(table.Execute(c.id), c.runs);
        EXPECT_EQ(ran, c.runs ? std::vector<int>{c.id} : std::vector<int>{});
    }
    // The update function is asked at every look, not once.
    allowed = true;
    EXPECT_EQ(table.State(2), (CommandState{true, true}));
    EXPECT_TRUE(table.Execute(2));
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_EQ(table.Ids(), (std::vector<int>{1, 2, 3}));
}

TEST(CommandTable, ALaterRegistrationReplacesTheDisabledOne) {
    CommandTable table;
    int runs = 0;
    table.RegisterDisabled(32948);
    EXPECT_FALSE(table.Execute(32948));
    table.Register(32948, [&] { ++runs; });
    EXPECT_TRUE(table.Execute(32948));
    table.Unregister(32948);
    EXPECT_FALSE(table.IsRegistered(32948));
    EXPECT_FALSE(table.Execute(32948));
    EXPECT_EQ(runs, 1);
}

TEST(CommandTable, ACommandMayRemoveItselfWhileItRuns) {
    CommandTable table;
    int runs = 0;
    table.Register(7, [&] {
        ++runs;
        table.Unregister(7);
    });
    EXPECT_TRUE(table.Execute(7));
    EXPECT_FALSE(table.Execute(7));
    EXPECT_EQ(runs, 1);
}

// The main menu's table: every menu and item has its text, each command stands
// once, and every submenu is placed in the menu that holds it.
TEST(MainMenuTable, EveryRowHasItsTextAndEachCommandStandsOnce) {
    std::set<int> menus;
    for (const resources::MainMenuPopup& popup : resources::MainMenuPopups()) {
        EXPECT_FALSE(resources::LoadString(popup.stringId).isEmpty()) << popup.stringId;
        if (popup.parent >= 0) {
            EXPECT_TRUE(menus.count(popup.parent)) << "submenu before its menu: " << popup.menu;
        }
        EXPECT_TRUE(menus.insert(popup.menu).second);
    }
    std::set<int> commands;
    std::set<int> placedSubmenus;
    for (const resources::MainMenuItem& item : resources::MainMenuItems()) {
        EXPECT_TRUE(menus.count(item.menu)) << item.commandId;
        if (item.submenu >= 0) {
            placedSubmenus.insert(item.submenu);
            continue;
        }
        if (item.commandId == 0)
            continue;
        EXPECT_FALSE(resources::LoadString(item.stringId).isEmpty()) << item.commandId;
        EXPECT_TRUE(commands.insert(item.commandId).second) << "twice: " << item.commandId;
    }
    for (const resources::MainMenuPopup& popup : resources::MainMenuPopups()) {
        if (popup.parent >= 0) {
            EXPECT_TRUE(placedSubmenus.count(popup.menu)) << popup.menu;
        }
    }
    // The commands other code posts by id stand in the menus.
    for (int id : {57605, 57606, 57607, 57611, 57664, 32964})
        EXPECT_TRUE(commands.count(id)) << id;
    EXPECT_FALSE(commands.count(resources::kDemoMenuItem.commandId));  // added after the first login
    EXPECT_EQ(resources::LoadString(resources::kDemoMenuItem.stringId), QStringLiteral("Demo..."));
}

}  // namespace
