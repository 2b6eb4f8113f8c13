#pragma once
// Incoming channel messages: the channel status message (25), the Trevi
// messages (89, read from the 28-byte copy) and the live update message (86).
//
// These change channel records and notify configuration windows; until those
// come, each class guards its input and ignores the message.

#include "console/cgmsg_virtual.h"

TAVRO_INCOMING_CLASS(CopPcChannelMessage);
TAVRO_INCOMING_CLASS(CopPcTreviMsg);
TAVRO_INCOMING_CLASS(CopPcLiveUpdateMessage);
