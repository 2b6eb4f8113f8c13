#pragma once
// The main frame's window timers: the clock, the low-resources reminder, the
// link-start retry and the one-shot families whose id is a base plus a channel
// (or patch) number. The frame owns one of these over its timer table and
// forwards every expiry to OnTimer; what needs a window goes through the host.
// The ids are those of console/frame_timer_ids.h.

#include "console/frame_timer_ids.h"
#include "platform/timers.h"

#include <QtCore/QString>
#include <QtCore/QTime>

namespace shell {

// "12:05:09 AM" (12-hour) or "00:05:09" (24-hour).
QString ClockText(const QTime& time, bool twelveHour);

// The window side of the timers, implemented by the frame (a recording fake in tests).
class MainFrameTimerHost {
public:
    virtual ~MainFrameTimerHost() = default;
    virtual QTime CurrentTime() const { return QTime::currentTime(); }
    virtual void SetClockText(const QString& text) = 0;
    // Timer 10: asks again whether to exit (unless a logout dialog is open).
    virtual void OnLowResourcesTimer() = 0;
    virtual void UpdateViews(int index, int typeCode, int changeCode, int extra) = 0;
    virtual void RefreshChannelViews(int channel) = 0;
    // The Activity Log Window's caller-ID time-outs.
    virtual void OnTrailingIdTimeout(int channel) = 0;
    virtual void OnLeadingIdTimeout(int channel) = 0;
    // Patch window n (when it exists): its message emptied and hidden.
    virtual void HidePatchMessage(int patch) = 0;
};

class MainFrameTimers {
public:
    MainFrameTimers(platform::TimerTable& timers, MainFrameTimerHost& host);

    // Starts the clock (at window creation).
    void Start();
    // Runs the handler of timer id; ids of no family are ignored.
    void OnTimer(unsigned id);
    // At window destruction: every timer but the patch-message family.
    void KillAll();

    void OnClockTimer();
    void OnKeepAliveTimer();
    void OnFocusRepeatTimer();
    void OnLinkStartTimer();
    void OnChannelTimer1000(int channel);
    void OnChannelTimer2000(int channel);
    void OnChannelTimer4000(int channel);
    void OnChannelTimer5000(int channel);
    void OnChannelTimer6000(int patch);
    void OnChannelTimer7000(int channel);
    void OnChannelTimer8000(int channel);
    void OnChannelTimer8500(int channel);
    void OnChannelTimer9000(int channel);

private:
    platform::TimerTable& m_timers;
    MainFrameTimerHost& m_host;
};

}  // namespace shell
