// The paging, patch and speed-dial messages: what each hands to the paging
// dialogs, the page history, the speed-dial dialog and the patch windows.

#include "console/function_button_records.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/console/runtime_fakes.h"

#include <string>
#include <vector>

using resdbtest::Bytes;
using resdbtest::ViewCall;
using runtimetest::RuntimeMsgTest;
using PagingMsgsCalls = std::vector<std::string>;

namespace {

class PagingMsgTest : public RuntimeMsgTest {
protected:
    void SetUp() override {
        RuntimeMsgTest::SetUp();
        m_saved = g_consoleSettings;
    }
    void TearDown() override {
        g_consoleSettings = m_saved;
        RuntimeMsgTest::TearDown();
    }
    static QByteArray Of(const std::vector<int>& bytes) {
        QByteArray out;
        for (int b : bytes)
            out.append(static_cast<char>(b));
        return out;
    }

private:
    ConsoleSettings m_saved;
};

struct PagingCase {
    const char* name;
    InboundMsgType type;
    QByteArray payload;
    PagingMsgsCalls calls;
};

TEST_F(PagingMsgTest, MessagesReachTheirWindows) {
    const std::string blanks(16, ' ');
    const PagingCase cases[] = {
        {"paging format",
         COPPC_PAGE_FORMAT_CONFIGURATION,
         Bytes({3}) + "Fire 1  " + Bytes({13, 4, 5, 6}),
         {"format 3 Fire 1   13 4 5 6"}},
        {"format 32", COPPC_PAGE_FORMAT_CONFIGURATION, Bytes({32}) + "Fire 1  " + Bytes({1, 4, 5, 6}), {}},
        {"kind 14", COPPC_PAGE_FORMAT_CONFIGURATION, Bytes({3}) + "Fire 1  " + Bytes({14, 4, 5, 6}), {}},
        {"custom codes stop at a partial entry",
         COPPC_PAGE_CUSTOM_CONFIGURATION,
         Bytes({2}) + "ABC" + Bytes({1, 0, 200}) + "DEF",
         {"code 200 ABC 1"}},
        {"custom code count",
         COPPC_PAGE_CUSTOM_CONFIGURATION,
         Bytes({1}) + "ABC" + Bytes({0, 0, 7}) + "DEF" + Bytes({0, 0, 8}),
         {"code 7 ABC 0"}},
        {"custom code 255 kept out",
         COPPC_PAGE_CUSTOM_CONFIGURATION,
         Bytes({1}) + "ABC" + Bytes({0, 0, 255}),
         {}},
        {"last inbound ID",
         COPPC_LAST_INBOUND_ID,
         Bytes({4, 0, 1, 0x34, 0x12, 0x00, 2}),
         {"inbound 4 0 1 4660 2"}},
        {"status of the page list",
         COPPC_STATUS_MANUAL_PAGE,
         Bytes({1, 0, 2, 35, 0, 0}),
         {"list status 2 Done paging"}},
        {"retry shows the value itself",
         COPPC_STATUS_MANUAL_PAGE,
         Bytes({1, 0, 2, 37, 0, 3}),
         {"list status 2 Retry #3"}},
        {"status of the manual page",
         COPPC_STATUS_MANUAL_PAGE,
         Bytes({0, 9, 4, 9, 0, 4}),
         {"manual status 4 Channel 4 switch"}},
        {"status beyond the table",
         COPPC_STATUS_MANUAL_PAGE,
         Bytes({0, 0, 1, 60, 0, 0}),
         {"manual status 1 " + blanks}},
        {"status 5", COPPC_STATUS_MANUAL_PAGE, Bytes({0, 0, 5, 0, 0, 0}), {}},
        {"status of 7 bytes", COPPC_STATUS_MANUAL_PAGE, Bytes({0, 0, 1, 0, 0, 0, 0}), {}},
        {"safety pressed", COPPC_IS_PAGE_SAFETY_ON, Bytes({0x01, 0x02, 1}), {"press 258"}},
        {"safety not pressed", COPPC_IS_PAGE_SAFETY_ON, Bytes({0x01, 0x02, 0}), {"active button 65535"}},
        // Button 258 is the active one: a late answer for another changes nothing.
        {"safety of another button", COPPC_IS_PAGE_SAFETY_ON, Bytes({0x01, 0x03, 1}), {}},
        {"safety off of another button", COPPC_IS_PAGE_SAFETY_ON, Bytes({0x00, 0x02, 0}), {}},
        {"selected channel", COPPC_SELECTED_CHANNEL_ANSWER, Bytes({7}), {"list channel 7"}},
        {"page-list answer", COPPC_ANSWER_MANUAL_PAGE, Bytes({1, 2, 3, 1, 9, 9}), {"list answer 1 2 3 1"}},
        {"manual answer", COPPC_ANSWER_MANUAL_PAGE, Bytes({0, 0, 5, 1, 9, 9}), {"manual answer 0 0 1"}},
        {"speed dial done", COPPC_SPEED_DIAL, Bytes({0, 0}), {"dialing 0", "speed status 280"}},
        {"speed dial line in patch", COPPC_SPEED_DIAL, Bytes({0, 6}), {"dialing 0", "speed status 302"}},
        {"speed dial result 7", COPPC_SPEED_DIAL, Bytes({0, 7}), {"dialing 0"}},
        {"speed dial kind 2", COPPC_SPEED_DIAL, Bytes({2, 0}), {}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        windows.activePageButton = 258;
        Dispatch(c.type, c.payload);
        EXPECT_EQ(windows.calls, c.calls);
    }
}

TEST_F(PagingMsgTest, ClosedWindowsAreNotTold) {
    Close<console::ManualPageLink>();
    Close<console::PageListLink>();
    Close<console::SpeedDialLink>();
    Close<console::PatchWindowLink>();
    Dispatch(COPPC_PAGE_FORMAT_CONFIGURATION, Bytes({3}) + "Fire 1  " + Bytes({13, 4, 5, 6}));
    Dispatch(COPPC_STATUS_MANUAL_PAGE, Bytes({1, 0, 2, 35, 0, 0}));
    Dispatch(COPPC_IS_PAGE_SAFETY_ON, Bytes({0x01, 0x02, 0}));
    Dispatch(COPPC_SPEED_DIAL, Bytes({0, 0}));
    Dispatch(COPPC_PATCH, Bytes({1, 3, 16, 0}));
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_TRUE(frame.calls.empty());  // no safety text without the page list
}

TEST_F(PagingMsgTest, SafetyAnswerSetsTheMessagePane) {
    windows.activePageButton = 258;
    Dispatch(COPPC_IS_PAGE_SAFETY_ON, Bytes({1, 2, 0}));
    windows.activePageButton = 258;
    Dispatch(COPPC_IS_PAGE_SAFETY_ON, Bytes({1, 2, 1}));
    // No page button waits for its safety: the answer is late and shows nothing.
    windows.activePageButton = console::kNoPageButton;
    Dispatch(COPPC_IS_PAGE_SAFETY_ON, Bytes({1, 2, 0}));
    EXPECT_EQ(frame.calls,
              (PagingMsgsCalls{"message The safety button was not pressed.  Please retry.", "message "}));
}

TEST_F(PagingMsgTest, ManualPageAnswerCompletesTheNewestHistoryRow) {
    g_consoleSettings.SavePageHistToFile = true;
    console::PageHistRecord row;
    row.typeText = "Tone";
    windows.history = {row};
    Dispatch(COPPC_ANSWER_MANUAL_PAGE, Bytes({0, 0, 0, 0, 3, 1}));
    EXPECT_EQ(windows.calls, (PagingMsgsCalls{"history channel 3 1", "history queue Tone///3/1/2/0",
                                              "history status 2", "manual answer 0 0 0"}));

    // A row that knows its channel keeps it; an answer from the page list neither.
    windows.history.front().channel = 4;
    windows.history.front().frequency = 0;
    g_consoleSettings.SavePageHistToFile = false;
    Clear();
    Dispatch(COPPC_ANSWER_MANUAL_PAGE, Bytes({1, 0, 0, 0, 3, 1}));
    Dispatch(COPPC_ANSWER_MANUAL_PAGE, Bytes({1, 1, 1, 0, 3, 1}));
    EXPECT_EQ(windows.calls, (PagingMsgsCalls{"history status 1", "manual answer 1 0 0", "history status 1",
                                              "list answer 1 1 1 0"}));
}

TEST_F(PagingMsgTest, VoiceAnnotationAddsAHistoryRow) {
    g_consoleSettings.SavePageHistToFile = true;
    Dispatch(COPPC_VOICE_ANNOTATION_ANSWER, Bytes({0, 2, 3}));
    Dispatch(COPPC_VOICE_ANNOTATION_ANSWER, Bytes({1, 0, 0}));
    EXPECT_EQ(windows.calls,
              (PagingMsgsCalls{"history add Voice Ann/---/---/255/255/2/1",
                               "history queue Voice Ann/---/---/255/255/2/1", "list voice 2 3",
                               "history add Voice Ann/---/---/255/255/1/1",
                               "history queue Voice Ann/---/---/255/255/1/1", "manual voice 0"}));
}

TEST_F(PagingMsgTest, SpeedDialNamesALinePool) {
    Dispatch(COPPC_SPEED_DIAL, Bytes({1, 2}) + "  Trunks East   ");
    EXPECT_EQ(g_resourceDbase.GetLinePoolName(2), QStringLiteral("Trunks East"));
    EXPECT_EQ(g_resourceDbase.IsLinePoolDefined(2), 1);
    EXPECT_TRUE(windows.calls.empty());
}

TEST_F(PagingMsgTest, PatchErrorsShowTheirTextForThreeSeconds) {
    const std::pair<int, int> codes[] = {{0, 442},  {9, 449},  {11, 1262}, {16, 459},
                                         {18, 386}, {19, 452}, {99, 452}};
    windows.patches = {3};
    for (auto [code, text] : codes) {
        SCOPED_TRACE(code);
        Clear();
        Dispatch(COPPC_PATCH, Bytes({1, 3, code, 0}));
        EXPECT_EQ(windows.calls, (PagingMsgsCalls{"patch message 3 " + std::to_string(text)}));
        EXPECT_EQ(frame.calls, (PagingMsgsCalls{"set 6003 3000"}));
    }
    // The texts that begin with a blank keep it.
    EXPECT_EQ(resources::LoadString(IDS_UNKNOWN_PATCH_ERROR), QStringLiteral(" Warning message."));
    EXPECT_EQ(resources::LoadString(IDS_PATCH_HEADSET_SPLIT),
              QStringLiteral("Cannot patch the call director,the headset split is currently active"));
    Clear();
    Dispatch(COPPC_PATCH, Bytes({1, 4, 0, 0}));  // no window for patch 4
    Dispatch(COPPC_PATCH, Bytes({1, 3, 0}));     // 3 bytes
    EXPECT_TRUE(windows.calls.empty());
}

TEST_F(PagingMsgTest, PatchActivationAndTransmit) {
    auto* button = static_cast<FBPatchDbase*>(Ready(RT_PATCH, 2));
    windows.patches = {2};
    Dispatch(COPPC_PATCH, Bytes({0, 2, 1}));
    EXPECT_EQ(button->m_nState, 1);
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{2, RT_PATCH, 3, -1}}));
    const std::pair<std::vector<int>, int> transmit[] = {{{1, 0}, 1}, {{1, 1}, 0}, {{0, 1}, 2}, {{0, 0}, 0}};
    PagingMsgsCalls expected{"activation 2 1"};
    for (const auto& [ab, state] : transmit) {
        Dispatch(COPPC_PATCH, Bytes({2, 2, ab[0], ab[1]}));
        expected.push_back("transmit 2 " + std::to_string(state));
    }
    EXPECT_EQ(windows.calls, expected);
    // Patch 11, kind 4, state 2 are ignored.
    Clear();
    Dispatch(COPPC_PATCH, Bytes({0, 11, 1}));
    Dispatch(COPPC_PATCH, Bytes({4, 2, 1, 0}));
    Dispatch(COPPC_PATCH, Bytes({0, 2, 2}));
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_TRUE(views.calls.empty());
}

TEST_F(PagingMsgTest, PatchMembership) {
    windows.patches = {2};
    const PagingCase cases[] = {
        {"channel added in its second state",
         COPPC_PATCH,
         Bytes({3, 2, 0, 1, 0, 17}),
         {"add 2 0 17", "states 2 0 17 1"}},
        {"channel already there", COPPC_PATCH, Bytes({3, 2, 1, 0, 0, 17}), {"states 2 0 17 0"}},
        {"channel removed", COPPC_PATCH, Bytes({3, 2, 0, 0, 0, 17}), {"remove 2 0 17"}},
        {"channel not there", COPPC_PATCH, Bytes({3, 2, 0, 0, 0, 17}), {}},
        {"line added", COPPC_PATCH, Bytes({3, 2, 1, 0, 1, 5}), {"add 2 1 5", "states 2 1 5 0"}},
        {"line removed", COPPC_PATCH, Bytes({3, 2, 0, 1, 1, 5}), {"remove 2 1 5"}},
        {"call director added", COPPC_PATCH, Bytes({3, 2, 1, 0, 2, 0}), {"add 2 2 0", "states 2 2 0 0"}},
        {"call director cleared", COPPC_PATCH, Bytes({3, 2, 0, 0, 2, 0}), {"remove 2 2 0"}},
        {"member type 3", COPPC_PATCH, Bytes({3, 2, 1, 0, 3, 0}), {}},
        {"five bytes", COPPC_PATCH, Bytes({3, 2, 1, 0, 0}), {}},
        {"no window", COPPC_PATCH, Bytes({3, 5, 1, 0, 0, 17}), {}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        windows.activePageButton = 258;
        Dispatch(c.type, c.payload);
        EXPECT_EQ(windows.calls, c.calls);
    }
}

}  // namespace
