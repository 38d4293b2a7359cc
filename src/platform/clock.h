// The clock: local date and time of day, and waiting.
//
// In real mode it reads the system clock. In simulated mode time stands still until someone
// advances it; sleeping and idle waiting advance it at once, so a test of a 300-second limit
// takes milliseconds.
#pragma once

#include <cstdint>
#include <string>

struct LocalTime {
    int year = 2000;  // four digits
    int month = 1;    // 1-12
    int day = 1;      // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

struct Clock {
    bool simulated = false;
    // Simulated mode: milliseconds since 1970-01-01 00:00 of local time (no time zone applied).
    int64_t simulatedMs = 0;
};

// A simulated clock standing at the given local date and time.
Clock simulatedClock(const LocalTime& start);
void clockSet(Clock& clock, const LocalTime& when);

LocalTime clockNow(const Clock& clock);
// Milliseconds on a monotonic scale (simulated: the simulated time).
int64_t clockMonotonicMs(const Clock& clock);
// Seconds since midnight, 0-86399.
int32_t clockSecondsOfDay(const Clock& clock);
// Sleeps (real) or advances the simulated time.
void clockSleepMs(Clock& clock, int64_t ms);
void clockAdvanceMs(Clock& clock, int64_t ms);
// Milliseconds until the next whole second of the clock (1-1000).
int clockMsToNextSecond(const Clock& clock);

// "HH:MM:SS" and "MM-DD-YYYY", as the door prints them.
std::string clockTimeText(const LocalTime& t);
std::string clockDateText(const LocalTime& t);
// "HH:MM", the minute of the day (hours x 60 + minutes), and "MM-DD-YY".
std::string hourMinuteText(const LocalTime& t);
int minuteOfDay(const LocalTime& t);
std::string shortDateText(const LocalTime& t);
