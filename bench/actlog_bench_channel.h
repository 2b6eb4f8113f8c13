#pragma once
// The activity log's benchmarks feed one channel, "Fire Main" (5), present, on
// a page and enabled at this console, with caller IDs of mobile units.

#include "console/actlog_event.h"
#include "console/caller_id_type.h"
#include "console/channel_object_dbase.h"
#include "console/config_setting_table.h"
#include "console/console_state.h"
#include "console/enable_disable_data.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"

#include <QtCore/QDateTime>

namespace actlogbench {

inline constexpr int kChannel = 5;
inline const QDateTime kStart(QDate(2026, 3, 7), QTime(8, 0, 0));

// The records as a fresh start leaves them, with the channel shown.
inline void SetUpChannel() {
    ResetResourceDbaseGlobals();
    g_ActivityLogSettings = console::kActivityLogDefaults;
    if (!g_EnableDisableData)
        g_EnableDisableData = new EnableDisableData();
    g_ConsoleNodeId = 0;
    g_resourceDbase.CreateRecord(kChannel, "Fire Main", RT_CHANNEL, RC_CHANNEL);
    auto* channel = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.FindRecord(RT_CHANNEL, kChannel));
    channel->SetPresent(1);
    channel->SetEnabled(1);
    channel->m_nViewCount = 1;
}

// The n-th caller-ID event of the run, of the kind, stamped n * 100 ms after the start.
inline ActLogEvent Event(int kind, int n) {
    ActLogEvent event;
    event.m_nChannel = kChannel;
    event.m_nKind = static_cast<std::uint8_t>(kind);
    event.m_nIdType = CALLER_ID_MOBILE;
    event.m_nEventNumber = static_cast<std::uint16_t>(n);
    event.SetIdValue(static_cast<std::uint32_t>((n * 7919) % 65536));
    return event;
}
inline QDateTime EventTime(int n) {
    return kStart.addMSecs(qint64(n) * 100);
}

}  // namespace actlogbench
