#pragma once
// What the console tells the back-end about the records it shows, once a
// configuration file has been loaded (after the CAB configuration).

#include <functional>

// Sends, in this order: the channel bit set, the volume request for all
// channels from channel 0, the document's function-button states (through
// sendFunctionButtonStates, when given), the alarm bit set, the call-director
// bit set, the CAB call-director message, then the multi-select, phone,
// intercom, fire-amplifier and fire-amplifier multi-select bit sets.
// The maximum message lengths are those the link reports (48 until known).
void SendShownResourcesAfterLoad(const std::function<void()>& sendFunctionButtonStates,
                                 int cabMaxMessageLength = 48, int copMaxMessageLength = 48);
