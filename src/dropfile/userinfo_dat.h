// USERINFO.DAT read after the DOOR.SYS beside it, kind 8.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

void readUserinfoDat(CallerData& caller, const LocalTime& now);
void writeUserinfoDat(const CallerData& caller, const LocalTime& now);
