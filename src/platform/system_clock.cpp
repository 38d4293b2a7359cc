// The system's clock: CLOCK_REALTIME in the local time zone for the time of day,
// CLOCK_MONOTONIC for limits (a clock set back or forward does not stretch a time-out).
#include "platform/system_clock.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/line.h"
#include "platform/wait.h"

namespace {

int64_t readClockMs(clockid_t id) {
    struct timespec now {};
    clock_gettime(id, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

class SystemClock final : public Clock {
  public:
    LocalTime now() const override {
        struct timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        struct tm t {};
        localtime_r(&now.tv_sec, &t);
        // Both parts come from one reading, so the milliseconds belong to the second shown.
        return localTimeOf(t, static_cast<int>(now.tv_nsec / 1000000));
    }

    int64_t monotonicMs() const override { return readClockMs(CLOCK_MONOTONIC); }

    int msToNextSecond() const override {
        // Between 1 and 1000: 250 ms into a second gives 750, and exactly on the second gives
        // 1000, not 0.
        return static_cast<int>(1000 - readClockMs(CLOCK_REALTIME) % 1000);
    }

    void sleepMs(int64_t ms) override {
        if (ms <= 0) return;
        struct timespec left {};
        left.tv_sec = static_cast<time_t>(ms / 1000);
        // nanosleep needs nanoseconds below one full second: 1500 ms becomes 1 s and 500000000 ns.
        left.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
        // An interrupted nanosleep stores the remaining time in left, so a signal does not restart
        // the whole wait.
        while (nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
    }

    void awaitHangUp(Line& line, int64_t maxMs) override {
        // The deadline is fixed once, so a poll that returns early does not lengthen the wait. A
        // wait beyond INT_MAX ms is polled in several turns.
        const int64_t deadline = monotonicMs() + maxMs;
        for (int64_t left = maxMs; left > 0 && !lineCarrierLost(line);
             left = deadline - monotonicMs())
            pollForHangUp(line, static_cast<int>(std::min<int64_t>(left, INT_MAX)));
    }

    void awaitInput(Line& line, Console& console, int maxMs) override {
        pollForInput(line, console, maxMs);
    }

    void awaitLine(Line& line, int maxMs) override {
        // With no descriptor to poll, the time is slept away; a negative limit becomes 0 and
        // returns at once.
        if (linePollFd(line) < 0)
            sleepMs(std::max(maxMs, 0));
        else
            pollForLine(line, maxMs);
    }
};

SystemClock theSystemClock;

}  // namespace

Clock& systemClock() {
    return theSystemClock;
}
