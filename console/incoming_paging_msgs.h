#pragma once
// Incoming paging, patch and speed-dial messages.
//
// Each decodes its payload and hands the values to the window that waits for
// them (console/paging_link.h); a window that does not exist is not told.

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
