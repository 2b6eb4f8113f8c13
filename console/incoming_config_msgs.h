#pragma once
// Incoming configuration messages of the download: node id, console enable,
// intercoms, telephone lines, public address, general I/O, general information,
// function-button labels, receiver cells and pre-programmed multi-selects.
// They are accepted during and outside a download; a later message of the same
// kind overwrites the earlier values. Records are looked up present or not and
// made present; ids outside the default set change nothing.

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

// The fire-amplifier configuration, kind 0 of COPPC_FIRE_AMP (85).
void ProcessFireAmpConfig(const QByteArray& payload);
