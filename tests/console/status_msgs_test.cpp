// The resource status messages: function-button states, lines, general I/O,
// fire amplifiers, receiver cells, transmit time-out and cross-busy, from the
// bytes dispatched to the records changed and the refreshes asked.

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/function_button_records.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "tests/console/runtime_fakes.h"

#include <string>
#include <vector>

using resdbtest::Bytes;
using resdbtest::ViewCall;
using runtimetest::RuntimeMsgTest;

namespace {

using StatusMsgTest = RuntimeMsgTest;

// The button state of a function-button record.
int StateOf(int typeCode, int id) {
    // The state is read through the concrete class, so the record is tried against each class in
    // turn. dynamic_cast on a null pointer gives null, so an id without a record also runs down to
    // the failure at the end.
    PageObjectDbase* r = g_resourceDbase.FindRecord(typeCode, id);
    if (auto* b = dynamic_cast<FBAlarmDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBAlertDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBAllMuteDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBBaseIntercomDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBRingDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBMonitorDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBHoldDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBReleaseDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBFlashDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBSafetyDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBPhoneIcomDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBPublicAddressDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBRadioAssistDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBPhoneAssistDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBMselDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBMselTxDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBPpAPBDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBPpMSelDbase*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBFireAmpMSELDb*>(r))
        return b->m_nState;
    if (auto* b = dynamic_cast<FBFireAmpAPBDb*>(r))
        return b->m_nState;
    // ADD_FAILURE marks the test as failed but lets it go on, so a value must still be returned.
    // No row of the table expects -99.
    ADD_FAILURE() << "no button state in " << typeCode;
    return -99;
}

// Can serve as a marker because no row expects -1 as a real button state.
constexpr int kIgnored = -1;

// One message and the record to look at afterwards.
struct ButtonCase {
    const char* name;
    InboundMsgType type;
    // One int for each byte; the test narrows them to char when it builds the message.
    std::vector<int> payload;
    // The record that is checked, which need not be the one the payload names. "alarm button 32"
    // names a button past the last one, 31, so record 0 is watched instead.
    int typeCode, id;
    int state;  // kIgnored: the record keeps its state and nothing is refreshed
};

// Rows sit at the edges of what is accepted: alarm 31 is stored, alarm 32 is not. Multi-select
// sends id, selected, transmit: 0,0 gives state 1, 0,1 gives 0, 1,1 gives 2 and 1,0 gives 3. The
// pre-programmed buttons count from 11, so 11 is record 0 and 26 is record 15. For the fire
// amplifier the first byte picks the record type (2 multi-select, 3 APB), the second the id and
// the third the state. Length matters too: hold and release take one byte and ignore two, while
// flash accepts two.
const ButtonCase kButtonCases[] = {
    {"alarm stored", COPPC_ALARM, {31, 3}, RT_ALARM, 31, 3},
    {"alarm button 32", COPPC_ALARM, {32, 1}, RT_ALARM, 0, kIgnored},
    {"alarm state 4", COPPC_ALARM, {5, 4}, RT_ALARM, 5, kIgnored},
    {"alert 3", COPPC_ALERT, {7, 3}, RT_ALERT, 7, 3},
    {"alert 2", COPPC_ALERT, {7, 2}, RT_ALERT, 7, kIgnored},
    {"alert 8", COPPC_ALERT, {8, 1}, RT_ALERT, 0, kIgnored},
    {"base intercom", COPPC_BASE_INTERCOM, {1}, RT_BASE_ICOM, 0, 1},
    {"ring", COPPC_RING, {1}, RT_RING, 0, 1},
    {"ring 2", COPPC_RING, {2}, RT_RING, 0, kIgnored},
    {"monitor", COPPC_MONITOR, {1}, RT_MONITOR, 0, 1},
    {"hold one byte", COPPC_HOLD, {1}, RT_HOLD, 0, 1},
    {"hold two bytes", COPPC_HOLD, {1, 0}, RT_HOLD, 0, kIgnored},
    {"release one byte", COPPC_RELEASE, {1}, RT_RELEASE, 0, 1},
    {"release two bytes", COPPC_RELEASE, {1, 0}, RT_RELEASE, 0, kIgnored},
    {"flash two bytes", COPPC_FLASH, {1, 0}, RT_FLASH, 0, 1},
    {"safety", COPPC_SAFETY, {1}, RT_SAFETY, 0, 1},
    {"phone intercom 2", COPPC_PHONE_ICOM, {2}, RT_PHONE_ICOM, 0, 2},
    {"phone intercom 3", COPPC_PHONE_ICOM, {3}, RT_PHONE_ICOM, 0, kIgnored},
    {"public address", COPPC_PUBLIC_ADDRESS, {3, 2}, RT_PUBLIC_ADDRESS, 3, 2},
    {"public address 4", COPPC_PUBLIC_ADDRESS, {4, 1}, RT_PUBLIC_ADDRESS, 0, kIgnored},
    {"radio assist", COPPC_RADIO_ASSIST, {2}, RT_RADIO_ASSIST, 0, 2},
    {"phone assist", COPPC_PHONE_ASSIST, {1}, RT_PHONE_ASSIST, 0, 1},
    {"multi-select idle", COPPC_MULTI_SELECT, {0, 0, 0}, RT_MSEL, 0, 1},
    {"multi-select transmit only", COPPC_MULTI_SELECT, {4, 0, 1}, RT_MSEL, 4, 0},
    {"multi-select selected transmit", COPPC_MULTI_SELECT, {4, 1, 1}, RT_MSEL, 4, 2},
    {"multi-select selected", COPPC_MULTI_SELECT, {0, 1, 0}, RT_MSEL, 0, 3},
    {"multi-select 11", COPPC_MULTI_SELECT, {11, 1, 0}, RT_MSEL, 0, kIgnored},
    {"APB transmit", COPPC_APB, {1, 1, 1}, RT_APB, 1, 2},
    {"APB selected", COPPC_APB, {10, 1, 0}, RT_APB, 10, 1},
    {"APB 0", COPPC_APB, {0, 1, 0}, RT_APB, 1, kIgnored},
    {"pre-programmed APB first", COPPC_PP_APB, {11, 0, 5}, RT_PP_APB, 0, 2},
    {"pre-programmed APB last", COPPC_PP_APB, {26, 3, 0}, RT_PP_APB, 15, 1},
    {"pre-programmed APB 27", COPPC_PP_APB, {27, 1, 0}, RT_PP_APB, 15, kIgnored},
    {"pre-programmed multi-select last", COPPC_PP_MSEL, {26, 0, 0}, RT_PP_MSEL, 15, 0},
    {"pre-programmed multi-select 27", COPPC_PP_MSEL, {27, 1, 0}, RT_PP_MSEL, 15, kIgnored},
    {"fire-amplifier multi-select", COPPC_FIRE_AMP, {2, 3, 1}, RT_FIRE_AMP_MSEL, 3, 1},
    {"fire-amplifier APB", COPPC_FIRE_AMP, {3, 2, 7}, RT_FIRE_AMP_APB, 2, 7},
};

// Runs all rows against one database, so what a row stores is still there for the rows after it.
TEST_F(StatusMsgTest, FunctionButtonStatesByTable) {
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(c.name);
        Ready(c.typeCode, c.id);
        // Read afresh for each row, since an ignored message is judged by the state staying as it
        // was and not by a fixed number.
        const int before = StateOf(c.typeCode, c.id);
        // Drops the refreshes of the row before, which would otherwise fail the check for no
        // calls.
        Clear();
        QByteArray payload;
        for (int b : c.payload)
            payload.append(static_cast<char>(b));
        Dispatch(c.type, payload);
        if (c.state == kIgnored) {
            EXPECT_EQ(StateOf(c.typeCode, c.id), before);
            EXPECT_TRUE(views.calls.empty());
            continue;
        }
        EXPECT_EQ(StateOf(c.typeCode, c.id), c.state);
        // An ASSERT, because front() on an empty vector is undefined. It leaves the whole test, so
        // the rows after a failing one are not run.
        ASSERT_FALSE(views.calls.empty());
        // Just the first refresh is compared, as some buttons ask for more: hold, for one, also
        // refreshes its lines.
        EXPECT_EQ(views.calls.front(), (ViewCall{c.id, c.typeCode, 3, -1}));
    }
}

// A record that is not present can still be found in the database, so the message handling has to
// look at the present flag as well.
TEST_F(StatusMsgTest, ButtonOfARecordNotPresentIsLeftAlone) {
    g_resourceDbase.FindRecord(RT_ALARM, 4)->SetPresent(0);
    Dispatch(COPPC_ALARM, {4, 2});
    // 1 is the state the default record already had; 2 here would mean that the message got
    // through.
    EXPECT_EQ(StateOf(RT_ALARM, 4), 1);
    EXPECT_TRUE(views.calls.empty());
}

// One refresh for the button and one for each of the channel ids 0 to 127 makes 129. Channel 9 is
// marked as not present beforehand and is still in the list, so the refreshes go by id and not by
// presence.
TEST_F(StatusMsgTest, AllMuteRefreshesEveryChannelId) {
    Ready(RT_ALL_MUTE, 0);
    g_resourceDbase.FindRecord(RT_CHANNEL, 9)->SetPresent(0);
    Dispatch(COPPC_ALL_MUTE, {1});
    // Must be an ASSERT, since the loop below indexes up to element 128.
    ASSERT_EQ(views.calls.size(), 129u);
    EXPECT_EQ(views.calls[0], (ViewCall{0, RT_ALL_MUTE, 3, -1}));
    for (int c = 0; c < 128; ++c)
        EXPECT_EQ(views.calls[static_cast<std::size_t>(c) + 1],
                  (ViewCall{c, RT_CHANNEL, CHAN_UPD_MUTE_BUTTON, -1}));
}

// In these rows a transmitting button shows 2, plus 2 if the memory flag is set, plus 1 if it is
// selected: memory 1, selected 1 gives 5, and memory 0, selected 0 gives 2. Without transmit the
// state is just the selected byte, and the flag drops to 0.
TEST_F(StatusMsgTest, PreProgrammedMultiSelectFollowsItsMemoryFlag) {
    struct Case {
        int memory, selected, transmit, state, memoryAfter;
    };
    const Case cases[] = {
        {1, 1, 1, 5, 1}, {1, 0, 1, 4, 1}, {0, 1, 1, 3, 0}, {0, 0, 1, 2, 0}, {1, 1, 0, 1, 0}, {1, 0, 0, 0, 0},
    };
    auto* record = static_cast<FBPpMSelDbase*>(Ready(RT_PP_MSEL, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.memory << c.selected << c.transmit);
        // Set again for each row, because a message without transmit clears it.
        record->m_nSecondFlag = c.memory;
        Clear();
        // Button number 11 is the first pre-programmed one, which is record 0.
        Dispatch(COPPC_PP_MSEL, {11, c.selected, c.transmit});
        EXPECT_EQ(record->m_nState, c.state);
        EXPECT_EQ(record->m_nSecondFlag, c.memoryAfter);
        EXPECT_EQ(views.calls, (std::vector<ViewCall>{{0, RT_PP_MSEL, 3, -1}}));
    }
}

// Each of the three buttons holds a list of line ids. A message for the button refreshes the
// button first, then its lines in the order they were added, and then the keypad keys of the
// speed-dial dialog.
TEST_F(StatusMsgTest, HoldReleaseAndFlashRefreshTheirLines) {
    for (auto [type, typeCode] : {std::pair{COPPC_HOLD, RT_HOLD}, std::pair{COPPC_RELEASE, RT_RELEASE},
                                  std::pair{COPPC_FLASH, RT_FLASH}}) {
        SCOPED_TRACE(typeCode);
        PageObjectDbase* record = Ready(typeCode, 0);
        // AddLine is reached through the concrete class. A cast that does not fit gives null, and
        // its lines are skipped.
        if (auto* hold = dynamic_cast<FBHoldDbase*>(record))
            hold->AddLine(3), hold->AddLine(70);
        if (auto* release = dynamic_cast<FBReleaseDbase*>(record))
            release->AddLine(3), release->AddLine(70);
        if (auto* flash = dynamic_cast<FBFlashDbase*>(record))
            flash->AddLine(3), flash->AddLine(70);
        Clear();
        Dispatch(type, {1});
        EXPECT_EQ(views.calls,
                  (std::vector<ViewCall>{
                      {0, typeCode, 3, -1}, {3, RT_PHONE_LINE, 7, -1}, {70, RT_PHONE_LINE, 7, -1}}));
        EXPECT_EQ(windows.calls, (std::vector<std::string>{"keypad keys"}));
    }
    // A hidden speed-dial dialog keeps its keypad.
    windows.speedDialVisible = false;
    Clear();
    // The hold record is still set up from the loop, so the dialog's visibility is what keeps the
    // keypad call away.
    Dispatch(COPPC_HOLD, {0});
    EXPECT_TRUE(windows.calls.empty());
}

// The message byte is not stored as it comes: it drives a machine state, and the shown state
// follows. On takes the machine from 1 to 2 and shows 1; off takes it back to 1 and shows 0.
TEST_F(StatusMsgTest, SupervisoryGoesThroughTheButtonsStateMachine) {
    auto* record = static_cast<FBSupervisoryDbase*>(Ready(RT_SUPERVISORY, 0));
    // Both states are set by hand so that the step does not depend on what the record starts with.
    record->m_nMachineState = 1;
    record->m_nShownState = 0;
    g_UserLevel = 1;
    Dispatch(COPPC_SUPERVISORY, {1});  // on
    EXPECT_EQ(record->m_nMachineState, 2);
    EXPECT_EQ(record->m_nShownState, 1);
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{0, RT_SUPERVISORY, 3, -1}}));
    Clear();
    Dispatch(COPPC_SUPERVISORY, {0});  // off
    EXPECT_EQ(record->m_nMachineState, 1);
    EXPECT_EQ(record->m_nShownState, 0);
    // Without access (user level 0, layout locked) "off" changes nothing here.
    g_UserLevel = 0;
    // Put back to 2, since the accepted "off" above left 1 and a refused one could not be told
    // from it.
    record->m_nMachineState = 2;
    Clear();
    Dispatch(COPPC_SUPERVISORY, {0});
    EXPECT_EQ(record->m_nMachineState, 2);
    EXPECT_TRUE(views.calls.empty());
}

// The payload is mode, state, patch flag and patch number, while m_nValues holds state, mode and
// patch. With the flag set, patches up to 10 are stored plus 2: 4 becomes 6 and 10 becomes 12.
// Patch 11, or a flag of 0, stores 0.
TEST_F(StatusMsgTest, CallDirectorStoresModeStateAndPatch) {
    struct Case {
        std::vector<int> payload;
        int state, mode, patch;
    };
    const Case cases[] = {{{2, 1, 1, 4}, 1, 2, 6},
                          {{0, 0, 1, 10}, 0, 0, 12},
                          {{1, 1, 1, 11}, 1, 1, 0},
                          {{1, 1, 0, 4}, 1, 1, 0}};
    auto* record = static_cast<CallDirDb*>(Ready(RT_CALL_DIRECTOR, 0));
    for (const Case& c : cases) {
        Clear();
        QByteArray payload;
        for (int b : c.payload)
            payload.append(static_cast<char>(b));
        Dispatch(COPPC_CALL_DIRECTOR, payload);
        EXPECT_EQ(record->m_nValues[0], c.state);
        EXPECT_EQ(record->m_nValues[1], c.mode);
        EXPECT_EQ(record->m_nValues[2], c.patch);
        // All three refreshes are asked for even if nothing changed: the last row stores the same
        // values as the one before it.
        EXPECT_EQ(views.calls, (std::vector<ViewCall>{{0, RT_CALL_DIRECTOR, 0, -1},
                                                      {0, RT_CALL_DIRECTOR, 1, -1},
                                                      {0, RT_CALL_DIRECTOR, 6, -1}}));
    }
    Clear();
    // Each of these two breaks one limit: mode 3 in the first, state 2 in the second.
    Dispatch(COPPC_CALL_DIRECTOR, {3, 1, 0, 0});
    Dispatch(COPPC_CALL_DIRECTOR, {0, 2, 0, 0});
    EXPECT_TRUE(views.calls.empty());
}

// The payload is line, line state, patch flag, patch number and option. Flag 1 stores the patch
// number plus 2, so 4 becomes 6, and 11 is out of range and gives 0. Flag 2 gives 1 whatever the
// number, here 9. Flag 0 gives 0. The caller id goes when the line is idle (state 0) or when the
// option is 1, even though the line state is then 2.
TEST_F(StatusMsgTest, TelephoneStatusStoresTheLineAndClearsItsCallerId) {
    struct Case {
        const char* name;
        std::vector<int> payload;
        int lineState, patchState, option;
        bool callerIdCleared;
    };
    const Case cases[] = {
        {"idle in patch 4", {3, 0, 1, 4, 0}, 0, 6, 0, true},
        {"busy at another console", {3, 2, 2, 9, 0}, 2, 1, 0, false},
        {"patch 11", {3, 2, 1, 11, 0}, 2, 0, 0, false},
        {"option 1", {3, 2, 0, 0, 1}, 2, 0, 1, true},
    };
    auto* line = static_cast<TelephoneObjectDbase*>(Ready(RT_PHONE_LINE, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled in again for each row, because some rows clear it.
        line->m_csCallerId = QStringLiteral("5551234");
        // No row sends state 1, so each message is a change of state and must bring the "validate
        // line" call.
        line->m_nLineState = 1;
        Clear();
        QByteArray payload;
        for (int b : c.payload)
            payload.append(static_cast<char>(b));
        Dispatch(COPPC_TELEPHONE_STATUS, payload);
        EXPECT_EQ(line->m_nLineState, c.lineState);
        EXPECT_EQ(line->m_nCallMode, c.patchState);
        EXPECT_EQ(line->m_nLineOption, c.option);
        EXPECT_EQ(line->m_csCallerId.isEmpty(), c.callerIdCleared);
        // The order of the refreshes is checked too; the one for the caller id comes last, and
        // only if it was cleared.
        std::vector<ViewCall> expected{
            {3, RT_PHONE_LINE, 6, -1}, {3, RT_PHONE_LINE, 1, -1}, {3, RT_PHONE_LINE, 0, -1}};
        if (c.callerIdCleared)
            expected.push_back({3, RT_PHONE_LINE, 5, -1});
        EXPECT_EQ(views.calls, expected);
        EXPECT_EQ(frame.calls, (std::vector<std::string>{"tabs"}));
        EXPECT_EQ(windows.calls, (std::vector<std::string>{"validate line"}));  // the state changed from 1
    }
    // Four or six bytes are not a telephone status.
    Clear();
    Dispatch(COPPC_TELEPHONE_STATUS, {3, 1, 0, 0});
    Dispatch(COPPC_TELEPHONE_STATUS, {3, 1, 0, 0, 0, 0});
    EXPECT_TRUE(views.calls.empty());
}

// The two messages are sent without a Clear between them, so the list at the end holds the
// refreshes of both in order: one for the phone line, then two for the intercom.
TEST_F(StatusMsgTest, LinesAtOtherConsolesAndIntercoms) {
    auto* line = static_cast<TelephoneObjectDbase*>(Ready(RT_PHONE_LINE, 5));
    auto* intercom = static_cast<IntercomObjectDbase*>(Ready(RT_ICOM_LINE, 2));
    Dispatch(COPPC_TELEPHONE_AT_OTHER_CSLE_STATUS, {5, 7, 8});
    Dispatch(COPPC_INTERCOM_STATUS, {2, 9});
    EXPECT_EQ(line->m_nOtherConsoleState1, 7);
    EXPECT_EQ(line->m_nOtherConsoleState2, 8);
    EXPECT_EQ(intercom->m_nLineState, 9);
    EXPECT_EQ(views.calls,
              (std::vector<ViewCall>{
                  {5, RT_PHONE_LINE, 1, -1}, {2, RT_ICOM_LINE, 6, -1}, {2, RT_ICOM_LINE, 1, -1}}));
}

// Unlike the button messages, dialled digits are stored even if the line is not present.
TEST_F(StatusMsgTest, DialledDigitsReachLinesNotPresentAndKeepThirtyTwoCharacters) {
    auto* line = static_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(RT_PHONE_LINE, 8));
    // Makes sure of the starting point: with a line that was present the test would prove nothing
    // about absent ones.
    ASSERT_FALSE(line->IsPresent());
    // The first byte is the line and the text runs up to the zero byte, so the "99" behind it must
    // not show up.
    Dispatch(COPPC_PHONE_DIALED_DIGITS, Bytes({8}) + QByteArray("555*12#") + Bytes({0}) + QByteArray("99"));
    EXPECT_EQ(line->m_csDialedDigits, QStringLiteral("555*12#"));
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{8, RT_PHONE_LINE, 8, -1}}));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"keypad number"}));

    // No zero byte this time: the text ends with the payload, and 32 of the 40 digits are kept.
    Dispatch(COPPC_PHONE_DIALED_DIGITS, Bytes({8}) + QByteArray(40, '7'));
    EXPECT_EQ(line->m_csDialedDigits, QString(32, u'7'));
}

// The first two bytes form the point number, high byte first: 1 * 256 + 5 = 261. After them come
// the input, its state and a flag.
TEST_F(StatusMsgTest, GeneralIoPointsSetTheirInput) {
    auto* point = static_cast<GeneralIOObjectDbase*>(Ready(RT_GENERAL_IO, 261));
    Dispatch(COPPC_GENERAL_IO_STATUS, {1, 5, 2, 1, 0});
    EXPECT_EQ(point->m_nElement2State, 1);
    EXPECT_EQ(point->m_nElementFlags[2], 0);
    // The message was for input 2, so input 0 must not have moved.
    EXPECT_EQ(point->m_nElement0State, 0);
    Dispatch(COPPC_GENERAL_IO_STATUS, {1, 5, 0, 1, 1});
    EXPECT_EQ(point->m_nElement0State, 1);
    EXPECT_EQ(views.calls,
              (std::vector<ViewCall>{{261, RT_GENERAL_IO, 255, -1}, {261, RT_GENERAL_IO, 255, -1}}));
    Clear();
    // Each of these messages has one value out of range and is dropped whole, without a refresh.
    Dispatch(COPPC_GENERAL_IO_STATUS, {8, 0, 0, 1, 1});  // point 2048
    Dispatch(COPPC_GENERAL_IO_STATUS, {1, 5, 3, 1, 1});  // input 3
    Dispatch(COPPC_GENERAL_IO_STATUS, {1, 5, 1, 2, 1});  // state 2
    EXPECT_TRUE(views.calls.empty());
}

// A first byte of 1 addresses the amplifier itself, where 2 and 3 address its buttons. The second
// byte is the id. The values 12 to 16 all differ, so a swapped pair of bytes would show.
TEST_F(StatusMsgTest, FireAmplifierStateTakesTheBackEndsByteOrder) {
    auto* amp = static_cast<FireAmpObjectDbase*>(g_resourceDbase.FindRecord(RT_FIRE_AMP, 2));
    Dispatch(COPPC_FIRE_AMP, {1, 2, 12, 13, 14, 15, 16});
    EXPECT_EQ(amp->m_nStates[0], 14);  // byte 4
    EXPECT_EQ(amp->m_nStates[1], 13);  // byte 3
    EXPECT_EQ(amp->m_nStates[2], 15);  // byte 5
    EXPECT_EQ(amp->m_nStates[3], 12);  // byte 2
    EXPECT_EQ(amp->m_nFurtherValue, 16);
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{2, RT_FIRE_AMP, 255, -1}}));
    Clear();
    // One byte short of the seven that the amplifier state needs.
    Dispatch(COPPC_FIRE_AMP, {1, 2, 1, 1, 1, 1});  // six bytes
    // The length is right, but the first byte, 4, is none of the kinds 1 to 3.
    Dispatch(COPPC_FIRE_AMP, {4, 2, 1, 1, 1, 1, 1});
    EXPECT_TRUE(views.calls.empty());
}

// The cell number is sent high byte first: 1 * 256 + 44 = 300. Three messages lead to a single
// refresh, because the second repeats the stored status and the third names cell 301, which the
// list does not have.
TEST_F(StatusMsgTest, ReceiverCellRefreshesOnlyOnAChange) {
    auto* list = static_cast<ReceiverListObjectDbase*>(Ready(RT_RECEIVER_LIST, 0));
    list->AddCell(300, 4, 0, 1, QStringLiteral("North"), 0, 0, 0);
    Dispatch(COPPC_RECEIVER_CELL_STATUS, {1, 44, 2});
    EXPECT_EQ(list->GetCellStatus(300), 2);
    Dispatch(COPPC_RECEIVER_CELL_STATUS, {1, 44, 2});
    Dispatch(COPPC_RECEIVER_CELL_STATUS, {1, 45, 2});  // no such cell
    // The last value is the cell number, where refreshes of a whole record carry -1.
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{0, RT_RECEIVER_LIST, 7, 300}}));
}

// Events 0 and 1 both set timer 5005 for channel 5 to 3000, and event 1 also raises the warning.
// Event 2 touches no timer but ends the warning, and event 3 kills the timer and clears the
// time-out. The channel views are refreshed after each event, even after 9, which leaves the timer
// alone.
TEST_F(StatusMsgTest, TransmitTimeOutRunsTheChannelsTimer) {
    struct Case {
        int event, timeout, warning;
        std::vector<std::string> frameCalls;
    };
    // The order of the rows counts, as they all work on the same channel: event 2 finds the
    // warning that event 1 raised, and event 9 finds the zeros left by event 3.
    const Case cases[] = {
        {0, 1, 0, {"set 5005 3000", "channel views 5"}},
        {1, 1, 1, {"set 5005 3000", "channel views 5"}},
        {2, 1, 0, {"channel views 5"}},
        {3, 0, 0, {"kill 5005", "channel views 5"}},
        {9, 0, 0, {"channel views 5"}},
    };
    auto* channel = static_cast<ChannelObjectDbase*>(Ready(RT_CHANNEL, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Clear();
        Dispatch(COPPC_TX_TIMEOUT, {5, c.event});
        EXPECT_EQ(channel->m_nTxTimeout, c.timeout);
        EXPECT_EQ(channel->m_nTxTimeoutWarning, c.warning);
        EXPECT_EQ(frame.calls, c.frameCalls);
    }
}

// The payload is the new state followed by 16 bytes of channel bits, 128 in all. Channel c is bit
// c % 8 of byte c / 8, counted from the lowest bit.
TEST_F(StatusMsgTest, CrossBusySetsTheMarkedChannelsOnly) {
    for (int c : {0, 7, 8})
        Ready(RT_CHANNEL, c);
    QByteArray bits(16, '\0');
    // 0x81 has bits 0 and 7 set, which marks channels 0 and 7. The 0x01 in the next byte marks
    // channel 8.
    bits[0] = static_cast<char>(0x81);
    bits[1] = 0x01;
    // Channel 8 is marked in the bits but not present, so it must keep its state 0 and get no
    // refresh.
    g_resourceDbase.FindRecord(RT_CHANNEL, 8)->SetPresent(0);
    Dispatch(COPPC_UPDATE_XBUSY, Bytes({2}) + bits);
    EXPECT_EQ(static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, 0))->m_nTransmitState,
              2);
    EXPECT_EQ(static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, 7))->m_nTransmitState,
              2);
    EXPECT_EQ(static_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, 8))->m_nTransmitState,
              0);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"channel views 0", "channel views 7"}));

    Clear();
    // The length must be exactly 17 bytes; one less or one more and the message is dropped.
    Dispatch(COPPC_UPDATE_XBUSY, Bytes({1}) + bits.left(15));      // 16 bytes
    Dispatch(COPPC_UPDATE_XBUSY, Bytes({1}) + bits + Bytes({0}));  // 18 bytes
    EXPECT_TRUE(frame.calls.empty());
}

// The first message stores 7 and asks for a refresh. The second brings the same value, so the list
// must still hold one call.
TEST_F(StatusMsgTest, HeadsetSplitRefreshesOnlyWhenItChanges) {
    auto* record = static_cast<FBHeadSetSplitDb*>(Ready(RT_HEADSET_SPLIT, 0));
    Dispatch(COPPC_HEADSET_SPLIT, {7});
    Dispatch(COPPC_HEADSET_SPLIT, {7});
    EXPECT_EQ(record->m_nState, 7);
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{0, RT_HEADSET_SPLIT, 255, -1}}));
}

}  // namespace
