// DOOR.SYS, kind 3 (also the first step of kind 8).
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

void readDoorSys(CallerData& caller, const LocalTime& now);
void writeDoorSys(const CallerData& caller, const LocalTime& now);
