#pragma once
// Which channels this console uses, taken before and after a configuration
// load so that the activity log follows the channels that came and went.

#include <bitset>

namespace console {

inline constexpr int kChannelsInUse = 128;
using ChannelUse = std::bitset<kChannelsInUse>;

// A channel is in use when its record exists and either a view of this console
// shows it or the shown summary list contains it.
ChannelUse ChannelsInUse();

// For each channel with a record: the activity log restores the emergencies of
// one now in use that was not before, and removes the entries of one no
// longer in use.
void ReportChannelUseChanges(const ChannelUse& before, const ChannelUse& after);

}  // namespace console
