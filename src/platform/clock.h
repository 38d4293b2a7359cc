// The clock: local date and time of day, a monotonic count for the limits, and waiting.
//
// The door asks one Clock for all of its time, so what the door does with time never depends on
// which clock it has. The program runs on systemClock(); the tests give the door a simulated
// clock that stands still until the door waits and then jumps ahead at once, so a test of a
// 300-second limit takes milliseconds.
#pragma once

#include <cstdint>
#include <string>

struct Console;
struct Line;
struct tm;

struct LocalTime {
    int year = 2000;  // four digits
    int month = 1;    // 1-12
    int day = 1;      // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
    // Milliseconds on a monotonic scale, for limits and deadlines.
    virtual int64_t monotonicMs() const = 0;
    // Milliseconds until the next whole second of the time of day (1-1000).
    virtual int msToNextSecond() const = 0;
    virtual void sleepMs(int64_t ms) = 0;
    // A pause: returns after maxMs, or as soon as the line's far end is gone or a hang-up signal
    // comes. What the caller sends meanwhile stays unread, for the next prompt.
    virtual void awaitHangUp(Line& line, int64_t maxMs) = 0;
    // The waits behind waitForInput and waitForLine (wait.h), which have looked for input
    // already: they return when input is waiting, the line's far end is gone, or after maxMs.
    virtual void awaitInput(Line& line, Console& console, int maxMs) = 0;
    virtual void awaitLine(Line& line, int maxMs) = 0;
};

// A broken-down time (localtime_r, gmtime_r) with its milliseconds.
LocalTime localTimeOf(const struct tm& t, int millisecond);

// Seconds since midnight, 0-86399.
int32_t clockSecondsOfDay(const Clock& clock);

// "HH:MM:SS" and "MM-DD-YYYY", as the door prints them.
std::string clockTimeText(const LocalTime& t);
std::string clockDateText(const LocalTime& t);
// "HH:MM", the minute of the day (hours x 60 + minutes), and "MM-DD-YY".
std::string hourMinuteText(const LocalTime& t);
int minuteOfDay(const LocalTime& t);
std::string shortDateText(const LocalTime& t);
