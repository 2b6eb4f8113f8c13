// The Summary List page's working copy without a window: the two sorted
// lists, moving channels between them, the cut marks of copy and paste, and
// what applying the members does to the record, the activity log and the
// back-end.

#include "dialogs/channel_summary_list_model.h"

#include "console/channel_object_dbase.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "console/summary_list_dbase.h"
#include "foundation/link.h"
#include "tests/support/console_fakes.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/window_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dialogs;

namespace {

// The fixture gives each test a fresh resource database in which no channel is present, so a test
// lists exactly the channels it creates. Through the scoped links the code under test reaches the
// recording fakes, and the tests then read what was sent, refreshed or logged.
class SummaryListModelTest : public testing::Test {
protected:
    void SetUp() override {
        ResetResourceDbaseGlobals();
        g_resourceDbase.CreateDefaultResources();
        for (int id = 0; id < 128; ++id)
            g_resourceDbase.FindRecord(RT_CHANNEL, id)->SetPresent(0);
    }
    void TearDown() override { ResetResourceDbaseGlobals(); }

    // Reuses the record already stored under the id, so it also works as a lookup: a second call
    // returns the same record. Every call switches the channel on again, so SetEnabled(0) has to
    // come after it.
    static ChannelObjectDbase* channel(int id, const char* name) {
        auto* record = static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, id));
        record->SetPresent(1);
        record->SetEnabled(1);
        record->SetName(QString::fromLatin1(name));
        return record;
    }
    static SummaryListObjectDbase* summary() {
        return static_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
    }
    static std::vector<int> ids(const std::vector<SummaryListRow>& rows) {
        std::vector<int> out;
        for (const SummaryListRow& row : rows)
            out.push_back(row.channelId);
        return out;
    }
    // Collects in the order of the available list, not in the order of marking, so expected values
    // follow the sorted names.
    static std::vector<int> cutIds(const ChannelSummaryListModel& model) {
        std::vector<int> out;
        for (const SummaryListRow& row : model.Available())
            if (row.cut)
                out.push_back(row.channelId);
        return out;
    }
    // Reads the record's own order, which the model's sorted member list would hide.
    static std::vector<int> recordIds() {
        std::vector<int> out;
        for (int i = 0; i < summary()->GetChannelCount(); ++i)
            out.push_back(summary()->FindChannel(i, true)->GetId());
        return out;
    }
    // Five channels: 3 "alpha", 9 "Bravo", 1 "charlie", 7 "Delta", 2 "echo".
    void fiveChannels() {
        // The ids rise while the names do not, so sorting by id fails the tests. A case-sensitive
        // sort fails too: it would put "Bravo" and "Delta" before "alpha".
        channel(1, "charlie");
        channel(2, "echo");
        channel(3, "alpha");
        channel(7, "Delta");
        channel(9, "Bravo");
    }

    testsupport::RecordingBackEnd backEnd;
    testsupport::RecordingViews views;
    testsupport::RecordingDocument document;
    testsupport::RecordingWindows windows;
    // The links are declared after the fakes and so are destroyed before them; no link outlives
    // the object it points to.
    tavro::ScopedLink<MsgBackEnd> backEndLink{&backEnd};
    tavro::ScopedLink<console::ViewRefreshSink> viewsLink{&views};
    tavro::ScopedLink<console::ActLogEventsLink> actLogLink{&windows};
};

TEST_F(SummaryListModelTest, LoadsPresentEnabledChannelsSortedWithoutCaseAndTheRecordsMembers) {
    fiveChannels();
    channel(20, "zulu")->SetEnabled(0);
    // Added as 7, 3 but expected as 3, 7 below, because the members are sorted by name ("alpha"
    // before "Delta").
    summary()->AddChannel(7);
    summary()->AddChannel(3);

    ChannelSummaryListModel model;
    model.Load();
    EXPECT_EQ(ids(model.Available()), (std::vector<int>{3, 9, 1, 7, 2}));
    EXPECT_EQ(ids(model.Members()), (std::vector<int>{3, 7}));
    EXPECT_EQ(model.Available()[0].signaling, channel(3, "alpha")->GetSignalingTypeName(0));
    // The result is a row in the member list, not an id. Channel 9 is available but no member,
    // hence -1.
    EXPECT_EQ(model.FindMember(7), 1);
    EXPECT_EQ(model.FindMember(9), -1);
}

TEST_F(SummaryListModelTest, WithoutTheRecordTheChannelsAreListedWithoutMembers) {
    fiveChannels();
    g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0)->SetPresent(0);
    ChannelSummaryListModel model;
    model.Load();
    EXPECT_EQ(model.Available().size(), 5u);
    EXPECT_TRUE(model.Members().empty());
    // Without a record there is nothing to write, and the views must not be refreshed either.
    EXPECT_FALSE(ApplySummaryListMembers({1, 2}).recordFound);
    EXPECT_TRUE(views.calls.empty());
}

TEST_F(SummaryListModelTest, AddingInsertsSortedOnceAndReportsEachInsertionIndex) {
    fiveChannels();
    ChannelSummaryListModel model;
    model.Load();
    // Available rows: 0 alpha(3), 1 Bravo(9), 2 charlie(1), 3 Delta(7), 4 echo(2).
    EXPECT_EQ(model.AddFromAvailable({3, 1}), (std::vector<int>{0, 1}));     // Bravo, then Delta after it
    // Members are 9, 7 before this call. alpha goes in at 0, Bravo is skipped and echo lands at 3
    // behind Delta, so only two indices come back.
    EXPECT_EQ(model.AddFromAvailable({0, 1, 4}), (std::vector<int>{0, 3}));  // Bravo already there
    EXPECT_EQ(ids(model.Members()), (std::vector<int>{3, 9, 7, 2}));
    EXPECT_TRUE(model.AddFromAvailable({0, 1, 3, 4}).empty());
    EXPECT_EQ(model.Available().size(), 5u);  // the available list keeps every channel

    // The rows are unsorted and one is repeated. All refer to the list as it was before the call:
    // 3, 9, 7, 2 loses echo and alpha once each.
    model.RemoveMembers({3, 0, 3});
    EXPECT_EQ(ids(model.Members()), (std::vector<int>{9, 7}));
}

TEST_F(SummaryListModelTest, CopyMarksAndPaste) {
    fiveChannels();
    summary()->AddChannel(1);
    summary()->AddChannel(7);
    ChannelSummaryListModel model;
    model.Load();  // members: charlie(1), Delta(7)

    // Ctrl+C in the available list: the marks follow the selection exactly.
    EXPECT_TRUE(model.MarkAvailableSelection({0, 4}));
    EXPECT_EQ(cutIds(model), (std::vector<int>{3, 2}));
    // An empty selection is refused and keeps the earlier marks, so a stray Ctrl+C does not lose
    // them.
    EXPECT_FALSE(model.MarkAvailableSelection({}));
    EXPECT_EQ(cutIds(model), (std::vector<int>{3, 2}));

    // Ctrl+V: the marked channels that are not members yet.
    EXPECT_EQ(model.Paste(), (std::vector<int>{0, 3}));
    EXPECT_EQ(ids(model.Members()), (std::vector<int>{3, 1, 7, 2}));
    EXPECT_TRUE(model.Paste().empty());

    // Ctrl+X in the members list: mark the selected members, then remove them; Ctrl+V restores them.
    EXPECT_TRUE(model.MarkMembersSelection({1, 2}));
    // The rows now count in the member list, but the marks sit on the matching available rows and
    // replace the earlier ones.
    EXPECT_EQ(cutIds(model), (std::vector<int>{1, 7}));
    // Removing members must leave the marks alone, or the paste below would have nothing to
    // restore.
    model.RemoveMembers({1, 2});
    EXPECT_EQ(ids(model.Members()), (std::vector<int>{3, 2}));
    EXPECT_EQ(model.Paste(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(model.Members()), (std::vector<int>{3, 1, 7, 2}));
    EXPECT_FALSE(model.MarkMembersSelection({}));
}

// One row of the apply table. The view counts decide whether a change of members also changes
// which channels are shown.
struct ApplyCase {
    const char* name;
    int summaryViews;
    bool channel9ShownElsewhere;
    std::vector<int> members;  // before: 1, 7
    std::vector<std::string> actLog;
    bool shownSetChanged;
    bool modified;  // any change of the members is one to save
};

TEST_F(SummaryListModelTest, ApplyPlan) {
    const std::vector<ApplyCase> cases = {
        {"shown only here: joins and leaves reach the log",
         1,
         false,
         {9, 1},
         {"restore 9", "remove entries 7"},
         true,
         true},
        {"a joining channel already shown elsewhere", 1, true, {9, 1, 7}, {}, false, true},
        {"no summary list view: never a bitset", 0, false, {9}, {}, false, true},
        {"same members", 2, false, {1, 7}, {}, false, false},
        {"same members in another order", 1, false, {7, 1}, {}, false, true},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the channels and the members 1, 7 are set up again
        // before each one.
        fiveChannels();
        summary()->RemoveAllChannels();
        summary()->AddChannel(1);
        summary()->AddChannel(7);
        summary()->m_nViewCount = static_cast<std::uint16_t>(c.summaryViews);
        channel(9, "Bravo")->m_nViewCount = c.channel9ShownElsewhere ? 1 : 0;
        // Cleared after the setup, so the expectations see only what the apply call does.
        backEnd.sent.clear();
        views.calls.clear();
        windows.calls.clear();
        document.marks = 0;

        EXPECT_EQ(ApplySummaryListMembers(c.members).shownSetChanged, c.shownSetChanged);
        // The members are stored in the order given: {9, 1} stays 9, 1.
        EXPECT_EQ(recordIds(), c.members);
        EXPECT_EQ(windows.calls, c.actLog);
        EXPECT_EQ(document.marks, c.modified ? 1 : 0);
        EXPECT_EQ(backEnd.types(), c.shownSetChanged ? std::vector<int>{41} : std::vector<int>{});
        // One view refresh is expected in every case, even when the members are unchanged.
        EXPECT_EQ(views.calls, (std::vector<testsupport::ViewUpdate>{{0, RT_SUMMARY_LIST, 3, -1}}));
    }
}

TEST_F(SummaryListModelTest, TheBitsetCountsTheNewMembersAndADisabledMemberIsNotTaken) {
    fiveChannels();
    summary()->m_nViewCount = 1;
    // The page may still hold an id whose channel was disabled later, so applying has to check
    // again.
    channel(2, "echo")->SetEnabled(0);  // disabled since the page was filled

    const SummaryListApplyResult result = ApplySummaryListMembers({3, 2});
    EXPECT_EQ(recordIds(), (std::vector<int>{3}));
    EXPECT_EQ(result.becameShown, (std::vector<int>{3}));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"restore 3"}));
    ASSERT_EQ(backEnd.sent.size(), 1u);
    const QByteArray& bits = backEnd.sent[0].payload;
    ASSERT_EQ(bits.size(), 17);
    EXPECT_EQ(bits[0], 5);
    // Channel 3 is bit 3 of the first bitset byte, 1 << 3 = 0x08. Had the disabled channel 2 been
    // counted, the byte would be 0x0C.
    EXPECT_EQ(bits[1], 0x08);  // channel 3 only
}

}  // namespace
