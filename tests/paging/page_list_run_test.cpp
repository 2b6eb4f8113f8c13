// The page list's paging run against a recording back-end: the back-end's
// answers come in as dispatched messages (75, 62, 61, 76), the pages go out as
// recorded PCCOP_MANUAL_PAGE messages.

#include "tests/paging/page_list_fixture.h"

#include "console/function_button_records.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "paging/page_list_core.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

using namespace paging;
using pagelisttest::PageListFixture;
using testsupport::SentMsg;

namespace {

constexpr int kPavo = 11;
constexpr int kDecimal = 0;

// Values pass through char, which may be signed, so 0x81 can be stored as -127. Comparing two
// arrays built this way is unaffected, but reading a byte back as a number needs the cast that
// Column makes.
QByteArray PageListRunBytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// Stands in for the back-end's side of the exchange: the answer goes through the ordinary message
// dispatch instead of a direct call on the core, so routing by message type is tested too.
void Dispatch(int type, std::initializer_list<int> bytes) {
    Msg(static_cast<std::uint8_t>(type), PageListRunBytes(bytes)).Dispatch();
}

// What the dialog would show: the stack lines removed and selected.
struct View : PageListView {
    // Stored as "position:entry id", with the position as it was at the moment of removal. When
    // lines leave from the front, every one of them is recorded at position 0.
    void StackLineRemoved(int position, const CPageStackData& line) override {
        removed.push_back(std::to_string(position) + ":" + std::to_string(line.m_iPageID));
    }
    void SetStatusText(const QString& text) override { status = text; }
    std::vector<std::string> removed;
    QString status;
};

// Drives a PageListCore without a dialog. A test adds entries to the tab, stacks them, calls
// Start, and then feeds one Answer per page; what the core sent is read back from the recording
// back-end through Pages and Column. The tab has id 1 but sits at index 0, so group members name
// it as 1 while AppendStackLine takes 0.
class PageListRunTest : public PageListFixture {
protected:
    void SetUp() override {
        // Must come first: it resets the resource database and creates the default records, which
        // MakePageable looks up below.
        PageListFixture::SetUp();
        // Formats 0 (decimal, option o0), 1 (decimal, option 5), 11 (Pavo, option 5).
        tables.table.SetPagingFormat(kDecimal, QStringLiteral("DEC"), 0, 0, 0, 0);
        tables.table.SetPagingFormat(1, QStringLiteral("DEC5"), 0, 0, 0, 5);
        tables.table.SetPagingFormat(kPavo, QStringLiteral("PAVO"), 11, 0, 0, 5);
        // Gives the code "AB1" option 9, which the custom code case, using format 254, expects to
        // find in byte 23.
        tables.table.SetCustomCode(0, QStringLiteral("AB1"), 9);
        // The two channels differ in their current frequency, 1 on channel 2 and 3 on channel 7,
        // so a page sent with a default frequency shows which channel supplied it.
        MakePageable(2, 4, 1);
        MakePageable(7, 4, 3);
        tab = core.List().AppendTab(QStringLiteral("T"), 1);
    }
    void TearDown() override {
        // The setting is a global that outlives the fixture, so a test that turns it on would
        // otherwise change the history calls of the tests after it.
        g_consoleSettings.SavePageHistToFile = false;
        PageListFixture::TearDown();
    }

    // By default the page is bound to channel 2 and leaves the frequency open: 255 means the
    // channel's current one. A channel of 255 means the one the back-end reports as selected.
    CPageData* Page(int id, int format, int channel = 2, int frequency = 255,
                    const QString& code = QStringLiteral("123")) {
        return AddEntry(tab, id, QStringLiteral("P%1").arg(id), format, code, channel, frequency);
    }
    // Every entry on the stack in list order; validity decided first.
    void StackAll() {
        // Appending does not depend on the outcome: an entry found invalid here still gets its
        // line, which the invalid page test relies on.
        core.RevalidatePageList();
        for (int n = 0; n < static_cast<int>(tab->m_Pages.size()); ++n)
            ASSERT_TRUE(core.AppendStackLine(0, n));
    }
    // Send, then the back-end's selected channel.
    void Start(int selectedChannel = 255) {
        // The two steps belong together: the send only asks the back-end for its selected channel,
        // and the first page goes out when that answer arrives. The default 255 will do for tests
        // whose entries name their own channel.
        core.OnSendPages();
        Dispatch(COPPC_SELECTED_CHANNEL_ANSWER, {selectedChannel});
    }
    // The back-end's answer to the page in flight.
    void Answer(int result = 1, int more = 0) {
        // Line and member positions count from 1 in the message and from 0 in the core. They are
        // read at the time of the call, so the answer fits the page now in flight; a test that
        // wants a mismatch builds its message by hand.
        Dispatch(COPPC_ANSWER_MANUAL_PAGE,
                 {result, core.StackPosition() + 1, core.MemberPosition() + 1, more, 0, 0});
    }
    std::vector<QByteArray> Pages() const {
        std::vector<QByteArray> out;
        for (const SentMsg& m : backEnd.sent) {
            if (m.type == PCCOP_MANUAL_PAGE)
                out.push_back(m.payload);
        }
        return out;
    }
    // Byte n of every page sent.
    std::vector<int> Column(int n) const {
        std::vector<int> out;
        for (const QByteArray& page : Pages())
            out.push_back(static_cast<std::uint8_t>(page.at(n)));
        return out;
    }
    // Runs the stack to its end, every page answered as passed.
    void RunThrough(int selectedChannel = 255) {
        Start(selectedChannel);
        // The guard ends the loop after 60 answers, so a run that does not finish shows up as
        // failed expectations and not as a hang.
        for (int guard = 0; guard < 60 && core.IsPageInFlight(); ++guard)
            Answer();
    }

    // Declaration order matters: the core is constructed on the view, and the link on the core.
    // Destruction runs in reverse, so the link is withdrawn before the core goes, and the core
    // before its view.
    View view;
    PageListCore core{view};
    tavro::ScopedLink<console::PageListLink> installed{&core};
    CPageTabData* tab = nullptr;
};

TEST_F(PageListRunTest, ThePageSteersToTheSelectedChannelAndItsFrequency) {
    Page(0, kDecimal, 255);
    StackAll();
    core.OnSendPages();
    EXPECT_EQ(backEnd.types(), (std::vector<int>{PCCOP_PAGE_START}));
    EXPECT_TRUE(backEnd.sent[0].payload.isEmpty());
    EXPECT_TRUE(core.IsStartPending());
    Dispatch(COPPC_SELECTED_CHANNEL_ANSWER, {7});
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0], PageListRunBytes({7,   3,   0,   3,   '1', '2', '3', ' ', ' ', ' ', ' ',  ' ',
                                            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 1,   1,   0x81, 0}));
    EXPECT_FALSE(core.IsStartPending());
    EXPECT_TRUE(core.IsPageInFlight());
}

TEST_F(PageListRunTest, AGroupGoesMemberByMemberAndAFailedMemberKeepsItsLine) {
    Page(0, kDecimal);
    Page(1, kDecimal);
    Page(2, kDecimal);
    CPageData* group = AddGroup(tab, 3, QStringLiteral("G"), {{1, 0}, {1, 1}, {1, 2}});
    core.RevalidatePageList();
    ASSERT_TRUE(group->m_bValid);
    ASSERT_TRUE(core.AppendStackLine(0, 3));
    Start();
    Answer(1);
    // The second member fails, yet the third is still sent. The failure is held against the whole
    // line, and a later pass does not clear it.
    Answer(0);
    Answer(1);
    EXPECT_EQ(Column(20), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Column(21), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(core.StackCount(), 1);
    EXPECT_EQ(core.Stack()[0].m_iResult, STACK_FAILED);
    EXPECT_TRUE(group->m_bSelected);
    EXPECT_EQ(core.GetPagingState(), 0);
    EXPECT_FALSE(core.IsPageInFlight());

    // Sent again, only a second run: every member goes again and the line leaves.
    backEnd.sent.clear();
    RunThrough();
    EXPECT_EQ(Column(21), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(core.StackCount(), 0);
    EXPECT_EQ(view.removed, (std::vector<std::string>{"0:3"}));
    EXPECT_FALSE(group->m_bSelected);
}

struct DeKeyCase {
    const char* what;
    // 1 is sequential paging, 0 is paging without de-key.
    int mode;
    std::vector<std::array<int, 3>> pages;  // format, channel, frequency
    std::vector<int> deKey;                 // byte 22 of each page
    std::vector<int> option;                // byte 23 of each page
};

TEST_F(PageListRunTest, DeKeyModesAndOptions) {
    // In byte 22, 0x80 marks the last page of the run. The rest is 3 for a page with an option;
    // otherwise 1 closes the channel and 2 leaves it open. Without de-key, a page gets 2 when the
    // next page on its channel has the same frequency, even with another channel between: for
    // channels 2, 7, 2 the bytes are 2, 1, 0x81.
    const DeKeyCase cases[] = {
        {"sequential, option 5", 1, {{1, 2, 1}, {1, 2, 1}, {1, 7, 2}}, {3, 3, 0x83}, {5, 5, 5}},
        {"sequential, option 0", 1, {{0, 2, 1}, {0, 2, 1}}, {1, 0x81}, {0, 0}},
        {"without de-key, one channel and frequency",
         0,
         {{0, 2, 1}, {0, 2, 1}, {0, 2, 1}},
         {2, 2, 0x81},
         {0, 0, 0}},
        {"without de-key, a new frequency closes the channel", 0, {{0, 2, 1}, {0, 2, 2}}, {1, 0x81}, {0, 0}},
        {"without de-key, two channels", 0, {{0, 2, 1}, {0, 7, 1}, {0, 2, 1}}, {2, 1, 0x81}, {0, 0, 0}},
        {"without de-key, the last page carries the pending option",
         0,
         {{0, 2, 1}, {1, 2, 1}},
         {2, 0x83},
         {0, 5}},
        {"without de-key, an option pending at a new frequency",
         0,
         {{1, 2, 1}, {1, 2, 2}},
         {3, 0x83},
         {5, 5}},
        {"custom code option", 1, {{254, 2, 1}}, {0x83}, {9}},
        {"default frequency: the channel's own", 0, {{0, 7, 255}, {0, 7, 3}}, {2, 0x81}, {0, 0}},
    };
    for (const DeKeyCase& c : cases) {
        core.ResetPaging();
        core.List().DeleteAllTabs();
        // Deleting the tabs leaves the old pointer dangling, and Page appends through it, so it
        // must be replaced before the entries are added.
        tab = core.List().AppendTab(QStringLiteral("T"), 1);
        backEnd.sent.clear();
        core.List().SetPagingMode(c.mode);
        int id = 0;
        for (const auto& [format, channel, frequency] : c.pages)
            Page(id++, format, channel, frequency,
                 format == 254 ? QStringLiteral("AB1") : QStringLiteral("123"));
        StackAll();
        RunThrough();
        EXPECT_EQ(Column(22), c.deKey) << c.what;
        EXPECT_EQ(Column(23), c.option) << c.what;
        EXPECT_EQ(core.StackCount(), 0) << c.what;
    }
    // The column still holds the last case of the table. Its first page asked for 255 and its
    // second for 3, and both went out as 3, which is also why the first could leave the channel
    // open.
    EXPECT_EQ(Column(1), (std::vector<int>{3, 3})) << "frequency 255 sends the channel's current one";
}

TEST_F(PageListRunTest, AnInvalidPageIsNotSentAndFailsInTheHistory) {
    g_consoleSettings.SavePageHistToFile = true;
    Page(0, kDecimal, 2, 1);
    CPageData* bad = Page(1, kDecimal, 2, 1, QStringLiteral("12"));
    Page(2, kPavo, 255, 255, QStringLiteral("77"));
    StackAll();
    // The invalid entry goes on the stack by hand (the dialog refuses it; a live update may cause it).
    ASSERT_FALSE(bad->m_bValid);
    core.List().AssignPageButton(*bad, 1, 4, 0);
    RunThrough(7);
    EXPECT_EQ(Pages().size(), 2u);
    ASSERT_EQ(core.StackCount(), 1);
    EXPECT_EQ(core.Stack()[0].m_iPageID, 1);
    EXPECT_EQ(core.Stack()[0].m_iResult, STACK_FAILED);
    // The invalid page is settled before anything is sent, so P1 comes ahead of P0 although it is
    // second on the stack. It is closed with status 2, the sent ones with 1. P2 is recorded with
    // the channel and frequency it was resolved to, 7 and 3.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{
                                 "history add P1*/DEC/12/2/1/0/0",
                                 "history queue P1*/DEC/12/2/1/2/0",
                                 "history status 2",
                                 "history add P0/DEC/123/2/1/0/0",
                                 "history queue P0/DEC/123/2/1/1/0",
                                 "history status 1",
                                 "history add P2/PAVO/77/7/3/0/0",
                                 "history queue P2/PAVO/77/7/3/1/0",
                                 "history status 1",
                             }));
    EXPECT_EQ(consoleLog.lines, (QStringList{"Send #123 DEC|Manual Page", "Channel: 2|Frequency: 1",
                                             "Send #77 PAVO|Manual Page", "Channel: 7|Frequency: 3"}));
}

TEST_F(PageListRunTest, MoreAnswersWaitAndTheVoiceAnswerGoesOn) {
    Page(0, kDecimal, 2, 255, QStringLiteral("100"));
    Page(1, kDecimal, 2, 255, QStringLiteral("101"));
    Page(2, kDecimal, 2, 255, QStringLiteral("102"));
    StackAll();
    Start();
    Answer(1, 1);
    EXPECT_EQ(Pages().size(), 1u) << "more answers follow";
    Answer(1, 0);
    EXPECT_EQ(Pages().size(), 2u);
    Answer(1, 1);
    Dispatch(COPPC_VOICE_ANNOTATION_ANSWER, {1, 9, 1});
    EXPECT_EQ(Pages().size(), 2u) << "positions that do not match are ignored";
    Dispatch(COPPC_VOICE_ANNOTATION_ANSWER, {1, core.StackPosition() + 1, 1});
    EXPECT_EQ(Pages().size(), 3u);
    Dispatch(COPPC_ANSWER_MANUAL_PAGE, {1, 2, 1, 0, 0, 0});
    EXPECT_EQ(Pages().size(), 3u) << "an answer for another line";
    Answer();
    EXPECT_FALSE(core.IsPageInFlight());
    EXPECT_EQ(core.StackCount(), 0);
    // The second answer of a page leaves the line that took the answered one's place alone.
    std::vector<QByteArray> codes;
    for (const QByteArray& page : Pages())
        codes.push_back(page.mid(4, 3));
    EXPECT_EQ(codes, (std::vector<QByteArray>{"100", "101", "102"}));
    EXPECT_EQ(view.removed, (std::vector<std::string>{"0:0", "0:1", "0:2"}));
}

TEST_F(PageListRunTest, StatusMessagesSetThePagingState) {
    Page(0, kDecimal);
    StackAll();
    Start();
    Dispatch(COPPC_STATUS_MANUAL_PAGE, {1, 0, 1, 36, 0, 0});
    EXPECT_EQ(core.GetPagingState(), 1);
    EXPECT_FALSE(view.status.isEmpty());
    // Byte 2 differs from the first message as well, so a state still at 1 shows that this one was
    // not taken.
    Dispatch(COPPC_STATUS_MANUAL_PAGE, {0, 0, 2, 36, 0, 0});
    EXPECT_EQ(core.GetPagingState(), 1) << "byte 0 = 0 is the manual paging dialog's";
    Answer();
    EXPECT_EQ(core.GetPagingState(), 0) << "the end of the run";
}

TEST_F(PageListRunTest, AbortSendsOnceAndLateAnswersChangeNothing) {
    Page(0, kDecimal);
    Page(1, kDecimal);
    StackAll();
    Start();
    Dispatch(COPPC_STATUS_MANUAL_PAGE, {1, 0, 1, 36, 0, 0});
    core.OnAbort();
    core.OnAbort();
    EXPECT_EQ(backEnd.types(), (std::vector<int>{PCCOP_PAGE_START, PCCOP_MANUAL_PAGE, PCCOP_PAGE_ABORT}));
    EXPECT_TRUE(core.IsAborted());
    EXPECT_EQ(core.GetPagingState(), 0);
    // The positions fit the page that was in flight, so it is the abort, not a mismatch, that
    // makes the core ignore this answer.
    Dispatch(COPPC_ANSWER_MANUAL_PAGE, {1, 1, 1, 0, 0, 0});
    Dispatch(COPPC_VOICE_ANNOTATION_ANSWER, {1, 1, 1});
    Dispatch(COPPC_SELECTED_CHANNEL_ANSWER, {2});
    EXPECT_EQ(backEnd.types().size(), 3u);
    EXPECT_EQ(core.StackCount(), 2) << "the stack keeps its lines";
    EXPECT_EQ(frame.calls.back(), "message " + resources::LoadString(IDS_PAGE_ABORTED).toStdString());
}

TEST_F(PageListRunTest, OnlyTheAnswerToThisSendStartsTheRun) {
    Page(0, kDecimal);
    StackAll();
    Dispatch(COPPC_SELECTED_CHANNEL_ANSWER, {2});
    EXPECT_TRUE(backEnd.sent.empty()) << "a stray answer without Send";
    core.OnSendPages();
    core.OnSendPages();
    EXPECT_EQ(backEnd.types(), (std::vector<int>{PCCOP_PAGE_START})) << "a second Send while pending";
    Dispatch(COPPC_SELECTED_CHANNEL_ANSWER, {2});
    Dispatch(COPPC_SELECTED_CHANNEL_ANSWER, {2});
    core.OnSendPages();
    EXPECT_EQ(backEnd.types(), (std::vector<int>{PCCOP_PAGE_START, PCCOP_MANUAL_PAGE}))
        << "a second answer, a Send while the page is out";
    Answer();
    EXPECT_EQ(backEnd.sent.size(), 2u);

    // Abort while the start is pending: the late answer starts nothing.
    Page(1, kDecimal);
    StackAll();
    backEnd.sent.clear();
    core.OnSendPages();
    // No page is out yet, so the abort just drops the pending start; the list of sent messages
    // below holds no PCCOP_PAGE_ABORT.
    core.OnAbort();
    EXPECT_FALSE(core.IsStartPending());
    Dispatch(COPPC_SELECTED_CHANNEL_ANSWER, {2});
    EXPECT_EQ(backEnd.types(), (std::vector<int>{PCCOP_PAGE_START}));
}

TEST_F(PageListRunTest, ThePageButtonOfTheRunIsGivenBackAtItsEnd) {
    CPageData* page = Page(0, kDecimal);
    core.List().AssignPageButton(*page, 1, 6, 0);
    StackAll();
    auto* record = dynamic_cast<PageButtonDbase*>(g_resourceDbase.GetRecord(RT_PAGE_BUTTON, 6));
    ASSERT_NE(record, nullptr);
    core.SetActivePageButton(6);
    // Puts the button in a state other than 0 by hand, so that the return to 0 at the end of the
    // run can be seen.
    record->SetState(2);
    Start();
    // Drops the refreshes made so far, leaving the one caused by the end of the run.
    views.calls.clear();
    Answer();
    EXPECT_EQ(core.GetActivePageButton(), console::kNoPageButton);
    EXPECT_EQ(record->GetState(), 0);
    EXPECT_EQ(views.calls, (std::vector<testsupport::ViewUpdate>{{6, RT_PAGE_BUTTON, 3, -1}}));
    EXPECT_EQ(frame.calls.back(), "message Ready.");
}

TEST_F(PageListRunTest, APageButtonPressThatCannotStartGivesItsButtonBack) {
    CPageData* page = Page(0, kDecimal);
    core.List().AssignPageButton(*page, 1, 6, 0);
    StackAll();
    windows.manualPagingState = 1;
    core.SetActivePageButton(6);
    core.OnSendPages();
    EXPECT_TRUE(backEnd.sent.empty()) << "the manual page runs";
    EXPECT_EQ(core.GetActivePageButton(), console::kNoPageButton);
    EXPECT_EQ(frame.calls.back(), "message Please wait while prior paging requests are being processed.");

    // With the manual page out of the way, the empty stack is the one reason left for refusing the
    // send.
    windows.manualPagingState = 0;
    core.ClearStack();
    core.SetActivePageButton(6);
    core.OnSendPages();
    EXPECT_TRUE(backEnd.sent.empty());
    EXPECT_EQ(core.GetActivePageButton(), console::kNoPageButton) << "nothing on the stack";
}

}  // namespace
