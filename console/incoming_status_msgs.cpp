#include "console/incoming_status_msgs.h"

#include "console/incoming_config_msgs.h"

namespace {
// A button state of 0 or 1.
bool OnOff(std::uint8_t value) {
    return value <= 1;
}
}  // namespace

bool CopPcAlarmMsg::Accepts() const {
    return At(0) <= 31 && At(1) <= 3;
}
void CopPcAlarmMsg::Process() {}

bool CopPcAlertMsg::Accepts() const {
    return At(0) <= 7 && (At(1) <= 1 || At(1) == 3);
}
void CopPcAlertMsg::Process() {}

bool CopPcAllMuteMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcAllMuteMsg::Process() {}

bool CopPcBaseIntercomMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcBaseIntercomMsg::Process() {}

bool CopPcRingMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcRingMsg::Process() {}

bool CopPcMonitorMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcMonitorMsg::Process() {}

// Hold and release take exactly one byte; flash accepts more.
bool CopPcHoldMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcHoldMsg::Process() {}

bool CopPcReleaseMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcReleaseMsg::Process() {}

bool CopPcFlashMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcFlashMsg::Process() {}

bool CopPcSafetyMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcSafetyMsg::Process() {}

bool CopPcSupervisoryMsg::Accepts() const {
    return OnOff(At(0));
}
void CopPcSupervisoryMsg::Process() {}

bool CopPcPhoneIcomMsg::Accepts() const {
    return At(0) <= 2;
}
void CopPcPhoneIcomMsg::Process() {}

bool CopPcPublicAddressMsg::Accepts() const {
    return At(0) <= 3 && At(1) <= 2;
}
void CopPcPublicAddressMsg::Process() {}

bool CopPcTelephoneAtOtherCsleStatus::Accepts() const {
    return true;
}
void CopPcTelephoneAtOtherCsleStatus::Process() {}

bool CopPcIntercomStatus::Accepts() const {
    return true;
}
void CopPcIntercomStatus::Process() {}

bool CopPcTelephoneStatus::Accepts() const {
    return true;
}
void CopPcTelephoneStatus::Process() {}

// [point hi, point lo, input, state, value]
bool CopPcGeneralIOStatus::Accepts() const {
    const int point = At(0) * 256 + At(1);
    return point <= 2047 && At(2) <= 2 && OnOff(At(3)) && OnOff(At(4));
}
void CopPcGeneralIOStatus::Process() {}

bool CopPcRadioAssistMsg::Accepts() const {
    return At(0) <= 2;
}
void CopPcRadioAssistMsg::Process() {}

bool CopPcPhoneAssistMsg::Accepts() const {
    return At(0) <= 2;
}
void CopPcPhoneAssistMsg::Process() {}

// [mode 0-2, state 0/1, patch flag, patch]; a patch out of range gives patch state 0.
bool CopPcCallDirectorMsg::Accepts() const {
    return At(0) <= 2 && OnOff(At(1));
}
void CopPcCallDirectorMsg::Process() {}

bool CopPcMultiSelect::Accepts() const {
    return At(0) <= 10;
}
void CopPcMultiSelect::Process() {}

bool CopPcAPB::Accepts() const {
    return At(0) >= 1 && At(0) <= 10;
}
void CopPcAPB::Process() {}

// [channel, event]; events other than 0-3 change nothing but still refresh the channel.
bool CopPcTxTimeoutMsg::Accepts() const {
    return true;
}
void CopPcTxTimeoutMsg::Process() {}

bool CopPcReceiverCellStatus::Accepts() const {
    return true;
}
void CopPcReceiverCellStatus::Process() {}

bool CopPcUpdateXBusy::Accepts() const {
    return true;
}
void CopPcUpdateXBusy::Process() {}

// Any button state is taken.
bool CopPcHeadSetSplit::Accepts() const {
    return true;
}
void CopPcHeadSetSplit::Process() {}

bool CopPcPpMSel::Accepts() const {
    return At(0) >= 11 && At(0) <= 26;
}
void CopPcPpMSel::Process() {}

bool CopPcPpAPB::Accepts() const {
    return At(0) >= 11 && At(0) <= 26;
}
void CopPcPpAPB::Process() {}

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
    if (At(0) == 0)
        ProcessFireAmpConfig(Data());
}

bool CopPcPhoneDialedDigits::Accepts() const {
    return true;
}
void CopPcPhoneDialedDigits::Process() {}
