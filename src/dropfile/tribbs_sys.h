// TRIBBS.SYS, kind 10.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

// The reader throws on a refused file; the writer reopens it.
void readTribbsSys(CallerData& caller, const LocalTime& now);
void writeTribbsSys(const CallerData& caller, const LocalTime& now);
