// The simulator's receive entry: every PC-to-back-end message the console sends
// is switched here on its type, handled, ignored, or (for the functions not
// simulated yet) logged without an answer.
#include "simulator/guarded_call.h"
#include "simulator/pc_message_table.h"
#include "simulator/simulator_globals.h"
#include "simulator/sound_table.h"
#include "simulator/tavro_demo_cop_simulator.h"

#include "console/resource_dbase.h"
#include "foundation/syserrx.h"

namespace TavroDemoCOPSimulator {

namespace {

// Builds the text that names a message in the log. A rule without a name falls back to "message",
// so a null name never reaches the string; a one-byte alarm reads "PCCOP_ALARM (type 1, 1 payload
// bytes)".
QString Describe(const Msg& message, const PcMessageRule& rule) {
    return QStringLiteral("%1 (type %2, %3 payload bytes)")
        .arg(QLatin1String(rule.name ? rule.name : "message"))
        .arg(message.Type())
        .arg(message.Length());
}

}  // namespace

// The rule table is asked first, so an ignored type returns before any text is built or any
// handler runs. For the rest, a type needs both a Handled entry in the table and a case in the
// switch below.
void TavroDemoCOPSimulator::ProcessPcMessage(const Msg& message) {
    const PcMessageRule rule = PcMessageRuleOf(message.Type());
    if (rule.handling == PcMessageHandling::Ignored)
        return;
    RunGuarded(Describe(message, rule), [&] {
        const QByteArray& payload = message.Payload();
        // The reader keeps only a reference to the message's payload, so neither may be kept
        // beyond this call. Handlers given the reader get checked access by index; those given the
        // payload itself must do their own checking.
        const PayloadReader bytes(payload);
        // This is the one path that hands the table's minLength on. The handlers in the switch
        // detect a short payload through their own reads instead.
        if (rule.handling == PcMessageHandling::NotYetSimulated) {
            HandleNotYetSimulated(message, rule.name, rule.minLength);
            return;
        }
        switch (message.Type()) {
            case PCCOP_ALARM:
                return HandleAlarm(bytes);
            case PCCOP_ALERT:
                return HandleAlert(bytes);
            case PCCOP_ALL_MUTE:
                // The payload is not read: the message is a toggle, and the global flag decides
                // its direction. A value of 1 switches the mute off, any other value switches it
                // on; safety works the same way.
                return g_simAllMuteOn == 1 ? AllMuteOff() : AllMuteOn();
            case PCCOP_BASE_INTERCOM:
                return HandleBaseIntercom(bytes);
            case PCCOP_RING:
                return HandleRing();
            case PCCOP_COMMON_TRANSMIT:
                return HandleCommonTransmit(bytes);
            case PCCOP_MONITOR:
                return HandlePressedState(m_monitor, COPPC_MONITOR, bytes);
            case PCCOP_HOLD:
                return HandleHold();
            case PCCOP_RELEASE:
                return HandleRelease();
            case PCCOP_FLASH:
                return HandleFlash();
            case PCCOP_SAFETY:
                return g_simSafetyOn == 1 ? SafetyOff() : SafetyOn();
            case PCCOP_SUPERVISORY:
                return HandleToggleState(m_supervisory, COPPC_SUPERVISORY);
            case PCCOP_PHONE_ICOM:
                return HandlePhoneIcom(bytes);
            case PCCOP_PUBLIC_ADDRESS:
                return HandlePublicAddress(bytes);
            case PCCOP_LOGOUT:
                return HandleLogout();
            case PCCOP_LOGIN:
                return HandleLogin(payload);
            case PCCOP_INTERCOM_SELECT:
                return HandleIntercomSelect(bytes);
            case PCCOP_TELEPHONE:
                return HandleTelephone(payload);
            case PCCOP_ENABLE_DISABLE:
                return HandleEnableDisable(payload);
            case PCCOP_CURRENT_RAC_REQUEST:
                return HandleRacRequest(payload);
            case PCCOP_ENTER_RAC:
                return HandleEnterRac(payload);
            case PCCOP_GENERAL_IO:
                return HandleGeneralIo(bytes);
            case PCCOP_BITSET:
                return HandleBitset(payload);
            case PCCOP_CHANNEL_COMMAND:
                return HandleChannelCommand(payload);
            case PCCOP_RADIO_ASSIST:
                return HandleAssist(m_radioAssist, COPPC_RADIO_ASSIST, bytes);
            case PCCOP_PHONE_ASSIST:
                return HandleAssist(m_phoneAssist, COPPC_PHONE_ASSIST, bytes);
            case PCCOP_CALL_DIRECTOR:
                return HandleCallDirector(bytes);
            case PCCOP_MANUAL_PAGE:
                return m_manualPage->HandleRequest(payload);
            case PCCOP_PAGE_ABORT:
                return m_manualPage->Abort();
            case PCCOP_PATCH:
                return HandlePatch(bytes);
            case PCCOP_MSEL:
            case PCCOP_PP_MSEL:
                return HandleMultiSelect(bytes);
            case PCCOP_MSEL_TX:
            case PCCOP_PP_APB:
                return HandleMultiSelectTransmit(bytes);
            case PCCOP_EMERGENCY_ACO:
                return HandleEmergencyAco(payload);
            case PCCOP_PAGE_START:
                return AnswerSelectedChannel();
            case PCCOP_PAGE_BUTTON:
                return HandlePageButton(bytes);
            case PCCOP_SPEED_DIAL:
                return HandleSpeedDial(payload);
            case PCCOP_RECEIVER_CELL:
                return HandleReceiverCell(payload);
            case PCCOP_CHANNEL_FEATURE:
                return HandleChannelFeature(payload);
            default:
                // Reached only when the table marks a type as Handled but the switch has no case
                // for it, so a new table entry without its case shows up in the log.
                TAVRO_LOG(QStringLiteral("Simulator: no handler for %1").arg(Describe(message, rule)));
        }
    });
}

std::vector<Channel*> TavroDemoCOPSimulator::SelectedChannels() const {
    return m_selectionManager->Selected();
}

void TavroDemoCOPSimulator::HandleNotYetSimulated(const Msg& message, const char* name, int minLength) {
    // The length check comes before the log entry, so a short payload throws and is not logged as
    // merely unsimulated.
    PayloadReader(message.Payload()).Require(minLength);
    TAVRO_LOG(QStringLiteral("Simulator: %1 (type %2) is not simulated yet; no answer")
                  .arg(QLatin1String(name))
                  .arg(message.Type()));
}

void TavroDemoCOPSimulator::HandleAlert(const PayloadReader& bytes) {
    // Both bytes are read before anything is played or sent, so a one-byte payload throws with no
    // effect.
    const int alert = bytes.At(0);
    const std::uint8_t pressed = bytes.At(1);
    const bool paging = IsPagingActive(255);
    // With no selected channel, or while paging is active, neither Start nor Stop is reached. Only
    // the press gets the refusal sound and a display message, so one press and release refuses
    // once; when both conditions hold, the paging message wins.
    if (SelectedChannels().empty() || paging) {
        if (pressed == 1) {
            m_promptPlayer.PlayResource(kWaveRefusal, false);
            SendDisplayMessage(paging ? kDisplayPagingBusy : kDisplayNoChannelSelected);
        }
        return;
    }
    if (pressed == 1)
        m_alertManager->Start(alert);
    else if (pressed == 0)
        m_alertManager->Stop(alert);
}

void TavroDemoCOPSimulator::HandleRing() {
    // The ring (chime disable) button silences the ringing of every line.
    m_ring.state = m_ring.state == 1 ? 0 : 1;
    // State 1 means silenced. The players are not stopped, only their volume is set, and the next
    // press sets it back to 0. A phone line's player also carries its dial tone, so the setting is
    // not limited to ringing.
    const int volume = m_ring.state == 1 ? kSilentVolume : 0;
    for (const auto& intercom : m_intercoms)
        intercom->m_player.SetVolume(volume);
    for (const auto& line : m_phoneLines)
        line->m_player.SetVolume(volume);
    m_ring.Deliver(COPPC_RING, {m_ring.state});
}

// Serves buttons that send their position rather than a toggle. A byte other than 0 or 1 leaves
// the state alone and gets no answer.
void TavroDemoCOPSimulator::HandlePressedState(StateObject& object, std::uint8_t type,
                                               const PayloadReader& bytes) {
    const std::uint8_t pressed = bytes.At(0);
    if (pressed != 0 && pressed != 1)
        return;
    object.state = pressed;
    object.Deliver(type, {object.state});
}

void TavroDemoCOPSimulator::HandleBaseIntercom(const PayloadReader& bytes) {
    const std::uint8_t pressed = bytes.At(0);
    if (pressed == 1)
        m_baseIntercom->Press();
    else if (pressed == 0)
        m_baseIntercom->Release();
}

// Each message flips the state whatever its payload: 0 becomes 1, and any other value becomes 0.
void TavroDemoCOPSimulator::HandleToggleState(StateObject& object, std::uint8_t type) {
    object.state = object.state == 0 ? 1 : 0;
    object.Deliver(type, {object.state});
}

void TavroDemoCOPSimulator::HandlePhoneIcom(const PayloadReader& bytes) {
    const std::uint8_t pressed = bytes.At(0);
    if (pressed == 1) {
        // Lines are numbered from 0 and -1 means no line in use, hence the test for >= 0. With
        // neither an intercom nor a line in use the press is answered with state 2 and starts no
        // activity.
        if (m_intercomInUse == 1 || m_lineInUse >= 0) {
            m_phoneIcomTransmit.state = 1;
            BeginActivity();
        } else {
            m_phoneIcomTransmit.state = 2;
        }
        m_phoneIcomTransmit.Deliver(COPPC_PHONE_ICOM, {m_phoneIcomTransmit.state});
    } else if (pressed == 0) {
        // Only a press that started an activity ends one: a press refused with 2
        // must not cut another activity's flicker short.
        if (m_phoneIcomTransmit.state == 1)
            EndActivity();
        m_phoneIcomTransmit.state = 0;
        // The release is answered with 0 even after a refused press, so the console's button
        // leaves state 2.
        m_phoneIcomTransmit.Deliver(COPPC_PHONE_ICOM, {0});
    }
}

void TavroDemoCOPSimulator::HandlePublicAddress(const PayloadReader& bytes) {
    const int index = bytes.At(0);
    // An index beyond the configured count is dropped before byte 1 is read. A one-byte payload is
    // therefore ignored for such an index but throws for a valid one, which is why the table asks
    // for only one byte.
    if (index >= m_publicAddressCount)
        return;
    const std::uint8_t pressed = bytes.At(1);
    if (pressed != 0 && pressed != 1)
        return;
    // An object without its record keeps number 0.
    const int number = g_resourceDbase.GetRecord(RT_PUBLIC_ADDRESS, index) ? index : 0;
    StateObject& object = m_publicAddress[static_cast<std::size_t>(index)];
    object.state = pressed;
    // The state is stored under the requested index, but the answer carries the number from the
    // record. For index 3 without a record, object 3 changes and the console is told number 0.
    object.Deliver(COPPC_PUBLIC_ADDRESS, {number, pressed});
    if (pressed == 1)
        BeginActivity();
    else
        EndActivity();
}

// A press gives state 1 only when a patch manager exists and finds a line group, where group 0
// counts as found; otherwise it gives 2. A release gives 0, and any other byte changes nothing and
// is not answered.
void TavroDemoCOPSimulator::HandleAssist(StateObject& object, std::uint8_t type, const PayloadReader& bytes) {
    const std::uint8_t pressed = bytes.At(0);
    if (pressed == 1)
        object.state = m_patchManager && m_patchManager->FindLineGroup() >= 0 ? 1 : 2;
    else if (pressed == 0)
        object.state = 0;
    else
        return;
    object.Deliver(type, {object.state});
}

void TavroDemoCOPSimulator::HandleFlash() {
    m_dtmfPlayer.Stop(kSpeedDialCannotComplete);
    // A flash already running is not started again; it has to return to state 0 first.
    if (m_flash.state == 0)
        StartFlash();
}

// Silences the shared players first, then those of channels and alarms, and finally releases the
// lines and intercoms. Settings such as mute and safety are not touched here.
void TavroDemoCOPSimulator::HandleLogout() {
    m_promptPlayer.Stop();
    m_emergencyPlayer.Stop();
    m_alertManager->Player().Stop();
    m_manualPage->Player().Stop();
    m_dialledDigits.KeyTonePlayer().Stop();
    m_callPlayer.Stop();
    m_dtmfPlayer.Stop(kSpeedDialCannotComplete);
    for (int i = 0; i < m_channelCount; ++i) {
        // A channel number may have no channel behind it, so null entries are skipped.
        if (Channel* channel = GetChannel(i)) {
            channel->m_toneAudio.Stop();
            channel->m_receiveAudio.Stop();
        }
    }
    for (AlarmInput& alarm : m_alarms)
        alarm.m_player.Stop();
    // Release runs for idle lines too, so the console receives a telephone status for each line,
    // and patched lines leave their group.
    for (const auto& line : m_phoneLines)
        line->Release();
    for (const auto& intercom : m_intercoms)
        intercom->Release();
}

void TavroDemoCOPSimulator::HandleLogin(const QByteArray& payload) {
    // The reply buffer exists only while the request is handled.
    m_loginReply = std::make_unique<MessageSimulator>();
    // The destructor drops the reply buffer on every way out, including an exception from the
    // login handler. Without it, a failed login would leave m_loginReply set after the request.
    struct ReleaseReply {
        std::unique_ptr<MessageSimulator>& reply;
        ~ReleaseReply() { reply.reset(); }
    } release{m_loginReply};
    HandleLoginRequest(payload);
}

void TavroDemoCOPSimulator::HandlePageButton(const PayloadReader& bytes) {
    const std::uint8_t high = bytes.At(0);
    const std::uint8_t low = bytes.At(1);
    // Changes nothing: the two bytes come back as they were sent, followed by the current safety
    // flag, so the console can match the answer to its button.
    MessageSimulator::Send(COPPC_IS_PAGE_SAFETY_ON, {high, low, g_simSafetyOn});
}

}  // namespace TavroDemoCOPSimulator
