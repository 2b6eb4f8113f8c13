#include "shell/main_frame_timers.h"

#include "console/channel_codes.h"
#include "console/channel_interface_data.h"
#include "console/channel_object_dbase.h"
#include "console/console_state.h"
#include "console/link_state.h"
#include "console/msg.h"
#include "console/resource_dbase.h"
#include "resources/string_table.h"

namespace shell {
namespace {

constexpr int kChangeCallIndicator = 0;
constexpr int kChangeDisplayTexts = 57;

ChannelObjectDbase* Channel(int channel) {
    return static_cast<ChannelObjectDbase*>(g_resourceDbase.GetRecord(RT_CHANNEL, channel));
}

int CurrentSignalingType(const ChannelObjectDbase* channel) {
    const ChannelInterfaceData* data = channel->GetCurrentInterface();
    return data ? data->m_nSignalingType : CHAN_SIG_NONE;
}

bool InRange(unsigned id, unsigned first, unsigned last) {
    return id >= first && id <= last;
}

}  // namespace

QString ClockText(const QTime& time, bool twelveHour) {
    const int hour = time.hour();
    const int minute = time.minute();
    const int second = time.second();
    if (!twelveHour)
        return QString::asprintf("%.2d:%.2d:%.2d", hour, minute, second);
    const QString am = resources::LoadString(606);
    const QString pm = resources::LoadString(607);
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
    auto number = [id](unsigned base) { return static_cast<int>(id - base); };
    if (InRange(id, 2000, 2999))
        OnChannelTimer2000(number(kActivityBase));
    else if (InRange(id, 4000, 4999))
        OnChannelTimer4000(number(kCallHoldBase));
    else if (InRange(id, 7000, 7999))
        OnChannelTimer7000(number(kLeadingIdBase));
    else if (InRange(id, 1000, 1999))
        OnChannelTimer1000(number(kTrailingIdBase));
    else if (InRange(id, 5000, 5999))
        OnChannelTimer5000(number(kTxTimeoutBase));
    else if (InRange(id, 6000, 6999))
        OnChannelTimer6000(number(kPatchMessageBase));
    else if (InRange(id, 8000, 8499))
        OnChannelTimer8000(number(kRadioDisplayBase));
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
    else if (InRange(id, 8500, 8999))
        OnChannelTimer8500(number(kDisplayTextBase));
    else if (InRange(id, 9000, 9499))
        OnChannelTimer9000(number(kDisplayTimeoutBase));
}

void MainFrameTimers::KillAll() {
    for (unsigned id : {kClockTimer, kKeepAliveTimer, kFocusRepeatTimer, kLowResourcesTimer, kLinkStartTimer})
        m_timers.KillTimer(id);
    for (unsigned n = 0; n <= 127; ++n) {
        for (unsigned base : {kTrailingIdBase, kActivityBase, kCallHoldBase, kTxTimeoutBase, kLeadingIdBase,
                              kRadioDisplayBase, kDisplayTextBase, kDisplayTimeoutBase})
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
    m_timers.KillTimer(kTrailingIdBase + channel);
    if (Channel(channel))
        m_host.OnTrailingIdTimeout(channel);
}

void MainFrameTimers::OnChannelTimer2000(int channel) {
    m_timers.KillTimer(kActivityBase + channel);
    ChannelObjectDbase* record = Channel(channel);
    if (!record)
        return;
    record->m_nActivityState = 0;
    m_host.UpdateViews(channel, RT_CHANNEL, kChangeCallIndicator, -1);
}

void MainFrameTimers::OnChannelTimer4000(int channel) {
    m_timers.KillTimer(kCallHoldBase + channel);
    ChannelObjectDbase* record = Channel(channel);
    if (!record)
        return;
    record->m_bDisplayHold = 0;
    const int signaling = CurrentSignalingType(record);
    if (signaling == CHAN_SIG_TREVI) {
        if (record->GetCurrentInterface()->m_nActiveCallType != 0)
            return;
        record->UpdateDisplayText(false);
        record->m_csCallTypeText.clear();
        record->m_csCallText.clear();
        record->m_csStatusText.clear();
    } else {
        if (record->m_bCallDetect)
            return;
        if (signaling != CHAN_SIG_MOBILE) {
            record->m_csDisplayText.clear();
            record->m_nDisplayTextHighlight = 0;
            record->m_csCallTypeText.clear();
        }
        record->m_csCallText.clear();
        record->m_csStatusText.clear();
    }
    m_host.UpdateViews(channel, RT_CHANNEL, kChangeDisplayTexts, -1);
}

void MainFrameTimers::OnChannelTimer5000(int channel) {
    m_timers.KillTimer(kTxTimeoutBase + channel);
    ChannelObjectDbase* record = Channel(channel);
    if (!record)
        return;
    record->m_nTxTimeout = 0;  // the warning stays as it is
    m_host.RefreshChannelViews(channel);
}

void MainFrameTimers::OnChannelTimer6000(int patch) {
    m_timers.KillTimer(kPatchMessageBase + patch);
    m_host.HidePatchMessage(patch);
}

void MainFrameTimers::OnChannelTimer7000(int channel) {
    m_timers.KillTimer(kLeadingIdBase + channel);
    if (Channel(channel))
        m_host.OnLeadingIdTimeout(channel);
}

void MainFrameTimers::OnChannelTimer8000(int channel) {
    m_timers.KillTimer(kRadioDisplayBase + channel);
    ChannelObjectDbase* record = Channel(channel);
    if (!record)
        return;
    for (QString& text : record->m_csRadioDisplayText)
        text.clear();
    m_host.UpdateViews(channel, RT_CHANNEL, kChangeDisplayTexts, -1);
}

void MainFrameTimers::OnChannelTimer8500(int channel) {
    m_timers.KillTimer(kDisplayTextBase + channel);
    ChannelObjectDbase* record = Channel(channel);
    if (!record)
        return;
    record->m_csDisplayText.clear();
    record->m_nDisplayTextHighlight = 0;
    record->m_csCallTypeText.clear();
    m_host.UpdateViews(channel, RT_CHANNEL, kChangeDisplayTexts, -1);
}

void MainFrameTimers::OnChannelTimer9000(int channel) {
    m_timers.KillTimer(kDisplayTimeoutBase + channel);
    ChannelObjectDbase* record = Channel(channel);
    if (!record)
        return;
    record->m_bDisplayTimerRunning = 0;
    if (CurrentSignalingType(record) == CHAN_SIG_TREVI && record->m_bTalkgroupText == 0)
        return;
    record->m_csStatusText.clear();
    record->m_csStatusText2.clear();
    m_host.UpdateViews(channel, RT_CHANNEL, kChangeDisplayTexts, -1);
}

}  // namespace shell
