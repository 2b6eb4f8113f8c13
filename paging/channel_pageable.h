#pragma once
// Which channels a page may go out on: the manual paging dialog's channel list,
// the page list and the RAC dialog ask the same rules.

#include "paging/paging_format_table.h"

// The channel record and the summary list record exist and are present, the
// channel is operational, shown on this console (or in the shown summary list),
// its current interface is neither mobile radio nor Trevi, and its link mode is not 1.
bool IsChannelPageable(int channel);

namespace paging {

// Channels a page can name, 0-127.
inline constexpr int kChannelCount = 128;

// The channel's current interface admits pages of the format (nullptr: no
// unit-ID format is selected).
bool ChannelAllowsFormat(int channel, const PagingFormatEntry* format);

// The names of the channel's frequencies for the frequency list (1..n); empty
// when the channel has none to choose from.
QStringList PageableFrequencyNames(int channel);

}  // namespace paging
