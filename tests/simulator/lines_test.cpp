// Simulated telephone and intercom lines and the call director, driven through
// the console's messages and the demo dialog's incoming calls.

#include "tests/simulator/fake_paging.h"
#include "tests/simulator/sim_switch_fixture.h"

#include "simulator/simulator_timers.h"
#include "simulator/sound_table.h"

using namespace TavroDemoCOPSimulator;
using simtest::ByteList;
using simtest::Replies;
using testsupport::DispatchedMsg;

namespace {

// The states seen in these tests are 0 idle, 1 ringing, 3 connected and 5 held. Replies often hold
// this message twice, once as the line's own status and once as the report that follows it; for a
// telephone line the two are identical.
DispatchedMsg Phone(int line, int state) {
    return {COPPC_TELEPHONE_STATUS, ByteList({line, state, 0, 0, 0})};
}
// The intercom's own status has two bytes, while the report after it, built by IcomReport, has a
// third. Unlike the telephone pair, the two can be told apart, so their order is tested as well.
DispatchedMsg Icom(int intercom, int state) {
    return {COPPC_INTERCOM_STATUS, ByteList({intercom, state})};
}
DispatchedMsg IcomReport(int intercom, int state) {
    return {COPPC_INTERCOM_STATUS, ByteList({intercom, state, 0})};
}
// Hold and Release travel together: both are 1 once a line or intercom is connected, and both go
// to 0 when it is held or released.
DispatchedMsg Hold(int value) {
    return {COPPC_HOLD, ByteList({value})};
}
DispatchedMsg Release(int value) {
    return {COPPC_RELEASE, ByteList({value})};
}
DispatchedMsg Flash(int value) {
    return {COPPC_FLASH, ByteList({value})};
}
// State 0 is inactive, 1 active off hook and 2 active on hook; the hook byte is 1 while off hook.
DispatchedMsg Director(int state, int hook) {
    return {COPPC_CALL_DIRECTOR, ByteList({state, hook, 0, 0})};
}

struct Lines : simtest::SwitchFixture {
    void SetUp() override { ShowOnConsole({}, {0, 1, 64}, {2}); }
    // The operator's press on a telephone line ([0, 0, line, 0], as the line view sends it).
    void PressLine(int line) { Send(PCCOP_TELEPHONE, ByteList({0, 0, line, 0})); }
    PhoneLine& Line(int n) { return *Sim().GetPhoneLine(n); }
};

TEST_F(Lines, ARingingLineIsAnsweredHeldAndTakenBack) {
    // The arguments are the number, the kind (0 for a telephone line, 1 for an intercom) and 1 to
    // ring or 0 for the far end hanging up.
    Sim().SimulatePhoneCall(0, 0, 1);
    EXPECT_EQ(Take(), (Replies{Phone(0, 1), Phone(0, 1)}));
    const RecordedBuffer* ring = PlayingSound(kWaveRinging);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->looping);

    PressLine(0);
    EXPECT_EQ(Take(), (Replies{Hold(1), Release(1), Phone(0, 3), Phone(0, 3)}));
    EXPECT_EQ(PlayingSound(kWaveRinging), nullptr);
    EXPECT_EQ(PlayingSound(kWaveDialTone), nullptr) << "a ringing line is answered without dial tone";
    // This field holds the number of the connected line, and 0 is a valid line, so "none" is -1.
    EXPECT_EQ(Sim().m_lineInUse, 0);
    EXPECT_EQ(Sim().ActivityCount(), 1);

    // Hold: the reminder sounds 12 s later and every 12 s after.
    Send(PCCOP_HOLD);
    EXPECT_EQ(Take(), (Replies{Hold(0), Release(0), Flash(0), Phone(0, 5), Phone(0, 5)}));
    EXPECT_EQ(Sim().m_lineInUse, -1);
    EXPECT_EQ(Sim().ActivityCount(), 0);
    // Stopping one millisecond short of the interval proves that the reminder does not sound at
    // the moment of the hold but a full interval later.
    Clock().advance(kRepeatToneIntervalMs - 1);
    EXPECT_EQ(TimesPlayed(kWaveHoldReminder), 0);
    Clock().advance(1);
    EXPECT_NE(PlayingSound(kWaveHoldReminder), nullptr);
    Clock().advance(kRepeatToneIntervalMs);
    EXPECT_EQ(TimesPlayed(kWaveHoldReminder), 2);

    // A held line is taken back without dial tone; nothing is held any more.
    PressLine(0);
    EXPECT_EQ(Take(), (Replies{Hold(1), Release(1), Phone(0, 3), Phone(0, 3)}));
    EXPECT_EQ(PlayingSound(kWaveDialTone), nullptr);
    EXPECT_FALSE(Sim().IsTimerActive(kRepeatToneTimerId));

    // A press on the connected line releases it and clears its dialled digits.
    PressLine(0);
    // The release first sends an empty digit string and then the status. Putting the line on hold
    // sent no such message, so its digits were left alone.
    EXPECT_EQ(
        Take(),
        (Replies{
            {COPPC_PHONE_DIALED_DIGITS, ByteList({0, 0})}, Hold(0), Release(0), Phone(0, 0), Phone(0, 0)}));
    EXPECT_EQ(Sim().m_lineInUse, -1);
}

TEST_F(Lines, AnIdleLineIsAnsweredWithDialToneAndHoldsTheOtherConnectedLine) {
    PressLine(1);
    const RecordedBuffer* dial = PlayingSound(kWaveDialTone);
    ASSERT_NE(dial, nullptr);
    EXPECT_TRUE(dial->looping);
    Take();

    PressLine(0);
    const Replies replies = Take();
    ASSERT_GE(replies.size(), 5u);
    EXPECT_EQ(replies[4], Phone(1, 5)) << "line 1 is held first";
    EXPECT_EQ(replies.back(), Phone(0, 3));
    EXPECT_EQ(Line(1).m_state, kLineHeld);
    EXPECT_EQ(Sim().m_lineInUse, 0);
}

TEST_F(Lines, ALineThatIsNotInUseGoesWithoutTheConnectedLinesState) {
    PressLine(0);
    Sim().SimulatePhoneCall(1, 0, 1);
    Take();
    // The far end of ringing line 1 hangs up (the demo dialog), then line 64 is
    // taken off this console while it rings.
    Sim().SimulatePhoneCall(1, 0, 0);
    EXPECT_EQ(Take(), (Replies{Phone(1, 0), Phone(1, 0)}));
    Sim().SimulatePhoneCall(64, 0, 1);
    Take();
    Send(PCCOP_BITSET, ByteList({1, 3, 0, 0, 0, 0, 0, 0, 0, 0}));  // lines 0 and 1 stay
    EXPECT_EQ(Line(64).m_state, kLineIdle);
    Take();
    EXPECT_EQ(Sim().m_lineInUse, 0);
    EXPECT_EQ(Sim().ActivityCount(), 1);

    // Line 0 keeps flash, speed dial and phone transmit.
    Send(PCCOP_FLASH);
    EXPECT_EQ(Take(), (Replies{Flash(1)}));
    // The flash has to run out and its closing reply be dropped before the next command is tested.
    Clock().advance(kFlashTimeoutMs);
    Take();
    Send(PCCOP_SPEED_DIAL, ByteList({0, 0, 1, 0x50}));
    for (const DispatchedMsg& reply : Take())
        EXPECT_NE(reply.type, COPPC_SPEED_DIAL) << "refused";
    Send(PCCOP_PHONE_ICOM, ByteList({1}));
    EXPECT_EQ(Take().back(), (DispatchedMsg{COPPC_PHONE_ICOM, ByteList({1})}));
    Send(PCCOP_PHONE_ICOM, ByteList({0}));
    Take();

    // Releasing line 0 ends its activity; nothing else counts.
    PressLine(0);
    EXPECT_EQ(Sim().m_lineInUse, -1);
    EXPECT_EQ(Sim().ActivityCount(), 0);
}

TEST_F(Lines, AnIntercomThatIsNotConnectedGoesWithoutTheOperatorsHoldAndRelease) {
    // Intercom 3 is not shown by SetUp, so it is marked present by hand to serve as the connected
    // one in the second case.
    Sim().GetIntercom(3)->m_present = 1;
    // Each case connects something else before intercom 2 comes and goes. The lambdas capture
    // nothing, so they convert to plain function pointers and get the fixture as an argument.
    const struct {
        const char* what;
        void (*connect)(Lines&);
    } cases[] = {
        {"line 0 connected", [](Lines& t) { t.PressLine(0); }},
        {"intercom 3 connected", [](Lines& t) { t.Send(PCCOP_INTERCOM_SELECT, ByteList({3})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.connect(*this);
        const int intercomInUse = Sim().m_intercomInUse;
        const int activity = Sim().ActivityCount();
        // Intercom 2 rings and its far end hangs up (the demo dialog); then it rings
        // again, is held by the operator's answer elsewhere, and is taken off this console.
        Sim().SimulatePhoneCall(2, 1, 1);
        Take();
        Sim().SimulatePhoneCall(2, 1, 0);
        EXPECT_EQ(Take(), (Replies{Icom(2, 0), IcomReport(2, 0)}));
        EXPECT_EQ(Sim().m_intercomInUse, intercomInUse);
        EXPECT_EQ(Sim().ActivityCount(), activity);

        Sim().SimulatePhoneCall(2, 1, 1);
        // Kind 2 is the intercom set, and 8 is bit 3. Intercom 2 loses its bit while it rings.
        Send(PCCOP_BITSET, ByteList({2, 8, 0, 0, 0, 0}));  // intercom 3 stays
        const Replies replies = Take();
        // Hold(0) or Release(0) here would tell the console that the connected call had ended,
        // although only the ringing intercom went.
        EXPECT_EQ(std::count(replies.begin(), replies.end(), Hold(0)), 0);
        EXPECT_EQ(std::count(replies.begin(), replies.end(), Release(0)), 0);
        EXPECT_EQ(Sim().GetIntercom(2)->m_state, kLineIdle);
        EXPECT_EQ(Sim().m_intercomInUse, intercomInUse);
        EXPECT_EQ(Sim().ActivityCount(), activity);

        // The connected one still goes with the operator's release.
        Send(PCCOP_RELEASE);
        const Replies released = Take();
        EXPECT_EQ(std::count(released.begin(), released.end(), Release(0)), 1);
        EXPECT_EQ(Sim().m_intercomInUse, 0);
        EXPECT_EQ(Sim().ActivityCount(), 0);
        // The bit set above cleared this flag; without restoring it, intercom 2 would not ring in
        // the next case.
        Sim().GetIntercom(2)->m_present = 1;
    }
}

TEST_F(Lines, MalformedOrForeignTelephoneCommandsChangeNothing) {
    const struct {
        const char* what;
        QByteArray payload;
    } cases[] = {
        {"19 bytes", QByteArray(19, '\0')},
        {"line 72", ByteList({0, 0, 72, 0})},
        {"unknown operation", ByteList({0, 7, 0, 0})},
    };
    for (const auto& c : cases) {
        Send(PCCOP_TELEPHONE, c.payload);
        EXPECT_TRUE(Take().empty()) << c.what;
        EXPECT_EQ(Line(0).m_state, kLineIdle) << c.what;
    }
}

TEST_F(Lines, KeypadDigitsSoundOnTheConnectedLineUntilReleased) {
    // Operation 1 is the keypad: byte 4 is the key and byte 5 tells press from release.
    const auto key = [](int code, int pressed) { return ByteList({0, 1, 0, 0, code, pressed}); };
    Send(PCCOP_TELEPHONE, key(5, 1));
    EXPECT_TRUE(Take().empty()) << "no line connected: no digit";
    EXPECT_TRUE(Playing().empty());

    PressLine(0);
    Take();
    ASSERT_NE(PlayingSound(kWaveDialTone), nullptr);
    Send(PCCOP_TELEPHONE, key(5, 1));
    // The digits go out as text with a closing zero, so key 5 becomes the character '5'. The digit
    // is sent on the press; the release below sends nothing.
    EXPECT_EQ(Take(), (Replies{{COPPC_PHONE_DIALED_DIGITS, ByteList({0, '5', 0})}}));
    EXPECT_EQ(Playing(), std::vector<int>{DtmfWaveId(5)}) << "the key tone replaces the dial tone";
    Send(PCCOP_TELEPHONE, key(5, 0));
    // An empty list also shows that the dial tone does not come back once the first key has
    // replaced it.
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lines, ARingOnABusyLineOnlyStartsTheCallWaitingTone) {
    PressLine(0);
    Take();
    Sim().SimulatePhoneCall(0, 0, 1);
    // The line's state does not change, so it sends no status of its own, and the report still
    // says connected.
    EXPECT_EQ(Take(), (Replies{Phone(0, 3)})) << "only the dialog's own status report";
    EXPECT_NE(PlayingSound(kWaveCallWaiting), nullptr);
    EXPECT_EQ(Line(0).m_callWaiting, 1);

    // The far end of the waiting call hangs up: the line stays connected.
    Sim().SimulatePhoneCall(0, 0, 0);
    EXPECT_EQ(Take(), (Replies{Phone(0, 3)}));
    EXPECT_EQ(PlayingSound(kWaveCallWaiting), nullptr);
    EXPECT_EQ(Line(0).m_callWaiting, 0);
    EXPECT_EQ(Line(0).m_state, kLineConnected);

    // Then the connected call's far end hangs up.
    Sim().SimulatePhoneCall(0, 0, 0);
    EXPECT_EQ(Line(0).m_state, kLineIdle);
}

TEST_F(Lines, LinesNotShownHereNeverRing) {
    // Numbers in range but not shown still get the dialog's report, with state 0. The calls
    // further down, with a number or kind out of range, get no answer at all.
    Sim().SimulatePhoneCall(5, 0, 1);
    Sim().SimulatePhoneCall(3, 1, 1);
    EXPECT_EQ(Take(), (Replies{Phone(5, 0), IcomReport(3, 0)}));
    EXPECT_TRUE(Playing().empty());
    Sim().SimulatePhoneCall(72, 0, 1);
    Sim().SimulatePhoneCall(36, 1, 1);
    Sim().SimulatePhoneCall(0, 2, 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lines, RingButtonSilencesTheRinging) {
    Sim().SimulatePhoneCall(0, 0, 1);
    Send(PCCOP_RING);
    EXPECT_EQ(Take().back(), (DispatchedMsg{COPPC_RING, ByteList({1})}));
    ASSERT_NE(PlayingSound(kWaveRinging), nullptr);
    // The button turns the volume down and leaves the sound playing, which is why a second press
    // can bring the same ringing back.
    EXPECT_EQ(PlayingSound(kWaveRinging)->volume, kSilentVolume);
    Send(PCCOP_RING);
    EXPECT_EQ(PlayingSound(kWaveRinging)->volume, 0);
}

TEST_F(Lines, IntercomRingsIsAnsweredReleasedAndCalled) {
    Sim().SimulatePhoneCall(2, 1, 1);
    EXPECT_EQ(Take(), (Replies{Icom(2, 1), IcomReport(2, 1)}));
    EXPECT_NE(PlayingSound(kWaveRinging), nullptr);

    Send(PCCOP_INTERCOM_SELECT, ByteList({2}));
    EXPECT_EQ(Take(), (Replies{Hold(1), Release(1), Icom(2, 3), IcomReport(2, 3)}));
    // Unlike m_lineInUse, this is a flag and not a number: intercom 2 is connected, yet the value
    // is 1.
    EXPECT_EQ(Sim().m_intercomInUse, 1);
    EXPECT_EQ(PlayingSound(kWaveRinging), nullptr);

    // Selecting the connected intercom again releases it, just as a second press releases a
    // connected line.
    Send(PCCOP_INTERCOM_SELECT, ByteList({2}));
    EXPECT_EQ(Take(), (Replies{Hold(0), Release(0), Icom(2, 0), IcomReport(2, 0)}));
    EXPECT_EQ(Sim().m_intercomInUse, 0);

    // The operator calls an idle intercom: the connect tone plays once.
    Send(PCCOP_INTERCOM_SELECT, ByteList({2}));
    EXPECT_EQ(Take(), (Replies{Hold(1), Release(1), Icom(2, 3), IcomReport(2, 3)}));
    const RecordedBuffer* connect = PlayingSound(kWaveIntercomConnect);
    ASSERT_NE(connect, nullptr);
    EXPECT_FALSE(connect->looping);

    // Selecting a line holds the intercom, and the intercom holds the line.
    PressLine(1);
    EXPECT_EQ(Sim().GetIntercom(2)->m_state, kLineHeld);
    Send(PCCOP_INTERCOM_SELECT, ByteList({2}));
    EXPECT_EQ(Line(1).m_state, kLineHeld);
    EXPECT_EQ(Sim().GetIntercom(2)->m_state, kLineConnected);
    // 36 is one of the numbers beyond the intercom range; the select must not hold or release the
    // connected intercom 2.
    Send(PCCOP_INTERCOM_SELECT, ByteList({36}));
    EXPECT_EQ(Sim().GetIntercom(2)->m_state, kLineConnected) << "intercom 36 is ignored";
}

TEST_F(Lines, HoldReminderSoundsWhileALineOrAnIntercomIsHeld) {
    PressLine(0);
    Send(PCCOP_INTERCOM_SELECT, ByteList({2}));  // holds line 0
    Send(PCCOP_HOLD);                            // holds intercom 2
    EXPECT_TRUE(Sim().IsLineOrIntercomHeld());
    PressLine(0);  // takes line 0 back; the intercom is still held
    EXPECT_TRUE(Sim().IsTimerActive(kRepeatToneTimerId));
    Send(PCCOP_RELEASE);  // releases line 0
    EXPECT_TRUE(Sim().IsTimerActive(kRepeatToneTimerId));
    Send(PCCOP_INTERCOM_SELECT, ByteList({2}));  // answers the intercom
    EXPECT_FALSE(Sim().IsTimerActive(kRepeatToneTimerId));
    EXPECT_FALSE(Sim().IsLineOrIntercomHeld());
}

TEST_F(Lines, ReleaseMessageReleasesEveryConnectedLine) {
    PressLine(0);
    Take();
    // The message names no line. The replies equal those of a press on the connected line, cleared
    // digits included.
    Send(PCCOP_RELEASE);
    EXPECT_EQ(
        Take(),
        (Replies{
            {COPPC_PHONE_DIALED_DIGITS, ByteList({0, 0})}, Hold(0), Release(0), Phone(0, 0), Phone(0, 0)}));
    EXPECT_EQ(Sim().ActivityCount(), 0);
}

TEST_F(Lines, ALineTakenOffThisConsoleIsReleased) {
    PressLine(0);
    Take();
    // Kind 1 with no bit set removes every line, including the connected one, which therefore has
    // to be released and not just hidden.
    Send(PCCOP_BITSET, ByteList({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const Replies replies = Take();
    EXPECT_EQ(std::count(replies.begin(), replies.end(), Phone(0, 0)), 2) << "its own status and the report";
    EXPECT_EQ(Line(0).m_state, kLineIdle);
    EXPECT_EQ(Line(0).m_present, 0);
    Sim().SimulatePhoneCall(0, 0, 1);
    EXPECT_EQ(Line(0).m_state, kLineIdle) << "no longer shown, no longer rings";
}

TEST_F(Lines, FlashLastsOneSecondThenGivesDialTone) {
    Send(PCCOP_FLASH);
    EXPECT_TRUE(Take().empty()) << "no connected line, no flash";

    // A ringing line is answered without dial tone, so the dial tone found at the end must come
    // from the flash.
    Sim().SimulatePhoneCall(0, 0, 1);
    PressLine(0);
    Take();
    Send(PCCOP_FLASH);
    EXPECT_EQ(Take(), (Replies{Flash(1)}));
    Clock().advance(500);
    // The press halfway through does not restart the timing: the flash ends 500 ms later, one
    // second after the first press.
    Send(PCCOP_FLASH);
    EXPECT_TRUE(Take().empty()) << "a second press within the second starts nothing";
    Clock().advance(500);
    EXPECT_EQ(Take(), (Replies{Flash(0)}));
    EXPECT_NE(PlayingSound(kWaveDialTone), nullptr);
    EXPECT_FALSE(Sim().IsTimerActive(kFlashTimerId));
}

TEST_F(Lines, LinePoolsOfferIdleShownLinesOutsidePatches) {
    EXPECT_EQ(Sim().FindFreeLine(0), 0);
    PressLine(0);
    EXPECT_FALSE(Sim().IsLineFree(0));
    EXPECT_EQ(Sim().FindFreeLine(3), 1);
    Line(1).SetGroupState(4, kGroupAlternate);
    EXPECT_FALSE(Sim().IsLineFree(1));
    EXPECT_EQ(Sim().FindFreeLine(3), -1) << "lines 2-63 are not shown; line 64 belongs to no pool";
    EXPECT_FALSE(Sim().IsLineFree(5));
    EXPECT_FALSE(Sim().IsLineFree(72));
    EXPECT_FALSE(Sim().IsLineFree(-1));
    EXPECT_TRUE(Sim().IsLineFree(64));
    EXPECT_EQ(Sim().FindFreeLine(16), -1);
}

TEST_F(Lines, PhoneIntercomTransmitEndsOnlyTheActivityItStarted) {
    // The public address supplies an activity that belongs to someone else. A press with no line
    // connected is answered 2 and starts nothing, so its release must leave this count at 1.
    Send(PCCOP_PUBLIC_ADDRESS, ByteList({0, 1}));
    ASSERT_EQ(Sim().ActivityCount(), 1);
    Send(PCCOP_PHONE_ICOM, ByteList({1}));
    Send(PCCOP_PHONE_ICOM, ByteList({0}));
    EXPECT_EQ(Take().back(), (DispatchedMsg{COPPC_PHONE_ICOM, ByteList({0})}));
    EXPECT_EQ(Sim().ActivityCount(), 1) << "a press answered 2 ends no other activity";

    PressLine(0);
    Send(PCCOP_PHONE_ICOM, ByteList({1}));
    EXPECT_EQ(Take().back(), (DispatchedMsg{COPPC_PHONE_ICOM, ByteList({1})}));
    EXPECT_EQ(Sim().ActivityCount(), 3);
    Send(PCCOP_PHONE_ICOM, ByteList({0}));
    EXPECT_EQ(Sim().ActivityCount(), 2);
}

TEST_F(Lines, CallDirectorHookAndOperatorKeying) {
    Sim().SimulateCallDirectorHook(1);
    EXPECT_EQ(Take(), (Replies{Director(0, 1)}));
    Send(PCCOP_CALL_DIRECTOR, ByteList({1}));
    EXPECT_EQ(Take(), (Replies{Director(1, 1)}));
    EXPECT_EQ(Sim().ActivityCount(), 1) << "active off hook";
    Send(PCCOP_CALL_DIRECTOR, ByteList({0}));
    EXPECT_EQ(Take(), (Replies{Director(0, 1)}));
    EXPECT_EQ(Sim().ActivityCount(), 0);

    Sim().SimulateCallDirectorHook(0);
    EXPECT_EQ(Take(), (Replies{Director(0, 0)}));
    Send(PCCOP_CALL_DIRECTOR, ByteList({1}));
    EXPECT_EQ(Take(), (Replies{Director(2, 0)})) << "active on hook";
    // Two releases but one reply: the first ends the active state, and the second finds nothing to
    // end.
    Send(PCCOP_CALL_DIRECTOR, ByteList({0}));
    Send(PCCOP_CALL_DIRECTOR, ByteList({0}));
    EXPECT_EQ(Take(), (Replies{Director(0, 0)})) << "a release with nothing active answers nothing";
    // Hook values other than 0 and 1 are ignored, without even a status reply.
    Sim().SimulateCallDirectorHook(7);
    EXPECT_TRUE(Take().empty());

    simtest::FakePaging paging;
    // Set last, because from here on the call director command is refused.
    paging.list = 1;
    Send(PCCOP_CALL_DIRECTOR, ByteList({1}));
    EXPECT_TRUE(Take().empty()) << "nothing while paging";
}

TEST_F(Lines, LogoutReleasesEveryLine) {
    PressLine(0);
    Send(PCCOP_INTERCOM_SELECT, ByteList({2}));
    Take();
    Send(PCCOP_LOGOUT);
    const Replies replies = Take();
    // The count is exactly one because logout sends each line's status once, without the second
    // report that follows an operator's press.
    EXPECT_EQ(std::count(replies.begin(), replies.end(), Phone(0, 0)), 1);
    EXPECT_EQ(std::count(replies.begin(), replies.end(), Icom(2, 0)), 1);
    EXPECT_EQ(Line(0).m_state, kLineIdle);
    EXPECT_EQ(Sim().GetIntercom(2)->m_state, kLineIdle);
    EXPECT_EQ(Sim().ActivityCount(), 0);
    EXPECT_TRUE(Playing().empty());
}

}  // namespace
