// USERS.SYS with the PCBOARD.SYS beside it, kind 2.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

void readUsersSys(CallerData& caller, const LocalTime& now);
void writeUsersSys(const CallerData& caller, const LocalTime& now);
