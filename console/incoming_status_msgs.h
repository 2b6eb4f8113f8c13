#pragma once
// Incoming status messages of function buttons, lines, intercoms, general I/O,
// fire amplifiers, receiver cells and transmit state.
//
// Each stores the reported state in its record of the resource database (only
// present records, unless a class says otherwise) and asks the view refresh to
// redraw the page objects bound to it.

#include "console/cgmsg_virtual.h"

TAVRO_INCOMING_CLASS(CopPcAlarmMsg);
TAVRO_INCOMING_CLASS(CopPcAlertMsg);
TAVRO_INCOMING_CLASS(CopPcAllMuteMsg);
TAVRO_INCOMING_CLASS(CopPcBaseIntercomMsg);
TAVRO_INCOMING_CLASS(CopPcRingMsg);
TAVRO_INCOMING_CLASS(CopPcMonitorMsg);
TAVRO_INCOMING_CLASS(CopPcHoldMsg);
TAVRO_INCOMING_CLASS(CopPcReleaseMsg);
TAVRO_INCOMING_CLASS(CopPcFlashMsg);
TAVRO_INCOMING_CLASS(CopPcSafetyMsg);
TAVRO_INCOMING_CLASS(CopPcSupervisoryMsg);
TAVRO_INCOMING_CLASS(CopPcPhoneIcomMsg);
TAVRO_INCOMING_CLASS(CopPcPublicAddressMsg);
TAVRO_INCOMING_CLASS(CopPcTelephoneAtOtherCsleStatus);
TAVRO_INCOMING_CLASS(CopPcIntercomStatus);
TAVRO_INCOMING_CLASS(CopPcTelephoneStatus);
TAVRO_INCOMING_CLASS(CopPcGeneralIOStatus);
TAVRO_INCOMING_CLASS(CopPcRadioAssistMsg);
TAVRO_INCOMING_CLASS(CopPcPhoneAssistMsg);
TAVRO_INCOMING_CLASS(CopPcCallDirectorMsg);
TAVRO_INCOMING_CLASS(CopPcMultiSelect);
TAVRO_INCOMING_CLASS(CopPcAPB);
TAVRO_INCOMING_CLASS(CopPcTxTimeoutMsg);
TAVRO_INCOMING_CLASS(CopPcReceiverCellStatus);
TAVRO_INCOMING_CLASS(CopPcUpdateXBusy);
TAVRO_INCOMING_CLASS(CopPcHeadSetSplit);
TAVRO_INCOMING_CLASS(CopPcPpMSel);
TAVRO_INCOMING_CLASS(CopPcPpAPB);
TAVRO_INCOMING_CLASS(CopPcFireAmpMessage);
TAVRO_INCOMING_CLASS(CopPcPhoneDialedDigits);
