// The live update message: what each kind changes in the records, what it sends,
// and which windows receive its notice (kind, index) and when.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/io_records.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "tests/console/download_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using console::TopDialog;
using dltest::DownloadTest;
using resdbtest::Bytes;
using resdbtest::HostCall;
using resdbtest::SentMsg;
using resdbtest::ViewCall;

namespace {

// The records live in the global database, so a change made through this pointer is what the
// update handler sees, and the handler's changes show up here.
PageObjectDbase* LiveUpdateRecord(int typeCode, int id) {
    return g_resourceDbase.FindRecord(typeCode, id);
}

class LiveUpdate : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        // Set after the base set-up so that this value stands: 3 is the state in which notices
        // also reach the dialog on top.
        g_ConfigState = 3;
    }
    void Update(const QByteArray& payload) {
        // Only the window posts are cleared, so each check sees the notices of its own message.
        // The calls recorded by frame, backEnd and views pile up across updates; tests with
        // several updates clear them, look at the last entry, or count the total.
        windows.calls.clear();
        Dispatch(COPPC_LIVE_UPDATE, payload);
    }
};

// One kind's notice: with the editor on top and a configuration loaded, the
// dialog receives exactly the expected posts.
struct NoticeCase {
    // The first byte is the kind, followed by the index and the sub-code. Kinds 9 and 23 have a
    // two-byte index, high byte first: 1, 2 is 1 * 256 + 2 = 258.
    QByteArray payload;
    TopDialog editor;
    // Each post names its receiver and ends with the notice's kind and index. An empty list means
    // that nobody may be told.
    std::vector<std::string> posts;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NoticeCase. A failing case then shows its payload bytes instead of a raw memory dump.
void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << c.payload.toHex(' ').constData();
}

class LiveUpdateNotices : public LiveUpdate, public ::testing::WithParamInterface<NoticeCase> {};

}  // namespace

TEST_P(LiveUpdateNotices, ReachTheEditorOnTop) {
    const NoticeCase& c = GetParam();
    // The dialog on top decides whether it gets the notice: {4, 2, 1} reaches ResourcesManagement
    // but not EnableDisable. The paging dialogs are told whichever editor is on top.
    windows.top = c.editor;
    Update(c.payload);
    // The whole list is compared, order included, so an extra post fails as surely as a missing
    // one. The index posted is not always the one received: {5, 7, 3} is announced with index 0,
    // and {17, 3, 0} goes to the paging dialogs with -1.
    EXPECT_EQ(windows.calls, c.posts);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, LiveUpdateNotices, ::testing::Values(
    NoticeCase{Bytes({3, 9, 2}), TopDialog::EnableDisable, {"top 847e 3 9"}},
    NoticeCase{Bytes({3, 9, 4}), TopDialog::ResourcesManagement, {"top 8480 3 9"}},
    NoticeCase{Bytes({3, 9, 5}), TopDialog::ResourcesManagement, {}},
    NoticeCase{Bytes({4, 2, 1}), TopDialog::ResourcesManagement, {"top 847e 4 2"}},
    NoticeCase{Bytes({4, 2, 1}), TopDialog::EnableDisable, {}},  // not an editor of intercoms
    NoticeCase{Bytes({4, 2, 0}), TopDialog::ResourcesManagement, {}},
    NoticeCase{Bytes({5, 7, 3}), TopDialog::ResourcesManagement, {"top 847e 5 0"}},
    NoticeCase{Bytes({9, 1, 2, 0}), TopDialog::ResourcesManagement, {"top 8480 9 258"}},
    NoticeCase{Bytes({11, 5, 0}), TopDialog::EnterRac,
               {"top 847e 11 5", "page list 847e 11 5", "manual page 847e 11 5", "caller id 847e 11 5"}},
    NoticeCase{Bytes({11, 5, 1}), TopDialog::ChannelConfig,
               {"top 8480 11 5", "page list 8480 11 5", "manual page 8480 11 5", "caller id 8480 11 5",
                "patch names 11 5"}},
    NoticeCase{Bytes({11, 5, 8}), TopDialog::ChannelConfig, {}},
    NoticeCase{Bytes({11, 5, 15}), TopDialog::ChannelConfig, {}},
    NoticeCase{Bytes({13, 4, 3}), TopDialog::SpdDialEntry, {"top 847e 13 4", "speed dial 847e 13 4"}},
    NoticeCase{Bytes({13, 4, 0}), TopDialog::ResourcesManagement,
               {"top 8480 13 4", "speed dial 8480 13 4", "patch names 13 4"}},
    NoticeCase{Bytes({17, 3, 0}), TopDialog::PageListEditEntry,
               {"top 8480 17 3", "page list 8480 17 -1", "manual page 8480 17 -1"}},
    NoticeCase{Bytes({18, 3, 1}), TopDialog::ChannelConfig, {}},
    NoticeCase{Bytes({19, 1, 0}), TopDialog::ResourcesManagement, {"top 847e 19 1"}},
    NoticeCase{Bytes({19, 1, 2}), TopDialog::ResourcesManagement, {"top 8480 19 1"}},
    NoticeCase{Bytes({19, 1, 4}), TopDialog::ResourcesManagement, {}},
    NoticeCase{Bytes({22, 4, 1}), TopDialog::PageListEditEntry,
               {"format 4", "top 847f 22 4", "page list 847f 22 4", "manual page 847f 22 4"}},
    NoticeCase{Bytes({23, 1, 2, 1}), TopDialog::PageListEditEntry,
               {"code 258", "top 847f 23 258", "page list 847f 23 258", "manual page 847f 23 258"}},
    NoticeCase{Bytes({23, 1, 2, 3}), TopDialog::PageListEditEntry,
               {"top 847e 23 258", "page list 847e 23 258", "manual page 847e 23 258"}},
    NoticeCase{Bytes({28, 3, 1}), TopDialog::SpdDialEntry, {"top 847e 28 3", "speed dial refresh"}},
    NoticeCase{Bytes({28, 3, 4}), TopDialog::SpdDialEntry, {}},
    NoticeCase{Bytes({32, 6, 4}), TopDialog::ResourcesManagement, {"top 847e 32 6"}},
    NoticeCase{Bytes({32, 6, 5}), TopDialog::ResourcesManagement, {"top 8480 32 6"}},
    NoticeCase{Bytes({32, 6, 0}), TopDialog::ResourcesManagement, {}},
    // kinds without a handler, and payloads too short for their kind
    NoticeCase{Bytes({33, 0, 0}), TopDialog::ResourcesManagement, {}},
    NoticeCase{Bytes({12, 0, 0}), TopDialog::ResourcesManagement, {}},
    NoticeCase{Bytes({4, 2}), TopDialog::ResourcesManagement, {}},
    NoticeCase{Bytes({9, 0, 7}), TopDialog::ResourcesManagement, {}},
    NoticeCase{Bytes({23, 1, 2}), TopDialog::PageListEditEntry, {}}));
// clang-format on

TEST_F(LiveUpdate, WithoutALoadedConfigurationOnlyThePagingDialogsHear) {
    windows.top = TopDialog::ResourcesManagement;
    // Overrides the 3 from SetUp. The same {19, 1, 2} that reaches ResourcesManagement in state 3
    // is now heard by nobody.
    g_ConfigState = 2;
    Update(Bytes({19, 1, 2}));
    EXPECT_TRUE(windows.calls.empty());
    Update(Bytes({11, 5, 0}));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"page list 847e 11 5", "manual page 847e 11 5",
                                                       "caller id 847e 11 5"}));
    Update(Bytes({17, 3, 0}));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"page list 8480 17 -1", "manual page 8480 17 -1"}));
    Update(Bytes({22, 4, 2}));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"page list 8480 22 4", "manual page 8480 22 4"}));
}

TEST_F(LiveUpdate, RemovingThisConsoleLogsOut) {
    // Index 3 in the first update matches this node id and index 4 in the second does not; that
    // comparison alone decides about the logout.
    g_ConsoleNodeId = 3;
    PageObjectDbase* intercom = LiveUpdateRecord(RT_ICOM_LINE, 3);
    intercom->SetPresent(1);
    Update(Bytes({3, 3, 1}));
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'R', 3, RT_ICOM_LINE}}));
    EXPECT_FALSE(intercom->IsPresent());
    // The menus are closed before the logout is forced, and the comparison checks that order.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"close menus", "force logout 1 0"}));

    frame.calls.clear();
    Update(Bytes({3, 4, 1}));  // another console
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(LiveUpdate, RemovedIntercomStaysKnownButDisabled) {
    PageObjectDbase* intercom = LiveUpdateRecord(RT_ICOM_LINE, 2);
    intercom->SetPresent(1);
    intercom->SetEnabled(1);
    // Both flags and the view count start from a console in use, so the disabled state checked
    // below must come from the update.
    intercom->m_nViewCount = 2;
    Update(Bytes({4, 2, 2}));
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'R', 2, RT_ICOM_LINE}}));
    // Unlike the removed console above, whose record loses its present flag, the intercom keeps it
    // and is only disabled.
    EXPECT_TRUE(intercom->IsPresent());
    EXPECT_EQ(intercom->IsEnabled(), 0);
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0].type, 41);
    // The first payload byte tells which bit set is sent: 2 here, 5 for channels and 1 for
    // telephone lines in the tests below.
    EXPECT_EQ(backEnd.sent[0].payload.at(0), 2);  // the intercom bit set
}

TEST_F(LiveUpdate, RemovedCallDirectorIsReportedToTheCab) {
    PageObjectDbase* callDirector = LiveUpdateRecord(RT_CALL_DIRECTOR, 0);
    Update(Bytes({5, 0, 4}));
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'R', 0, RT_CALL_DIRECTOR}}));
    EXPECT_EQ(callDirector->IsEnabled(), 0);
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{201, Bytes({0})}}));  // no longer shown
}

TEST_F(LiveUpdate, GeneralIoChangedAndRemoved) {
    auto* io = dynamic_cast<GeneralIOObjectDbase*>(LiveUpdateRecord(RT_GENERAL_IO, 7));
    io->SetPresent(1);
    // The enabled flag and the element state start opposite to what is expected, so each check can
    // only pass through the update.
    io->SetEnabled(0);
    io->m_nElement0State = 1;
    // Kind 9, index 0 * 256 + 7 = 7, sub-code 2, then the mode 4 that ends up in m_nPointKind. The
    // reset to defaults has to come before the mode is stored, or it would wipe it out again.
    Update(Bytes({9, 0, 7, 2, 4}));
    EXPECT_TRUE(io->IsPresent());
    EXPECT_EQ(io->IsEnabled(), 1);
    EXPECT_EQ(io->m_nPointKind, 4);
    EXPECT_EQ(io->m_nElement0State, 0);  // back to its defaults first
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{7, RT_GENERAL_IO, 6, -1}}));
    EXPECT_EQ(frame.calls, std::vector<std::string>{"invalidate page"});

    // Four bytes are enough where the mode is not read; sub 2 needs it.
    Update(Bytes({10, 0, 7, 2}));
    // Still the one "invalidate page" from the first update: without its fifth byte this message
    // is ignored as a whole.
    EXPECT_EQ(frame.calls.size(), 1u);
    windows.top = TopDialog::ResourcesManagement;
    Update(Bytes({10, 0, 7, 1}));
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'R', 7, RT_GENERAL_IO}}));
    EXPECT_FALSE(io->IsPresent());
    // Kind 10 works on the same records as kind 9, and its notice is posted as kind 9.
    EXPECT_EQ(windows.calls, std::vector<std::string>{"top 847f 9 7"});
}

TEST_F(LiveUpdate, ChannelSelectionChangeSendsTheChannelBitSet) {
    auto* channel = dynamic_cast<ChannelObjectDbase*>(LiveUpdateRecord(RT_CHANNEL, 5));
    channel->SetPresent(1);
    channel->SetEnabled(0);
    Update(Bytes({11, 5, 10}));
    // A disabled channel is taken off the pages as well as sent to the back end. Once it is
    // enabled, the same message only sends the bit set.
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'R', 5, RT_CHANNEL}}));
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0].payload.at(0), 5);  // the channel bit set

    channel->SetEnabled(1);
    frame.objectCalls.clear();
    Update(Bytes({11, 5, 10}));
    EXPECT_TRUE(frame.objectCalls.empty());
    // One message from each of the two updates, since backEnd.sent was not cleared in between.
    EXPECT_EQ(backEnd.sent.size(), 2u);
}

TEST_F(LiveUpdate, ChannelRemovedOrBackToOneInterface) {
    auto* channel = dynamic_cast<ChannelObjectDbase*>(LiveUpdateRecord(RT_CHANNEL, 5));
    channel->SetPresent(1);
    channel->SetSiteMode(2);  // multi-site
    channel->SetInterfaceCount(2);
    // Makes sure the count of 2 really took hold. Otherwise the check for 1 after the update could
    // pass without the update doing anything.
    ASSERT_EQ(channel->GetInterfaceCount(), 2);
    Update(Bytes({11, 5, 3}));
    EXPECT_EQ(channel->GetInterfaceCount(), 1);
    // The channel's own views are told first, then the summary list, which is refreshed as a whole
    // under id 0.
    EXPECT_EQ(views.calls,
              (std::vector<ViewCall>{
                  {5, RT_CHANNEL, 58, -1}, {5, RT_CHANNEL, 5, -1}, {0, RT_SUMMARY_LIST, 3, -1}}));

    Update(Bytes({11, 5, 2}));
    EXPECT_EQ(frame.objectCalls.back(), (HostCall{'R', 5, RT_CHANNEL}));
    EXPECT_FALSE(channel->IsPresent());  // the record is back to its defaults
}

// Sub-code 1 treats a disabled line as sub-code 10 treats a disabled channel: the object is
// removed and the bit set sent. Sub-code 2 takes the line itself away by clearing its present
// flag.
TEST_F(LiveUpdate, TelephoneLineUpdates) {
    auto* line = LiveUpdateRecord(RT_PHONE_LINE, 4);
    line->SetPresent(1);
    line->SetEnabled(0);
    Update(Bytes({13, 4, 1}));
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'R', 4, RT_PHONE_LINE}}));
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0].payload.at(0), 1);  // the phone bit set

    Update(Bytes({13, 4, 2}));
    EXPECT_FALSE(line->IsPresent());
}

TEST_F(LiveUpdate, ChannelSettingsAcknowledgement) {
    windows.top = TopDialog::ChannelConfig;
    // Index 254 is no record here but an acknowledgement: it is answered with an empty message of
    // type 26 and posts nothing. With an ordinary index, {17, 3, 0} would have reached the paging
    // dialogs.
    Update(Bytes({17, 254, 0}));
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{{26, {}}}));
    EXPECT_TRUE(windows.calls.empty());
    // With sub-code 1 an ordinary index does nothing either, so the number of messages sent stays
    // at one.
    Update(Bytes({17, 3, 1}));
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_EQ(backEnd.sent.size(), 1u);
}

TEST_F(LiveUpdate, PublicAddressAndFireAmplifierRemoved) {
    LiveUpdateRecord(RT_PUBLIC_ADDRESS, 1)->SetPresent(1);
    Update(Bytes({19, 1, 1}));
    EXPECT_FALSE(LiveUpdateRecord(RT_PUBLIC_ADDRESS, 1)->IsPresent());
    EXPECT_EQ(frame.objectCalls, (std::vector<HostCall>{{'R', 1, RT_PUBLIC_ADDRESS}}));

    PageObjectDbase* amp = LiveUpdateRecord(RT_FIRE_AMP, 6);
    // Enabled beforehand so that the reset to defaults can be seen; only the last object call is
    // checked, because the public address removal is still in the list.
    amp->SetEnabled(1);
    Update(Bytes({32, 6, 3}));
    EXPECT_EQ(frame.objectCalls.back(), (HostCall{'R', 6, RT_FIRE_AMP}));
    EXPECT_EQ(amp->IsEnabled(), 0);  // its defaults
}

TEST_F(LiveUpdate, LinePoolRemoved) {
    g_resourceDbase.SetLinePool(3, QStringLiteral("Trunks"), 1);
    Update(Bytes({28, 3, 2}));
    // Removal clears the name along with the defined mark, so a pool later defined under the same
    // number starts without the old text.
    EXPECT_EQ(g_resourceDbase.IsLinePoolDefined(3), 0);
    EXPECT_TRUE(g_resourceDbase.GetLinePoolName(3).isEmpty());
}

TEST_F(LiveUpdate, ReceiverCells) {
    auto* list = dynamic_cast<ReceiverListObjectDbase*>(LiveUpdateRecord(RT_RECEIVER_LIST, 0));
    LiveUpdateRecord(RT_CHANNEL, 12)->SetPresent(1);
    list->AddCell(5, 12, 1, 0, QStringLiteral("Old"), 0, 0, 0);

    // Kind 29, list 0, cell 5, sub-code 0, then a name field of exactly eight characters and five
    // more bytes. "New site" fills the field; the shorter "Nowhere " below is padded with a space
    // to keep the bytes after it in place. The 3 among those bytes becomes the cell's status.
    const QByteArray update = Bytes({29, 0, 5, 0}) + QByteArray("New site") + Bytes({1, 12, 0, 3, 2});
    Update(update);
    EXPECT_EQ(list->GetCellName(5), QStringLiteral("New site"));
    EXPECT_EQ(list->GetCellStatus(5), 3);
    EXPECT_EQ(list->GetCellDisableAllowed(5), 1);

    // A cell that does not exist changes nothing but the list is refreshed.
    views.calls.clear();
    Update(Bytes({29, 0, 6, 0}) + QByteArray("Nowhere ") + Bytes({1, 12, 1, 3, 2}));
    // Sub-code 0 only changes existing cells. Unknown cell 6 is not created, even though the
    // message carries all its data.
    EXPECT_FALSE(list->HasCell(6));
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{0, RT_RECEIVER_LIST, 3, -1}}));

    // Removing a cell needs only the four leading bytes, without name or settings.
    Update(Bytes({29, 0, 5, 4}));
    EXPECT_FALSE(list->HasCell(5));
    EXPECT_TRUE(windows.calls.empty());  // no notice for receiver cells
}
