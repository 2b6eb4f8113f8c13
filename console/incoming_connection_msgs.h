#pragma once
// Incoming messages of the connection and configuration sequence: the CAB's
// numbers and readiness, the COP's capability, the download's begin, count,
// milestones and end, and the answer to a login or supervisor-access request.
//
// Built here: the CAB's hardware and software numbers (192) and the milestone
// acknowledgement (23). The others need the main frame's link handling, the
// login dialog and the resource database, and until those come they guard their
// input and ignore the message.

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
