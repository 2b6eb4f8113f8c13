/*
 * Sends the back-end a run of messages about the records the console shows, once after a
 * configuration load and once after pages are deleted. Each message is built as a temporary and
 * sent at once, so the statement order is the sending order. The function-button states come from
 * the caller as a callback, which may be empty.
 */
#include "console/shown_resources_send.h"

#include "console/bitset_msgs.h"
#include "console/pc_cab_msgs.h"
#include "console/pc_cop_msgs.h"

void SendShownResourcesAfterLoad(const std::function<void()>& sendFunctionButtonStates,
                                 int cabMaxMessageLength, int copMaxMessageLength) {
    PcCabConfigMsg(PcCabConfigValues::FromConsoleState()).SendAll();
    PcCopChannelBitsetMsg().Send();
    PcCopChannelVolumeRequestMsg(1, 0, cabMaxMessageLength, copMaxMessageLength).Send();
    // Calling an empty std::function throws std::bad_function_call, so a caller without a document
    // simply skips this step.
    if (sendFunctionButtonStates)
        sendFunctionButtonStates();
    PcCopAlarmBitsetMsg().Send();
    CallDirMsg().Send();
    CallDirMsgToCab().Send();
    PcCopMultiSelectBitsetMsg().Send();
    PcCopPhoneBitsetMsg().Send();
    PcCopIntercomBitsetMsg().Send();
    PcCopFireAmpBitSetMsg().Send();
    PcCopFireAmpMSELBitSetMsg().Send();
}

// Unlike the run after a load, this one leaves out the CAB configuration and the volume request,
// and the function-button states go ahead of the channel bit set.
void SendShownResourcesAfterPageDelete(const std::function<void()>& sendFunctionButtonStates) {
    if (sendFunctionButtonStates)
        sendFunctionButtonStates();
    PcCopChannelBitsetMsg().Send();
    PcCopAlarmBitsetMsg().Send();
    CallDirMsg().Send();
    CallDirMsgToCab().Send();
    PcCopMultiSelectBitsetMsg().Send();
    PcCopPhoneBitsetMsg().Send();
    PcCopIntercomBitsetMsg().Send();
    PcCopFireAmpBitSetMsg().Send();
    PcCopFireAmpMSELBitSetMsg().Send();
}
