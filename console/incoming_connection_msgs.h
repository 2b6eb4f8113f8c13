#pragma once
// Incoming messages of the connection and configuration sequence: the CAB's
// numbers and readiness, the COP's capability, the download's begin, count,
// milestones and end, and the answer to a login or supervisor-access request.
// They drive the link state (console/link_state.h) and the configuration state
// (console/config_state.h) and tell the open login dialog.

#include "console/cgmsg_virtual.h"

TAVRO_INCOMING_CLASS(CopPcBeginConfig);
TAVRO_INCOMING_CLASS(CopPcMileStoneConfig);
TAVRO_INCOMING_CLASS(CopPcEndConfig);
TAVRO_INCOMING_CLASS(CopPcPasswordAcceptance);
TAVRO_INCOMING_CLASS(CopPcNumOfConfigMsg);
TAVRO_INCOMING_CLASS(CopPcCommCapability);
TAVRO_INCOMING_CLASS(CabPcHwAndSwNumberMsg);
TAVRO_INCOMING_CLASS(CabPcReadyToConnectToCop);
TAVRO_INCOMING_CLASS(CabPcLinkWithCopDown);
TAVRO_INCOMING_CLASS(CabPcHardwareInfo);

// The software part number of the CAB's bootstrap loader.
inline constexpr char kCabBootstrapPartNumber[] = "7390512";
