#include "platform/timers.h"
#include "tests/support/manual_scheduler.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::ManualTimerScheduler;

TEST(TimerTable, RepeatsRestartsAndStopsLikeWindowTimers) {
    ManualTimerScheduler clock;
    std::vector<std::pair<qint64, unsigned>> fired;
    platform::TimerTable table([&](unsigned id) { fired.emplace_back(clock.nowMs(), id); });

    table.SetTimer(1, 200);
    table.SetTimer(21, 500);
    clock.advance(600);
    EXPECT_EQ(fired, (std::vector<std::pair<qint64, unsigned>>{{200, 1}, {400, 1}, {500, 21}, {600, 1}}));

    fired.clear();
    table.SetTimer(1, 1000);  // setting a running id restarts it
    EXPECT_EQ(table.Interval(1), 1000u);
    EXPECT_TRUE(table.KillTimer(21));
    EXPECT_FALSE(table.KillTimer(21));
    clock.advance(1000);
    EXPECT_EQ(fired, (std::vector<std::pair<qint64, unsigned>>{{1600, 1}}));
}

TEST(TimerTable, TimerKilledFromItsOwnCallbackFiresOnce) {
    ManualTimerScheduler clock;
    int count = 0;
    platform::TimerTable* self = nullptr;
    platform::TimerTable table([&](unsigned id) {
        ++count;
        self->KillTimer(id);
    });
    self = &table;
    table.SetTimer(7, 10);
    clock.advance(100);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(clock.activeCount(), 0);
}

TEST(TimerTable, DestroyedTableStopsItsTimers) {
    ManualTimerScheduler clock;
    int count = 0;
    {
        platform::TimerTable table([&](unsigned) { ++count; });
        table.SetTimer(3, 10);
    }
    clock.advance(100);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(clock.activeCount(), 0);
}
