#pragma once
// A timer scheduler whose clock moves only when a test advances it.

#include "platform/timers.h"

#include <map>

namespace testsupport {

class ManualTimerScheduler final : public platform::TimerScheduler {
public:
    ManualTimerScheduler();   // installs itself
    ~ManualTimerScheduler();  // restores the real scheduler

    Handle start(int intervalMs, std::function<void()> fire) override;
    void stop(Handle handle) override;
    qint64 nowMs() const override { return m_now; }

    // Moves the clock forward, firing every timer that falls due, in time order.
    void advance(qint64 ms);
    int activeCount() const { return static_cast<int>(m_timers.size()); }

private:
    struct Timer {
        qint64 interval;
        qint64 due;
        std::function<void()> fire;
    };
    qint64 m_now = 0;
    Handle m_next = 0;
    std::map<Handle, Timer> m_timers;
};

}  // namespace testsupport
