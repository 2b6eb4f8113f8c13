#include "tests/support/manual_scheduler.h"

#include <algorithm>

namespace testsupport {

ManualTimerScheduler::ManualTimerScheduler() {
    platform::TimerScheduler::install(this);
}

ManualTimerScheduler::~ManualTimerScheduler() {
    platform::TimerScheduler::install(nullptr);
}

platform::TimerScheduler::Handle ManualTimerScheduler::start(int intervalMs, std::function<void()> fire) {
    const Handle handle = ++m_next;
    const qint64 interval = std::max(1, intervalMs);
    m_timers[handle] = Timer{interval, m_now + interval, std::move(fire)};
    return handle;
}

void ManualTimerScheduler::stop(Handle handle) {
    m_timers.erase(handle);
}

void ManualTimerScheduler::advance(qint64 ms) {
    const qint64 end = m_now + ms;
    for (;;) {
        // Earliest due timer; ties fire in start order.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.due <= end && (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        if (next == m_timers.end())
            break;
        m_now = next->second.due;
        next->second.due += next->second.interval;
        auto fire = next->second.fire;  // the callback may stop or restart its own timer
        fire();
    }
    m_now = end;
}

}  // namespace testsupport
