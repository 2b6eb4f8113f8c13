// The paging facility dialog's rules: enable rules, the indicator, steering,
// which names may join the stack, the name order and the editors' filters.
#include "paging/page_list_dialog_rules.h"

#include "console/cross_busy_info.h"

#include <gtest/gtest.h>

using namespace paging;

namespace {

// Kind-11 (PAVO unit-ID) formats are 20-29 in these tests; the rest are other formats.
int Classify(int format, int soFar) {
    // This is the callback that folds formats into a class one page at a time. Formats 21, 2, 22
    // go from none to PAVO, then to mixed, and stay mixed.
    const bool pavo = format >= 20 && format <= 29;
    switch (soFar) {
        case PAGE_CLASS_NONE:
            return pavo ? PAGE_CLASS_PAVO : PAGE_CLASS_OTHER;
        case PAGE_CLASS_PAVO:
            return pavo ? PAGE_CLASS_PAVO : PAGE_CLASS_MIXED;
        case PAGE_CLASS_OTHER:
            return pavo ? PAGE_CLASS_MIXED : PAGE_CLASS_OTHER;
        default:
            // Mixed is final: no later page leads back to a single class.
            return soFar;
    }
}

// 255 stands for no particular channel, which fits a count of 0 or of several.
SteeringFacts Facts(int selectedCount, int selectedChannel = 255) {
    SteeringFacts facts;
    facts.selectedCount = selectedCount;
    facts.selectedChannel = selectedChannel;
    // Channel 7 is on frequency 3; channels 0-9 exist.
    facts.currentFrequency = [](int channel) -> std::optional<int> {
        // No value means that the channel has no record, as for channel 40 in the steering test.
        if (channel < 0 || channel > 9)
            return std::nullopt;
        return channel == 7 ? 3 : 1;
    };
    return facts;
}

// The first flag tells a group from a single entry. The two are judged differently: a single entry
// that is cross-busy is refused, while a group is taken with a warning text.
StackCandidate Single(int channel, int frequency, int format, bool valid = true) {
    return StackCandidate{false, valid, {StackPage{channel, frequency, format}}};
}

// A group made here is always valid, so the rows below test invalid candidates with single entries
// only.
StackCandidate Group(std::vector<StackPage> members) {
    return StackCandidate{true, true, std::move(members)};
}

}  // namespace

TEST(PageListControls, EditModeOffersThePanelOnly) {
    PageListControlInput in;
    in.editMode = true;
    in.layoutAllowed = true;
    in.stackCount = 2;  // never the case in edit mode, but the stack stays off anyway
    PageListControls c = EvaluatePageListControls(in);
    // With no tab yet, a tab can be inserted, but there is nothing to edit or delete and nowhere
    // to put an entry.
    EXPECT_TRUE(c.insertTab && c.save && c.nameList && c.tabs);
    EXPECT_FALSE(c.editTab || c.deleteTab || c.insertSingle || c.insertGroup || c.editEntry || c.deleteEntry);
    EXPECT_FALSE(c.send || c.abort || c.clearStack || c.stackList || c.stackDelete || c.stackUp ||
                 c.stackDown);
    EXPECT_EQ(c.editModeTextId, 260);

    // One empty tab opens the tab's own buttons and the two insert buttons; the entry buttons wait
    // for a name in the list.
    in.tabCount = 1;
    c = EvaluatePageListControls(in);
    EXPECT_TRUE(c.editTab && c.deleteTab && c.insertSingle && c.insertGroup);
    EXPECT_FALSE(c.editEntry || c.deleteEntry);
    in.nameCount = 3;
    c = EvaluatePageListControls(in);
    EXPECT_FALSE(c.deleteTab);  // only an empty tab goes
    EXPECT_TRUE(c.editEntry && c.deleteEntry);
    // Each limit closes its own inserts: the full set of tabs closes the tab insert, the full list
    // of names closes both entry inserts.
    in.tabCount = kMaxTabs;
    in.nameCount = kMaxEntriesShown;
    c = EvaluatePageListControls(in);
    EXPECT_FALSE(c.insertTab || c.insertSingle || c.insertGroup);
    // Clearing the status depends on there being a text to clear, even when all the inserts are
    // closed.
    in.statusBlank = false;
    EXPECT_TRUE(EvaluatePageListControls(in).clearStatus);
}

TEST(PageListControls, PageModeFollowsTheStackAndThePagingState) {
    PageListControlInput in;
    in.layoutAllowed = true;
    PageListControls c = EvaluatePageListControls(in);
    // An empty stack leaves nothing to send or clear. Saving and inserting tabs belong to edit
    // mode.
    EXPECT_FALSE(c.send || c.clearStack || c.stackList || c.abort || c.save || c.insertTab);
    EXPECT_TRUE(c.nameList && c.tabs && c.editModeShown && c.editModeEnabled);
    EXPECT_EQ(c.editModeTextId, 259);

    in.stackCount = 3;
    in.stackSelection = 0;
    c = EvaluatePageListControls(in);
    EXPECT_TRUE(c.send && c.clearStack && c.stackList && c.stackDelete && c.stackDown);
    EXPECT_FALSE(c.stackUp);
    in.stackSelection = 2;
    c = EvaluatePageListControls(in);
    EXPECT_TRUE(c.stackUp);
    EXPECT_FALSE(c.stackDown);
    // -1 is no selection, which turns off the buttons that act on one line.
    in.stackSelection = -1;
    c = EvaluatePageListControls(in);
    EXPECT_FALSE(c.stackDelete || c.stackUp || c.stackDown);

    // A mixed stack is sent only in the mode "Sequential".
    in.stackClass = PAGE_CLASS_MIXED;
    // The stack still has three lines and nothing is being paged, so the class alone turns Send
    // off here.
    EXPECT_FALSE(EvaluatePageListControls(in).send);
    in.pagingMode = PAGING_MODE_SEQUENTIAL;
    EXPECT_TRUE(EvaluatePageListControls(in).send);
    // While the manual paging dialog pages, Send waits.
    in.manualPagingState = 1;
    EXPECT_FALSE(EvaluatePageListControls(in).send);
    // Put back so that only pagingState differs between the rows below.
    in.manualPagingState = 0;

    struct Row {
        int state;
        bool abort, lists, editMode;
    };
    // States 1, 2, 3 and 255 can be aborted and lock the rest. State 4 frees everything again,
    // while state 7 frees the Edit Mode button but not the lists.
    for (const Row& row :
         {Row{1, true, false, false}, Row{2, true, false, false}, Row{3, true, false, false},
          Row{255, true, false, false}, Row{4, false, true, true}, Row{7, false, false, true}}) {
        in.pagingState = row.state;
        c = EvaluatePageListControls(in);
        EXPECT_EQ(c.abort, row.abort) << row.state;
        // Send can be on here because the mixed stack is in sequential mode. The four are tested
        // together, so a false row proves only that at least one of them is off.
        EXPECT_EQ(c.nameList && c.tabs && c.send && c.clearStack, row.lists) << row.state;
        EXPECT_EQ(c.editModeEnabled, row.editMode) << row.state;
    }

    // Without layout reconfiguration the Edit Mode button is hidden.
    in.pagingState = 0;
    // The paging state is back to 0, so the missing permission is the only reason for the button
    // to go.
    in.layoutAllowed = false;
    c = EvaluatePageListControls(in);
    EXPECT_FALSE(c.editModeShown || c.editModeEnabled);
}

TEST(PageListIndicator, DrivesTheFunctionButtonOrTheActivePageButton) {
    // 0xFFFF means that no page button is active, and the function button then shows the state.
    // The same paging state gives another record state on a page button: state 1 gives 1 on the
    // function button and 2 on page button 5, state 3 gives 2 and 3.
    struct Row {
        int state;
        int activeButton;
        IndicatorPicture picture;
        bool pageButton;
        int recordState;
    };
    for (const Row& row : {
             Row{0, 0xFFFF, IndicatorPicture::None, false, 0},
             Row{1, 0xFFFF, IndicatorPicture::Transmit, false, 1},
             Row{2, 0xFFFF, IndicatorPicture::Talk, false, 2},
             Row{3, 0xFFFF, IndicatorPicture::Talk, false, 2},
             Row{4, 0xFFFF, IndicatorPicture::None, false, 0},
             Row{1, 5, IndicatorPicture::Transmit, true, 2},
             Row{3, 5, IndicatorPicture::Talk, true, 3},
             Row{4, 5, IndicatorPicture::None, true, 0},
         }) {
        const PagingIndicator indicator = EvaluatePagingIndicator(row.state, row.activeButton);
        EXPECT_EQ(indicator.picture, row.picture) << row.state << " " << row.activeButton;
        EXPECT_EQ(indicator.pageButtonRecord, row.pageButton) << row.state << " " << row.activeButton;
        EXPECT_EQ(indicator.recordState, row.recordState) << row.state << " " << row.activeButton;
    }
}

TEST(PageListSteering, ResolvesTheSelectedChannelAndItsFrequency) {
    // A channel or frequency of 255 is to be resolved. Frequencies go in counted from 1 and come
    // out counted from 0: channel 7 is on frequency 3 and gives 2, and frequency 16 gives 15. What
    // stays unresolved comes out as 255.
    struct Row {
        int channel, frequency, selectedCount, selectedChannel;
        int wantChannel, wantFrequency;
        bool multiple;
    };
    for (const Row& row : {
             Row{255, 255, 1, 7, 7, 2, false},     // the console's channel on its frequency 3
             Row{255, 255, 2, 7, 255, 255, true},  // several selected: stays unresolved
             Row{255, 255, 0, 255, 255, 255, false},
             Row{4, 255, 2, 7, 4, 0, false},  // a fixed channel ignores the selection
             Row{4, 16, 0, 255, 4, 15, false},
             Row{4, 17, 0, 255, 4, 0, false},     // out of range: the first frequency
             Row{40, 255, 0, 255, 40, 0, false},  // no record: the stored 255 gives index 0
         }) {
        const ResolvedSteering r =
            ResolveSteering(row.channel, row.frequency, Facts(row.selectedCount, row.selectedChannel));
        EXPECT_EQ(r.channel, row.wantChannel) << row.channel << "/" << row.frequency;
        EXPECT_EQ(r.frequency, row.wantFrequency) << row.channel << "/" << row.frequency;
        // Only a page that needs the selection reports several selected channels: the fixed
        // channel 4 reports none, although two are selected.
        EXPECT_EQ(r.multipleSelected, row.multiple) << row.channel << "/" << row.frequency;
    }
}

TEST(PageListStack, AcceptsByClassCrossBusyLinesAndValidity) {
    CrossBusyInfo table;
    // The table counts frequencies from 0, while the stack pages count them from 1.
    table.SetCrossBusy(2, 0, 3, 0);  // channel 2 frequency 1 with channel 3 frequency 1
    const StackPages stack = {{StackPage{2, 1, 5}}};
    // One channel is selected, and it is channel 2, the one already on the stack.
    const SteeringFacts facts = Facts(1, 2);

    struct Row {
        const char* what;
        StackCandidate candidate;
        int mode;
        bool accepted;
        std::vector<int> texts;
        int stackClass;
    };
    // Mode 0 checks cross-busy lines and classes; mode 1, sequential, lets both pass but still
    // refuses an invalid entry. In the row with the selected channel, 255/255 resolves to channel
    // 2 frequency 1, the very line on the stack, and only channel 3 is cross-busy with that, so it
    // is accepted. In the group that is cross-busy within itself, channel 9 stands between the two
    // that clash, so comparing neighbours alone would miss them. An invalid single entry gives no
    // text.
    const std::vector<Row> rows = {
        {"free channel", Single(4, 1, 6), 0, true, {}, PAGE_CLASS_OTHER},
        {"cross-busy single", Single(3, 1, 6), 0, false, {kCrossBusyRejectedText}, PAGE_CLASS_OTHER},
        {"cross-busy through the selected channel", Single(255, 255, 6), 0, true, {}, PAGE_CLASS_OTHER},
        {"PAVO with others", Single(4, 1, 21), 0, false, {kMixedPavoText}, PAGE_CLASS_OTHER},
        {"PAVO with others, sequential", Single(4, 1, 21), 1, true, {}, PAGE_CLASS_OTHER},
        {"cross-busy, sequential", Single(3, 1, 6), 1, true, {}, PAGE_CLASS_OTHER},
        {"invalid single", Single(4, 1, 6, false), 0, false, {}, PAGE_CLASS_OTHER},
        {"invalid single, sequential", Single(4, 1, 6, false), 1, false, {}, PAGE_CLASS_OTHER},
        {"group cross-busy with the stack",
         Group({{4, 1, 6}, {3, 1, 6}}),
         0,
         true,
         {kCrossBusyGroupText},
         PAGE_CLASS_OTHER},
        {"group cross-busy within itself",
         Group({{3, 2, 6}, {9, 1, 6}, {5, 2, 6}}),
         0,
         true,
         {kCrossBusyGroupText},
         PAGE_CLASS_OTHER},
        {"group mixing", Group({{4, 1, 6}, {5, 1, 22}}), 0, false, {kMixedPavoText}, PAGE_CLASS_OTHER},
        {"empty group", Group({}), 0, true, {}, PAGE_CLASS_OTHER},
    };
    // This entry is needed before the loop runs. It touches frequency 2 only, so the rows with
    // channel 3 frequency 1 still clash with the stack alone.
    table.SetCrossBusy(3, 1, 5, 1);  // within the group: channel 3 f2 with channel 5 f2
    for (const Row& row : rows) {
        const StackCheck check =
            CheckStackCandidate(stack, row.candidate, PAGE_CLASS_OTHER, row.mode, facts, &table, Classify);
        EXPECT_EQ(check.accepted, row.accepted) << row.what;
        EXPECT_EQ(check.statusTexts, row.texts) << row.what;
        // The class stays as it was in every row, also for the PAVO page that sequential mode
        // accepts.
        EXPECT_EQ(check.stackClass, row.stackClass) << row.what;
    }

    // With the selected channel 3, the console's selection is cross-busy too.
    const StackCheck viaSelection =
        CheckStackCandidate(stack, Single(255, 255, 6), PAGE_CLASS_OTHER, 0, Facts(1, 3), &table, Classify);
    // The same candidate passed in the table above with channel 2 selected. Now 255/255 resolves
    // to channel 3 frequency 1, which is cross-busy with the stack's channel 2 frequency 1.
    EXPECT_FALSE(viaSelection.accepted);
    // Several selected channels: the text, and nothing can be cross-busy.
    const StackCheck multiple =
        CheckStackCandidate(stack, Single(255, 255, 6), PAGE_CLASS_OTHER, 0, Facts(2, 3), &table, Classify);
    // The page joins although its channel is still open; the text only tells the user so.
    EXPECT_TRUE(multiple.accepted);
    EXPECT_EQ(multiple.statusTexts, std::vector<int>{kMultipleChannelsText});
}

TEST(PageListStack, HoldsFiftyLinesAtMost) {
    // One line short of the limit, so the next candidate takes the last place. Every line holds
    // the same page, which sequential mode does not mind, and no cross-busy table is needed.
    StackPages stack(kMaxStackLines - 1, std::vector<StackPage>{StackPage{4, 1, 6}});
    EXPECT_TRUE(CheckStackCandidate(stack, Single(5, 1, 6), PAGE_CLASS_OTHER, 1, Facts(0), nullptr, Classify)
                    .accepted);
    stack.push_back({StackPage{4, 1, 6}});
    const StackCheck full =
        CheckStackCandidate(stack, Single(5, 1, 6), PAGE_CLASS_OTHER, 1, Facts(0), nullptr, Classify);
    // A full stack refuses without a text, unlike the refusals for class and cross-busy lines.
    EXPECT_FALSE(full.accepted);
    EXPECT_TRUE(full.statusTexts.empty());
    // The limit holds outside sequential mode and for groups as well. A group takes one line
    // however many members it has.
    EXPECT_FALSE(
        CheckStackCandidate(stack, Group({{5, 1, 6}}), PAGE_CLASS_OTHER, 0, Facts(0), nullptr, Classify)
            .accepted);
}

TEST(PageListStack, ClassOfTheStackStopsAtMixed) {
    // The class is worked out over all members of all lines, and no lines at all give the class
    // none.
    EXPECT_EQ(ComputeStackClass({}, Classify), PAGE_CLASS_NONE);
    EXPECT_EQ(ComputeStackClass({{{1, 1, 21}}, {{1, 1, 22}, {2, 1, 23}}}, Classify), PAGE_CLASS_PAVO);
    // The PAVO page at the end must not turn the class back from mixed.
    EXPECT_EQ(ComputeStackClass({{{1, 1, 21}}, {{1, 1, 2}}, {{1, 1, 22}}}, Classify), PAGE_CLASS_MIXED);
}

TEST(PageListNames, SortByCodeUnits) {
    // Upper case before lower case, and a surrogate pair (U+1F600) before the
    // private-use U+E000: code units, not code points.
    const QString names[] = {QStringLiteral("Alpha"), QStringLiteral("Zulu"), QStringLiteral("alpha"),
                             QString::fromUtf16(u"\U0001F600"), QString(QChar(0xE000))};
    // Every neighbouring pair is compared both ways, and the result must be exactly -1 or 1.
    // U+1F600 begins with the unit 0xD83D, which is below 0xE000, while its code point is above.
    for (int i = 0; i + 1 < 5; ++i) {
        EXPECT_EQ(ComparePageListNames(names[i], names[i + 1]), -1) << i;
        EXPECT_EQ(ComparePageListNames(names[i + 1], names[i]), 1) << i;
    }
    EXPECT_EQ(ComparePageListNames(QStringLiteral("North"), QStringLiteral("North")), 0);
    // A name that is the beginning of another sorts before it.
    EXPECT_EQ(ComparePageListNames(QStringLiteral("Nor"), QStringLiteral("North")), -1);

    const std::vector<QString> sorted = {QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("D")};
    EXPECT_EQ(PageListInsertRow(sorted, QStringLiteral("A")), 0);
    // An equal name goes behind those already there: the new D lands after both, at row 3, while C
    // goes to row 1 in front of them.
    EXPECT_EQ(PageListInsertRow(sorted, QStringLiteral("D")), 3);
    EXPECT_EQ(PageListInsertRow(sorted, QStringLiteral("C")), 1);
    // Lower case comes after every upper-case letter, so "a" goes to the end.
    EXPECT_EQ(PageListInsertRow(sorted, QStringLiteral("a")), 3);
}

TEST(PageListFilters, KeepQuotesOutOfEveryNameAndCommasOutOfGroupNames) {
    // The quote and the ampersand are taken out and not replaced, so the blanks around the
    // ampersand now stand side by side. The comma stays in an entry's name.
    EXPECT_EQ(WithoutChars(QStringLiteral("No\"rth & Co, Ltd"), kNameForbidden),
              QStringLiteral("North  Co, Ltd"));
    // The page list file writes a group as name,button,safety on one line, so a comma in the name
    // would end the name early when it is read.
    EXPECT_EQ(WithoutChars(QStringLiteral("Team,7,1\""), kGroupNameForbidden), QStringLiteral("Team71"));
    // A code loses its quote but keeps the ampersand, which names may not hold.
    EXPECT_EQ(WithoutChars(QStringLiteral("12\"3&"), kCodeForbidden), QStringLiteral("123&"));
}
