#pragma once
// The link's wake-up event: a condition variable with a wake flag. Pulse() wakes
// the waiting session thread, or, when it is not waiting yet, makes its next wait
// return at once, so a wake-up is never lost between two waits.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace console {

class LinkEvent {
public:
    void Pulse() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_woken = true;
        }
        m_wake.notify_all();
    }
    // Waits until pulsed or timeout has passed; true when pulsed. Clears the wake flag.
    bool Wait(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(m_lock);
        const bool woken = m_wake.wait_for(lock, timeout, [this] { return m_woken; });
        m_woken = false;
        return woken;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_woken = false;
};

}  // namespace console
