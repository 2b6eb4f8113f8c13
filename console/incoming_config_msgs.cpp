#include "console/incoming_config_msgs.h"

#include "console/console_state.h"

// [node number, master flag]
bool CopPcConfigNodeID::Accepts() const {
    return Exactly(2);
}
void CopPcConfigNodeID::Process() {
    if (!Accepts())
        return;
    g_ConsoleNodeId = At(0);
    g_IsMasterConsole = At(1);
}

// [console, console enabled, 16 bytes of channel-enable bits]
bool CopPcConfigConsoleEnable::Accepts() const {
    return Exactly(18);
}
void CopPcConfigConsoleEnable::Process() {}

// [intercom, restricted flag, 8 characters of name]
bool CopPcIntercomConfig::Accepts() const {
    return AtLeast(10);
}
void CopPcIntercomConfig::Process() {}

// [line, 8 characters of name, enabled, option flag, line byte]
bool CopPcTelephoneConfig::Accepts() const {
    return AtLeast(12);
}
void CopPcTelephoneConfig::Process() {}

// [public-address index, button state, name characters]
bool CopPcPAConfig::Accepts() const {
    return AtLeast(10);
}
void CopPcPAConfig::Process() {}

// [kind, point hi, lo, record id hi, lo, mode, name..., input (14), state (15),
//  point option (16), value (17)]
bool CopPcGeneralIOConfig::Accepts() const {
    if (!AtLeast(18))
        return false;
    const int point = At(1) * 256 + At(2);
    const int id = At(3) * 256 + At(4);
    const bool pointOk = (At(0) == 0 && point < 2048) || (At(0) == 1 && point < 4096);
    return pointOk && id < 2048 && At(5) <= 9 && At(14) <= 2 && At(15) <= 1 && At(17) <= 1;
}
void CopPcGeneralIOConfig::Process() {}

bool CopPcConfigGeneralInfo::Accepts() const {
    return AtLeast(6);
}
void CopPcConfigGeneralInfo::Process() {}

// Entries of a button code and 12 label characters; code 255 ends.
bool CopPcFBLabelMsg::Accepts() const {
    return AtLeast(2);
}
void CopPcFBLabelMsg::Process() {}

// [cell hi, lo, 8 name characters, interface selector, channel, position, status, flags]
bool CopPcReceiverCellConfig::Accepts() const {
    return Exactly(15) && At(0) * 256 + At(1) <= 511;
}
void CopPcReceiverCellConfig::Process() {}

// [mask A lo, hi, mask B lo, hi, selected button]
bool CopPcConfigPpMSel::Accepts() const {
    return AtLeast(5);
}
void CopPcConfigPpMSel::Process() {}
