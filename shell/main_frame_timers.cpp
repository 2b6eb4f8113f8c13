#include "shell/main_frame_timers.h"

#include "console/channel_codes.h"
#include "console/channel_interface_data.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/link_state.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "shell/call_display.h"

namespace shell {

using namespace console;

namespace {

constexpr int kChangeCallIndicator = 0;

ChannelObjectDbase* TimerChannel(int channel) {
    return static_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
}

int ChannelSignalingType(const ChannelObjectDbase* channel) {
    const ChannelInterfaceData* data = channel->GetCurrentInterface();
    return data ? data->m_nSignalingType : CHAN_SIG_NONE;
}

}  // namespace

QString ClockText(const QTime& time, bool twelveHour) {
    const int hour = time.hour();
    const int minute = time.minute();
    const int second = time.second();
    if (!twelveHour)
        return QString::asprintf("%.2d:%.2d:%.2d", hour, minute, second);
    const QString am = resources::LoadString(IDS_AM);
    const QString pm = resources::LoadString(IDS_PM);
    if (hour == 0)
        return QString::asprintf("12:%.2d:%.2d ", minute, second) + am;
    if (hour < 12)
        return QString::asprintf("%.2d:%.2d:%.2d ", hour, minute, second) + am;
    if (hour == 12)
        return QString::asprintf("12:%.2d:%.2d ", minute, second) + pm;
    return QString::asprintf("%.2d:%.2d:%.2d ", hour - 12, minute, second) + pm;
}

MainFrameTimers::MainFrameTimers(platform::TimerTable& timers, MainFrameTimerHost& host)
    : m_timers(timers), m_host(host) {}

void MainFrameTimers::Start() {
    m_timers.SetTimer(kClockTimer, kClockPeriodMs);
}

void MainFrameTimers::OnTimer(unsigned id) {
    // A family's id is its base plus a number below the next base.
    auto in = [id](unsigned base, unsigned next) { return id >= base && id < next; };
    auto number = [id](unsigned base) { return static_cast<int>(id - base); };
    if (in(kActivityTimerBase, kActivityTimerBase + 1000))
        OnChannelTimer2000(number(kActivityTimerBase));
    else if (in(kCallHoldTimerBase, kTxTimeoutTimerBase))
        OnChannelTimer4000(number(kCallHoldTimerBase));
    else if (in(kLeadingIdTimerBase, kRadioDisplayTimerBase))
        OnChannelTimer7000(number(kLeadingIdTimerBase));
    else if (in(kTrailingIdTimerBase, kActivityTimerBase))
        OnChannelTimer1000(number(kTrailingIdTimerBase));
    else if (in(kTxTimeoutTimerBase, kPatchMessageTimerBase))
        OnChannelTimer5000(number(kTxTimeoutTimerBase));
    else if (in(kPatchMessageTimerBase, kLeadingIdTimerBase))
        OnChannelTimer6000(number(kPatchMessageTimerBase));
    else if (in(kRadioDisplayTimerBase, kDisplayTextTimerBase))
        OnChannelTimer8000(number(kRadioDisplayTimerBase));
    else if (id == kClockTimer)
        OnClockTimer();
    else if (id == kKeepAliveTimer)
        OnKeepAliveTimer();
    else if (id == kFocusRepeatTimer)
        OnFocusRepeatTimer();
    else if (id == kLowResourcesTimer)
        m_host.OnLowResourcesTimer();
    else if (id == kLinkStartTimer)
        OnLinkStartTimer();
    else if (in(kDisplayTextTimerBase, kDisplayTimeoutTimerBase))
        OnChannelTimer8500(number(kDisplayTextTimerBase));
    else if (in(kDisplayTimeoutTimerBase, kDisplayTimeoutTimerBase + 500))
        OnChannelTimer9000(number(kDisplayTimeoutTimerBase));
}

void MainFrameTimers::KillAll() {
    for (unsigned id : {kClockTimer, kKeepAliveTimer, kFocusRepeatTimer, kLowResourcesTimer, kLinkStartTimer})
        m_timers.KillTimer(id);
    for (unsigned n = 0; n < kChannelTimerCount; ++n) {
        for (unsigned base :
             {kTrailingIdTimerBase, kActivityTimerBase, kCallHoldTimerBase, kTxTimeoutTimerBase,
              kLeadingIdTimerBase, kRadioDisplayTimerBase, kDisplayTextTimerBase, kDisplayTimeoutTimerBase})
            m_timers.KillTimer(base + n);
    }
}

void MainFrameTimers::OnClockTimer() {
    m_host.SetClockText(ClockText(m_host.CurrentTime(), g_TimeFormat12Hour != 0));
}

void MainFrameTimers::OnKeepAliveTimer() {
    if (g_bKeepAliveActive)
        Msg(static_cast<std::uint8_t>(OutboundMsgType::PCCOP_KEEP_ALIVE)).Send();
}

void MainFrameTimers::OnFocusRepeatTimer() {
    // The remembered control of the focus repeat is never set: nothing to release.
}

void MainFrameTimers::OnLinkStartTimer() {
    console::OnLinkStartTimer();
}

void MainFrameTimers::OnChannelTimer1000(int channel) {
    m_timers.KillTimer(kTrailingIdTimerBase + channel);
    if (TimerChannel(channel))
        m_host.OnTrailingIdTimeout(channel);
}

void MainFrameTimers::OnChannelTimer2000(int channel) {
    m_timers.KillTimer(kActivityTimerBase + channel);
    ChannelObjectDbase* record = TimerChannel(channel);
    if (!record)
        return;
    record->m_nActivityState = 0;
    m_host.UpdateViews(channel, RT_CHANNEL, kChangeCallIndicator, -1);
}

void MainFrameTimers::OnChannelTimer4000(int channel) {
    m_timers.KillTimer(kCallHoldTimerBase + channel);
    ChannelObjectDbase* record = TimerChannel(channel);
    if (!record)
        return;
    record->m_bDisplayHold = 0;
    if (EndCallDisplay(*record))
        m_host.UpdateViews(channel, RT_CHANNEL, CHAN_UPD_TITLE, -1);
}

void MainFrameTimers::OnChannelTimer5000(int channel) {
    m_timers.KillTimer(kTxTimeoutTimerBase + channel);
    ChannelObjectDbase* record = TimerChannel(channel);
    if (!record)
        return;
    record->m_nTxTimeout = 0;  // the warning stays as it is
    m_host.RefreshChannelViews(channel);
}

void MainFrameTimers::OnChannelTimer6000(int patch) {
    m_timers.KillTimer(kPatchMessageTimerBase + patch);
    m_host.HidePatchMessage(patch);
}

void MainFrameTimers::OnChannelTimer7000(int channel) {
    m_timers.KillTimer(kLeadingIdTimerBase + channel);
    if (TimerChannel(channel))
        m_host.OnLeadingIdTimeout(channel);
}

void MainFrameTimers::OnChannelTimer8000(int channel) {
    m_timers.KillTimer(kRadioDisplayTimerBase + channel);
    ChannelObjectDbase* record = TimerChannel(channel);
    if (!record)
        return;
    for (QString& text : record->m_csRadioDisplayText)
        text.clear();
    m_host.UpdateViews(channel, RT_CHANNEL, CHAN_UPD_TITLE, -1);
}

void MainFrameTimers::OnChannelTimer8500(int channel) {
    m_timers.KillTimer(kDisplayTextTimerBase + channel);
    ChannelObjectDbase* record = TimerChannel(channel);
    if (!record)
        return;
    record->m_csDisplayText.clear();
    record->m_nDisplayTextHighlight = 0;
    record->m_csCallTypeText.clear();
    m_host.UpdateViews(channel, RT_CHANNEL, CHAN_UPD_TITLE, -1);
}

void MainFrameTimers::OnChannelTimer9000(int channel) {
    m_timers.KillTimer(kDisplayTimeoutTimerBase + channel);
    ChannelObjectDbase* record = TimerChannel(channel);
    if (!record)
        return;
    record->m_bDisplayTimerRunning = 0;
    if (ChannelSignalingType(record) == CHAN_SIG_TREVI && record->m_bTalkgroupText == 0)
        return;
    record->m_csStatusText.clear();
    record->m_csStatusText2.clear();
    m_host.UpdateViews(channel, RT_CHANNEL, CHAN_UPD_TITLE, -1);
}

}  // namespace shell
