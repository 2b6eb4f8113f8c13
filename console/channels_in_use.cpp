/*
 * Works out which channels are on display and passes the differences between two such sets to the
 * activity log. The caller takes one set before a change and one after it, then hands over both.
 */
#include "console/channels_in_use.h"

#include "console/actlog_link.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/summary_list_dbase.h"
#include "foundation/link.h"

namespace console {

ChannelUse ChannelsInUse() {
    ChannelUse use;
    const auto* summary =
        dynamic_cast<const SummaryListObjectDbase*>(g_resourceDbase.FindRecord(RT_SUMMARY_LIST, 0));
    // Without a shown summary list, only a channel's own view counts.
    const bool summaryShown = summary && summary->IsShown();
    for (int channel = 0; channel < kChannelsInUse; ++channel) {
        const PageObjectDbase* record = g_resourceDbase.FindRecord(RT_CHANNEL, channel);
        if (record && (record->IsShown() || (summaryShown && summary->ContainsChannel(channel))))
            use.set(channel);
    }
    return use;
}

void ReportChannelUseChanges(const ChannelUse& before, const ChannelUse& after) {
    auto& log = tavro::Link<ActLogEventsLink>();
    for (int channel = 0; channel < kChannelsInUse; ++channel) {
        // A channel without a record at this moment is passed over, even if its bit changed.
        if (!g_resourceDbase.FindRecord(RT_CHANNEL, channel) || before[channel] == after[channel])
            continue;
        if (after[channel])
            log.RestoreChannelEmergencies(channel);
        else
            log.RemoveChannelEntries(channel);
    }
}

}  // namespace console
