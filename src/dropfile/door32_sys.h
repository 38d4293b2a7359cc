// DOOR32.SYS, kind 11 (never rewritten).
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

void readDoor32Sys(CallerData& caller, const LocalTime& now);
