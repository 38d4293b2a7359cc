// The clock. Simulated time is kept as milliseconds since 1970 of local time with no zone
// applied, so converting it is plain calendar arithmetic (gmtime_r / timegm) and no daylight
// saving change can make a simulated day longer or shorter.
#include "platform/clock.h"

#include <time.h>

#include <cerrno>
#include <cstdio>

#include "platform/text.h"

namespace {

int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

LocalTime fromTm(const struct tm& t, int millisecond) {
    return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,  t.tm_hour,
                     t.tm_min,         t.tm_sec,     millisecond};
}

int64_t readClockMs(clockid_t id) {
    struct timespec now {};
    clock_gettime(id, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

Clock simulatedClock(const LocalTime& start) {
    Clock clock;
    clock.simulated = true;
    clockSet(clock, start);
    return clock;
}

void clockSet(Clock& clock, const LocalTime& when) {
    if (!clock.simulated) return;  // the system clock is not ours to set
    struct tm t {};
    t.tm_year = when.year - 1900;
    t.tm_mon = when.month - 1;
    t.tm_mday = when.day;
    t.tm_hour = when.hour;
    t.tm_min = when.minute;
    t.tm_sec = when.second;
    clock.simulatedMs = static_cast<int64_t>(timegm(&t)) * 1000 + when.millisecond;
}

LocalTime clockNow(const Clock& clock) {
    struct tm t {};
    if (clock.simulated) {
        const time_t seconds = static_cast<time_t>(floorDiv(clock.simulatedMs, 1000));
        gmtime_r(&seconds, &t);
        return fromTm(t, static_cast<int>(clock.simulatedMs - int64_t{seconds} * 1000));
    }
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    localtime_r(&now.tv_sec, &t);
    return fromTm(t, static_cast<int>(now.tv_nsec / 1000000));
}

int64_t clockMonotonicMs(const Clock& clock) {
    return clock.simulated ? clock.simulatedMs : readClockMs(CLOCK_MONOTONIC);
}

int32_t clockSecondsOfDay(const Clock& clock) {
    const LocalTime t = clockNow(clock);
    return t.hour * 3600 + t.minute * 60 + t.second;
}

void clockSleepMs(Clock& clock, int64_t ms) {
    if (ms <= 0) return;
    if (clock.simulated) {
        clockAdvanceMs(clock, ms);
        return;
    }
    struct timespec left {};
    left.tv_sec = static_cast<time_t>(ms / 1000);
    left.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void clockAdvanceMs(Clock& clock, int64_t ms) {
    // Real time moves by itself.
    if (clock.simulated && ms > 0) clock.simulatedMs += ms;
}

int clockMsToNextSecond(const Clock& clock) {
    const int64_t ms = clock.simulated ? clock.simulatedMs : readClockMs(CLOCK_REALTIME);
    return static_cast<int>(1000 - (ms - floorDiv(ms, 1000) * 1000));
}

std::string clockTimeText(const LocalTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100,
                  t.second % 100);
    return text;
}

std::string clockDateText(const LocalTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return text;
}

std::string hourMinuteText(const LocalTime& t) {
    return twoDigits(t.hour) + ":" + twoDigits(t.minute);
}

int minuteOfDay(const LocalTime& t) {
    return t.hour * 60 + t.minute;
}

std::string shortDateText(const LocalTime& t) {
    return twoDigits(t.month) + "-" + twoDigits(t.day) + "-" + twoDigits(t.year % 100);
}
