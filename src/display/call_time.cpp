/*
 * Derives a visit's minutes from the clock, the logon and the door's start, then stores them in
 * the caller record.
 */
#include "display/call_time.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kMinutesPerDay = 1440;

}  // namespace

CallMinutes callMinutesAt(const LocalTime& now, const CallerData& caller, int doorStartMinute) {
    CallMinutes minutes;
    minutes.clockMinute = now.hour * 60 + now.minute;
    // A clock behind the start has passed midnight: start 1430, now 5 gives 1445, so 15 minutes in
    // the door.
    if (minutes.clockMinute < doorStartMinute) minutes.clockMinute += kMinutesPerDay;
    minutes.minutesInDoor = minutes.clockMinute - doorStartMinute;
    minutes.minutesUsed = minutes.clockMinute - caller.logonMinute;
    // Negative when the logon came before midnight and the door started after it: 10 - 1435 + 1440
    // = 15.
    if (minutes.minutesUsed < 0) minutes.minutesUsed += kMinutesPerDay;
    // The sysop's adjustment counts as time used: a negative one gives minutes.
    const int remaining = caller.minutesLeft - caller.timeAdjustment - minutes.minutesInDoor;
    // Overdrawn time reads 0; the upper bound lets the figure fit keepCallTime's int16_t cast.
    minutes.minutesRemaining = std::clamp(remaining, 0, 32767);
    return minutes;
}

void keepCallTime(const DisplayContext& display, const LocalTime& now) {
    CallerData& caller = display.caller;
    const CallMinutes minutes = callMinutesAt(now, caller, display.doorStartMinute);
    caller.clockMinute = minutes.clockMinute;
    caller.minutesUsed = static_cast<int16_t>(minutes.minutesUsed);
    caller.minutesRemaining = static_cast<int16_t>(minutes.minutesRemaining);
}
