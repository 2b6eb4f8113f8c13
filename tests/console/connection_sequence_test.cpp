// The link start and the configuration download as the back-end drives them:
// link and configuration states, the messages sent with their exact bytes, the
// login dialog's calls, and timer 21 on the fake clock.

#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/frame_timer_ids.h"
#include "console/link_parameters.h"
#include "console/link_state.h"
#include "console/resource_dbase.h"
#include "foundation/link.h"
#include "tests/console/download_fakes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using dltest::DownloadTest;
using resdbtest::Bytes;
using resdbtest::SentMsg;

namespace {

// The payload is compared as well as the number, so a change to either byte of the request makes
// the tests that expect it fail.
const SentMsg kCapabilityRequest{74, Bytes({1, 191})};
const SentMsg kConfigRequest{25, {}};
const SentMsg kConfigAck{26, {}};

// The CAB's numbers: hardware 0x0102, part "1234567", version "A01.02", then the flags.
QByteArray CabNumbers(int compatible, int maxLength) {
    // The two texts must keep 7 and 6 characters: 2 + 13 + 2 gives 17 bytes, with the flag at
    // offset 15 and the length at offset 16. A longer part number would shift both.
    return Bytes({1, 2}) + QByteArray("1234567A01.02") + Bytes({compatible, maxLength});
}

// Fills up with blanks on the right: "Line A" gets two for a length of 8, "Dispatch" gets none. A
// text longer than the length is not cut, so it would push the bytes behind it out of place.
QByteArray Padded(const char* text, int length) {
    QByteArray bytes(text);
    bytes.append(QByteArray(length - bytes.size(), ' '));
    return bytes;
}

class LinkStart : public DownloadTest {
protected:
    // A compatible CAB reports itself and is ready; the first capability request is out.
    void ReadyCab() {
        // The numbers have to come before the ready message, because a CAB that reported itself as
        // incompatible gets no request when it becomes ready.
        Dispatch(CABPC_HW_AND_SW_NUMBER, CabNumbers(1, 60));
        Dispatch(CABPC_READY_TO_CONNECT_TO_COP, {});
        // TakeSent also empties the list, so a test that calls this helper afterwards sees just
        // the later messages. A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_EQ(TakeSent(), std::vector<SentMsg>{kCapabilityRequest});
    }
    // One whole period on the fake clock makes the link timer due once, without real waiting.
    void Tick() { frame.clock.advance(console::kLinkStartPeriodMs); }
};

}  // namespace

// Follows one connection from start to finish: the link goes to 1 on the ready message and to 3 on
// the COP's answer, the configuration goes to 1 at the begin message and to 2 at the end message.
// The sent messages and dialog calls are compared once at the end, so their order over the whole
// run counts too.
TEST_F(DownloadTest, ScriptedConnectionAndDownload) {
    OpenLoginDialog();
    // With the records emptied here, finding channel 0 after the begin message proves that the
    // begin message created it.
    g_resourceDbase.Clear();

    Dispatch(CABPC_HW_AND_SW_NUMBER, CabNumbers(1, 60));
    Dispatch(CABPC_READY_TO_CONNECT_TO_COP, {});
    EXPECT_EQ(g_LinkState, 1);
    EXPECT_EQ(frame.timers.Interval(21), 5000u);

    Dispatch(COPPC_COMM_CAPABILITY, {1, 100});
    EXPECT_EQ(g_LinkState, 3);
    EXPECT_FALSE(frame.timers.IsActive(21));
    // The CAB reported 60 and the COP 100; the smaller limit holds for the connection.
    EXPECT_EQ(g_LinkParameters.GetMaxMessageLength(), 60);
    EXPECT_TRUE(console::IsConfigRequestSent());

    Dispatch(COPPC_BEGIN_CONFIG, {1, 0});
    EXPECT_EQ(g_ConfigState, 1);
    ASSERT_NE(g_resourceDbase.FindRecord(RT_CHANNEL, 0), nullptr);  // the default records are back

    // The count comes low byte first: 0x2C + 256 * 0x01 = 300, which the dialog receives as
    // "progress 300".
    Dispatch(COPPC_NUM_OF_CONFIG, {0x2C, 0x01});
    Dispatch(COPPC_CONFIG_NODE_ID, {4, 1});
    // Node 4, its enable flag 1, then 16 bytes with one bit for each channel, lowest bit first.
    // The 0x05 at offset 2 sets bits 0 and 2, so channel 1 stays disabled.
    QByteArray enable = Bytes({4, 1}) + QByteArray(16, 0);
    enable[2] = char(0x05);  // channels 0 and 2
    Dispatch(COPPC_CONFIG_CONSOLE_ENABLE, enable);
    // The name starts at offset 2 here, but at offset 1 in the telephone message below, where the
    // line number takes a single byte.
    Dispatch(COPPC_INTERCOM_CONFIG, Bytes({2, 0}) + Padded("Dispatch", 8));
    // A milestone is answered with message 26 while the download runs. It is not among the
    // messages that move the progress.
    Dispatch(COPPC_MILESTONE_CONFIG, {});
    Dispatch(COPPC_TELEPHONE_CONFIG, Bytes({7}) + Padded("Line A", 8) + Bytes({1, 3, 9}));
    Dispatch(COPPC_CONFIG_GENERAL_INFO, {1, 1, 30, 1, 0, 1, 1});
    Dispatch(COPPC_MILESTONE_CONFIG, {});
    Dispatch(COPPC_END_CONFIG, {1, 0});
    EXPECT_EQ(g_ConfigState, 2);
    Dispatch(COPPC_MILESTONE_CONFIG, {});  // after the end: not acknowledged
    // The last byte 0 sends the answer to the login dialog, which gets the first two bytes as
    // "accept 1 2".
    Dispatch(COPPC_PASSWORD_ACCEPTANCE, {1, 2, 0});

    // Nothing was taken from the list before, so these four are the whole traffic: one capability
    // request, one configuration request, and an acknowledgement for each of the two milestones
    // before the end.
    EXPECT_EQ(TakeSent(), (std::vector<SentMsg>{kCapabilityRequest, kConfigRequest, kConfigAck, kConfigAck}));
    EXPECT_EQ(login.statusTexts, std::vector<int>{772});
    // The automatic login comes before the "end" call. It happens because the end message starts
    // with 1 and node 4 was enabled during the download.
    EXPECT_EQ(login.calls, (std::vector<std::string>{"begin", "progress 300", "auto", "end", "accept 1 2"}));
    // One progress step for each message counted during the download (node id, console
    // enable, intercom, telephone and general configuration) and for the count itself.
    EXPECT_EQ(login.steps, 6);

    EXPECT_EQ(g_ConsoleNodeId, 4);
    EXPECT_EQ(g_IsMasterConsole, 1);
    EXPECT_EQ(g_EnableDisableData->IsConsoleEnabled(4), 1);
    EXPECT_EQ(g_EnableDisableData->IsChannelEnabled(4, 0), 1);
    EXPECT_EQ(g_EnableDisableData->IsChannelEnabled(4, 1), 0);
    EXPECT_EQ(g_resourceDbase.GetRecord(RT_ICOM_LINE, 2)->GetName(), QStringLiteral("Dispatch"));
    EXPECT_EQ(g_resourceDbase.GetRecord(RT_PHONE_LINE, 7)->GetName(), QStringLiteral("Line A"));
    EXPECT_EQ(g_CallLedDelaySeconds, 30);
    EXPECT_EQ(g_SixteenT1Frames, 1);
}

// The ready message sends the first request and the timer three more, so four go out before the
// link state becomes 2 and the dialog shows text 360.
TEST_F(LinkStart, TimerResendsThreeTimesAndGivesUpOnTheFourthTick) {
    OpenLoginDialog();
    ReadyCab();
    for (int tick = 1; tick <= 3; ++tick) {
        Tick();
        EXPECT_EQ(TakeSent(), std::vector<SentMsg>{kCapabilityRequest}) << "tick " << tick;
        EXPECT_EQ(g_LinkState, 1);
    }
    Tick();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(g_LinkState, 2);
    EXPECT_EQ(login.statusTexts, std::vector<int>{360});

    // The timer keeps running and does nothing more.
    Tick();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(login.statusTexts.size(), 1u);

    // A new ready message without a link loss sends once and gives up on the first tick.
    Dispatch(CABPC_READY_TO_CONNECT_TO_COP, {});
    EXPECT_EQ(TakeSent(), std::vector<SentMsg>{kCapabilityRequest});
    EXPECT_EQ(g_LinkState, 1);
    Tick();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(g_LinkState, 2);

    // The link loss makes the three resends available again.
    Dispatch(CABPC_LINK_WITH_COP_DOWN, {});
    EXPECT_EQ(g_LinkState, 0);
    EXPECT_FALSE(frame.timers.IsActive(21));
    Dispatch(CABPC_READY_TO_CONNECT_TO_COP, {});
    // Drops the request that the ready message itself sent, so the next check sees the timer's
    // resend alone.
    TakeSent();
    Tick();
    EXPECT_EQ(TakeSent(), std::vector<SentMsg>{kCapabilityRequest});
    EXPECT_EQ(g_LinkState, 1);
}

TEST_F(LinkStart, CapabilityAnswerStopsTheResends) {
    OpenLoginDialog();
    ReadyCab();
    Tick();
    TakeSent();
    Dispatch(COPPC_COMM_CAPABILITY, {1, 48});
    EXPECT_EQ(TakeSent(), std::vector<SentMsg>{kConfigRequest});
    // Five ticks are one more than the timer needs to give up, so a timer left running would show
    // up as a resend or as state 2.
    for (int tick = 0; tick < 5; ++tick)
        Tick();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(g_LinkState, 3);
    EXPECT_EQ(frame.clock.activeCount(), 0);
}

TEST_F(LinkStart, LinkLossResetsTheLinkAndForcesALogout) {
    OpenLoginDialog();
    ReadyCab();
    Dispatch(COPPC_COMM_CAPABILITY, {1, 100});
    // Forgets the calls made while connecting, so the comparison below holds just what the link
    // loss does.
    frame.calls.clear();

    Dispatch(CABPC_LINK_WITH_COP_DOWN, {});
    EXPECT_EQ(g_LinkState, 0);
    EXPECT_FALSE(console::IsConfigRequestSent());
    // The COP's answer has already stopped timer 21, yet the link loss kills it again, so this
    // handling does not depend on how far the start had come.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"kill 21", "close menus", "force logout 1 1"}));
    // The COP's limit falls from the 100 it reported back to 48, and its compatible flag from 1 to
    // 0, until a new answer arrives.
    EXPECT_EQ(g_LinkParameters.copMaxMessageLength, 48);
    EXPECT_EQ(g_LinkParameters.copCompatible, 0);
    EXPECT_EQ(g_LinkParameters.cabMaxMessageLength, 60);  // the CAB's values stay
}

// The refusal comes at the ready message: the dialog shows text 359 instead of the 360 used for
// the COP, the link stays in state 0 and the timer is not started.
TEST_F(LinkStart, IncompatibleCabSendsNothing) {
    OpenLoginDialog();
    Dispatch(CABPC_HW_AND_SW_NUMBER, CabNumbers(0, 60));
    Dispatch(CABPC_READY_TO_CONNECT_TO_COP, {});
    EXPECT_EQ(login.statusTexts, std::vector<int>{359});
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(g_LinkState, 0);
    EXPECT_FALSE(frame.timers.IsActive(21));
}

TEST_F(LinkStart, IncompatibleCopIsAnsweredButNotAskedForTheConfiguration) {
    OpenLoginDialog();
    ReadyCab();
    Dispatch(COPPC_COMM_CAPABILITY, {0, 100});
    EXPECT_EQ(g_LinkState, 3);
    EXPECT_EQ(login.statusTexts, std::vector<int>{360});
    EXPECT_TRUE(TakeSent().empty());
    // Had this single byte been read, the compatible flag would have become 1; it has to stay at
    // the 0 from the full answer.
    Dispatch(COPPC_COMM_CAPABILITY, {1});  // too short: ignored
    EXPECT_EQ(g_LinkParameters.copCompatible, 0);
}

TEST_F(LinkStart, ConfigurationIsRequestedOncePerConnectionAndOnlyWithTheLoginDialog) {
    // An answer in state 0 still moves the link to 3; no dialog, no request.
    Dispatch(COPPC_COMM_CAPABILITY, {1, 100});
    EXPECT_EQ(g_LinkState, 3);
    EXPECT_TRUE(TakeSent().empty());

    // The login start asks without the dialog; later answers ask no more.
    console::SendConfigRequestAtLoginStart();
    OpenLoginDialog();
    Dispatch(COPPC_COMM_CAPABILITY, {1, 100});
    // The list was last emptied before the login start, so this one request has to be the login
    // start's, and the answer that followed added none.
    EXPECT_EQ(TakeSent(), std::vector<SentMsg>{kConfigRequest});
}

TEST_F(DownloadTest, EndWithDownloadAgainRequestsOnceMore) {
    OpenLoginDialog();
    Dispatch(COPPC_COMM_CAPABILITY, {1, 100});
    // With 0 as its first byte the begin message does not reach the dialog; the list of calls
    // below holds "reset" and no "begin".
    Dispatch(COPPC_BEGIN_CONFIG, {0, 0});
    TakeSent();

    // A second byte of 1 asks for the whole download again. The state goes back to 0, the dialog
    // gets "reset" instead of "end", and the request goes out although this connection has already
    // sent one.
    Dispatch(COPPC_END_CONFIG, {1, 1});
    EXPECT_EQ(g_ConfigState, 0);
    EXPECT_EQ(login.calls, std::vector<std::string>{"reset"});
    EXPECT_EQ(TakeSent(), std::vector<SentMsg>{kConfigRequest});

    // Without the dialog the state stays and no request goes out; the flag is clear.
    tavro::InstallLink<console::LoginDialogLink>(nullptr);
    // The end message above left the state at 0, so it is put back to 1 to show that the next one
    // does not change it.
    g_ConfigState = 1;
    Dispatch(COPPC_END_CONFIG, {0, 1});
    EXPECT_EQ(g_ConfigState, 1);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_FALSE(console::IsConfigRequestSent());
}

TEST_F(DownloadTest, EndOfDownloadLogsInAutomaticallyOnlyAnEnabledConsole) {
    struct Case {
        int node;
        bool consoleEnabled;
        bool dialogOpen;
        bool closeOnLogin;
        QByteArray payload;
        std::vector<std::string> calls;
    };
    // The automatic login needs an open dialog, a known node id, that console enabled, and 1 as
    // the first byte of the end message. The "end" call follows if the dialog is still open after
    // the login. The configuration state becomes 2 in each case.
    const Case cases[] = {
        {3, true, true, false, Bytes({1, 0}), {"auto", "end"}},
        {3, true, true, true, Bytes({1, 0}), {"auto"}},  // the login closed the dialog
        {3, false, true, false, Bytes({1, 0}), {"end"}},
        {3, true, true, false, Bytes({0, 0}), {"end"}},
        {-1, true, true, false, Bytes({1, 0}), {"end"}},  // node id not reported yet
        {3, true, false, false, Bytes({1, 0}), {}},
    };
    for (const Case& c : cases) {
        login.calls.clear();
        login.closeOnLogin = c.closeOnLogin;
        tavro::InstallLink<console::LoginDialogLink>(c.dialogOpen ? &login : nullptr);
        g_ConsoleNodeId = c.node;
        // The flag is set for console 3 even in the case with node -1, so there the unknown node
        // id alone prevents the login.
        g_EnableDisableData->SetConsoleEnabled(3, c.consoleEnabled ? 1 : 0);
        // Each pass ends in state 2, so the state must be put back to 1 for the check to mean
        // anything.
        g_ConfigState = 1;
        Dispatch(COPPC_END_CONFIG, c.payload);
        EXPECT_EQ(g_ConfigState, 2);
        EXPECT_EQ(login.calls, c.calls) << "node " << c.node << " enabled " << c.consoleEnabled;
    }
    g_ConfigState = 1;
    Dispatch(COPPC_END_CONFIG, {1});  // too short
    EXPECT_EQ(g_ConfigState, 1);
}

TEST_F(DownloadTest, BeginRebuildsTheDefaultRecordsEachTime) {
    OpenLoginDialog();
    // Marks a default record as present so that the rebuild can be seen: afterwards the record
    // exists again, but is no longer present.
    g_resourceDbase.FindRecord(RT_ICOM_LINE, 2)->SetPresent(1);
    Dispatch(COPPC_BEGIN_CONFIG, {1});  // one byte: the dialog is not told
    EXPECT_EQ(g_ConfigState, 1);
    EXPECT_FALSE(g_resourceDbase.FindRecord(RT_ICOM_LINE, 2)->IsPresent());
    EXPECT_TRUE(login.calls.empty());
    Dispatch(COPPC_BEGIN_CONFIG, {1, 0});
    EXPECT_EQ(login.calls, std::vector<std::string>{"begin"});
}

TEST_F(DownloadTest, MessageCountNeedsExactlyTwoBytes) {
    OpenLoginDialog();
    // Read by its first two bytes this would give "progress 300"; the third byte makes the message
    // invalid. The next one gives 5 + 256 * 0 = 5.
    Dispatch(COPPC_NUM_OF_CONFIG, {0x2C, 0x01, 0});
    Dispatch(COPPC_NUM_OF_CONFIG, {0x05, 0x00});
    EXPECT_EQ(login.calls, std::vector<std::string>{"progress 5"});
}

// The third byte picks the dialog: 0 the login, 1 and also 5 the supervisor access.
TEST_F(DownloadTest, PasswordAnswersGoToTheLoginOrTheSupervisorAccessDialog) {
    Dispatch(COPPC_PASSWORD_ACCEPTANCE, {1, 2, 0});  // no dialog open: nothing
    Dispatch(COPPC_PASSWORD_ACCEPTANCE, {1, 1, 1});
    OpenLoginDialog();
    tavro::InstallLink<console::SupervisorAccessLink>(&supervisor);
    Dispatch(COPPC_PASSWORD_ACCEPTANCE, {0, 3, 0});
    Dispatch(COPPC_PASSWORD_ACCEPTANCE, {1, 1, 1});
    Dispatch(COPPC_PASSWORD_ACCEPTANCE, {1, 2, 5});
    Dispatch(COPPC_PASSWORD_ACCEPTANCE, {0, 1, 1});
    Dispatch(COPPC_PASSWORD_ACCEPTANCE, {1, 1});  // too short
    EXPECT_EQ(login.calls, std::vector<std::string>{"accept 0 3"});
    // The second value of each pair follows the first byte of the message. The first value is true
    // just for {1, 1, 1}: {1, 2, 5} is accepted but has 2 as its second byte, and {0, 1, 1} is
    // refused.
    EXPECT_EQ(supervisor.answers,
              (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {false, false}}));
}

TEST_F(DownloadTest, CabHardwareText) {
    QByteArray info(48, 0);
    // The text field begins at offset 32 of the 48 bytes. The length 11 is given explicitly so
    // that the zero byte is copied too, and it replaces 11 bytes, which keeps the message at 48.
    // Byte 0x80 must come out as the euro sign, so the text is not read as UTF-8 or Latin-1.
    info.replace(32, 11, QByteArray("HW rev \x80 2\0x", 11));
    Dispatch(CABPC_HARDWARE_INFO, info);
    EXPECT_EQ(g_CabHardwareVersion, QString::fromUtf8("HW rev \u20ac 2"));  // ends at the zero byte

    // A field filled with 0xFF holds no text, and 47 bytes are one too few; both must leave the
    // earlier text in place.
    QByteArray none(48, 0);
    none.replace(32, 16, QByteArray(16, char(0xFF)));
    Dispatch(CABPC_HARDWARE_INFO, none);
    Dispatch(CABPC_HARDWARE_INFO, QByteArray(47, 'x'));
    EXPECT_EQ(g_CabHardwareVersion, QString::fromUtf8("HW rev \u20ac 2"));
}
