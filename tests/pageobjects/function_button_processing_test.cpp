// Function-button events turned into back-end messages, windows and log lines.

#include "pageobjects/function_button_processing.h"

#include "console/console_state.h"
#include "console/page_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/link.h"
#include "tests/support/console_fakes.h"
#include "tests/support/recording_back_end.h"
#include "tests/support/shell_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::SentMsg;

namespace {

constexpr int P = FunctionButtonProcessing::Pressed;
constexpr int R = FunctionButtonProcessing::Released;
constexpr int C = FunctionButtonProcessing::Clicked;

// The code under test works on global console state and reaches the back-end, the log and the
// windows through links. The fixture therefore resets the globals before and after each test and
// puts recorders behind the links.
class FunctionButtonProcessingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConsoleStateForTests();
        g_resourceDbase.Clear();
    }
    void TearDown() override {
        g_resourceDbase.Clear();
        ResetConsoleStateForTests();
    }
    void Add(int type, int object, const QString& name = "Btn") {
        g_resourceDbase.CreateRecord(object, name, type, CategoryOfType(type));
        // Some kinds (public address) are created absent until the back-end configures them.
        PageObjectDbase* record = g_resourceDbase.FindRecord(type, object);
        // A fatal assertion in a helper leaves only the helper, but it does keep the line below
        // from using a null record.
        ASSERT_NE(record, nullptr);
        record->SetPresent(1);
    }
    // Builds a new object for each event, so nothing can be remembered in it between press and
    // release.
    void Run(int type, int object, int action) { FunctionButtonProcessing(type, action, object).Process(); }

    testsupport::RecordingBackEnd backEnd;
    testsupport::RecordingConsoleLog log;
    testsupport::RecordingPagingWindowsOpener windows;
    // The links are declared after the recorders they point to. Members are destroyed in reverse
    // order, so each link is undone while its recorder still exists.
    tavro::ScopedLink<MsgBackEnd> backEndLink{&backEnd};
    tavro::ScopedLink<shell::ConsoleLogLink> logLink{&log};
    tavro::ScopedLink<console::PagingWindowsOpenerLink> windowsLink{&windows};
};

QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    // The cast is needed for values above 127, such as the 255 sent by type 175.
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// One button's sends and log lines over press, click and release (in that order).
struct Row {
    int type;
    int object;
    std::vector<SentMsg> sent;
    QStringList log;  // D = "Button Down", U = "Button Up"
    // The default lets rows that open no window leave the last field out.
    std::vector<std::string> windows = {};
};

TEST_F(FunctionButtonProcessingTest, EveryTypeOverPressClickRelease) {
    // Most rows follow one of two patterns. A held button sends a 1 at press and a 0 at release
    // and logs both; a single action sends once and logs only the down line. The payload may carry
    // the object number, sometimes shifted: types 170 and 171 add 11, so object 2 gives 13 and
    // object 15 gives 26.
    const QStringList D{"Button Down|Btn"};
    const QStringList DU{"Button Down|Btn", "Button Up|Btn"};
    // clang-format off
    const std::vector<Row> rows = {
        {104, 3,  {{2, Bytes({3, 1})}, {2, Bytes({3, 0})}}, DU},
        {105, 0,  {{3, {}}}, D},
        {106, 0,  {{4, Bytes({1})}, {4, Bytes({0})}}, DU},
        {108, 0,  {{6, Bytes({1})}, {6, Bytes({0})}}, DU},
        {110, 0,  {}, D, {"speed dial"}},
        {114, 0,  {}, {}, {"page list"}},
        {115, 0,  {{8, {}}}, D},
        {119, 0,  {}, {}, {"manual page"}},
        {120, 2,  {{14, Bytes({2, 1})}, {14, Bytes({2, 0})}}, DU},
        {122, 0,  {{9, {}}}, D},
        {124, 7,  {}, {}, {"patch 7"}},
        {151, 0,  {{5, {}}}, D},
        {152, 0,  {{10, {}}}, D},
        {153, 0,  {{7, Bytes({1})}, {7, Bytes({0})}}, DU},
        {154, 0,  {{11, {}}}, D},
        {155, 0,  {{12, {}}}, D},  // the fixture's user level is 1
        {156, 0,  {{13, Bytes({1})}, {13, Bytes({0})}}, DU},
        {157, 4,  {{1, Bytes({4})}}, D},
        {159, 5,  {{60, Bytes({5, 1})}, {60, Bytes({5, 0})}}, DU},
        {160, 6,  {{59, Bytes({6})}}, D},
        {161, 0,  {{46, Bytes({1})}, {46, Bytes({0})}}, DU},
        {162, 0,  {{45, Bytes({1})}, {45, Bytes({0})}}, DU},
        {163, 0,  {{47, Bytes({1})}, {47, Bytes({0})}}, DU},
        {169, 0,  {{70, Bytes({1})}}, D},
        {170, 2,  {{72, Bytes({13, 1})}, {72, Bytes({13, 0})}}, DU},
        {171, 0,  {{71, Bytes({11})}}, D},
        {171, 15, {{71, Bytes({26})}}, D},
        {173, 9,  {{73, Bytes({1, 9})}}, D},
        {174, 9,  {{73, Bytes({2, 9, 1})}, {73, Bytes({2, 9, 0})}}, DU},
        {175, 0,  {{73, Bytes({0, 255, 0})}}, D},
        {175, 8,  {{73, Bytes({0, 255, 0})}}, D},
        // No action here: nothing at all.
        {158, 0,  {}, {}},
        {172, 0,  {}, {}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " object " << row.object);
        // Records, recorders and the user level are set afresh for each row, so what is compared
        // belongs to that row alone.
        g_resourceDbase.Clear();
        g_UserLevel = 1;
        Add(row.type, row.object);
        backEnd.sent.clear();
        log.lines.clear();
        windows.calls.clear();
        Run(row.type, row.object, P);
        Run(row.type, row.object, C);
        Run(row.type, row.object, R);
        // Message numbers, payload bytes and their order must all match, so an extra or repeated
        // send fails too.
        EXPECT_EQ(backEnd.sent, row.sent);
        EXPECT_EQ(log.lines, row.log);
        EXPECT_EQ(windows.calls, row.windows);
    }
}

// Checks after each event, which the table test cannot do because it compares only the totals
// after all three. The click in the middle must add neither a message nor a log line.
TEST_F(FunctionButtonProcessingTest, AlertSendsAtPressAndReleaseInEventOrder) {
    Add(RT_ALERT, 3, "Alert 3");
    Run(RT_ALERT, 3, P);
    ASSERT_EQ(backEnd.sent, (std::vector<SentMsg>{{2, Bytes({3, 1})}}));
    EXPECT_EQ(log.lines, QStringList{"Button Down|Alert 3"});
    Run(RT_ALERT, 3, C);
    EXPECT_EQ(backEnd.sent.size(), 1u);
    Run(RT_ALERT, 3, R);
    EXPECT_EQ(backEnd.sent.back(), (SentMsg{2, Bytes({3, 0})}));
    EXPECT_EQ(log.lines, (QStringList{"Button Down|Alert 3", "Button Up|Alert 3"}));
}

TEST_F(FunctionButtonProcessingTest, SupervisoryNeedsLevelOneOrLayoutEditingButAlwaysLogs) {
    Add(RT_SUPERVISORY, 0, "Sup");
    struct Case {
        int level;
        int layout;
        bool sends;
    };
    // Level 1 sends without layout editing, and level 2 sends only with it. Level 0 does not send,
    // so the level is not a minimum.
    for (const Case c : {Case{2, 0, false}, Case{0, 0, false}, Case{1, 0, true}, Case{2, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " layout " << c.layout);
        g_UserLevel = c.level;
        g_bAllowLayoutReconfig = c.layout;
        backEnd.sent.clear();
        log.lines.clear();
        Run(RT_SUPERVISORY, 0, C);
        // Only the send depends on the level; the log line below is expected in all four cases.
        EXPECT_EQ(backEnd.sent.size(), c.sends ? 1u : 0u);
        EXPECT_EQ(log.lines, QStringList{"Button Down|Sup"});
    }
}

TEST_F(FunctionButtonProcessingTest, AbsentOrNotPresentRecordDoesNothing) {
    Add(RT_ALERT, 1);
    // Undoes the presence that Add sets, leaving a record that exists but is not present. The
    // other three pairs below have no record at all.
    g_resourceDbase.FindRecord(RT_ALERT, 1)->SetPresent(0);
    // The dial list and patch types are included because they open windows, so the check covers
    // that path as well as sending and logging.
    for (const auto& [type, object] : {std::pair{RT_ALERT, 1}, std::pair{RT_ALERT, 2},
                                       std::pair{RT_DIAL_LIST, 0}, std::pair{RT_PATCH, 3}}) {
        for (int action : {P, C, R})
            Run(type, object, action);
    }
    EXPECT_TRUE(backEnd.sent.empty());
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_TRUE(windows.calls.empty());
}

}  // namespace
