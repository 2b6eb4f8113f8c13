#include "console/incoming_connection_msgs.h"

#include "console/config_state.h"
#include "console/console_state.h"
#include "console/link_parameters.h"
#include "console/link_state.h"
#include "console/login_dialog_link.h"
#include "foundation/link.h"
#include "foundation/syserrx.h"
#include "platform/cp1252.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

// [download flag, ...]: byte 0 is read only with 2+ bytes.
bool CopPcBeginConfig::Accepts() const {
    return true;
}
void CopPcBeginConfig::Process() {
    if (AtLeast(2) && At(0) != 0) {
        tavro::Link<console::LoginDialogLink>().OnBeginConfig();
    }
    console::BeginConfigDownload();
}

bool CopPcMileStoneConfig::Accepts() const {
    return true;
}
void CopPcMileStoneConfig::Process() {
    console::AcknowledgeMilestone();
}

// [automatic login, download again]
bool CopPcEndConfig::Accepts() const {
    return true;
}
void CopPcEndConfig::Process() {
    if (!Accepts())
        return;
    console::EndConfigDownload(At(0) != 0, At(1) != 0);
}

// [result, user level, request kind: 0 login, otherwise supervisor access]
bool CopPcPasswordAcceptance::Accepts() const {
    return true;
}
void CopPcPasswordAcceptance::Process() {
    if (!Accepts())
        return;
    if (At(2) == 0) {
        tavro::Link<console::LoginDialogLink>().OnPasswordAcceptance(At(0), At(1));
    } else if (console::SupervisorAccessLink* access =
                   tavro::InstalledLink<console::SupervisorAccessLink>()) {
        access->OnAccessAnswer(At(0) != 0 && At(1) == 1, At(0) != 0);
    }
}

// The message count, low byte first.
bool CopPcNumOfConfigMsg::Accepts() const {
    return true;
}
void CopPcNumOfConfigMsg::Process() {
    if (!Accepts())
        return;
    tavro::Link<console::LoginDialogLink>().StartProgress(At(0) + 256 * At(1));
}

// [COP compatible, COP maximum message length]
bool CopPcCommCapability::Accepts() const {
    return true;
}
void CopPcCommCapability::Process() {
    if (!Accepts())
        return;
    g_LinkParameters.copCompatible = At(0);
    g_LinkParameters.copMaxMessageLength = At(1);
    console::OnCommCapability(At(0) == 1);
}

// [hardware number hi, lo, 7 characters of part number, 6 characters of version,
//  CAB compatible flag, CAB maximum message length]. Accepted from 10 bytes.
bool CabPcHwAndSwNumberMsg::Accepts() const {
    return true;
}
void CabPcHwAndSwNumberMsg::Process() {
    if (!Accepts())
        return;
    g_CabHardwareNumber = static_cast<std::uint16_t>(At(0) * 256 + At(1));
    g_CabSoftwareVersion.clear();
    g_CabHardwareVersion = resources::LoadString(IDS_UNKNOWN_HARDWARE);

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
        tavro::Link<console::LoginDialogLink>().SetStatusText(IDS_CAB_IN_BOOTSTRAP);
    }

    if (AtLeast(17)) {
        g_LinkParameters.cabCompatible = At(15);
        g_LinkParameters.cabMaxMessageLength = At(16);
    }
}

bool CabPcReadyToConnectToCop::Accepts() const {
    return true;
}
void CabPcReadyToConnectToCop::Process() {
    console::StartLink();
}

bool CabPcLinkWithCopDown::Accepts() const {
    return true;
}
void CabPcLinkWithCopDown::Process() {
    console::ResetLinkAndLogout();
    g_LinkParameters.ForgetCop();
}

// Bytes 32-47 carry the hardware version; all 255 means the CAB has none.
bool CabPcHardwareInfo::Accepts() const {
    return true;
}
void CabPcHardwareInfo::Process() {
    if (!Accepts())
        return;
    const QByteArray text = Data().mid(32, 16);
    if (text.count(char(0xFF)) == text.size())
        return;
    const qsizetype end = text.indexOf('\0');
    g_CabHardwareVersion = platform::Cp1252ToQString(end < 0 ? text : text.left(end));
}
