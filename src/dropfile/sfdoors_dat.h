// SFDOORS.DAT, kind 7.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

// Both work on caller.dropFilePath; the reader throws when it refuses the file.
void readSfdoorsDat(CallerData& caller, const LocalTime& now);
void writeSfdoorsDat(const CallerData& caller, const LocalTime& now);
