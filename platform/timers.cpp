/*
 * Runs numbered repeating timers on an exchangeable scheduler, by default one QTimer for each
 * started handle. Setting an id drops its old handle and lists a new one; when the scheduler
 * fires, the table passes the id on only while the table lives and the id is still listed. Each
 * entry remembers the scheduler that started it, so a stop reaches the right one even after
 * another has been installed.
 */
#include "platform/timers.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include <unordered_map>

namespace platform {
namespace {

class QtTimerScheduler final : public TimerScheduler {
public:
    QtTimerScheduler() { m_clock.start(); }

    Handle start(int intervalMs, std::function<void()> fire) override {
        // Handles count up from 1 and are not reused, so a late stop of an old handle cannot hit a
        // newer timer.
        const Handle handle = ++m_next;
        auto* timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(qMax(0, intervalMs));
        QObject::connect(timer, &QTimer::timeout, timer, std::move(fire));
        m_timers.emplace(handle, timer);
        timer->start();
        return handle;
    }

    void stop(Handle handle) override {
        auto it = m_timers.find(handle);
        if (it == m_timers.end())
            return;
        QTimer* timer = it->second;
        m_timers.erase(it);
        timer->stop();
        // The timer may be stopped from its own timeout; delete it later.
        timer->deleteLater();
    }

    qint64 nowMs() const override { return m_clock.elapsed(); }

private:
    QElapsedTimer m_clock;
    Handle m_next = 0;
    std::unordered_map<Handle, QTimer*> m_timers;
};

TimerScheduler* g_installed = nullptr;

// Built on first use, and its clock starts then, so only differences between nowMs() values mean
// anything.
TimerScheduler& realScheduler() {
    static QtTimerScheduler scheduler;
    return scheduler;
}

}  // namespace

TimerScheduler& TimerScheduler::instance() {
    return g_installed ? *g_installed : realScheduler();
}

void TimerScheduler::install(TimerScheduler* scheduler) {
    g_installed = scheduler;
}

TimerTable::TimerTable(Callback onTimer)
    : m_onTimer(std::move(onTimer)), m_alive(std::make_shared<bool>(true)) {}

TimerTable::~TimerTable() {
    *m_alive = false;
    KillAll();
}

void TimerTable::SetTimer(unsigned id, unsigned intervalMs) {
    KillTimer(id);
    TimerScheduler& scheduler = TimerScheduler::instance();
    std::weak_ptr<bool> alive = m_alive;
    // The flag is tested before m_timers because this may already be destroyed when a late call
    // arrives.
    const auto handle = scheduler.start(static_cast<int>(intervalMs), [this, alive, id] {
        auto guard = alive.lock();
        if (guard && *guard && m_timers.count(id))
            m_onTimer(id);
    });
    // The id is listed only now, so a call made from inside start() would be dropped.
    m_timers[id] = Entry{handle, intervalMs, &scheduler};
}

bool TimerTable::KillTimer(unsigned id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    // Copied because the erase destroys the entry that the stop still needs.
    const Entry entry = it->second;
    m_timers.erase(it);
    entry.scheduler->stop(entry.handle);
    return true;
}

void TimerTable::KillAll() {
    while (!m_timers.empty())
        KillTimer(m_timers.begin()->first);
}

bool TimerTable::IsActive(unsigned id) const {
    return m_timers.count(id) != 0;
}

// A running timer set to interval 0 also gives 0; IsActive tells the two cases apart.
unsigned TimerTable::Interval(unsigned id) const {
    auto it = m_timers.find(id);
    return it == m_timers.end() ? 0 : it->second.interval;
}

}  // namespace platform
