#pragma once
// Incoming console status messages: error log request, time and date, T1/T3
// link status, keypad LEDs, enable/disable, software number, status text, RAC,
// cross-busy table and CAB sense state.
//
// Built here: the software number (38) and the cross-busy table (88). The
// others reach dialogs and the main frame and, until those come, guard their
// input and ignore the message.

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
