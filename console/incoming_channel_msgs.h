#pragma once
// Incoming channel messages: the channel status message (25), the Trevi
// messages (89, read from the 28-byte copy) and the live update message (86).
// The live update message is built in live_update_message.cpp.

#include "console/cgmsg_virtual.h"

TAVRO_INCOMING_CLASS(CopPcChannelMessage);
TAVRO_INCOMING_CLASS(CopPcTreviMsg);
TAVRO_INCOMING_CLASS(CopPcLiveUpdateMessage);
