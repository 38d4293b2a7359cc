// What every clock shares: the time of day as the door reads and prints it.
#include "platform/clock.h"

#include <time.h>

#include <cstdio>

#include "platform/text.h"

// Turns a C broken-down time into LocalTime, from which the rest derives day counts and printed
// texts. struct tm counts years from 1900 and months from 0, so both are shifted here.
LocalTime localTimeOf(const struct tm& t, int millisecond) {
    return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,  t.tm_hour,
                     t.tm_min,         t.tm_sec,     millisecond};
}

int32_t clockSecondsOfDay(const Clock& clock) {
    // One reading supplies all three fields, so they never mix two moments; 23:59:59 gives 82800 +
    // 3540 + 59 = 86399.
    const LocalTime t = clock.now();
    return t.hour * 3600 + t.minute * 60 + t.second;
}

std::string clockTimeText(const LocalTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100,
                  t.second % 100);
    return text;
}

std::string clockDateText(const LocalTime& t) {
    char text[16];
    // The remainders cap the digits, so ten characters and the NUL fit in text.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return text;
}

std::string hourMinuteText(const LocalTime& t) {
    return twoDigits(t.hour) + ":" + twoDigits(t.minute);
}

int minuteOfDay(const LocalTime& t) {
    // Seconds are dropped: 23:59:59 gives 1439.
    return t.hour * 60 + t.minute;
}

std::string shortDateText(const LocalTime& t) {
    return twoDigits(t.month) + "-" + twoDigits(t.day) + "-" + twoDigits(t.year % 100);
}
