// The program's clock: a refused setting is ignored and logged once. The system
// call is replaced, so no test touches the machine's clock.

#include "foundation/system_clock.h"
#include "foundation/syserrx.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

int g_calls = 0;
timespec g_asked{};

int RefuseSetTime(clockid_t, const timespec* ts) {
    ++g_calls;
    g_asked = *ts;
    errno = EPERM;
    return -1;
}

TEST(SystemClockTest, RefusalIsIgnoredAndLoggedOnce) {
    g_calls = 0;
    foundation::LinuxSystemClock clock(&RefuseSetTime);
    const QDateTime when(QDate(2026, 12, 17), QTime(13, 45, 30, 250));
    const auto logged = syserr::RecordCount();
    EXPECT_FALSE(clock.SetLocalTime(when));
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_asked.tv_sec, when.toSecsSinceEpoch());
    EXPECT_EQ(g_asked.tv_nsec, 250000000);
    EXPECT_TRUE(clock.RefusalLogged());
    EXPECT_FALSE(clock.SetLocalTime(when));
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(syserr::RecordCount(), logged + 1);
    // An invalid time is not handed to the system.
    EXPECT_FALSE(clock.SetLocalTime(QDateTime()));
    EXPECT_EQ(g_calls, 2);
}

}  // namespace
