#pragma once
// Incoming paging, patch and speed-dial messages.
//
// These reach the paging dialogs, patch windows and speed-dial records; until
// those come, each class guards its input and ignores the message.

#include "console/cgmsg_virtual.h"

TAVRO_INCOMING_CLASS(CopPcPageFormatConfiguration);
TAVRO_INCOMING_CLASS(CopPcPageCustomConfiguration);
TAVRO_INCOMING_CLASS(CopPcLastInboundID);
TAVRO_INCOMING_CLASS(CopPcAnswerManualPage);
TAVRO_INCOMING_CLASS(CopPcStatusManualPage);
TAVRO_INCOMING_CLASS(CopPcPatchMsg);
TAVRO_INCOMING_CLASS(CopPcIsPageSafetyOn);
TAVRO_INCOMING_CLASS(CopPcSelectedChannelAnswer);
TAVRO_INCOMING_CLASS(CopPcVoiceAnnotationAnswer);
TAVRO_INCOMING_CLASS(CopPcSpeedDialMsg);
