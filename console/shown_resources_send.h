#pragma once
// What the console tells the back-end once a configuration file has been
// loaded: its audio configuration and the records it shows.

#include <functional>

// Sends, in this order: the CAB configuration (its five messages, with the
// values of the console-state globals), the channel bit set, the volume request for all
// channels from channel 0, the document's function-button states (through
// sendFunctionButtonStates, when given), the alarm bit set, the call-director
// bit set, the CAB call-director message, then the multi-select, phone,
// intercom, fire-amplifier and fire-amplifier multi-select bit sets.
// The maximum message lengths are those the link reports (g_LinkParameters) unless given.
void SendShownResourcesAfterLoad(const std::function<void()>& sendFunctionButtonStates,
                                 int cabMaxMessageLength = -1, int copMaxMessageLength = -1);

// After pages were deleted: the document's function-button states (through
// sendFunctionButtonStates, when given), then the channel, alarm and
// call-director bit sets, the CAB call-director message, and the multi-select,
// phone, intercom, fire-amplifier and fire-amplifier multi-select bit sets.
void SendShownResourcesAfterPageDelete(const std::function<void()>& sendFunctionButtonStates);
