/*
 * Drives eleven patches from both sides and checks what follows in their members, states, view,
 * log and outgoing messages. A back-end report is dispatched as a COPPC_PATCH message, reaches
 * PatchAnswers through the installed link, is passed to the patch with that id, and ends in calls
 * to the view. Operator actions go the other way: they are logged and may send a message, but the
 * members change only when a report comes back. The view, the back end and the log are recorders,
 * so contents and order can be compared.
 */
#include "paging/patch_data.h"
#include "console/msg.h"
#include "console/msg_types.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "paging/patch_members.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using paging::kMemberCallDirector;
using paging::kMemberChannel;
using paging::kMemberLine;
using testsupport::SentMsg;

namespace {

QByteArray PatchDataBytes(std::initializer_list<int> values) {
    QByteArray out;
    // One value makes one byte. Values have to lie in 0 to 255, since the cast keeps no more than
    // the low byte.
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// The window side of a patch, as calls.
class RecordingView : public paging::PatchView {
public:
    // Read by HasWindow and also by the second function given to PatchAnswers, so one flag opens
    // or closes the window for both.
    bool window = true;
    std::vector<std::string> calls;
    bool HasWindow() const override { return window; }
    // The call becomes one line of text with type, id and name, and " lit" is added only for a
    // highlighted item. The expected strings in the tests depend on this exact form.
    void InsertMemberItem(int type, int id, const QString& name, bool highlighted) override {
        calls.push_back("insert " + std::to_string(type) + " " + std::to_string(id) + " " +
                        name.toStdString() + (highlighted ? " lit" : ""));
    }
    void DeleteMemberItem(int type, int id) override {
        calls.push_back("delete " + std::to_string(type) + " " + std::to_string(id));
    }
    void SetMemberState(int type, int id, int state) override {
        calls.push_back("state " + std::to_string(type) + " " + std::to_string(id) + " " +
                        std::to_string(state));
    }
    void SortMembers() override { calls.push_back("sort"); }
    void UpdateActivationButton() override { calls.push_back("activation button"); }
    void UpdateTransmitButton() override { calls.push_back("transmit button"); }
    // No blank follows the word, so a blank at the start of the message text itself stays visible
    // in the comparison.
    void ShowMessageText(const QString& text) override { calls.push_back("message" + text.toStdString()); }
};

class PatchDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourceDbaseGlobals();
        // The records supply the member names and decide which members are accepted: a report for
        // a channel without a record is ignored.
        g_resourceDbase.CreateRecord(17, "Police Main", RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.CreateRecord(4, "Fire Dispatch", RT_CHANNEL, RC_CHANNEL);
        g_resourceDbase.CreateRecord(5, "Line 6", RT_PHONE_LINE, RC_LINE);
        g_resourceDbase.CreateRecord(0, "Call Dir", RT_CALL_DIRECTOR, RC_FUNCTION_BUTTON);
        // The array holds eleven patches, so kLastPatch must not exceed 10. They all share one
        // view, and a recorded call does not tell which patch made it.
        for (int id = 0; id <= paging::kLastPatch; ++id) {
            patches[static_cast<std::size_t>(id)] = std::make_unique<paging::PatchData>(id);
            patches[static_cast<std::size_t>(id)]->SetView(&view);
        }
    }
    void TearDown() override { ResetResourceDbaseGlobals(); }

    // The first payload byte chooses the report: 0 activation, 1 message, 2 transmit, 3
    // membership. The second is the patch id.
    static void Answer(const QByteArray& payload) { Msg(COPPC_PATCH, payload).Dispatch(); }
    paging::PatchData& Patch(int id) { return *patches[static_cast<std::size_t>(id)]; }
    // Copies the words into plain ints, so they can be compared with the number lists of the
    // cases.
    std::vector<int> Words(int patch, int type) {
        const auto& words = Patch(patch).Members().Words(type);
        return {words.begin(), words.end()};
    }

    std::array<std::unique_ptr<paging::PatchData>, 11> patches;
    RecordingView view;
    // Ids outside 0 to 10 give null, which keeps a report for patch 11 from reading past the
    // array.
    paging::PatchAnswers answers{[this](int id) { return id >= 0 && id <= 10 ? &Patch(id) : nullptr; },
                                 [this](int) { return view.window; }};
    // Each link is declared after the object it points to. Members are destroyed in reverse order,
    // so a link is gone before its target.
    tavro::ScopedLink<console::PatchWindowLink> installed{&answers};
    testsupport::RecordingBackEnd backEnd;
    tavro::ScopedLink<MsgBackEnd> backEndLink{&backEnd};
    testsupport::RecordingConsoleLog log;
    tavro::ScopedLink<shell::ConsoleLogLink> logLink{&log};
};

TEST(PatchMembers, WordsAreStateAndIdMatchedOnTheLowByteFromTheEnd) {
    paging::PatchMembers members;
    // A word holds the state in the high byte and the id in the low byte. Without a state argument
    // the state is 1, so id 7 is stored as 0x0107.
    members.Append(kMemberChannel, 7);
    members.Append(kMemberChannel, 9, 0);
    members.Append(kMemberChannel, 7, 2);  // a second word of the same id: the later one is found
    EXPECT_EQ(members.Words(kMemberChannel), (QVector<std::uint16_t>{0x0107, 0x0009, 0x0207}));
    EXPECT_EQ(members.Find(kMemberChannel, 7), 2);
    EXPECT_EQ(members.Find(kMemberChannel, 0x309), 1);  // only the low byte counts
    EXPECT_EQ(members.Find(kMemberLine, 7), -1);
    // 5 is no member type; the lookup answers -1 as it does for an empty list.
    EXPECT_EQ(members.Find(5, 7), -1);
    EXPECT_TRUE(members.SetState(kMemberChannel, 9, 1));
    EXPECT_EQ(members.StateOf(kMemberChannel, 9), 1);
    // Removal also searches from the end: 0x0207 goes and the older 0x0107 stays.
    EXPECT_TRUE(members.Remove(kMemberChannel, 7));
    EXPECT_FALSE(members.SetState(kMemberLine, 9, 1));
    EXPECT_EQ(members.Words(kMemberChannel), (QVector<std::uint16_t>{0x0107, 0x0109}));
    // The type goes above the low 16 bits and the id into them; a line has type 1, hence 65536 +
    // 5.
    EXPECT_EQ(paging::MemberItemData(kMemberLine, 5), 65536 + 5);
    // Both results fit type plus three times the state: 2 + 3 = 5 here and 1 + 0 = 1 below.
    EXPECT_EQ(paging::MemberImageIndex(kMemberCallDirector, 1), 5);
    EXPECT_EQ(paging::MemberImageIndex(kMemberLine, 0), 1);
}

TEST(PatchPictures, ActivationByPatchAndStateTransmitByState) {
    EXPECT_EQ(paging::ActivationPicture(0, 0), PIC_patchWg);
    EXPECT_EQ(paging::ActivationPicture(0, 1), PIC_patchW);
    EXPECT_EQ(paging::ActivationPicture(1, 1), PIC_patch1);
    EXPECT_EQ(paging::ActivationPicture(10, 0), PIC_patch10g);
    EXPECT_EQ(paging::ActivationPicture(7, 1), PIC_patch7);
    // Ids past 10 get the picture without a number. A state other than 1 gives the grey form, so
    // state 2 of patch 3 falls back to the plain grey picture and not to its own.
    EXPECT_EQ(paging::ActivationPicture(11, 1), PIC_patch);
    EXPECT_EQ(paging::ActivationPicture(11, 0), PIC_patchg);
    EXPECT_EQ(paging::ActivationPicture(3, 2), PIC_patchg);
    EXPECT_EQ(paging::TransmitPicture(0), PIC_tx_but);
    EXPECT_EQ(paging::TransmitPicture(1), PIC_tx);
    EXPECT_EQ(paging::TransmitPicture(2), PIC_txerr);
    // An unknown transmit state is shown as idle.
    EXPECT_EQ(paging::TransmitPicture(3), PIC_tx_but);
}

TEST_F(PatchDataTest, ActivationAndTransmitReportsSetTheStates) {
    // The third byte is the new state, 1 for on.
    Answer(PatchDataBytes({0, 3, 1}));
    EXPECT_EQ(Patch(3).ActivationState(), 1);
    Answer(PatchDataBytes({0, 3, 2}));  // neither on nor off: ignored
    EXPECT_EQ(Patch(3).ActivationState(), 1);
    // Transmit on, error: on without error transmits, error without on is the
    // error, on with error is idle.
    const struct { int on, error, state; } transmit[] = {{1, 0, 1}, {0, 1, 2}, {1, 1, 0}, {0, 0, 0}};
    for (const auto& t : transmit) {
        Answer(PatchDataBytes({2, 3, t.on, t.error}));
        EXPECT_EQ(Patch(3).TransmitState(), t.state) << t.on << t.error;
    }
    // The calls pile up over the whole test: the first comes from the activation report, the last
    // from the final transmit report.
    EXPECT_EQ(view.calls.front(), "activation button");
    EXPECT_EQ(view.calls.back(), "transmit button");
}

TEST_F(PatchDataTest, MessagesShowOnlyInAnOpenWindow) {
    Answer(PatchDataBytes({1, 2, 12, 0}));
    Answer(PatchDataBytes({1, 2, 40, 0}));
    // The calls are kept from both reports. Message 12 has a text of its own, and 40 comes out as
    // the warning text with its leading blank.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"messagePatch is empty", "message Warning message."}));
    view.calls.clear();
    view.window = false;
    Answer(PatchDataBytes({1, 2, 12, 0}));
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(PatchDataTest, MembershipReportsChangeTheArraysAndTheList) {
    // After report and patch, the payload holds the member flag, the alternate flag, the type and
    // the id. A channel with only the alternate flag joins with state 1, so channel 4 is stored as
    // 0x0104. For a line the alternate flag does not count: 0 and 1 make it leave. A member
    // already listed has its word changed in place, with a state call but no insert or sort.
    const struct {
        const char* name;
        QByteArray payload;
        std::vector<int> channels, lines, director;
        std::vector<std::string> calls;
    } cases[] = {
        {"channel joins as member",
         PatchDataBytes({3, 1, 1, 0, 0, 17}),
         {0x0011},
         {},
         {},
         {"insert 0 17 Police Main lit", "sort", "state 0 17 0"}},
        {"second channel as alternate",
         PatchDataBytes({3, 1, 0, 1, 0, 4}),
         {0x0011, 0x0104},
         {},
         {},
         {"insert 0 4 Fire Dispatch lit", "sort", "state 0 4 1"}},
        {"alternate becomes member",
         PatchDataBytes({3, 1, 1, 0, 0, 4}),
         {0x0011, 0x0004},
         {},
         {},
         {"state 0 4 0"}},
        {"line joins",
         PatchDataBytes({3, 1, 1, 0, 1, 5}),
         {0x0011, 0x0004},
         {0x0005},
         {},
         {"insert 1 5 Line 6 lit", "sort", "state 1 5 0"}},
        {"call director joins",
         PatchDataBytes({3, 1, 1, 0, 2, 0}),
         {0x0011, 0x0004},
         {0x0005},
         {0x0000},
         {"insert 2 0 Call Dir lit", "sort", "state 2 0 0"}},
        {"channel without record ignored",
         PatchDataBytes({3, 1, 1, 0, 0, 99}),
         {0x0011, 0x0004},
         {0x0005},
         {0x0000},
         {}},
        {"both flags 0 for a non-member",
         PatchDataBytes({3, 1, 0, 0, 0, 30}),
         {0x0011, 0x0004},
         {0x0005},
         {0x0000},
         {}},
        {"channel leaves",
         PatchDataBytes({3, 1, 0, 0, 0, 17}),
         {0x0004},
         {0x0005},
         {0x0000},
         {"delete 0 17", "sort"}},
        {"line leaves", PatchDataBytes({3, 1, 0, 1, 1, 5}), {0x0004}, {}, {0x0000}, {"delete 1 5", "sort"}},
        {"call director leaves",
         PatchDataBytes({3, 1, 0, 0, 2, 0}),
         {0x0004},
         {},
         {},
         {"delete 2 0", "sort"}},
        {"patch 11 ignored", PatchDataBytes({3, 11, 1, 0, 0, 17}), {0x0004}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the calls are cleared. The members carry over from row to row, so each row's arrays
        // build on the rows above and their order matters.
        view.calls.clear();
        Answer(c.payload);
        EXPECT_EQ(Words(1, kMemberChannel), c.channels);
        EXPECT_EQ(Words(1, kMemberLine), c.lines);
        EXPECT_EQ(Words(1, kMemberCallDirector), c.director);
        EXPECT_EQ(view.calls, c.calls);
    }
    // The reports named patch 1 or 11, so nothing may have reached another patch.
    EXPECT_TRUE(Patch(2).Members().IsEmpty());
}

TEST_F(PatchDataTest, OperatorActionsLogThenSendType54) {
    // A report makes the first member, because AddMember alone would not change the arrays.
    Answer(PatchDataBytes({3, 7, 1, 0, 0, 4}));  // Fire Dispatch is a member of patch 7
    paging::PatchData& patch = Patch(7);
    patch.OnActivateReleased();
    patch.OnTransmitPressed();
    patch.OnTransmitReleased();
    patch.AddMember(kMemberChannel, 17);
    patch.AddMember(kMemberChannel, 4);   // already a member: logged, not sent
    patch.AddMember(kMemberChannel, 99);  // no record: nothing
    patch.AddMember(kMemberCallDirector, 0);
    patch.RemoveMember(kMemberChannel, 4);
    patch.RemoveMember(kMemberLine, 5);  // not a member (not confirmed): logged, not sent
    // The call director was asked for above, but no report has confirmed it. It is still no
    // member, so this is logged and not sent.
    patch.RemoveMember(kMemberCallDirector, 0);
    patch.AddMember(4, 1);  // other member types are ignored
    // Outgoing requests number their actions differently from the reports: 1 is activation, 0
    // transmit with 1 for down and 0 for up, and 2 a member change with 1 for add or 0 for remove,
    // then type and id.
    EXPECT_EQ(backEnd.sent, (std::vector<SentMsg>{
                                {54, PatchDataBytes({1, 7})},
                                {54, PatchDataBytes({0, 7, 1})},
                                {54, PatchDataBytes({0, 7, 0})},
                                {54, PatchDataBytes({2, 7, 1, 0, 17})},
                                {54, PatchDataBytes({2, 7, 1, 2, 0})},
                                {54, PatchDataBytes({2, 7, 0, 0, 4})},
                            }));
    // Nine lines stand against six messages. The three extra ones are the second Fire Dispatch and
    // the two removals of unconfirmed members; the member without a record and the unknown type
    // leave no line.
    EXPECT_EQ(log.lines, (QStringList{
                             "Activation|Patch  7",
                             "TX button down|Patch  7",
                             "TX button up|Patch  7",
                             "Police Main added|Patch  7",
                             "Fire Dispatch added|Patch  7",
                             "Call director added|Patch  7",
                             "Fire Dispatch removed|Patch  7",
                             "Line 6 removed|Patch  7",
                             "Call director removed|Patch  7",
                         }));
    // The arrays wait for the back-end's answers.
    EXPECT_EQ(Words(7, kMemberChannel), (std::vector<int>{0x0004}));
}

TEST_F(PatchDataTest, PatchTenLogsItsNumberInTwoPlaces) {
    Patch(10).OnActivateReleased();
    // The test has to stop if there is no line, since the next check reads the first one.
    ASSERT_EQ(log.lines.size(), 1);
    // The number is padded to two places: 10 fills both, while 7 in the test before has an extra
    // blank in front.
    EXPECT_EQ(log.lines[0], "Activation|Patch 10");
}

}  // namespace
