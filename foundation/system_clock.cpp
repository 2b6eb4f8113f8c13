/*
 * Converts a valid date and time to seconds and nanoseconds since the epoch, passes them to the
 * set-time function held by the object, and logs only that object's first refusal.
 */
#include "foundation/system_clock.h"

#include "foundation/syserrx.h"

#include <cerrno>
#include <cstring>

namespace foundation {

bool LinuxSystemClock::SetLocalTime(const QDateTime& localTime) {
    if (!localTime.isValid())
        return false;
    const qint64 ms = localTime.toMSecsSinceEpoch();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    if (m_setTime(CLOCK_REALTIME, &ts) == 0)
        return true;
    // Saved at once, because building the log text may change errno.
    const int error = errno;
    if (!m_bRefusalLogged) {
        m_bRefusalLogged = true;
        syserr::Log(__FILE__, __LINE__,
                    QStringLiteral("The computer's clock was not set: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    return false;
}

}  // namespace foundation
