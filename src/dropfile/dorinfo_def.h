// DORINFOx.DEF, kind 6.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

// Loads the caller's fields, then later returns level and time left.
void readDorinfoDef(CallerData& caller, const LocalTime& now);
void writeDorinfoDef(const CallerData& caller, const LocalTime& now);
