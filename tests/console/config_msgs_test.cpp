// The configuration messages of the download: records made present, named and
// enabled, the enable/disable table, the console-wide settings, and the notices.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/fb_label_codes.h"
#include "console/function_button_records.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "console/receiver_list_dbase.h"
#include "console/resource_dbase.h"
#include "tests/console/download_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using dltest::DownloadTest;
using resdbtest::Bytes;
using resdbtest::HostCall;
using resdbtest::SentMsg;
using resdbtest::ViewCall;

namespace {

// Sends the configuration messages of the download as raw bytes and reads the outcome back from
// the shared resource database, the global settings and the recorders for views, frame, windows
// and back end. Small helpers build the payloads; Text pads a name with blanks to its field width,
// because the fields after it are found by position and wrong lengths are refused. Most tests send
// a valid message first and then a variant that must change less or nothing, so later checks
// depend on the state left by earlier ones.
QByteArray Text(const char* text, int length) {
    QByteArray bytes(text);
    bytes.append(QByteArray(length - bytes.size(), ' '));
    return bytes;
}

PageObjectDbase* Record(int typeCode, int id) {
    return g_resourceDbase.FindRecord(typeCode, id);
}

// [console, enabled, channel bits] with the channels listed enabled.
QByteArray ConsoleEnable(int console, int enabled, std::initializer_list<int> channels) {
    // Two leading bytes and 16 bytes of channel bits, room for 128 channels. Channel 9 is bit 1 of
    // payload byte 3, and channel 127 is bit 7 of payload byte 17.
    QByteArray bytes = Bytes({console, enabled}) + QByteArray(16, 0);
    for (int channel : channels)
        bytes[2 + channel / 8] = char(bytes[2 + channel / 8] | (1 << (channel % 8)));
    return bytes;
}

// A general I/O configuration of 18 bytes.
QByteArray GeneralIo(int kind, int point, int id, int mode, const QByteArray& name, int input, int state,
                     int option, int value) {
    // Point and id go high byte first: point 300 becomes 1 and 44. The total is 18 bytes only if
    // the name is 8 bytes long.
    return Bytes({kind, point >> 8, point & 0xFF, id >> 8, id & 0xFF, mode}) + name +
           Bytes({input, state, option, value});
}

}  // namespace

TEST_F(DownloadTest, ConsoleEnableFillsTheRowAndEnablesThisConsolesChannels) {
    g_ConsoleNodeId = 4;
    auto* channel = dynamic_cast<ChannelObjectDbase*>(Record(RT_CHANNEL, 9));
    channel->SetPresent(1);
    // Switched off beforehand, so that finding it enabled afterwards can only be due to the
    // message.
    channel->SetEnabledAtConsole(0);
    // Channels 0 and 127 are the two ends of the bit field, and 9 lies in its second byte. A wrong
    // bit or byte order would show in the loop over all 128 channels.
    Dispatch(COPPC_CONFIG_CONSOLE_ENABLE, ConsoleEnable(4, 1, {0, 9, 127}));

    EXPECT_EQ(g_EnableDisableData->IsConsoleEnabled(4), 1);
    for (int c = 0; c < 128; ++c)
        EXPECT_EQ(g_EnableDisableData->IsChannelEnabled(4, c), c == 0 || c == 9 || c == 127 ? 1 : 0) << c;
    EXPECT_EQ(channel->IsEnabledAtConsole(), 1);
    // Only the present channel among the enabled ones is refreshed.
    EXPECT_EQ(views.calls, (std::vector<ViewCall>{{9, RT_CHANNEL, 255, -1}}));
    EXPECT_TRUE(frame.calls.empty());

    // Another console's row changes nothing here.
    views.calls.clear();
    Dispatch(COPPC_CONFIG_CONSOLE_ENABLE, ConsoleEnable(5, 0, {}));
    EXPECT_EQ(g_EnableDisableData->IsConsoleEnabled(5), 0);
    EXPECT_TRUE(views.calls.empty());
    EXPECT_TRUE(frame.calls.empty());

    // Both payloads list no channels, so accepting either of them would switch channel 9 off in
    // row 4.
    Dispatch(COPPC_CONFIG_CONSOLE_ENABLE, ConsoleEnable(4, 1, {}).left(17));
    Dispatch(COPPC_CONFIG_CONSOLE_ENABLE, ConsoleEnable(4, 1, {}) + Bytes({0}));
    EXPECT_EQ(g_EnableDisableData->IsChannelEnabled(4, 9), 1);  // 17 and 19 bytes are ignored
}

TEST_F(DownloadTest, DisablingThisConsoleForcesALogout) {
    g_ConsoleNodeId = 4;
    Dispatch(COPPC_CONFIG_CONSOLE_ENABLE, ConsoleEnable(4, 0, {}));
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"close menus", "force logout 1 0"}));

    // Before the node id is known no console is this console.
    frame.calls.clear();
    // The message names console 0, so a node id that is still unknown must not be taken for 0, or
    // this console would be logged out.
    g_ConsoleNodeId = -1;
    Dispatch(COPPC_CONFIG_CONSOLE_ENABLE, ConsoleEnable(0, 0, {}));
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(DownloadTest, ConsoleEnableNotifiesTheEnableDisableEditorWhileAConfigurationIsLoaded) {
    windows.top = console::TopDialog::EnableDisable;
    Dispatch(COPPC_CONFIG_CONSOLE_ENABLE, ConsoleEnable(6, 1, {}));  // no configuration loaded
    g_ConfigState = 3;
    Dispatch(COPPC_CONFIG_CONSOLE_ENABLE, ConsoleEnable(6, 1, {}));
    windows.top = console::TopDialog::ChannelConfig;  // not an editor of consoles
    Dispatch(COPPC_CONFIG_CONSOLE_ENABLE, ConsoleEnable(6, 1, {}));
    // One notice for three messages: the first came too early and the last met the wrong dialog.
    // The final number is the console, 6.
    EXPECT_EQ(windows.calls, std::vector<std::string>{"top 8480 3 6"});
}

TEST_F(DownloadTest, IntercomOfThisConsoleStaysDisabled) {
    g_ConsoleNodeId = 2;
    // The second byte locks the line when it is 1. With 0 the line is enabled, unless its number
    // is this console's own node id, as it is here.
    Dispatch(COPPC_INTERCOM_CONFIG, Bytes({2, 0}) + Text("Own", 8));
    Dispatch(COPPC_INTERCOM_CONFIG, Bytes({3, 0}) + Text("Other", 8));
    Dispatch(COPPC_INTERCOM_CONFIG, Bytes({5, 1}) + Text("Locked", 8));
    Dispatch(COPPC_INTERCOM_CONFIG, Bytes({40, 0}) + Text("None", 8));  // not in the default set

    const struct {
        int id;
        const char* name;
        int enabled;
    } expected[] = {{2, "Own", 0}, {3, "Other", 1}, {5, "Locked", 0}};
    for (const auto& e : expected) {
        PageObjectDbase* record = Record(RT_ICOM_LINE, e.id);
        EXPECT_EQ(record->GetName(), QString::fromLatin1(e.name));
        EXPECT_TRUE(record->IsPresent());
        EXPECT_EQ(record->IsEnabled(), e.enabled) << e.id;
    }
    EXPECT_EQ(views.calls.back(), (ViewCall{40, RT_ICOM_LINE, 255, -1}));  // refreshed all the same
    EXPECT_EQ(frame.calls, std::vector<std::string>(4, "tabs"));
    EXPECT_EQ(frame.objectCalls.back(), (HostCall{'I', 5, RT_ICOM_LINE}));  // the new name is repainted
}

TEST_F(DownloadTest, TelephoneAndPublicAddressConfiguration) {
    Dispatch(COPPC_TELEPHONE_CONFIG, Bytes({7}) + Text("Fire Dpt", 8) + Bytes({0, 2, 0x81}));
    auto* line = dynamic_cast<TelephoneObjectDbase*>(Record(RT_PHONE_LINE, 7));
    EXPECT_EQ(line->GetName(), QStringLiteral("Fire Dpt"));
    EXPECT_TRUE(line->IsPresent());
    EXPECT_EQ(line->IsEnabled(), 0);
    EXPECT_EQ(line->m_nLineOption, 2);
    EXPECT_EQ(line->m_nLineFlag, 0x81);
    EXPECT_EQ(frame.calls, std::vector<std::string>{"tabs"});
    // One byte short of the 12 that the message needs. Nothing of it may be taken over, so the old
    // name stays.
    Dispatch(COPPC_TELEPHONE_CONFIG, Bytes({7}) + Text("Short", 8) + Bytes({1, 2}));  // 11 bytes
    EXPECT_EQ(line->GetName(), QStringLiteral("Fire Dpt"));

    Dispatch(COPPC_PA_CONFIG, Bytes({2, 1}) + Text("Yard speakers", 14));
    auto* pa = dynamic_cast<FBPublicAddressDbase*>(Record(RT_PUBLIC_ADDRESS, 2));
    EXPECT_EQ(pa->GetName(), QStringLiteral("Yard speakers"));
    EXPECT_TRUE(pa->IsPresent());
    EXPECT_EQ(pa->IsEnabled(), 1);
    EXPECT_EQ(pa->m_nState, 1);
    EXPECT_EQ(views.calls.back(), (ViewCall{2, RT_PUBLIC_ADDRESS, 255, -1}));
    Dispatch(COPPC_PA_CONFIG, Bytes({9, 1}) + Text("Nowhere", 8));  // no such record: nothing
    EXPECT_EQ(views.calls.back(), (ViewCall{2, RT_PUBLIC_ADDRESS, 255, -1}));
}

TEST_F(DownloadTest, GeneralIoConfiguration) {
    const QByteArray name("Door\aA  ");  // \a: the control character 7
    // The byte after the name picks the element, here 2, so the state goes to m_nElement2State and
    // the last byte to m_nElementFlags[2], while element 0 stays at 0.
    Dispatch(COPPC_GENERAL_IO_CONFIG, GeneralIo(0, 300, 17, 4, name, 2, 1, 9, 1));
    auto* io = dynamic_cast<GeneralIOObjectDbase*>(Record(RT_GENERAL_IO, 17));
    EXPECT_EQ(g_generalIoPoints[17], 300);
    EXPECT_EQ(io->m_nExtraValue, 9);
    EXPECT_EQ(io->m_nPointKind, 4);
    EXPECT_EQ(io->GetName(), QStringLiteral("Door A"));  // the control character shows as a blank
    EXPECT_TRUE(io->IsPresent());
    EXPECT_EQ(io->IsEnabled(), 1);
    EXPECT_EQ(io->m_nElement2State, 1);
    EXPECT_EQ(io->m_nElementFlags[2], 1);
    EXPECT_EQ(io->m_nElement0State, 0);
    EXPECT_EQ(views.calls.back(), (ViewCall{17, RT_GENERAL_IO, 255, -1}));

    // Kind 1 takes points up to 4095 and leaves the point table alone; an empty name keeps the old one.
    Dispatch(COPPC_GENERAL_IO_CONFIG, GeneralIo(1, 3000, 17, 2, QByteArray(8, ' '), 0, 1, 5, 0));
    EXPECT_EQ(g_generalIoPoints[17], 300);
    // The message carried 5 here, but kind 1 leaves the earlier 9 in place. The point kind and the
    // states of the elements are taken over for both kinds.
    EXPECT_EQ(io->m_nExtraValue, 9);
    EXPECT_EQ(io->m_nPointKind, 2);
    EXPECT_EQ(io->GetName(), QStringLiteral("Door A"));
    EXPECT_EQ(io->m_nElement0State, 1);
    EXPECT_EQ(io->m_nElementFlags[0], 0);

    // Kind 0 with point 3000 is out of range.
    Dispatch(COPPC_GENERAL_IO_CONFIG, GeneralIo(0, 3000, 18, 2, Text("X", 8), 0, 1, 5, 0));
    // The same point number was accepted under kind 1 just above, so the limit depends on the
    // kind. A refused point leaves the whole record untouched.
    EXPECT_FALSE(Record(RT_GENERAL_IO, 18)->IsPresent());
}

TEST_F(DownloadTest, GeneralInformationSetsTheConsoleWideSettings) {
    g_CallLedDelaySeconds = 12;
    Dispatch(COPPC_CONFIG_GENERAL_INFO, {0, 1, 61, 1, 1, 1, 1});
    EXPECT_EQ(Record(RT_CALL_DIRECTOR, 0)->IsEnabled(), 0);
    EXPECT_EQ(g_CallActivityDisplay, 1);
    // The other settings of the same message are still applied; only the delay out of range is
    // skipped. 60 itself is accepted below.
    EXPECT_EQ(g_CallLedDelaySeconds, 12);  // above 60: kept
    EXPECT_EQ(g_AllowConsoleDisable, 1);
    EXPECT_EQ(g_AllowChannelDisable, 1);
    EXPECT_EQ(g_FireAmpButtonsEnabled, 1);
    EXPECT_EQ(g_SixteenT1Frames, 1);
    const std::initializer_list<std::pair<int, int>> fireAmpButtons = {
        {RT_HEADSET_SPLIT, 0}, {RT_FIRE_AMP_MSEL, 3}, {RT_FIRE_AMP_APB, 0}, {RT_FIRE_AMP_UNSEL, 0}};
    for (auto [type, id] : fireAmpButtons)
        EXPECT_EQ(Record(type, id)->IsEnabled(), 1) << type;

    Dispatch(COPPC_CONFIG_GENERAL_INFO, {1, 0, 60, 0, 0, 2});  // six bytes: no T1 flag
    EXPECT_EQ(Record(RT_CALL_DIRECTOR, 0)->IsEnabled(), 1);
    EXPECT_EQ(g_CallLedDelaySeconds, 60);
    EXPECT_EQ(g_FireAmpButtonsEnabled, 0);
    // The flag was 1 before, so a message without its byte switches it off and does not keep the
    // old value.
    EXPECT_EQ(g_SixteenT1Frames, 0);
    EXPECT_EQ(Record(RT_FIRE_AMP_APB, 2)->IsEnabled(), 0);

    Dispatch(COPPC_CONFIG_GENERAL_INFO, {1, 1, 5, 1, 1});  // five bytes: ignored
    // The ignored message carried 5, a valid delay, so 60 proves that its length alone made it
    // ineffective.
    EXPECT_EQ(g_CallLedDelaySeconds, 60);
}

TEST(FunctionButtonLabelCodes, MapToTheirRecords) {
    // The rows pin the ends of the numbered ranges. Ids mostly start at 0, but the first code of
    // RT_APB, 33, is id 1, so code 42 is id 10.
    const struct {
        int code, typeCode, id;
    } cases[] = {
        {0, RT_ALARM, 0},
        {31, RT_ALARM, 31},
        {32, RT_ALL_MUTE, 0},
        {33, RT_APB, 1},
        {42, RT_APB, 10},
        {43, RT_BASE_ICOM, 0},
        {44, RT_CALL_DIRECTOR, 0},
        {47, RT_HOLD, 0},
        {49, RT_MANUAL_PAGE, 0},
        {52, RT_MSEL, 0},
        {62, RT_MSEL, 10},
        {63, RT_PAGE_LIST, 0},
        {64, RT_PATCH, 0},
        {74, RT_PATCH, 10},
        {81, RT_SUPERVISORY, 0},
        {82, RT_HEADSET_SPLIT, 0},
        {83, RT_PP_MSEL, 0},
        {98, RT_PP_MSEL, 15},
        {99, RT_PP_APB, 0},
        {114, RT_PP_APB, 15},
        {115, RT_FIRE_AMP_MSEL, 0},
        {119, RT_FIRE_AMP_APB, 0},
        {123, RT_FIRE_AMP_UNSEL, 0},
        {124, RT_DIAL_LIST, 0},
        {125, RT_ALERT, 0},
        {132, RT_ALERT, 7},
    };
    for (const auto& c : cases) {
        console::LabelledButton button{};
        // An assertion, because the fields of the button mean something only after a successful
        // lookup.
        ASSERT_TRUE(console::FunctionButtonOfLabelCode(c.code, &button)) << c.code;
        EXPECT_EQ(button.typeCode, c.typeCode) << c.code;
        EXPECT_EQ(button.id, c.id) << c.code;
    }
    console::LabelledButton button{};
    // 48 and 51 are gaps between used codes, and 133 is the first code after the last alert, 132.
    for (int code : {48, 51, 133, 254, 255})
        EXPECT_FALSE(console::FunctionButtonOfLabelCode(code, &button)) << code;
}

TEST_F(DownloadTest, FunctionButtonLabels) {
    Dispatch(COPPC_FB_LABEL,
             Bytes({0}) + Text("North Alarm", 12) + Bytes({255}) + Bytes({47}) + Text("X", 12));
    EXPECT_EQ(Record(RT_ALARM, 0)->GetName(), QStringLiteral("North Alarm"));
    EXPECT_EQ(Record(RT_HOLD, 0)->GetName(), QStringLiteral("Hold"));  // after 255 nothing is read

    // An entry is one code byte and 12 label bytes. Code 48 has no button, but its label must
    // still be skipped in full, or the entry for 47 would be read from the wrong place.
    Dispatch(COPPC_FB_LABEL, Bytes({48}) + Text("Nothing", 12) + Bytes({47}) + Text("Park", 12) +
                                 Bytes({125}) + QByteArray("Cut"));
    EXPECT_EQ(Record(RT_HOLD, 0)->GetName(), QStringLiteral("Park"));
    EXPECT_EQ(Record(RT_ALERT, 0)->GetName(), QStringLiteral("Cut"));  // cut short by the end
    EXPECT_TRUE(windows.calls.empty());                                // no configuration loaded

    g_ConfigState = 3;
    windows.top = console::TopDialog::ResourcesManagement;
    Dispatch(COPPC_FB_LABEL, Bytes({44}) + Text("Director", 12));
    EXPECT_EQ(Record(RT_CALL_DIRECTOR, 0)->GetName(), QStringLiteral("Director"));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"top 8480 26 0", "patch names 26 0"}));
}

TEST_F(DownloadTest, ReceiverCellConfigurationAddsThenUpdates) {
    auto* list = dynamic_cast<ReceiverListObjectDbase*>(Record(RT_RECEIVER_LIST, 0));
    // The cell number is 1 * 256 + 4 = 260. The last byte holds option bits: 3 allows both force
    // vote and disable, and the 0 of the second message takes force vote away again.
    const QByteArray cell = Bytes({1, 4}) + Text("Hilltop", 8) + Bytes({1, 12, 3, 2, 3});
    Dispatch(COPPC_RECEIVER_CELL_CONFIG, cell);
    ASSERT_TRUE(list->HasCell(260));
    EXPECT_EQ(list->GetCellName(260), QStringLiteral("Hilltop"));
    EXPECT_EQ(list->GetCellChannel(260), 12);
    EXPECT_EQ(list->GetCellInterfaceSelector(260), 1);
    EXPECT_EQ(list->GetCellPosition(260), 3);
    EXPECT_EQ(list->GetCellStatus(260), 2);
    EXPECT_EQ(list->GetCellForceVoteAllowed(260), 1);
    EXPECT_EQ(list->GetCellDisableAllowed(260), 1);
    EXPECT_EQ(views.calls.back(), (ViewCall{0, RT_RECEIVER_LIST, 3, -1}));

    Dispatch(COPPC_RECEIVER_CELL_CONFIG, Bytes({1, 4}) + Text("Valley", 8) + Bytes({1, 12, 3, 0, 0}));
    EXPECT_EQ(list->GetCellName(260), QStringLiteral("Valley"));
    EXPECT_EQ(list->GetCellForceVoteAllowed(260), 0);

    // Without a present receiver list the cell is dropped and not kept for later.
    list->SetPresent(0);
    Dispatch(COPPC_RECEIVER_CELL_CONFIG, Bytes({0, 9}) + Text("Gone", 8) + Bytes({1, 12, 4, 0, 0}));
    EXPECT_FALSE(list->HasCell(9));
}

TEST_F(DownloadTest, PreProgrammedMultiSelectStates) {
    // Two 16-bit masks, low byte first, then one button number. Button 0 is in both masks and gets
    // state 4 with the second flag; button 1 is in the first mask and named by the last byte,
    // which gives 3.
    Dispatch(COPPC_CONFIG_PP_MSEL, {0x03, 0x00, 0x01, 0x00, 1});
    auto button = [](int id) { return dynamic_cast<FBPpMSelDbase*>(Record(RT_PP_MSEL, id)); };
    EXPECT_EQ(button(0)->m_nState, 4);
    EXPECT_EQ(button(0)->m_nSecondFlag, 1);
    EXPECT_EQ(button(1)->m_nState, 3);
    EXPECT_EQ(button(1)->m_nSecondFlag, 0);
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(button(i)->m_nState, 0) << i;
    // All 16 buttons are refreshed, including the 14 whose state is 0.
    EXPECT_EQ(views.calls.size(), 16u);

    Dispatch(COPPC_CONFIG_PP_MSEL, {0x00, 0x80, 0x00, 0x80, 2});  // button 15 in memory, 2 selected
    EXPECT_EQ(button(15)->m_nState, 4);
    // Button 2 is named by the last byte but is in neither mask, so it gets state 1 and not 3.
    EXPECT_EQ(button(2)->m_nState, 1);
}

TEST_F(DownloadTest, FireAmplifierConfigurationForAnotherConsoleRemovesItsObjects) {
    g_ConsoleNodeId = 1;
    PageObjectDbase* amp = Record(RT_FIRE_AMP, 6);
    amp->SetEnabled(1);
    // A view shows the amplifier, so losing it means taking its object off the screen and telling
    // the back end, not just clearing the enabled flag.
    amp->m_nViewCount = 1;
    Dispatch(COPPC_FIRE_AMP, Bytes({0, 6, 1, 2}) + Text("Bay 6", 16));
    EXPECT_EQ(frame.objectCalls.front(), (HostCall{'R', 6, RT_FIRE_AMP}));
    // Must hold before element 0 is read below.
    ASSERT_EQ(backEnd.sent.size(), 1u);
    EXPECT_EQ(backEnd.sent[0].type, 41);
    EXPECT_EQ(backEnd.sent[0].payload.at(0), 10);  // the fire-amplifier bit set
    EXPECT_EQ(amp->IsEnabled(), 0);
    EXPECT_EQ(amp->GetName(), QStringLiteral("Bay 6"));
    EXPECT_EQ(views.calls.back(), (ViewCall{6, RT_FIRE_AMP, 255, -1}));

    // Restricted to this console, or not restricted: usable here.
    Dispatch(COPPC_FIRE_AMP, Bytes({0, 6, 1, 1}) + Text("Bay 6", 16));
    EXPECT_EQ(amp->IsEnabled(), 1);
    // The third byte is the restriction. With 0 there, the console number 9 is not considered,
    // although this console is 1.
    Dispatch(COPPC_FIRE_AMP, Bytes({0, 7, 0, 9}) + Text("Bay 7", 16));
    EXPECT_EQ(Record(RT_FIRE_AMP, 7)->IsEnabled(), 1);
    // Still the one message from the removal: making an amplifier usable sends nothing to the back
    // end.
    EXPECT_EQ(backEnd.sent.size(), 1u);

    Dispatch(COPPC_FIRE_AMP, Bytes({0, 8, 0, 9}) + Text("Bay 8", 15));  // 19 bytes
    // The name is still the default, which counts from 1 while the ids count from 0, so record 8
    // is amplifier 9.
    EXPECT_EQ(Record(RT_FIRE_AMP, 8)->GetName(), QStringLiteral("Fire Amplifier   9"));
}
