/*
 * Holds time as one millisecond count, which set() fills from calendar fields and now() turns back
 * into them. Waits add to that count instead of blocking, so they take no real time. Before each
 * step they call the scripted ends that are present, then test for input.
 */
#include "support/simulated_clock.h"

#include <time.h>

#include <algorithm>

#include "platform/wait.h"

namespace {

int64_t floorDiv(int64_t a, int64_t b) {
    // Integer division truncates toward zero, so an inexact negative quotient is lowered by one:
    // -1 / 1000 gives -1, which leaves now() a millisecond part of 999.
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

SimulatedClock::SimulatedClock(const LocalTime& start) {
    set(start);
}

void SimulatedClock::set(const LocalTime& when) {
    struct tm t {};
    t.tm_year = when.year - 1900;
    t.tm_mon = when.month - 1;
    t.tm_mday = when.day;
    t.tm_hour = when.hour;
    t.tm_min = when.minute;
    t.tm_sec = when.second;
    ms_ = static_cast<int64_t>(timegm(&t)) * 1000 + when.millisecond;
}

void SimulatedClock::advanceMs(int64_t ms) {
    if (ms > 0) ms_ += ms;
}

LocalTime SimulatedClock::now() const {
    const time_t seconds = static_cast<time_t>(floorDiv(ms_, 1000));
    struct tm t {};
    gmtime_r(&seconds, &t);
    return localTimeOf(t, static_cast<int>(ms_ - int64_t{seconds} * 1000));
}

int SimulatedClock::msToNextSecond() const {
    return static_cast<int>(1000 - (ms_ - floorDiv(ms_, 1000) * 1000));
}

void SimulatedClock::awaitInput(Line& line, Console& console, int maxMs) {
    int left = maxMs;
    // The body runs at least once, so a zero maxMs still gives the ends a turn.
    do {
        if (caller) caller->idle(line);
        if (inputWaiting(line, console)) return;
        if (keyboard) keyboard->idle(console);
        if (inputWaiting(line, console)) return;
        // From .250 with 2000 left, the steps are 750, 1000 and 250.
        const int step = std::min(left, msToNextSecond());
        advanceMs(step);
        left -= step;
    } while (left > 0);
}

void SimulatedClock::awaitLine(Line& line, int maxMs) {
    for (int left = maxMs; left > 0;) {
        if (caller) caller->idle(line);
        if (lineInputWaiting(line)) return;
        const int step = std::min(left, msToNextSecond());
        advanceMs(step);
        left -= step;
    }
}
