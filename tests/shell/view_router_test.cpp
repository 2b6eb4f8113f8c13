/*
 * Checks that a ViewRouter carries record updates, removals, invalidations and tab alert states to
 * the right page objects in the right order. The fixture fills the global resource database and
 * gives the router its pages through a callback. The fake pages and document write the calls they
 * receive into one shared log, which a test takes and compares whole, so a missing, extra or
 * misplaced call fails. The last tests check the router's faster paths against slower ones:
 * indexed pages against pages walked in full, and tab indicators kept up to date against states
 * computed afresh after each step.
 */
#include "shell/view_router.h"

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/line_records.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "console/summary_list_dbase.h"
#include "tests/shell/page_model_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

using shell::ViewRouter;
using testsupport::FakeDocument;
using testsupport::FakePage;

namespace {

// The order of the members matters: log comes ahead of the fakes that are given its address, and
// router comes last, so the router is destroyed first and the log outlives the fakes.
class ViewRouterTest : public ::testing::Test {
protected:
    // The resource database is global, so it is emptied before the records are made and again in
    // TearDown; otherwise a record changed by one test would be found by the next. The channels'
    // names run one ahead of their ids: id 5 is "Ch 6".
    void SetUp() override {
        ResetConsoleStateForTests();
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateRecord(5, QStringLiteral("Ch 6"), RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.CreateRecord(7, QStringLiteral("Ch 8"), RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.CreateRecord(3, QStringLiteral("Alarm"), RT_ALARM, RC_FUNCTION_BUTTON);
        g_resourceDbase.CreateRecord(2, QStringLiteral("Line"), RT_PHONE_LINE, RC_LINE);
        g_resourceDbase.CreateRecord(0, QStringLiteral("Summary"), RT_SUMMARY_LIST, RC_LIST);
        g_resourceDbase.CreateRecord(0, QStringLiteral("Receivers"), RT_RECEIVER_LIST, RC_LIST);
        // Channels and lines are present once the configuration reports them.
        for (PageObjectDbase* record :
             {g_resourceDbase.FindRecord(RT_CHANNEL, 5), g_resourceDbase.FindRecord(RT_CHANNEL, 7),
              g_resourceDbase.FindRecord(RT_PHONE_LINE, 2)}) {
            // Channel 5 has to start out enabled: RemoveDisabledResourceViews, tested below, is
            // expected to leave its view on the page.
            record->SetPresent(1);
            record->SetEnabled(1);
        }
    }
    void TearDown() override { ResetResourceDbaseGlobals(); }

    // Runs inside the router's callback and reads the two flags afresh, so a test can drop the
    // document or hide the Miscellaneous Window between two router calls without making a new
    // router. A missing document is a null pointer; the Toolbar is there in every set.
    shell::PageSet Pages() {
        shell::PageSet set;
        set.document = withDocument ? &document : nullptr;
        set.misc = &misc;
        set.miscVisible = miscVisible;
        set.toolbar = &toolbar;
        return set;
    }
    // The cast is unchecked: it relies on the record of this type code being of this class, and on
    // SetUp having created it with id 0.
    SummaryListObjectDbase* summary() {
        return static_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
    }
    ReceiverListObjectDbase* receivers() {
        return static_cast<ReceiverListObjectDbase*>(g_resourceDbase.GetRecord(RT_RECEIVER_LIST, 0));
    }
    // Hands over the entries gathered so far and leaves the log empty, so each expectation covers
    // just the calls since the previous Take. Entries left untaken would turn up in the next
    // comparison.
    std::vector<QString> Take() { return std::exchange(log, {}); }

    // An entry names the page, the object's position when it was added, the call and its values:
    // "p0.2 update 9" is the third object of the first page being updated with 9.
    std::vector<QString> log;
    FakeDocument document{&log};
    FakePage misc{&log, QStringLiteral("misc")};
    FakePage toolbar{&log, QStringLiteral("tb")};
    bool withDocument = true;
    bool miscVisible = true;
    ViewRouter router{[this] { return Pages(); }};
};

using Log = std::vector<QString>;

// For a channel the walk goes on through the page, while for an alarm it ends at the first match.
// Channel 5 stands at positions 0 and 2 and both are updated; alarm 3 stands at 1 and 3 and the
// view at 3 hears nothing. Channel 7 at position 4 shares the type but not the id.
TEST_F(ViewRouterTest, ChannelTwiceOnAPageUpdatesBothButAButtonOnlyTheFirst) {
    FakePage* page = document.AddPage();
    page->Add(RT_CHANNEL, 5);
    page->Add(RT_ALARM, 3);
    page->Add(RT_CHANNEL, 5);
    page->Add(RT_ALARM, 3);
    page->Add(RT_CHANNEL, 7);

    // The arguments are record id, type, value and extra value. An ordinary update passes on the
    // value 9 and leaves out the extra -1.
    router.UpdateViews(5, RT_CHANNEL, 9, -1);
    EXPECT_EQ(Take(), (Log{"p0.0 update 9", "p0.2 update 9"}));

    router.UpdateViews(3, RT_ALARM, 2, -1);
    EXPECT_EQ(Take(), (Log{"p0.1 update 2"}));
}

// A summary list view matches a channel update through its record's contents, not through its own
// id, and it does not end the walk: the channel's own control after it is still reached.
TEST_F(ViewRouterTest, SummaryListHearsOfItsChannelsBesideTheChannelControl) {
    summary()->AddChannel(5);
    FakePage* page = document.AddPage();
    page->Add(RT_SUMMARY_LIST, 0);
    page->Add(RT_CHANNEL, 5);

    router.UpdateViews(5, RT_CHANNEL, 4, -1);
    // The list's entry carries the value and then the channel it is about: value 4 for channel 5.
    EXPECT_EQ(Take(), (Log{"p0.0 channel 4 5", "p0.1 update 4"}));

    // A channel the list does not hold passes the list by.
    page->Add(RT_CHANNEL, 7);
    router.UpdateViews(7, RT_CHANNEL, 4, -1);
    EXPECT_EQ(Take(), (Log{"p0.2 update 4"}));

    // The summary list's own update reaches its view like any other record.
    router.UpdateViews(0, RT_SUMMARY_LIST, 3, -1);
    EXPECT_EQ(Take(), (Log{"p0.0 update 3"}));
}

// Both the value 6 and the extra value 42 reach a receiver list, in one record call. The second
// view of the same list on that page is left out, as with a second alarm button.
TEST_F(ViewRouterTest, ReceiverListGetsTheExtraValueAndStopsThePage) {
    FakePage* page = document.AddPage();
    page->Add(RT_RECEIVER_LIST, 0);
    page->Add(RT_RECEIVER_LIST, 0);
    router.UpdateViews(0, RT_RECEIVER_LIST, 6, 42);
    EXPECT_EQ(Take(), (Log{"p0.0 record 6 42"}));
}

// Seven objects could respond but five do. The pages come first in their order, then both channel
// views of the Miscellaneous Window. In the Toolbar the summary list at position 0 holds channel 5
// and still gets no channel call, the first channel view at 1 is updated, and the second at 2 is
// passed over.
TEST_F(ViewRouterTest, WalksPagesThenMiscThenOnlyTheToolbarsFirstObject) {
    summary()->AddChannel(5);
    document.AddPage()->Add(RT_CHANNEL, 5);
    document.AddPage()->Add(RT_CHANNEL, 5);
    misc.Add(RT_CHANNEL, 5);
    misc.Add(RT_CHANNEL, 5);
    toolbar.Add(RT_SUMMARY_LIST, 0);  // no list rule in the Toolbar
    toolbar.Add(RT_CHANNEL, 5);
    toolbar.Add(RT_CHANNEL, 5);

    router.UpdateViews(5, RT_CHANNEL, 1, -1);
    EXPECT_EQ(Take(),
              (Log{"p0.0 update 1", "p1.0 update 1", "misc.0 update 1", "misc.1 update 1", "tb.1 update 1"}));
}

TEST_F(ViewRouterTest, UnboundObjectsAreSkippedAndNoDocumentMeansDockWindowsOnly) {
    FakePage* page = document.AddPage();
    // The object carries the right type and id, so the cleared flag is the sole reason it is
    // skipped.
    page->Add(RT_CHANNEL, 5)->bound = false;
    misc.Add(RT_CHANNEL, 5);
    router.UpdateViews(5, RT_CHANNEL, 1, -1);
    EXPECT_EQ(Take(), (Log{"misc.0 update 1"}));

    // From here Pages returns a null document, and the router has to go straight to the
    // Miscellaneous Window and the Toolbar.
    withDocument = false;
    toolbar.Add(RT_CHANNEL, 5);
    router.UpdateViews(5, RT_CHANNEL, 2, -1);
    EXPECT_EQ(Take(), (Log{"misc.0 update 2", "tb.0 update 2"}));

    // A record id seen by an object of another type is not a match.
    router.UpdateViews(5, RT_ALARM, 2, -1);
    EXPECT_TRUE(Take().empty());
}

// Removal takes out every match, where an alarm update would stop at the first: of alarm, channel,
// alarm just the channel stays. The id passed is 65539, whose low 16 bits are 3. Two objects leave
// the Toolbar, yet the log holds a single repack, so repacking follows the whole removal and not
// each object.
TEST_F(ViewRouterTest, RemovePageObjectsRemovesEveryBoundObjectAndRepacksTheToolbar) {
    FakePage* page = document.AddPage();
    page->Add(RT_ALARM, 3);
    page->Add(RT_CHANNEL, 5);
    page->Add(RT_ALARM, 3);
    misc.Add(RT_ALARM, 3);
    toolbar.Add(RT_ALARM, 3);
    toolbar.Add(RT_ALARM, 3);

    // The id is compared as its low 16 bits.
    router.RemovePageObjects(3 + 0x10000, RT_ALARM);
    EXPECT_EQ(page->ObjectCount(), 1);
    EXPECT_EQ(page->ObjectAt(0)->GetObjectType(), RT_CHANNEL);
    EXPECT_EQ(misc.ObjectCount(), 0);
    EXPECT_EQ(toolbar.ObjectCount(), 0);
    EXPECT_EQ(Take(), (Log{"tb repack"}));

    // Nothing removed from the Toolbar: no repacking; a refusing page keeps its objects.
    page->Add(RT_ALARM, 3);
    // The page holds the channel and the alarm just added. Since it refuses, the count stays at 2,
    // and the router has to finish without trying the same object for ever.
    page->refuseRemoval = true;
    router.RemovePageObjects(3, RT_ALARM);
    EXPECT_EQ(page->ObjectCount(), 2);
    EXPECT_TRUE(Take().empty());
}

// Removing a channel's views also changes the data behind the two lists, so the list views must be
// told even though they are not removed themselves. The summary view gets an ordinary update and
// the receiver view a record call with -1 as its extra value. Channel 7 shows that the rest of the
// list is kept.
TEST_F(ViewRouterTest, RemovingAChannelTakesItOutOfBothLists) {
    summary()->AddChannel(5);
    receivers()->AddChannel(5);
    summary()->AddChannel(7);
    FakePage* page = document.AddPage();
    page->Add(RT_CHANNEL, 5);
    page->Add(RT_SUMMARY_LIST, 0);
    page->Add(RT_RECEIVER_LIST, 0);

    router.RemovePageObjects(5, RT_CHANNEL);
    EXPECT_FALSE(summary()->ContainsChannel(5));
    EXPECT_FALSE(receivers()->ContainsChannel(5));
    EXPECT_TRUE(summary()->ContainsChannel(7));
    // The list views (named when added: p0.1 and p0.2) hear of the change.
    EXPECT_EQ(Take(), (Log{"p0.1 update 3", "p0.2 record 3 -1"}));

    // A channel in neither list refreshes no list.
    router.RemoveChannelFromLists(7 + 1);
    EXPECT_TRUE(Take().empty());
}

// Works from the records and not from the pages: the disabled alarm loses both its views, and the
// disabled channel 7 leaves the summary list though no page shows it. The enabled channel 5 and
// the summary list view stay, which makes the count 2.
TEST_F(ViewRouterTest, DisabledRecordsLoseTheirViewsAfterLoading) {
    summary()->AddChannel(7);
    FakePage* page = document.AddPage();
    page->Add(RT_ALARM, 3);
    page->Add(RT_ALARM, 3);
    page->Add(RT_CHANNEL, 5);
    page->Add(RT_SUMMARY_LIST, 0);
    // The count is set by hand to agree with the two alarm views added to the page above.
    g_resourceDbase.GetRecord(RT_ALARM, 3)->m_nViewCount = 2;
    g_resourceDbase.GetRecord(RT_ALARM, 3)->SetEnabled(0);
    // Channel 7 has no views: it only leaves the summary list.
    g_resourceDbase.GetRecord(RT_CHANNEL, 7)->SetEnabled(0);

    router.RemoveDisabledResourceViews();
    EXPECT_EQ(page->ObjectCount(), 2);
    EXPECT_EQ(page->ObjectAt(0)->GetObjectType(), RT_CHANNEL);
    EXPECT_FALSE(summary()->ContainsChannel(7));
}

// Unlike an update, an invalidation does not stop at the first alarm on a page: p0.0 and p0.1 both
// hear of it. The Toolbar's channel has id 3 as well and is left alone because its type differs.
TEST_F(ViewRouterTest, InvalidateReachesEveryBoundObjectEverywhere) {
    document.AddPage()->Add(RT_ALARM, 3);
    document.pages[0]->Add(RT_ALARM, 3);
    misc.Add(RT_ALARM, 3);
    toolbar.Add(RT_ALARM, 3);
    toolbar.Add(RT_CHANNEL, 3);
    router.InvalidatePageObjects(3, RT_ALARM);
    EXPECT_EQ(Take(), (Log{"p0.0 invalidate", "p0.1 invalidate", "misc.0 invalidate", "tb.0 invalidate"}));

    router.InvalidateCurrentPage();  // no page in view
    EXPECT_TRUE(Take().empty());
    // With a page in view the page itself is invalidated once, so the log has one page entry and
    // none for its two objects.
    document.current = 0;
    router.InvalidateCurrentPage();
    EXPECT_EQ(Take(), (Log{"p0 invalidate page"}));
}

// The callback returns true to go on and false to stop, and the walk returns whether it got to the
// end. With ++seen < 2 the first object gives 1 < 2 and goes on, the second gives 2 < 2 and stops,
// so seen is 2 and the Toolbar's object is not visited.
TEST_F(ViewRouterTest, ForEachStopsAtTheFirstFalse) {
    document.AddPage()->Add(RT_ALARM, 3);
    misc.Add(RT_CHANNEL, 5);
    toolbar.Add(RT_CHANNEL, 7);
    int seen = 0;
    EXPECT_TRUE(router.ForEachPageObject([&](shell::PageModelObject*) { return ++seen > 0; }));
    EXPECT_EQ(seen, 3);
    seen = 0;
    EXPECT_FALSE(router.ForEachPageObject([&](shell::PageModelObject*) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);
    // A null page and an empty callback both give false, the same answer as a walk that was
    // stopped.
    EXPECT_FALSE(ViewRouter::ForEachObjectOnPage(nullptr, [](shell::PageModelObject*) { return true; }));
    EXPECT_FALSE(ViewRouter::ForEachObjectOnPage(&misc, {}));
}

// Sizes 1 and 2 have bitmaps of their own, and the other sizes tried share a third one for the
// state: 0 stands for them in states 0, 2 and 3, and 7 in state 1. For state 1 that gives 163, 164
// and 161.
TEST(TabIndicatorTest, BitmapsByAlertStateAndMenuSize) {
    struct Case {
        int state, size, bitmap;
    };
    for (const Case& c : {Case{0, 1, 165}, Case{0, 2, 166}, Case{0, 0, 162}, Case{1, 1, 163}, Case{1, 2, 164},
                          Case{1, 7, 161}, Case{2, 1, 187}, Case{2, 2, 188}, Case{2, 0, 191}, Case{3, 1, 190},
                          Case{3, 2, 186}, Case{3, 0, 189}})
        EXPECT_EQ(shell::TabIndicatorBitmap(c.state, c.size), c.bitmap) << c.state << " " << c.size;

    // Without an alert the first background is the colour passed in. State 3 replaces it and the
    // first text colour, while the second background still follows the colour passed in.
    const shell::TabIndicator quiet = shell::MakeTabIndicator(0, 2, 0xF0F0F0);
    EXPECT_EQ(quiet.colour1Back, 0xF0F0F0u);
    EXPECT_EQ(quiet.colour1Text, 0u);
    const shell::TabIndicator alert = shell::MakeTabIndicator(3, 2, 0xF0F0F0);
    EXPECT_EQ(alert.colour1Back, 0x0000FFu);
    EXPECT_EQ(alert.colour1Text, 0xFF0000u);
    EXPECT_EQ(alert.colour2Back, 0xF0F0F0u);
    EXPECT_EQ(alert.picturePlacement1, 7);
    EXPECT_EQ(alert.picturePlacement2, 2);
}

TEST_F(ViewRouterTest, TabsShowAlertsOnlyForWhatIsNotInView) {
    auto* line = static_cast<TelephoneObjectDbase*>(g_resourceDbase.GetRecord(RT_PHONE_LINE, 2));
    line->m_nLineState = 1;
    auto* channel = static_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, 5));
    channel->SetEnabledAtConsole(1);
    channel->m_nEmergencyState = 1;

    document.AddPage()->Add(RT_PHONE_LINE, 2);
    document.AddPage()->Add(RT_CHANNEL, 5);
    document.pages[1]->Add(RT_PHONE_LINE, 2);
    document.AddPage()->Add(RT_ALARM, 3);
    document.current = 2;
    miscVisible = false;

    router.OnUpdateTabIndicators(0xF0F0F0);
    EXPECT_EQ(document.tabs[0].alertState, 1);
    EXPECT_EQ(document.tabs[1].alertState, 3);
    EXPECT_EQ(document.tabs[2].alertState, 0);
    EXPECT_EQ(document.tabs[1].bitmapId, 186);  // menu size 2 by default

    // The ringing line in the visible Miscellaneous Window silences it on every tab.
    misc.Add(RT_PHONE_LINE, 2);
    miscVisible = true;
    router.OnUpdateTabIndicators(0xF0F0F0);
    EXPECT_EQ(document.tabs[0].alertState, 0);
    EXPECT_EQ(document.tabs[1].alertState, 2);

    const shell::VisibleRecords visible = router.CollectTabIndicatorStates();
    // QByteArray(1, 2) is one byte of value 2, the id of the line in view, and not two entries.
    // Channel 5 is missing from the other array because its page is not the current one.
    EXPECT_EQ(visible.lines, QByteArray(1, 2));
    EXPECT_EQ(visible.channels, QByteArray());
}

}  // namespace

// The same pages twice, once keeping an index and once walked in full: every
// update reaches the same views in the same order, while objects come and go.
TEST_F(ViewRouterTest, IndexedPagesReachTheSameViewsAsTheFullWalk) {
    // The second set of pages has its own log but shares the global records, so both routers see
    // the same list contents.
    Log plainLog;
    FakeDocument plainDocument{&plainLog};
    FakePage plainMisc{&plainLog, QStringLiteral("misc")};
    FakePage plainToolbar{&plainLog, QStringLiteral("tb")};
    // Indexing is switched off on each plain page, including those made later in addPage; one left
    // on would weaken the comparison with the full walk.
    plainMisc.indexed = false;
    plainToolbar.indexed = false;
    ViewRouter plain{[&] {
        shell::PageSet set;
        set.document = &plainDocument;
        set.misc = &plainMisc;
        set.miscVisible = true;
        set.toolbar = &plainToolbar;
        return set;
    }};
    const auto addPage = [&] {
        document.AddPage();
        plainDocument.AddPage()->indexed = false;
    };
    // Adds the same object to both sides so that positions, and with them the names in the logs,
    // agree. Page -1 is the Miscellaneous Window, other negative numbers mean the Toolbar, and the
    // rest index the document's pages.
    const auto add = [&](int page, int typeCode, int id, bool bound = true) {
        FakePage* indexedPage = page < 0 ? (page == -1 ? &misc : &toolbar) : document.pages.at(page).get();
        FakePage* plainPage =
            page < 0 ? (page == -1 ? &plainMisc : &plainToolbar) : plainDocument.pages.at(page).get();
        indexedPage->Add(typeCode, id)->bound = bound;
        plainPage->Add(typeCode, id)->bound = bound;
    };
    struct Update {
        int index;
        int typeCode;
        int extra;
    };
    // Besides the records on the pages, the list tries a channel 9 that no page shows, id 5 with
    // the wrong type, and 0x10005, whose low 16 bits are 5. No result is written down for these:
    // the two routers just have to agree.
    const Update updates[] = {
        {5, RT_CHANNEL, -1},      {7, RT_CHANNEL, -1},      {9, RT_CHANNEL, -1},
        {3, RT_ALARM, -1},        {2, RT_PHONE_LINE, -1},   {5, RT_ALARM, -1},
        {0, RT_SUMMARY_LIST, -1}, {0, RT_RECEIVER_LIST, 8}, {0x10005, RT_CHANNEL, -1},
    };
    int round = 0;
    // The round number is sent as the value, so an entry left from an earlier round cannot pass
    // for a new one. Both logs are emptied after every update, which ties a failure to one record.
    const auto compare = [&] {
        ++round;
        for (const Update& update : updates) {
            router.UpdateViews(update.index, update.typeCode, round, update.extra);
            plain.UpdateViews(update.index, update.typeCode, round, update.extra);
            EXPECT_EQ(Take(), std::exchange(plainLog, {}))
                << "round " << round << ", record " << update.index << " of type " << update.typeCode;
        }
    };

    summary()->AddChannel(5);
    summary()->AddChannel(7);
    addPage();
    addPage();
    // Each place gets the same eleven objects. Types are mixed and repeated on purpose: channel 5
    // is at 1 and 4, the unbound channel 7 at 3 comes ahead of a bound one at 10, and both lists
    // appear twice, so the rules for stopping and for going on all come into play.
    for (int page : {0, 1, -1, -2}) {
        add(page, RT_SUMMARY_LIST, 0);
        add(page, RT_CHANNEL, 5);
        add(page, RT_ALARM, 3);
        add(page, RT_CHANNEL, 7, false);
        add(page, RT_CHANNEL, 5);
        add(page, RT_RECEIVER_LIST, 0);
        add(page, RT_ALARM, 3);
        add(page, RT_SUMMARY_LIST, 0);
        add(page, RT_PHONE_LINE, 2);
        add(page, RT_RECEIVER_LIST, 0);
        add(page, RT_CHANNEL, 7);
    }
    compare();

    // Objects removed from the middle, then more appended to built indexes.
    router.RemovePageObjects(3, RT_ALARM);
    // Removals run on both sides to keep the pages alike. Removing a channel here would not work
    // the same way: the first router would take it out of the shared lists, and the second would
    // find it gone and refresh no list view.
    plain.RemovePageObjects(3, RT_ALARM);
    router.RemovePageObjects(2, RT_PHONE_LINE);
    plain.RemovePageObjects(2, RT_PHONE_LINE);
    EXPECT_EQ(Take(), std::exchange(plainLog, {}));
    compare();
    // The pages are filled in a different order from the first time, so the result cannot depend
    // on the order in which the pages were added to.
    for (int page : {1, 0, -2, -1}) {
        add(page, RT_CHANNEL, 7);
        add(page, RT_ALARM, 3);
        add(page, RT_SUMMARY_LIST, 0);
        add(page, RT_CHANNEL, 5);
    }
    compare();

    router.RemovePageObjects(0, RT_RECEIVER_LIST);
    plain.RemovePageObjects(0, RT_RECEIVER_LIST);
    EXPECT_EQ(Take(), std::exchange(plainLog, {}));
    compare();

    // An object moved to another page, pages reordered, a page deleted and
    // one added, each after the directory was built.
    document.pages[0]->Put(document.pages[1]->Take(1));
    plainDocument.pages[0]->Put(plainDocument.pages[1]->Take(1));
    misc.Put(document.pages[0]->Take(0));
    plainMisc.Put(plainDocument.pages[0]->Take(0));
    compare();
    document.SwapPages(0, 1);
    plainDocument.SwapPages(0, 1);
    compare();
    document.RemovePage(0);
    plainDocument.RemovePage(0);
    compare();
    // One of the two pages has been removed, so the new page gets index 1, the index used by the
    // calls below.
    addPage();
    add(1, RT_CHANNEL, 5);
    add(1, RT_SUMMARY_LIST, 0);
    add(1, RT_RECEIVER_LIST, 0);
    compare();
    router.InvalidatePageObjects(5, RT_CHANNEL);
    plain.InvalidatePageObjects(5, RT_CHANNEL);
    EXPECT_EQ(Take(), std::exchange(plainLog, {}));
}

// A view whose update changes the pages (an object goes, another comes): the
// refresh goes on with the views still there after it, and never touches the
// one that went.
TEST_F(ViewRouterTest, AnUpdateThatChangesThePagesGoesOnWithTheRemainingViews) {
    // The first update builds the directory; during the second, the view at p0.0 removes its
    // neighbour, then adds an alarm and another channel view. The page goes from two objects to
    // one and then to three, with the new channel view at position 2.
    FakePage* first = document.AddPage();
    FakePage* second = document.AddPage();
    first->Add(RT_CHANNEL, 5);
    first->Add(RT_CHANNEL, 5);
    second->Add(RT_CHANNEL, 5);
    router.UpdateViews(5, RT_CHANNEL, 1, -1);  // the directory is built
    EXPECT_EQ(Take(), (Log{"p0.0 update 1", "p0.1 update 1", "p1.0 update 1"}));

    // Cleared on the first call, so the pages change once even if this view is updated again.
    bool once = true;
    static_cast<testsupport::FakePageObject*>(first->ObjectAt(0))->onUpdate = [&] {
        if (!std::exchange(once, false))
            return;
        first->Take(1);  // the second view goes
        first->Add(RT_ALARM, 3);
        first->Add(RT_CHANNEL, 5);  // p0.2
    };
    // The removed p0.1 must be absent, while p0.2 is reached within the same refresh although it
    // did not exist when the refresh began. The second page still follows.
    router.UpdateViews(5, RT_CHANNEL, 2, -1);
    EXPECT_EQ(Take(), (Log{"p0.0 update 2", "p0.2 update 2", "p1.0 update 2"}));
    EXPECT_EQ(first->ObjectCount(), 3);
}

// The tab indicators follow status changes by looking at the changed records'
// tabs only; after every step of a session they must show exactly what a walk
// over every page gives, whatever changed: line and channel states, a summary
// list's channels, records coming and going, what is in view, the pages and
// their objects, the settings.
TEST_F(ViewRouterTest, TabIndicatorsKeptUpToDateMatchAWalkOverEveryPage) {
    // The extra channel and line let a tab change through a record that no other page shows, which
    // the limits of one indicator below depend on.
    g_resourceDbase.CreateRecord(9, QStringLiteral("Ch 10"), RT_CHANNEL, RC_CHANNEL);
    g_resourceDbase.CreateRecord(4, QStringLiteral("Line 5"), RT_PHONE_LINE, RC_LINE);
    for (PageObjectDbase* record :
         {g_resourceDbase.FindRecord(RT_CHANNEL, 9), g_resourceDbase.FindRecord(RT_PHONE_LINE, 4)}) {
        record->SetPresent(1);
        record->SetEnabled(1);
    }
    // The record is looked up at each use and not kept in a pointer, because a later step has the
    // database create its records anew.
    const auto line = [](int id) {
        return static_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(RT_PHONE_LINE, id));
    };
    const auto channel = [](int id) {
        return static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
    };
    for (int id : {5, 7, 9})
        channel(id)->SetEnabledAtConsole(1);
    // Links channel 9 to the second page through the summary list there, besides its own control
    // on the fourth page.
    summary()->AddChannel(9);

    // p0: line 2, channel 5; p1: channel 7, line 4, the summary list;
    // p2: line 2 twice, an alarm; p3: channel 9 (in view).
    FakePage* p0 = document.AddPage();
    p0->Add(RT_PHONE_LINE, 2);
    p0->Add(RT_CHANNEL, 5);
    FakePage* p1 = document.AddPage();
    p1->Add(RT_CHANNEL, 7);
    p1->Add(RT_PHONE_LINE, 4);
    p1->Add(RT_SUMMARY_LIST, 0);
    FakePage* p2 = document.AddPage();
    p2->Add(RT_PHONE_LINE, 2);
    p2->Add(RT_PHONE_LINE, 2);
    p2->Add(RT_ALARM, 3);
    document.AddPage()->Add(RT_CHANNEL, 9);
    document.current = 3;
    miscVisible = false;

    struct Step {
        const char* what;
        std::function<void()> change;
        int maxIndicatorsSet;  // -1: any number (every tab may be shown again)
    };
    // The steps build on each other: each starts from the state the one before it left, so moving
    // or dropping a step changes what the later ones test.
    const Step steps[] = {
        {"first look", [] {}, -1},
        {"nothing changed", [] {}, 0},
        {"line 2 rings", [&] { line(2)->m_nLineState = 1; }, 2},
        {"line 4 rings", [&] { line(4)->m_nLineState = 1; }, 1},
        {"line 2 answered", [&] { line(2)->m_nLineState = 3; }, 2},
        {"line 2 rings again", [&] { line(2)->m_nLineState = 1; }, 2},
        {"channel 7 in emergency", [&] { channel(7)->m_nEmergencyState = 1; }, 1},
        {"channel 7 disabled at this console", [&] { channel(7)->SetEnabledAtConsole(0); }, 1},
        {"channel 9 in emergency: in view, but in the summary list",
         [&] { channel(9)->m_nEmergencyState = 2; }, 1},
        {"channel 9 leaves the summary list", [&] { summary()->RemoveChannel(9); }, 1},
        {"channel 7 enabled and in the summary list",
         [&] {
             channel(7)->SetEnabledAtConsole(1);
             summary()->AddChannel(7);
         },
         1},
        {"line 4 no longer present", [&] { line(4)->SetPresent(0); }, 1},
        {"line 4 present again", [&] { line(4)->SetPresent(1); }, 1},
        {"first page in view", [&] { document.current = 0; }, -1},
        {"line 4 in the Miscellaneous Window",
         [&] {
             misc.Add(RT_PHONE_LINE, 4);
             miscVisible = true;
         },
         -1},
        {"Miscellaneous Window hidden", [&] { miscVisible = false; }, -1},
        {"pages 1 and 2 swap", [&] { document.SwapPages(1, 2); }, -1},
        {"line 2 hangs up on the swapped pages", [&] { line(2)->m_nLineState = 0; }, 2},
        {"a line control removed", [&] { p2->RemoveObject(p2->ObjectAt(0)); }, -1},
        {"channel 7 moves to the last page", [&] { document.pages[3]->Put(p1->Take(0)); }, -1},
        {"channel 5 in emergency", [&] { channel(5)->m_nEmergencyState = 1; }, -1},
        {"the page in view removed",
         [&] {
             // The pages stand as p0, p2, p1, p3 after the swap, so removing the first moves p2 to
             // index 0, and setting current to 0 brings it into view.
             document.RemovePage(0);
             document.current = 0;
         },
         -1},
        {"ringing not shown on tabs", [&] { g_PhoneRingingOnTab = 0; }, -1},
        {"channel 7 out of emergency", [&] { channel(7)->m_nEmergencyState = 0; }, 1},
        {"ringing shown again, small items",
         [&] {
             // Two settings change together: one decides whether ringing counts at all, the other
             // which bitmap goes with a state.
             g_PhoneRingingOnTab = 1;
             g_MenuItemsSize = 1;
         },
         -1},
        {"the records made anew, line 4 rings",
         [&] {
             g_resourceDbase.CreateDefaultResources();
             line(4)->SetPresent(1);
             line(4)->m_nLineState = 1;
         },
         -1},
        {"line 4 idle in the new records", [&] { line(4)->m_nLineState = 0; }, 1},
        {"a page that does not report its changes",
         [&] {
             // With indexing off on every document page, the indicators still have to match the
             // full walk.
             for (auto& page : document.pages)
                 page->indexed = false;
             line(4)->m_nLineState = 1;
         },
         -1},
    };
    // Gathers the states shown over the whole session. The check at the end asks for all four, so
    // the comparisons cannot pass just because no tab ever showed an alert.
    std::set<int> statesSeen;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The document's counter keeps rising over the session, so the cost of a step is the
        // difference across this one call.
        const int setBefore = document.indicatorsSet;
        router.OnUpdateTabIndicators(0xF0F0F0);
        if (step.maxIndicatorsSet >= 0) {
            EXPECT_LE(document.indicatorsSet - setBefore, step.maxIndicatorsSet);
        }
        const std::vector<int> walked = router.ComputeTabAlertStates();
        // Stops the test on a wrong size, since the loop below indexes walked by tab.
        ASSERT_EQ(static_cast<int>(walked.size()), document.PageCount());
        for (int tab = 0; tab < document.PageCount(); ++tab) {
            // The expected indicator is built from the walked state with the menu size and
            // background now in force, so a tab left with an old bitmap after a change of settings
            // fails even if its state is right.
            const shell::TabIndicator expected = shell::MakeTabIndicator(
                walked[static_cast<std::size_t>(tab)], static_cast<int>(g_MenuItemsSize), 0xF0F0F0);
            const shell::TabIndicator& shown = document.tabs[tab];
            EXPECT_EQ(shown.alertState, expected.alertState) << "tab " << tab;
            EXPECT_EQ(shown.bitmapId, expected.bitmapId) << "tab " << tab;
            EXPECT_EQ(shown.colour1Back, expected.colour1Back) << "tab " << tab;
            EXPECT_EQ(shown.colour1Text, expected.colour1Text) << "tab " << tab;
            EXPECT_EQ(shown.colour2Back, expected.colour2Back) << "tab " << tab;
            statesSeen.insert(shown.alertState);
        }
    }
    EXPECT_EQ(statesSeen, (std::set<int>{0, 1, 2, 3}));
}
