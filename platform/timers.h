#pragma once
// Numbered window timers on a replaceable scheduler.
//
// Windows timers are identified by a number per window, repeat until killed,
// and setting a running id again restarts it with the new interval. TimerTable
// gives every window-like object that behaviour. All timers run through one
// TimerScheduler: the real one uses QTimer on the calling thread's event loop;
// tests install a manual scheduler and advance time without waiting.

#include <QtCore/QtGlobal>

#include <functional>
#include <map>
#include <memory>

namespace platform {

class TimerScheduler {
public:
    using Handle = quint64;
    virtual ~TimerScheduler() = default;

    // Starts a repeating timer; fire() runs every intervalMs until stop().
    virtual Handle start(int intervalMs, std::function<void()> fire) = 0;
    // Stops a timer; unknown or already stopped handles are ignored.
    virtual void stop(Handle handle) = 0;
    // Milliseconds on this scheduler's monotonic clock.
    virtual qint64 nowMs() const = 0;

    // The scheduler in use (the real one unless a test installed another).
    static TimerScheduler& instance();
    // Installs a scheduler; nullptr restores the real one. Not owned.
    static void install(TimerScheduler* scheduler);
};

class TimerTable {
public:
    using Callback = std::function<void(unsigned id)>;

    explicit TimerTable(Callback onTimer);
    ~TimerTable();  // kills every timer of the table
    TimerTable(const TimerTable&) = delete;
    TimerTable& operator=(const TimerTable&) = delete;

    // Starts (or restarts) timer id with the given interval in milliseconds.
    void SetTimer(unsigned id, unsigned intervalMs);
    // Stops timer id; returns false when it was not running.
    bool KillTimer(unsigned id);
    void KillAll();
    bool IsActive(unsigned id) const;
    unsigned Interval(unsigned id) const;  // 0 when not running

private:
    struct Entry {
        TimerScheduler::Handle handle;
        unsigned interval;
        TimerScheduler* scheduler;
    };
    Callback m_onTimer;
    std::map<unsigned, Entry> m_timers;
    std::shared_ptr<bool> m_alive;
};

}  // namespace platform
