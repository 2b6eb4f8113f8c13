#pragma once
// Incoming configuration messages of the download: node id, console enable,
// intercoms, telephone lines, public address, general I/O, general information,
// function-button labels, receiver cells and pre-programmed multi-selects.
//
// Built here: the node id (28). The others configure resource records and, until
// those come, guard their input and ignore the message.

#include "console/cgmsg_virtual.h"

TAVRO_INCOMING_CLASS(CopPcConfigNodeID);
TAVRO_INCOMING_CLASS(CopPcConfigConsoleEnable);
TAVRO_INCOMING_CLASS(CopPcIntercomConfig);
TAVRO_INCOMING_CLASS(CopPcTelephoneConfig);
TAVRO_INCOMING_CLASS(CopPcPAConfig);
TAVRO_INCOMING_CLASS(CopPcGeneralIOConfig);
TAVRO_INCOMING_CLASS(CopPcConfigGeneralInfo);
TAVRO_INCOMING_CLASS(CopPcFBLabelMsg);
TAVRO_INCOMING_CLASS(CopPcReceiverCellConfig);
TAVRO_INCOMING_CLASS(CopPcConfigPpMSel);
