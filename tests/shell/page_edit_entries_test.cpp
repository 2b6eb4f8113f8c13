/*
 * Checks the list behind page editing and the rules for its buttons. PageEditEntries is loaded
 * with page names and edited by Add, Rename, Delete and Move; Plan then tells which loaded pages
 * go and in what order the rest stand. An entry carries the index its page had at loading, or -1
 * for a page added here, so names and positions can change without losing the page.
 * PageEditButtonStates works apart from it, on the values it is given.
 */
#include "shell/page_edit_entries.h"

#include <gtest/gtest.h>

namespace {

using shell::PageEditButtons;
using shell::PageEditEntries;
using shell::PageEditFocus;
using shell::PageEditPlan;
using Slot = PageEditPlan::Slot;
using Rename = PageEditEntries::RenameResult;

PageEditEntries Loaded(const QStringList& names) {
    PageEditEntries entries;
    entries.Load(names);
    return entries;
}

TEST(PageEditEntries, AddRefusesEmptyTooLongAndNamesListedInAnyCase) {
    PageEditEntries entries = Loaded({"North", "South"});
    EXPECT_FALSE(entries.CanAdd("   "));
    EXPECT_FALSE(entries.CanAdd(" north "));
    EXPECT_FALSE(entries.CanAdd(QString(17, u'x')));
    // Names are trimmed before they are checked and stored, so West is listed without blanks and
    // WEST then clashes with it.
    EXPECT_TRUE(entries.Add("  West "));
    EXPECT_FALSE(entries.Add("WEST"));
    EXPECT_EQ(entries.ListedNames(), QStringList({"North", "South", "West"}));
    EXPECT_EQ(entries.PageOf(2), -1);
    const PageEditPlan plan = entries.Plan();
    EXPECT_TRUE(plan.deleted.isEmpty());
    EXPECT_EQ(plan.order, (QList<Slot>{{0, "North"}, {1, "South"}, {-1, "West"}}));
}

TEST(PageEditEntries, RenameAcceptsOwnCaseChangeAndRefusesAnotherPagesName) {
    PageEditEntries entries = Loaded({"North", "South"});
    EXPECT_EQ(entries.Rename(0, "North"), Rename::Unchanged);
    // A name of blanks only keeps the old one and counts as Unchanged, not as an error.
    EXPECT_EQ(entries.Rename(0, "  "), Rename::Unchanged);
    EXPECT_EQ(entries.Rename(0, "south"), Rename::Duplicate);
    // The clash check skips the entry being renamed, so a page may change the case of its own
    // name.
    EXPECT_EQ(entries.Rename(0, " NORTH "), Rename::Renamed);
    EXPECT_EQ(entries.Rename(1, "East"), Rename::Renamed);
    EXPECT_EQ(entries.Plan().order, (QList<Slot>{{0, "NORTH"}, {1, "East"}}));
}

TEST(PageEditEntries, DeleteKeepsExistingPagesForOkAndDropsPagesAddedHere) {
    PageEditEntries entries = Loaded({"North", "South"});
    entries.Add("West");
    EXPECT_TRUE(entries.Delete(2));  // added here: gone, nothing to create
    EXPECT_TRUE(entries.Delete(0));
    EXPECT_FALSE(entries.Delete(5));
    // North stays in Entries as a deleted entry beside South, so that Plan can report its page;
    // West left no trace.
    EXPECT_EQ(entries.Entries().size(), 2);
    // A deleted page's name may be taken again: the old page goes, a new empty one comes.
    EXPECT_TRUE(entries.Add("North"));
    const PageEditPlan plan = entries.Plan();
    EXPECT_EQ(plan.deleted, QList<int>({0}));
    EXPECT_EQ(plan.order, (QList<Slot>{{1, "South"}, {-1, "North"}}));
}

TEST(PageEditEntries, MovePassesOverDeletedEntriesAndStopsAtTheEdges) {
    PageEditEntries entries = Loaded({"A", "B", "C", "D"});
    entries.Delete(1);  // B
    EXPECT_FALSE(entries.Move(0, true));
    EXPECT_TRUE(entries.Move(0, false));  // A past the deleted B, after C
    EXPECT_EQ(entries.ListedNames(), QStringList({"C", "A", "D"}));
    // Indexes count the listed entries without the deleted ones: A is now 1, behind C.
    EXPECT_TRUE(entries.Move(1, false));
    EXPECT_FALSE(entries.Move(2, false));
    EXPECT_EQ(entries.ListedNames(), QStringList({"C", "D", "A"}));
    const PageEditPlan plan = entries.Plan();
    EXPECT_EQ(plan.deleted, QList<int>({1}));
    EXPECT_EQ(plan.order, (QList<Slot>{{2, "C"}, {3, "D"}, {0, "A"}}));
}

// Each entry keeps its page: same-named pages and exchanged names reach the right page.
TEST(PageEditEntries, PlanKeepsEachPagesIdentity) {
    // Load takes equal names as they are; the clash rule applies to Add and Rename.
    PageEditEntries twins = Loaded({"Ops", "Ops", "Ops"});
    EXPECT_EQ(twins.Rename(1, "Second"), Rename::Renamed);
    EXPECT_TRUE(twins.Delete(2));
    EXPECT_EQ(twins.Plan().deleted, QList<int>({2}));
    EXPECT_EQ(twins.Plan().order, (QList<Slot>{{0, "Ops"}, {1, "Second"}}));

    PageEditEntries swapped = Loaded({"Fire", "Police"});
    EXPECT_EQ(swapped.Rename(0, "Police"), Rename::Duplicate);
    // Exchanging two names needs a third one for a moment, since a name is taken until its owner
    // gives it up.
    EXPECT_EQ(swapped.Rename(0, "Temp"), Rename::Renamed);
    EXPECT_EQ(swapped.Rename(1, "Fire"), Rename::Renamed);
    EXPECT_EQ(swapped.Rename(0, "Police"), Rename::Renamed);
    EXPECT_TRUE(swapped.Move(1, true));
    EXPECT_EQ(swapped.Plan().order, (QList<Slot>{{1, "Fire"}, {0, "Police"}}));
}

TEST(PageEditButtons, RulesFollowFocusNameAndSelection) {
    const QStringList items{"North", "South", "West"};
    // With the focus in the name field, a selection counts only when the name matches it in any
    // case: "No" with North selected allows Add alone. With the focus in the list the selection is
    // enough, even beside an empty name. Add needs the focus in the name field, so the free name "
    // east " with the focus elsewhere enables nothing.
    const struct {
        QStringList items;
        QString name;
        PageEditFocus focus;
        int selection;
        PageEditButtons expected;  // add, delete, rename, up, down
    } cases[] = {
        {items, "East", PageEditFocus::NameEdit, -1, {true, false, false, false, false}},
        {items, " east ", PageEditFocus::Other, -1, {false, false, false, false, false}},
        {items, "SOUTH", PageEditFocus::NameEdit, 1, {false, true, true, true, true}},
        {items, "", PageEditFocus::List, 0, {false, true, true, false, true}},
        {items, "West", PageEditFocus::List, 2, {false, true, true, true, false}},
        {items, "No", PageEditFocus::NameEdit, 0, {true, false, false, false, false}},
        // The last page stays: no Delete with one item.
        {{"Only"}, "Only", PageEditFocus::List, 0, {false, false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(shell::PageEditButtonStates(c.items, c.name, c.focus, c.selection), c.expected);
    }
}

}  // namespace
