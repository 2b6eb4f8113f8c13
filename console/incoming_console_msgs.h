#pragma once
// Incoming console status messages: error log request, time and date, T1/T3
// link status, keypad LEDs, enable/disable, software number, status text, RAC,
// cross-busy table and CAB sense state.
//
// They set console globals and tables, and tell the main frame and the open
// system dialogs (console/system_dialogs_link.h).

#include "console/cgmsg_virtual.h"

TAVRO_INCOMING_CLASS(CopPcLogErrorToPc);
TAVRO_INCOMING_CLASS(CopPcTimeDate);
TAVRO_INCOMING_CLASS(CopPcT1Status);
TAVRO_INCOMING_CLASS(CopPcKeypadLeds);
TAVRO_INCOMING_CLASS(CopPcEnableDisable);
TAVRO_INCOMING_CLASS(CopPcSoftwareNumber);
TAVRO_INCOMING_CLASS(CopPcStringToDisplay);
TAVRO_INCOMING_CLASS(CopPcCurrentRAC);
TAVRO_INCOMING_CLASS(CopPcT3Status);
TAVRO_INCOMING_CLASS(CopPcCrossBusyInfo);
TAVRO_INCOMING_CLASS(CabPcSenseState);
