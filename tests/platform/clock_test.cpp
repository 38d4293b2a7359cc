/*
 * Checks the simulated clock's calendar steps and counters, the text forms of time and date, and
 * the real system clock. Each simulated test builds its own clock from a fixed start and moves it
 * by hand, so the results are exact and need no waiting. The real clock can only be held to
 * bounds.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/system_clock.h"
#include "support/simulated_clock.h"

namespace {

bool sameTime(const LocalTime& a, const LocalTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
}

struct AdvanceCase {
    LocalTime start;
    int64_t advanceMs;
    LocalTime expected;
};

TEST(SimulatedClock, AdvancesAcrossCalendarBoundaries) {
    // One hour from 23:00 on February 28 reaches the 29th in 2024, a leap year, but March 1 in
    // 2023. 45 seconds from 23:59:30 carry through to 00:00:15 of the next year.
    const AdvanceCase cases[] = {
        {{2026, 3, 14, 10, 0, 0, 0}, 0, {2026, 3, 14, 10, 0, 0, 0}},
        {{2026, 3, 14, 23, 59, 59, 999}, 1, {2026, 3, 15, 0, 0, 0, 0}},
        {{2024, 2, 28, 23, 0, 0, 0}, 3600 * 1000, {2024, 2, 29, 0, 0, 0, 0}},
        {{2023, 2, 28, 23, 0, 0, 0}, 3600 * 1000, {2023, 3, 1, 0, 0, 0, 0}},
        {{2025, 12, 31, 23, 59, 30, 0}, 45 * 1000, {2026, 1, 1, 0, 0, 15, 0}},
        // A local date on which daylight saving changes somewhere: still 24 hours.
        {{2026, 3, 29, 1, 30, 0, 0}, 24LL * 3600 * 1000, {2026, 3, 30, 1, 30, 0, 0}},
    };
    for (const AdvanceCase& c : cases) {
        SimulatedClock clock(c.start);
        clock.advanceMs(c.advanceMs);
        const LocalTime now = clock.now();
        EXPECT_TRUE(sameTime(now, c.expected))
            << clockDateText(now) << " " << clockTimeText(now) << "." << now.millisecond;
    }
}

TEST(SimulatedClock, SleepCostsNoRealTimeAndMovesTheClock) {
    SimulatedClock clock({2026, 3, 14, 10, 0, 0, 250});
    // 10 hours of 3600 seconds. The 250 milliseconds past the second are dropped here and leave
    // 750 to the next.
    EXPECT_EQ(clockSecondsOfDay(clock), 36000);
    EXPECT_EQ(clock.msToNextSecond(), 750);
    const int64_t before = clock.monotonicMs();
    clock.sleepMs(300 * 1000);
    EXPECT_EQ(clock.monotonicMs() - before, 300 * 1000);
    EXPECT_EQ(clockSecondsOfDay(clock), 36300);
    clock.advanceMs(750);
    // On an exact second the answer is the whole second ahead, not 0, so a caller that sleeps this
    // long always moves on.
    EXPECT_EQ(clock.msToNextSecond(), 1000);
    clock.advanceMs(-5000);  // time never runs backwards
    // 36300.25 plus the 0.75 just added; the negative step changed nothing.
    EXPECT_EQ(clockSecondsOfDay(clock), 36301);
}

TEST(SimulatedClock, SetMovesToTheGivenTime) {
    SimulatedClock clock({2026, 3, 14, 10, 0, 0, 0});
    clock.set({2026, 3, 14, 23, 59, 59, 0});
    // The last second of the day, 24 * 3600 - 1; one more wraps to 0.
    EXPECT_EQ(clockSecondsOfDay(clock), 86399);
    clock.advanceMs(1000);
    EXPECT_EQ(clockSecondsOfDay(clock), 0);
}

TEST(ClockText, TimeAndDateInTheDoorsForm) {
    const LocalTime t{2026, 3, 4, 9, 5, 7, 0};
    EXPECT_EQ(clockTimeText(t), "09:05:07");
    EXPECT_EQ(clockDateText(t), "03-04-2026");
}

TEST(RealClock, ReadsTheSystemClockAndSleeps) {
    Clock& clock = systemClock();
    const LocalTime now = clock.now();
    EXPECT_GE(now.year, 2024);
    const int toNext = clock.msToNextSecond();
    EXPECT_GE(toNext, 1);
    EXPECT_LE(toNext, 1000);
    const int64_t before = clock.monotonicMs();
    clock.sleepMs(30);
    // Only a lower bound, because a busy machine may sleep longer than asked.
    EXPECT_GE(clock.monotonicMs() - before, 30);
}

}  // namespace
