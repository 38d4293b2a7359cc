// CALLINFO.BBS, kind 4.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

// Needs `dropFilePath` set beforehand; sets `dropFileKind` itself.
void readCallinfoBbs(CallerData& caller, const LocalTime& now);
void writeCallinfoBbs(const CallerData& caller, const LocalTime& now);
