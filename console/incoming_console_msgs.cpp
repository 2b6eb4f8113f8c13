#include "console/incoming_console_msgs.h"

#include "console/actlog_link.h"
#include "console/channel_codes.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/cross_busy_info.h"
#include "console/enable_disable_data.h"
#include "console/login_dialog_link.h"
#include "console/main_frame_link.h"
#include "console/paging_link.h"
#include "console/record_views.h"
#include "console/resource_dbase.h"
#include "console/resource_types.h"
#include "console/status_text.h"
#include "console/summary_list_dbase.h"
#include "console/system_dialogs_link.h"
#include "console/view_refresh.h"
#include "foundation/console_settings.h"
#include "foundation/foundation_globals.h"
#include "foundation/link.h"
#include "foundation/system_clock.h"

#include <QtCore/QDateTime>

namespace {
// Alarm states of the T1 and T3 links run 0-4; others read as 0.
int AlarmStatus(std::uint8_t value) {
    return value >= 5 ? 0 : value;
}
}  // namespace

// Accepted and ignored; the payload is not read.
bool CopPcLogErrorToPc::Accepts() const {
    return true;
}
void CopPcLogErrorToPc::Process() {}

// [status, day, month, year lo, year hi, hour, minute, second, 12-hour flag]
bool CopPcTimeDate::Accepts() const {
    return true;
}
void CopPcTimeDate::Process() {
    const std::uint32_t oldFormat = g_TimeFormat12Hour;
    g_TimeFormat12Hour = At(8);

    if (g_consoleSettings.UpdateDateAndTimeBios) {
        // The fields the message does not carry keep the values just read.
        QDateTime now = QDateTime::currentDateTime();
        const QDate date(At(3) + 256 * At(4), At(2), At(1));
        const QTime time(At(5), At(6), At(7), now.time().msec());
        // A date or time that does not exist leaves the clock alone; a refusal is ignored.
        if (date.isValid() && time.isValid())
            tavro::Link<foundation::SystemClock>().SetLocalTime(QDateTime(date, time));
    }

    if (oldFormat != g_TimeFormat12Hour && console::MainWindowExists()) {
        auto& actLog = tavro::Link<console::ActLogEventsLink>();
        auto& history = tavro::Link<console::PageHistoryLink>();
        if (g_TimeFormat12Hour == 1) {
            actLog.ShowTimesIn12Hours();
            history.ConvertTimesTo12Hour();
        } else if (g_TimeFormat12Hour == 0) {
            actLog.ShowTimesIn24Hours();
            history.ConvertTimesTo24Hour();
        }
    }
}

// [frame 0-15, alarm status, nine 16-bit counters]; an alarm status of 5 or more reads as 0.
bool CopPcT1Status::Accepts() const {
    return At(0) <= 15;
}
void CopPcT1Status::Process() {
    auto* sheet = tavro::InstalledLink<console::SystemPrefsLink>();
    if (!Accepts() || !sheet)
        return;
    std::array<int, 9> counters{};
    for (std::size_t i = 0; i < counters.size(); ++i)
        counters[i] = At(2 + 2 * static_cast<int>(i)) + 256 * At(3 + 2 * static_cast<int>(i));
    sheet->ShowFrameStatus(At(0), AlarmStatus(At(1)), counters);
}

// [network error count, interface error count]
bool CopPcKeypadLeds::Accepts() const {
    return true;
}
void CopPcKeypadLeds::Process() {
    g_NetworkErrorCount = At(0);
    g_InterfaceErrorCount = At(1);
    if (auto* login = tavro::InstalledLink<console::LoginDialogLink>())
        login->UpdateErrorCounters();
    if (console::MainWindowExists())
        tavro::Link<console::ErrorPaneLink>().UpdateErrorCountersText();
}

// [target kind, console, channel, enabled, all-consoles flag]
bool CopPcEnableDisable::Accepts() const {
    return true;
}
void CopPcEnableDisable::Process() {
    const int console = At(1);
    const int channel = At(2);
    const int enabled = At(3);
    auto* dialog = tavro::InstalledLink<console::EnableDisableDlgLink>();

    if (At(0) != 0) {
        if (g_EnableDisableData)
            g_EnableDisableData->SetConsoleEnabled(console, enabled);
        // This console disabled, or enabled while still at the login: log out.
        // The document lives as long as the main window.
        if (console == g_ConsoleNodeId && console::MainWindowExists() &&
            (enabled == 0 || console::LoginDialogOpen())) {
            auto& frame = tavro::Link<console::ForcedLogoutLink>();
            frame.CloseOpenMenus();
            frame.PostForceLogout(1, 0);
        }
        if (dialog)
            dialog->OnConsoleStateChanged(console);
        return;
    }

    bool affected;
    if (At(4) != 0) {
        if (g_EnableDisableData)
            g_EnableDisableData->SetChannelEnabledAtAllConsoles(channel, enabled);
        if (dialog)
            dialog->OnChannelStateChangedAllConsoles(channel);
        affected = true;
    } else {
        if (g_EnableDisableData)
            g_EnableDisableData->SetChannelEnabled(console, channel, enabled);
        if (dialog)
            dialog->OnChannelStateChanged(console, channel);
        affected = console == g_ConsoleNodeId;
    }

    auto* record = dynamic_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
    if (!affected || !console::MainWindowExists() || !record)
        return;
    record->SetEnabledAtConsole(enabled);
    console::UpdateViews(channel, RT_CHANNEL, CHAN_UPD_RESET);
    const auto* summary =
        dynamic_cast<SummaryListObjectDbase*>(g_resourceDbase.GetRecord(RT_SUMMARY_LIST, 0));
    const bool shown = record->GetViewCount() > 0 ||
                       (summary && summary->GetViewCount() > 0 && summary->ContainsChannel(channel));
    if (shown) {
        auto& actLog = tavro::Link<console::ActLogEventsLink>();
        if (enabled)
            actLog.RestoreChannelEmergencies(channel);
        else
            actLog.RemoveChannelEntries(channel);
    }
    tavro::Link<console::RecordViewHost>().OnUpdateTabIndicators();
}

// [16 characters of version, 3 characters of revision]
bool CopPcSoftwareNumber::Accepts() const {
    return true;
}
void CopPcSoftwareNumber::Process() {
    if (!Accepts())
        return;
    QString version;
    for (int i = 0; i < 16; ++i)
        version += QChar(At(i));
    QString revision;
    for (int i = 16; i < 19; ++i)
        revision += QChar(At(i));
    g_CopSoftwareVersion = version;
    g_DatabaseRevision = revision;
}

// [target 0, status text index, value hi, value lo]; other targets are ignored.
bool CopPcStringToDisplay::Accepts() const {
    return At(0) == 0;
}
void CopPcStringToDisplay::Process() {
    if (!Accepts() || !console::MainWindowExists())
        return;
    const int value = At(2) * 256 + At(3);
    // The back-end counts from 0, the operator from 1.
    tavro::Link<console::StatusBarLink>().SetStatusText(console::FormatStatusText(At(1), value, value + 1),
                                                        false);
}

// [channel 0-127, RAC lo, RAC hi]
bool CopPcCurrentRAC::Accepts() const {
    return At(0) < 128;
}
void CopPcCurrentRAC::Process() {
    if (auto* dialog = tavro::InstalledLink<console::EnterRacDlgLink>(); dialog && Accepts())
        dialog->OnCurrentRAC(At(0), At(1) + 256 * At(2));
}

// [link 0 or 1, alarm status, ten 16-bit counters]
bool CopPcT3Status::Accepts() const {
    return At(0) <= 1;
}
void CopPcT3Status::Process() {
    auto* sheet = tavro::InstalledLink<console::SystemPrefsLink>();
    if (!Accepts() || !sheet)
        return;
    std::array<int, 10> counters{};
    for (std::size_t i = 0; i < counters.size(); ++i)
        counters[i] = At(2 + 2 * static_cast<int>(i)) + 256 * At(3 + 2 * static_cast<int>(i));
    sheet->ShowT3Status(At(0), AlarmStatus(At(1)), counters);
}

// [kind, kind data]. Kinds 0 and 1 set or clear one relation [kind, a, b, c, d];
// kinds 2-5 carry entries of 4 bytes; 254 asks for an acknowledgement.
bool CopPcCrossBusyInfo::Accepts() const {
    if (At(0) <= 1)
        return AtLeast(5);
    return true;
}
void CopPcCrossBusyInfo::Process() {
    CrossBusyInfo* table = g_CrossBusyInfo;
    if (!Accepts() || !table)
        return;

    const auto addEntries = [&] {
        // A remainder shorter than an entry is dropped.
        for (int n = 1; n + 4 <= Len(); n += 4)
            table->AddPair(At(n), At(n + 1), At(n + 2), At(n + 3));
    };

    switch (At(0)) {
        case 0:
            table->SetCrossBusy(At(1), At(2), At(3), At(4));
            break;
        case 1:
            table->ClearCrossBusy(At(1), At(2), At(3), At(4));
            break;
        case 2:
            table->ClearList();
            addEntries();
            table->RebuildMatrix();
            break;
        case 3:
            table->ClearList();
            addEntries();
            break;
        case 4:
            addEntries();
            break;
        case 5:
            addEntries();
            table->RebuildMatrix();
            break;
        case 254:
            Msg(PCCOP_CONFIG_ACK).Send();
            break;
        default:
            break;
    }
}

// Eight indicator states, 255 = unchanged.
bool CabPcSenseState::Accepts() const {
    return true;
}
void CabPcSenseState::Process() {
    auto* sheet = tavro::InstalledLink<console::SystemPrefsLink>();
    if (!sheet)
        return;
    for (int i = 0; i < console::kSenseIndicatorCount; ++i)
        if (At(i) != 255)
            sheet->SetSenseIndicator(static_cast<console::SenseIndicator>(i), At(i));
}
