#pragma once
// Incoming activity-log and caller-ID messages.
//
// These build caller-ID events for the activity log; until it comes, each class
// guards its input and ignores the message. CopPcActivityLogMsg reads the
// dispatcher's zero-padded 28-byte copy of the payload.

#include "console/cgmsg_virtual.h"

TAVRO_INCOMING_CLASS(CopPcCallerId);
TAVRO_INCOMING_CLASS(CopPcActLogCallDetect);
TAVRO_INCOMING_CLASS(CopPcActLogCallerIDDetect);
TAVRO_INCOMING_CLASS(CopPcActivityLogMsg);
