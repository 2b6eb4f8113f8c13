#pragma once
// The in-process back-end of the demonstration build. It receives every message
// the console sends (through Msg::Send), keeps a simulated model of the
// equipment and answers through Msg::Dispatch within the same call.
//
// The simulator owns every timer it starts (ids 11-18 and 21): they run on its
// own timer table and stop in its destructor, so a timer of a replaced
// simulator can never act on the next one.

#include "simulator/alarm_input.h"
#include "simulator/alert_manager.h"
#include "simulator/base_intercom.h"
#include "simulator/call_director.h"
#include "simulator/channel.h"
#include "simulator/dialled_digits.h"
#include "simulator/direct_sound.h"
#include "simulator/dtmf_player.h"
#include "simulator/dtmf_services.h"
#include "simulator/general_io_point.h"
#include "simulator/intercom_line.h"
#include "simulator/manual_page_simulator.h"
#include "simulator/marker_tone_reminder.h"
#include "simulator/message_simulator.h"
#include "simulator/multi_select_manager.h"
#include "simulator/patch_manager.h"
#include "simulator/payload_reader.h"
#include "simulator/phone_line.h"
#include "simulator/selection_manager.h"

#include "console/msg.h"
#include "platform/timers.h"

#include <QtCore/QByteArray>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace TavroDemoCOPSimulator {

// A reply builder with one state integer.
struct StateObject : MessageSimulator {
    int state = 0;
};

class TavroDemoCOPSimulator;

// The all-mute function: replies COPPC_ALL_MUTE [on]; building it (with the
// simulator, whose channels it mutes) clears the process-wide all-mute switch.
class AllMuteObject : public MessageSimulator {
public:
    explicit AllMuteObject(TavroDemoCOPSimulator& simulator);
    // Sets or clears every channel's all-mute field and updates its audio.
    void ApplyToChannels(int allMute);

private:
    TavroDemoCOPSimulator& m_simulator;
};

class TavroDemoCOPSimulator : public MsgBackEnd, private TelephoneLineQuery {
public:
    static constexpr int kChannelCount = 128;
    static constexpr int kPhoneLineCount = 72;
    static constexpr int kIntercomCount = 36;
    static constexpr int kPublicAddressCount = 4;
    static constexpr int kGeneralIoCount = 2048;
    static constexpr int kAlarmCount = 32;
    static constexpr int kReceiverCellCount = 512;

    // Timer ids (the delayed actions of the simulated objects).
    static constexpr unsigned kFirstTimerId = 11;
    static constexpr unsigned kLastTimerId = 18;
    static constexpr unsigned kDtmfTimerId = DtmfPlayer::kTimerId;  // 21

    // Builds the simulator from the resource database, which must hold the full
    // default set of records: writes the demonstration configuration first.
    TavroDemoCOPSimulator();
    // Stops every timer and sound of the simulator; sends nothing.
    ~TavroDemoCOPSimulator() override;
    TavroDemoCOPSimulator(const TavroDemoCOPSimulator&) = delete;
    TavroDemoCOPSimulator& operator=(const TavroDemoCOPSimulator&) = delete;

    // The receive entry for every PC-to-back-end message, switched on its type
    // (pc_message_table.h). A payload shorter than its handler reads stops the
    // handler at the missing byte; the failure is logged and never thrown.
    void ProcessPcMessage(const Msg& message);
    // MsgBackEnd: what Msg::Send calls.
    void ReceiveFromPc(const Msg& message) override { ProcessPcMessage(message); }

    // Writes the demonstration configuration into the records; sends nothing.
    static void LoadDemoConfiguration();

    // Lookups.
    Channel* GetChannel(int number);  // null outside 0 .. channel count - 1
    const Channel* GetChannel(int number) const;
    // A paging operation runs; with a channel other than 255 only while that
    // channel also transmits.
    bool IsPagingActive(int channel) const;
    // Some enabled channel has an emergency pending.
    bool AnyEnabledEmergency() const;
    // Starts the looped emergency tone when an enabled channel has an emergency
    // pending, else stops it.
    void UpdateEmergencyTone();
    void StartEmergencyTone();
    void StopEmergencyTone();

    // Message handlers acting on channels.
    void HandleChannelCommand(const QByteArray& payload);  // 42
    void HandleRacRequest(const QByteArray& payload);      // 36
    void HandleEnterRac(const QByteArray& payload);        // 37
    void HandleEnableDisable(const QByteArray& payload);   // 34
    void HandleEmergencyAco(const QByteArray& payload);    // 58
    // The operator's transmit (channel command 0): keys the channel alone, or
    // its whole patch when it is in an active patch group.
    void HandleTransmit(Channel& channel, int on);
    // A radio key of a mobile radio (channel command 12).
    void HandleRadioKey(Channel& channel, int key, int pressed);
    // The presence bit sets (type 41), payload [kind, bits...]: channels (kind 5)
    // become available, lines (1), intercoms (2) and alarms (6) present.
    void HandleChannelBitset(const QByteArray& payload);
    void HandlePhoneBitset(const QByteArray& payload);
    void HandleIntercomBitset(const QByteArray& payload);
    void HandleAlarmBitset(const QByteArray& payload);

    // Telephone and intercom lines.
    void HandleTelephone(const QByteArray& payload);  // 32; over 18 bytes ignored
    PhoneLine* GetPhoneLine(int number);              // null outside 0-71
    IntercomLine* GetIntercom(int number);            // null outside 0-35
    // [line, state, in patch, group, 0] / [intercom, state, 0]; no timer touched.
    void SendPhoneLineStatus(int line);
    void SendIntercomStatus(int intercom);
    // Some telephone or intercom line is on hold.
    bool IsLineOrIntercomHeld() const;
    // Line pools: a line is free when it is idle, in no patch group, and shown
    // on this console; the first free line of a pool 0-15, or -1.
    bool IsLineFree(int line) const;
    int FindFreeLine(int pool) const;
    // The flash of the connected line: one second, then dial tone.
    void StartFlash();
    void EndFlash();
    void FlashTimeoutProc();

    // Alarms, general I/O and receiver cells.
    AlarmInput* GetAlarm(int number);                    // null outside 0-31
    GeneralIoPoint* GetGeneralIo(int number);            // null outside 0-2047
    void HandleReceiverCell(const QByteArray& payload);  // 69; under 4 bytes ignored
    // COPPC_SELECTED_CHANNEL_ANSWER: the one selected channel, else 255.
    void AnswerSelectedChannel();

    // Patches, multi-select groups and speed dial.
    // The patch member of a kind (0 channel, 1 telephone line, 2 call director)
    // and number; null outside the arrays.
    PatchableObject* PatchMemberOf(int kind, int index);
    // Type 68 [mode, argument, digit count, digits two to a byte]: picks the line
    // and dials the digits on it, or answers COPPC_SPEED_DIAL with why not.
    void HandleSpeedDial(const QByteArray& payload);
    void SendSpeedDialResult(std::uint8_t result);

    // The demo dialog's incoming activity.
    // A telephone (kind 0) or intercom (kind 1) line rings (ring 1) or the far
    // end hangs up (ring 0); its status follows.
    void SimulatePhoneCall(int line, int kind, int ring);
    // The call director's handset: 1 off hook, 0 on hook.
    void SimulateCallDirectorHook(int hook);
    // Alarm 0-31 activated (on not 0) or deactivated; alarm 3 also drives input
    // 1 of general I/O point 6.
    void SimulateAlarm(int number, int on);
    // Input element 0-2 of general I/O point 0-2047 reported on or off.
    void SimulateAuxInput(int point, int element, int on);
    // A unit's call on a channel shown on this console (start 1) or its release
    // (start 0); call types of channel_calls.h, the unit ID as typed.
    void SimulateChannelCall(int channel, int start, int callType, const QString& unitIdText);
    // Numbers a new unit call (1, 2, ... for the simulator's life) and adds it to the channel.
    int NewUnitCall(Channel& channel, const QByteArray& unit);
    // Ends the channel's received call unless its patch carries another channel's.
    void ReleaseChannelCall(Channel& channel);

    // Radio controls: a mobile radio's start-up indicators and display, its key
    // actions 1-6 and display position steps, and the Trevi feature answers.
    void InitChannelInterface(int channel, int mobileType);
    void SendMobileDisplay(int channel);
    void RunKeyAction(Channel& channel, int action);
    void StepMenuPosition(Channel& channel, int step);
    void HandleChannelFeature(const QByteArray& payload);  // 75; over 18 bytes ignored
    void ExitActiveService(Channel& channel);

    // Copies of the simulated names; empty outside the arrays.
    QString GetChannelName(int channel) const;
    QString GetGeneralIoName(int point) const;

    // Timers: starts (or restarts) timer id on the simulator's table with the
    // procedure to run each time it falls due. Timer 21 always runs the DTMF player.
    void SetTimer(unsigned id, unsigned intervalMs, std::function<void()> procedure);
    bool KillTimer(unsigned id);
    bool IsTimerActive(unsigned id) const { return m_timers.IsActive(id); }
    platform::TimerTable& Timers() { return m_timers; }

    // Hands a reply (type, payload) to the console.
    DeliverToPcFn Deliverer() const;

    // The simulated login: answers COPPC_PASSWORD_ACCEPTANCE from the demo
    // accounts (demo_accounts.h) through the login reply buffer.
    void HandleLoginRequest(const QByteArray& payload);

    // Simulated audio activities; the first one starts the link-sense flicker.
    void BeginActivity();
    void EndActivity();
    int ActivityCount() const { return m_activityCounter.state; }
    // The console's session ended, also without a logout message (the back-end
    // disabled or removed the console, or the link went): the session's sounds
    // stop and its lines and intercoms are released, as a logout does, and the
    // link-sense flicker stops at once, with no further record; the marker-tone
    // reminder and an alert end first, so that nothing beeps or keys a channel at
    // the login window.
    void EndSessionActivity();
    // All-mute (30 s) and safety (5 s), ended early by a second press.
    void AllMuteOn();
    void AllMuteOff();
    void SafetyOn();
    void SafetyOff();
    // The hold reminder: WAVE 389 every 12 s while a line or intercom is held.
    void StartHoldReminder();
    void StopHoldReminder();
    // Timer procedures of the timers 11, 12, 17 and 18.
    void SenseStateTimerProc();
    void AllMuteTimeoutProc();
    void SafetyTimeoutProc();
    void RepeatToneTimerProc();
    // Starts timer id with a procedure whose failure is logged, never thrown.
    void SetGuardedTimer(unsigned id, unsigned intervalMs, const char* name, std::function<void()> procedure);

    // Channels selected now, in channel order.
    std::vector<Channel*> SelectedChannels() const;

    // Members, in the order of the back-end's simulator object.
    platform::TimerTable m_timers;  // first: outlives every member that kills timers
    std::map<unsigned, std::function<void()>> m_timerProcedures;
    StateObject m_activityCounter;
    CDirectSound m_promptPlayer;
    CDirectSound m_emergencyPlayer;
    int m_transmitFlag = 0;
    int m_lineInUse = -1;
    int m_intercomInUse = 0;
    StateObject m_flash;
    std::unique_ptr<ManualPageSimulator> m_manualPage;
    DialledDigits m_dialledDigits;
    DtmfPlayer m_dtmfPlayer;
    std::unique_ptr<AlertManager> m_alertManager;
    CDirectSound m_callPlayer;
    std::unique_ptr<MessageSimulator> m_loginReply;
    std::vector<std::unique_ptr<Channel>> m_channels;
    std::vector<std::unique_ptr<PhoneLine>> m_phoneLines;
    std::array<AlarmInput, kAlarmCount> m_alarms;
    std::vector<std::unique_ptr<IntercomLine>> m_intercoms;
    std::array<std::pair<int, int>, kReceiverCellCount> m_receiverCells{};  // forced vote, disabled
    std::array<StateObject, kPublicAddressCount> m_publicAddress;
    int m_channelCount = kChannelCount;
    int m_phoneLineCount = kPhoneLineCount;
    int m_intercomCount = kIntercomCount;
    int m_publicAddressCount = kPublicAddressCount;
    int m_generalIoCount = kGeneralIoCount;
    std::vector<GeneralIoPoint> m_generalIo;
    std::unique_ptr<PatchManager> m_patchManager;
    std::unique_ptr<MultiSelectManager> m_multiSelectManager;
    std::unique_ptr<SelectionManager> m_selectionManager;
    std::unique_ptr<CallDirector> m_callDirector;
    int m_callCounter = 0;
    StateObject m_phoneIcomTransmit;
    StateObject m_ring;
    std::unique_ptr<MarkerToneReminder> m_reminder;
    StateObject m_monitor;
    StateObject m_supervisory;
    std::unique_ptr<BaseIntercom> m_baseIntercom;
    MessageSimulator m_enableDisableReply;
    std::vector<Channel*> m_commonTransmit;
    StateObject m_radioAssist;
    StateObject m_phoneAssist;
    AllMuteObject m_allMute{*this};

private:
    // The handlers of the message switch (pc_message_switch.cpp).
    void HandleAlarm(const PayloadReader& bytes);
    void HandleAlert(const PayloadReader& bytes);
    void HandleRing();
    void HandleCommonTransmit(const PayloadReader& bytes);
    void HandleHold();
    void HandleRelease();
    // Holds or releases every line (intercom) connected to the operator but the
    // one given, each followed by its status report.
    void ForConnectedLines(const PhoneLine* except, void (PhoneLine::*operation)());
    void ForConnectedIntercoms(const IntercomLine* except, void (IntercomLine::*operation)());
    void HandleIntercomSelect(const PayloadReader& bytes);
    void HandleGeneralIo(const PayloadReader& bytes);
    void HandleBitset(const QByteArray& payload);
    void HandleCallDirector(const PayloadReader& bytes);
    void HandleBaseIntercom(const PayloadReader& bytes);
    void HandlePatch(const PayloadReader& bytes);
    void HandleMultiSelect(const PayloadReader& bytes);
    void HandleMultiSelectTransmit(const PayloadReader& bytes);
    void HandlePressedState(StateObject& object, std::uint8_t type, const PayloadReader& bytes);
    void HandleToggleState(StateObject& object, std::uint8_t type);
    void HandlePhoneIcom(const PayloadReader& bytes);
    void HandlePublicAddress(const PayloadReader& bytes);
    void HandleAssist(StateObject& object, std::uint8_t type, const PayloadReader& bytes);
    void HandleFlash();
    void HandleLogout();
    void HandleLogin(const QByteArray& payload);
    void HandlePageButton(const PayloadReader& bytes);
    void HandleNotYetSimulated(const Msg& message, const char* name, int minLength);

    void SimulateConventionalCall(Channel& channel, int callType, const QString& unitIdText);
    void SimulateTreviCall(Channel& channel, int callType, const QString& unitIdText);

    void OnTimer(unsigned id);
    void BuildChannels();
    void BuildLinesAndInputs();
    void FillPresetGroups();

    // TelephoneLineQuery (for the dialled digits and the DTMF player).
    int LineInUse() const override { return m_lineInUse; }
    int LineState(int line) const override;
    bool IsLineRecordHidden(int line) const override;
    bool IsLineInPatch(int line) const override;
};

// Mobile-radio key actions by mobile type: 18 entries, 0 = no action.
std::array<int, kMobileKeyCount> MobileKeyActions(int mobileType);

}  // namespace TavroDemoCOPSimulator

// The simulator class by a name that stays unambiguous where the namespace is used.
using DemoCopSimulator = ::TavroDemoCOPSimulator::TavroDemoCOPSimulator;

// The one simulator, null when there is none. Set it with SetDemoSimulator.
extern ::TavroDemoCOPSimulator::TavroDemoCOPSimulator* g_demoSimulator;
// Stores the simulator in g_demoSimulator and makes it the back-end of Msg::Send
// (nullptr: none; outgoing messages are then dropped). Does not delete the previous one.
void SetDemoSimulator(::TavroDemoCOPSimulator::TavroDemoCOPSimulator* simulator);
// Test reset: deletes nothing, clears g_demoSimulator and the back-end.
void ResetDemoSimulatorGlobals();
