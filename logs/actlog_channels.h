#pragma once
// What the activity log asks of the channel records, shared by its model's files.

#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"

#include <algorithm>
#include <initializer_list>

namespace actlog {

inline bool OneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The present channel record of id 0-127, or null.
inline ChannelObjectDbase* PresentChannel(int channel) {
    return channel >= 0 && channel < 128
               ? dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel))
               : nullptr;
}

// The channel is enabled at this console.
inline bool IsEnabledHere(int channel) {
    return g_EnableDisableData && g_EnableDisableData->IsChannelEnabled(g_ConsoleNodeId, channel);
}

}  // namespace actlog
