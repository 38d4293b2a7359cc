// The call's minutes: the time used and the time left, a function of the clock and the visit
// alone. The time-out, the game's play minutes and the drop-file write-back use the figures
// kept in the caller record; the status rows only show them.
#pragma once

#include "display/display_context.h"
#include "dropfile/caller_data.h"
#include "platform/clock.h"

struct CallMinutes {
    int clockMinute = 0;    // minute of the visit's clock, past 1439 after midnight
    int minutesInDoor = 0;  // since the door started
    int minutesUsed = 0;    // since the caller logged on
    int minutesRemaining = 0;
};

// `doorStartMinute` is the minute of the day the door started.
CallMinutes callMinutesAt(const LocalTime& now, const CallerData& caller, int doorStartMinute);
// Brings the caller record's minutes up to `now`.
void keepCallTime(const DisplayContext& display, const LocalTime& now);
