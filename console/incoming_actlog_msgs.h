#pragma once
// Incoming activity-log and caller-ID messages.
//
// The call and caller-ID messages build events for the activity log and the
// main frame's call display; the caller ID of a line goes into its record.
// CopPcActivityLogMsg reads the dispatcher's zero-padded 28-byte copy of the payload.

#include "console/cgmsg_virtual.h"

TAVRO_INCOMING_CLASS(CopPcCallerId);
TAVRO_INCOMING_CLASS(CopPcActLogCallDetect);
TAVRO_INCOMING_CLASS(CopPcActLogCallerIDDetect);
TAVRO_INCOMING_CLASS(CopPcActivityLogMsg);
