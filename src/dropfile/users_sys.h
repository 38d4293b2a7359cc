// USERS.SYS with the PCBOARD.SYS beside it, kind 2.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

void readUsersSys(CallerData& caller, const LocalTime& now);
void writeUsersSys(const CallerData& caller, const LocalTime& now);

// The family's day number: (year x 36525 - 69397500) / 100 + day + the month's offset
// (12 March 1993 gives 34039).
int32_t dayNumber(int year, int month, int day);
