/*
 * Flattens the channel records into list rows in one walk over ids 0 to 127, interface 0 first
 * under the plain name.
 */
#include "dialogs/channel_list_rows.h"

#include "console/channel_object_dbase.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace dialogs {

QString AlternateInterfaceName(const QString& channelName, int interfaceIndex) {
    // The suffix's one number is right-aligned in three characters ("%3d").
    QString suffix = resources::LoadString(IDS_CHANNEL_ALT_SUFFIX);
    // Interface 1 becomes two spaces and 1, and 12 becomes one space and 12; a number over three
    // digits is not cut.
    suffix.replace(QStringLiteral("%3d"), QString::number(interfaceIndex).rightJustified(3));
    return channelName + suffix;
}

std::vector<ChannelListRow> BuildChannelListRows() {
    std::vector<ChannelListRow> rows;
    for (int c = 0; c < 128; ++c) {
        // The cast gives null for a record of another class too, so one test skips both cases.
        const auto* record =
            dynamic_cast<const ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, c));
        if (!record || record->IsEnabled() != 1)
            continue;
        rows.push_back({record->GetName(), record->GetSignalingTypeName(0), c, 0});
        if (record->GetSiteMode() != 2)
            continue;
        // Interface 0 already has its row, so a count of 3 adds 1 and 2.
        for (int e = 1; e < record->GetInterfaceCount(); ++e)
            rows.push_back(
                {AlternateInterfaceName(record->GetName(), e), record->GetSignalingTypeName(e), c, e});
    }
    return rows;
}

}  // namespace dialogs
