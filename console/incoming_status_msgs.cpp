#include "console/incoming_status_msgs.h"

#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/frame_timer_ids.h"
#include "console/function_button_records.h"
#include "console/incoming_config_msgs.h"
#include "console/io_records.h"
#include "console/line_records.h"
#include "console/main_frame_link.h"
#include "console/paging_link.h"
#include "console/receiver_list_dbase.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/view_refresh.h"
#include "foundation/link.h"

#include <QtCore/QStringDecoder>

namespace {

constexpr int kDialledDigitsMax = 32;
constexpr unsigned kTxTimeoutMs = 3000;

// A button state of 0 or 1.
bool OnOff(std::uint8_t value) {
    return value <= 1;
}

// The button state field of a function-button record; null for a record without one.
template <class... Records>
int* StateOf(PageObjectDbase* record) {
    int* state = nullptr;
    ((state = state ? state : [&]() -> int* {
         auto* r = dynamic_cast<Records*>(record);
         return r ? &r->m_nState : nullptr;
     }()),
     ...);
    return state;
}
int* ButtonState(PageObjectDbase* record) {
    if (!record)
        return nullptr;
    return StateOf<FBAlertDbase, FBAllMuteDbase, FBBaseIntercomDbase, FBPatchDbase, FBRingDbase,
                   FBMonitorDbase, FBSafetyDbase, FBPhoneIcomDbase, FBAlarmDbase, FBMselTxDbase, FBMselDbase,
                   FBPhoneAssistDbase, FBRadioAssistDbase, FBSpeedDialDb, FBPpAPBDbase, FBHeadSetSplitDb,
                   FBFireAmpMSELDb, FBFireAmpAPBDb, FBPublicAddressDbase, FBFlashDbase, FBHoldDbase,
                   FBReleaseDbase, FBPpMSelDbase>(record);
}

// Stores the button state of record (typeCode, id) when present and refreshes it.
bool SetButtonState(int typeCode, int id, int state) {
    int* field = ButtonState(g_resourceDbase.GetRecord(typeCode, id));
    if (!field)
        return false;
    *field = state;
    console::UpdateViews(id, typeCode, console::kUpdPicture);
    return true;
}

// The lines of a hold, release or flash button are refreshed after its state changed.
template <class Record>
void SetLineButtonState(int typeCode, int state) {
    auto* record = dynamic_cast<Record*>(g_resourceDbase.GetRecord(typeCode, 0));
    if (!record)
        return;
    record->m_nState = state;
    console::UpdateViews(0, typeCode, console::kUpdPicture);
    for (char line : record->GetLines())
        console::UpdateViews(static_cast<std::uint8_t>(line), RT_PHONE_LINE, console::kUpdLineButtons);
    auto* speedDial = tavro::InstalledLink<console::SpeedDialLink>();
    if (speedDial && speedDial->IsVisible())
        speedDial->RefreshKeypadFunctionKeys();
}

// The state of an APB button: 2 transmitting, 1 selected, else 0.
int ApbState(std::uint8_t selected, std::uint8_t transmit) {
    return transmit ? 2 : selected ? 1 : 0;
}

}  // namespace

bool CopPcAlarmMsg::Accepts() const {
    return At(0) <= 31 && At(1) <= 3;
}
void CopPcAlarmMsg::Process() {
    if (Accepts())
        SetButtonState(RT_ALARM, At(0), At(1));
}

bool CopPcAlertMsg::Accepts() const {
    return At(0) <= 7 && (At(1) <= 1 || At(1) == 3);
}
void CopPcAlertMsg::Process() {
    if (Accepts())
        SetButtonState(RT_ALERT, At(0), At(1));
}

bool CopPcAllMuteMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcAllMuteMsg::Process() {
    if (!Accepts() || !SetButtonState(RT_ALL_MUTE, 0, At(0)))
        return;
    // Every channel id, whether its record exists or not.
    for (int channel = 0; channel < EnableDisableData::kChannelCount; ++channel)
        console::UpdateViews(channel, RT_CHANNEL, CHAN_UPD_MUTE_BUTTON);
}

bool CopPcBaseIntercomMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcBaseIntercomMsg::Process() {
    if (Accepts())
        SetButtonState(RT_BASE_ICOM, 0, At(0));
}

bool CopPcRingMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcRingMsg::Process() {
    if (Accepts())
        SetButtonState(RT_RING, 0, At(0));
}

bool CopPcMonitorMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcMonitorMsg::Process() {
    if (Accepts())
        SetButtonState(RT_MONITOR, 0, At(0));
}

// Hold and release take exactly one byte (the message table); flash accepts more.
bool CopPcHoldMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcHoldMsg::Process() {
    if (Accepts())
        SetLineButtonState<FBHoldDbase>(RT_HOLD, At(0));
}

bool CopPcReleaseMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcReleaseMsg::Process() {
    if (Accepts())
        SetLineButtonState<FBReleaseDbase>(RT_RELEASE, At(0));
}

bool CopPcFlashMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcFlashMsg::Process() {
    if (Accepts())
        SetLineButtonState<FBFlashDbase>(RT_FLASH, At(0));
}

bool CopPcSafetyMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcSafetyMsg::Process() {
    if (Accepts())
        SetButtonState(RT_SAFETY, 0, At(0));
}

bool CopPcSupervisoryMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcSupervisoryMsg::Process() {
    auto* record = dynamic_cast<FBSupervisoryDbase*>(g_resourceDbase.GetRecord(RT_SUPERVISORY, 0));
    if (!Accepts() || !record)
        return;
    // Event 0 is "supervisory on", 1 "off"; the record changes and refreshes itself.
    const bool access = g_UserLevel == 1 || g_bAllowLayoutReconfig != 0;
    record->HandleEvent(At(0) == 0 ? 1 : 0, access);
}

bool CopPcPhoneIcomMsg::Accepts() const {
    return At(0) <= 2;
}
void CopPcPhoneIcomMsg::Process() {
    if (Accepts())
        SetButtonState(RT_PHONE_ICOM, 0, At(0));
}

bool CopPcPublicAddressMsg::Accepts() const {
    return At(0) <= 3 && At(1) <= 2;
}
void CopPcPublicAddressMsg::Process() {
    if (Accepts())
        SetButtonState(RT_PUBLIC_ADDRESS, At(0), At(1));
}

// [line, state A, state B]
bool CopPcTelephoneAtOtherCsleStatus::Accepts() const {
    return true;
}
void CopPcTelephoneAtOtherCsleStatus::Process() {
    if (auto* line = dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.GetRecord(RT_PHONE_LINE, At(0)))) {
        line->m_nOtherConsoleState1 = At(1);
        line->m_nOtherConsoleState2 = At(2);
    }
    if (console::MainWindowExists())
        console::UpdateViews(At(0), RT_PHONE_LINE, console::kUpdBackground);
}

// [intercom, line state]
bool CopPcIntercomStatus::Accepts() const {
    return true;
}
void CopPcIntercomStatus::Process() {
    if (auto* line = dynamic_cast<IntercomObjectDbase*>(g_resourceDbase.GetRecord(RT_ICOM_LINE, At(0))))
        line->m_nLineState = At(1);
    if (console::MainWindowExists()) {
        console::UpdateViews(At(0), RT_ICOM_LINE, console::kUpdLineState);
        console::UpdateViews(At(0), RT_ICOM_LINE, console::kUpdBackground);
    }
}

// [line, line state, patch kind, patch, option flag]
bool CopPcTelephoneStatus::Accepts() const {
    return true;
}
void CopPcTelephoneStatus::Process() {
    const int lineId = At(0);
    const int state = At(1);
    const int option = At(4);
    int patchState = 0;
    if (At(2) == 1)
        patchState = At(3) <= 10 ? At(3) + 2 : 0;
    else if (At(2) == 2)
        patchState = 1;

    auto* line = dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.GetRecord(RT_PHONE_LINE, lineId));
    if (line) {
        const int oldState = line->m_nLineState;
        line->m_nLineState = state;
        line->m_nCallMode = patchState;
        line->m_nLineOption = option;
        if (oldState != state)
            if (auto* speedDial = tavro::InstalledLink<console::SpeedDialLink>())
                speedDial->ValidateSelectedLine();
    }
    if (console::MainWindowExists()) {
        for (int code : {console::kUpdLineState, console::kUpdBackground, console::kUpdFrame})
            console::UpdateViews(lineId, RT_PHONE_LINE, code);
        tavro::Link<console::RecordViewHost>().OnUpdateTabIndicators();
    }
    // An idle line, or one whose option says so, has no caller any more.
    if (state == 0 || option == 1) {
        if (line)
            line->m_csCallerId.clear();
        console::UpdateViews(lineId, RT_PHONE_LINE, console::kUpdLineCallerId);
    }
}

// [point hi, point lo, input, state, value]
bool CopPcGeneralIOStatus::Accepts() const {
    const int point = At(0) * 256 + At(1);
    return point <= 2047 && At(2) <= 2 && OnOff(At(3)) && OnOff(At(4));
}
void CopPcGeneralIOStatus::Process() {
    const int point = At(0) * 256 + At(1);
    auto* record = dynamic_cast<GeneralIOObjectDbase*>(g_resourceDbase.GetRecord(RT_GENERAL_IO, point));
    if (!Accepts() || !record)
        return;
    const int input = At(2);
    record->m_nElementFlags[input] = At(4);
    int* states[] = {&record->m_nElement0State, &record->m_nElement1State, &record->m_nElement2State};
    *states[input] = At(3);
    console::UpdateViews(point, RT_GENERAL_IO, console::kUpdEverything);
}

bool CopPcRadioAssistMsg::Accepts() const {
    return At(0) <= 2;
}
void CopPcRadioAssistMsg::Process() {
    if (Accepts())
        SetButtonState(RT_RADIO_ASSIST, 0, At(0));
}

bool CopPcPhoneAssistMsg::Accepts() const {
    return At(0) <= 2;
}
void CopPcPhoneAssistMsg::Process() {
    if (Accepts())
        SetButtonState(RT_PHONE_ASSIST, 0, At(0));
}

// [mode 0-2, state 0/1, patch flag, patch]; a patch out of range gives patch state 0.
bool CopPcCallDirectorMsg::Accepts() const {
    return At(0) <= 2 && OnOff(At(1));
}
void CopPcCallDirectorMsg::Process() {
    auto* record = dynamic_cast<CallDirDb*>(g_resourceDbase.GetRecord(RT_CALL_DIRECTOR, 0));
    if (!Accepts() || !record)
        return;
    const int patchState = At(2) != 0 && At(3) <= 10 ? At(3) + 2 : 0;
    record->m_nValues[0] = At(1);  // button state
    record->m_nValues[1] = At(0);  // mode
    record->m_nValues[2] = patchState;
    for (int code : {console::kUpdFrame, console::kUpdBackground, console::kUpdLineState})
        console::UpdateViews(0, RT_CALL_DIRECTOR, code);
}

// [multi-select 0-10, selected, transmit]
bool CopPcMultiSelect::Accepts() const {
    return At(0) <= 10;
}
void CopPcMultiSelect::Process() {
    if (!Accepts())
        return;
    const bool selected = At(1) != 0;
    const bool transmit = At(2) != 0;
    const int state = selected ? (transmit ? 2 : 3) : (transmit ? 0 : 1);
    SetButtonState(RT_MSEL, At(0), state);
}

bool CopPcAPB::Accepts() const {
    return At(0) >= 1 && At(0) <= 10;
}
void CopPcAPB::Process() {
    if (Accepts())
        SetButtonState(RT_APB, At(0), ApbState(At(1), At(2)));
}

// [channel, event]; events other than 0-3 change nothing but still refresh the channel.
bool CopPcTxTimeoutMsg::Accepts() const {
    return true;
}
void CopPcTxTimeoutMsg::Process() {
    const int channel = At(0);
    auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
    if (!record)
        return;
    const unsigned timer = console::kTxTimeoutTimerBase + static_cast<unsigned>(channel);
    const bool frame = console::MainWindowExists();
    auto& timers = tavro::Link<console::FrameTimerLink>();
    switch (At(1)) {
        case 0:
        case 1:
            record->m_nTxTimeout = 1;
            record->m_nTxTimeoutWarning = At(1);
            if (frame)
                timers.SetTimer(timer, kTxTimeoutMs);
            break;
        case 2:
            record->m_nTxTimeoutWarning = 0;
            break;
        case 3:
            record->m_nTxTimeout = 0;
            record->m_nTxTimeoutWarning = 0;
            if (frame)
                timers.KillTimer(timer);
            break;
        default:
            break;
    }
    if (frame)
        tavro::Link<console::RecordViewHost>().RefreshChannelViews(channel);
}

// [cell hi, cell lo, status]
bool CopPcReceiverCellStatus::Accepts() const {
    return true;
}
void CopPcReceiverCellStatus::Process() {
    auto* list = dynamic_cast<ReceiverListObjectDbase*>(g_resourceDbase.GetRecord(RT_RECEIVER_LIST, 0));
    if (!list)
        return;
    const int cell = At(0) * 256 + At(1);
    if (list->SetCellStatus(cell, At(2)))
        console::UpdateViews(0, RT_RECEIVER_LIST, console::kUpdReceiverCell, cell);
}

// [value, 16 bytes of channel bits, least significant bit first]
bool CopPcUpdateXBusy::Accepts() const {
    return true;
}
void CopPcUpdateXBusy::Process() {
    if (!console::MainWindowExists())
        return;
    for (int i = 1; i <= 16; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            if (!(At(i) & (1 << bit)))
                continue;
            const int channel = (i - 1) * 8 + bit;
            auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
            if (!record)
                continue;
            record->m_nTransmitState = At(0);
            tavro::Link<console::RecordViewHost>().RefreshChannelViews(channel);
        }
    }
}

// Any button state is taken.
bool CopPcHeadSetSplit::Accepts() const {
    return true;
}
void CopPcHeadSetSplit::Process() {
    auto* record = dynamic_cast<FBHeadSetSplitDb*>(g_resourceDbase.GetRecord(RT_HEADSET_SPLIT, 0));
    if (!record || record->m_nState == At(0))
        return;
    record->m_nState = At(0);
    console::UpdateViews(0, RT_HEADSET_SPLIT, console::kUpdEverything);
}

// [button 11-26, selected, transmit]; the record's memory flag chooses the transmit states.
bool CopPcPpMSel::Accepts() const {
    return At(0) >= 11 && At(0) <= 26;
}
void CopPcPpMSel::Process() {
    if (!Accepts())
        return;
    const int id = At(0) - 11;
    auto* record = dynamic_cast<FBPpMSelDbase*>(g_resourceDbase.GetRecord(RT_PP_MSEL, id));
    if (!record)
        return;
    const bool selected = At(1) != 0;
    if (At(2) == 0) {
        record->m_nState = selected ? 1 : 0;
        record->m_nSecondFlag = 0;
    } else if (record->m_nSecondFlag) {
        record->m_nState = selected ? 5 : 4;
    } else {
        record->m_nState = selected ? 3 : 2;
        record->m_nSecondFlag = 0;
    }
    console::UpdateViews(id, RT_PP_MSEL, console::kUpdPicture);
}

bool CopPcPpAPB::Accepts() const {
    return At(0) >= 11 && At(0) <= 26;
}
void CopPcPpAPB::Process() {
    if (Accepts())
        SetButtonState(RT_PP_APB, At(0) - 11, ApbState(At(1), At(2)));
}

// Kind 0 configuration [0, amplifier, restricted, owner, name...] 20+ bytes;
// kind 1 state [1, amplifier, five values] 7+; kinds 2 and 3 button rows [kind, button, state] 3+.
bool CopPcFireAmpMessage::Accepts() const {
    switch (At(0)) {
        case 0:
            return AtLeast(20);
        case 1:
            return AtLeast(7);
        case 2:
        case 3:
            return AtLeast(3);
        default:
            return false;
    }
}
void CopPcFireAmpMessage::Process() {
    if (!Accepts())
        return;
    switch (At(0)) {
        case 0:
            ProcessFireAmpConfig(Data());
            break;
        case 1:
            if (auto* amp =
                    dynamic_cast<FireAmpObjectDbase*>(g_resourceDbase.FindRecord(RT_FIRE_AMP, At(1)))) {
                // The back-end's order of the five values is not the record's.
                amp->m_nStates[0] = At(4);
                amp->m_nStates[1] = At(3);
                amp->m_nStates[2] = At(5);
                amp->m_nStates[3] = At(2);
                amp->m_nFurtherValue = At(6);
                console::UpdateViews(At(1), RT_FIRE_AMP, console::kUpdEverything);
            }
            break;
        case 2:
            SetButtonState(RT_FIRE_AMP_MSEL, At(1), At(2));
            break;
        case 3:
            SetButtonState(RT_FIRE_AMP_APB, At(1), At(2));
            break;
        default:
            break;
    }
}

// [line, digits in the system's multi-byte code, ending at a zero byte]
bool CopPcPhoneDialedDigits::Accepts() const {
    return true;
}
void CopPcPhoneDialedDigits::Process() {
    auto* line = dynamic_cast<TelephoneObjectDbase*>(g_resourceDbase.FindRecord(RT_PHONE_LINE, At(0)));
    if (!line)
        return;
    QByteArray digits = Data().mid(1);
    if (const qsizetype end = digits.indexOf('\0'); end >= 0)
        digits.truncate(end);
    QStringDecoder decode(QStringDecoder::System);
    line->m_csDialedDigits = QString(decode(digits)).left(kDialledDigitsMax);
    console::UpdateViews(At(0), RT_PHONE_LINE, console::kUpdLineDigits);
    auto* speedDial = tavro::InstalledLink<console::SpeedDialLink>();
    if (speedDial && speedDial->IsVisible())
        speedDial->RefreshKeypadNumber();
}
