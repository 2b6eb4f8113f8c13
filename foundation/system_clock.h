#pragma once
// Setting the computer's clock (the back-end's time and date message may ask for
// it). The console reaches the clock through the link SystemClock; the program
// installs LinuxSystemClock, tests a recording fake. With none installed the
// clock is never set.

#include <QtCore/QDateTime>

#include <ctime>

namespace foundation {

class SystemClock {
public:
    virtual ~SystemClock() = default;
    // Sets the local time; false when the system refuses.
    virtual bool SetLocalTime(const QDateTime& localTime) {
        (void)localTime;
        return false;
    }
};

// Sets CLOCK_REALTIME. A refusal (no permission, as for an ordinary user) is
// ignored; the first one is written to the system error log.
class LinuxSystemClock final : public SystemClock {
public:
    using SetTimeFunction = int (*)(clockid_t, const timespec*);
    explicit LinuxSystemClock(SetTimeFunction setTime = &::clock_settime) : m_setTime(setTime) {}
    bool SetLocalTime(const QDateTime& localTime) override;
    bool RefusalLogged() const { return m_bRefusalLogged; }

private:
    SetTimeFunction m_setTime;
    bool m_bRefusalLogged = false;
};

}  // namespace foundation
