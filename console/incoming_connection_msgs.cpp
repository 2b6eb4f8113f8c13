#include "console/incoming_connection_msgs.h"

#include "console/console_state.h"
#include "console/link_parameters.h"
#include "console/login_dialog_link.h"
#include "foundation/syserrx.h"
#include "resources/string_table.h"

namespace {
constexpr int kIdsCabUnknownHardware = 364;  // "UNKNOWN" and 9 blanks
constexpr int kIdsCabInBootstrap = 576;
}  // namespace

// Byte 0 is read only with 2+ bytes.
bool CopPcBeginConfig::Accepts() const {
    return true;
}
void CopPcBeginConfig::Process() {}

bool CopPcMileStoneConfig::Accepts() const {
    return true;
}
void CopPcMileStoneConfig::Process() {
    // Milestones are acknowledged only while the download runs.
    if (g_ConfigState == 1)
        Msg(PCCOP_CONFIG_ACK).Send();
}

bool CopPcEndConfig::Accepts() const {
    return AtLeast(2);
}
void CopPcEndConfig::Process() {}

bool CopPcPasswordAcceptance::Accepts() const {
    return AtLeast(3);
}
void CopPcPasswordAcceptance::Process() {}

// The message count, low byte first.
bool CopPcNumOfConfigMsg::Accepts() const {
    return Exactly(2);
}
void CopPcNumOfConfigMsg::Process() {}

bool CopPcCommCapability::Accepts() const {
    return AtLeast(2);
}
void CopPcCommCapability::Process() {}

// [hardware number hi, lo, 7 characters of part number, 6 characters of version,
//  CAB compatible flag, CAB maximum message length]. Accepted from 10 bytes.
bool CabPcHwAndSwNumberMsg::Accepts() const {
    return AtLeast(10);
}
void CabPcHwAndSwNumberMsg::Process() {
    if (!Accepts())
        return;
    g_CabHardwareNumber = static_cast<std::uint16_t>(At(0) * 256 + At(1));
    g_CabSoftwareVersion.clear();
    g_CabHardwareVersion = resources::LoadString(kIdsCabUnknownHardware);

    QString partNumber;
    for (int i = 2; i <= 8; ++i)
        partNumber += QChar(At(i));

    // The version text runs to byte 14; a shorter message has no complete text,
    // and its missing bytes are not invented.
    if (AtLeast(15)) {
        QString version = partNumber + QLatin1Char('-');
        for (int i = 9; i <= 14; ++i)
            version += QChar(At(i));
        g_CabSoftwareVersion = version;
    } else {
        TAVRO_LOG(QStringLiteral(
                      "CAB hardware and software number message of %1 bytes has no complete version text")
                      .arg(Len()));
    }

    if (partNumber == QLatin1String(kCabBootstrapPartNumber)) {
        if (console::LoginDialogLink* login = console::GetLoginDialogLink())
            login->SetStatusText(kIdsCabInBootstrap);
    }

    if (AtLeast(17)) {
        g_LinkParameters.cabCompatible = At(15);
        g_LinkParameters.cabMaxMessageLength = At(16);
    }
}

bool CabPcReadyToConnectToCop::Accepts() const {
    return true;
}
void CabPcReadyToConnectToCop::Process() {}

bool CabPcLinkWithCopDown::Accepts() const {
    return true;
}
void CabPcLinkWithCopDown::Process() {}

// Bytes 32-47 carry the hardware version.
bool CabPcHardwareInfo::Accepts() const {
    return AtLeast(48);
}
void CabPcHardwareInfo::Process() {}
