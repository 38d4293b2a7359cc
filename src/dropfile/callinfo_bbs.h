// CALLINFO.BBS, kind 4.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

// The reader fills the CallerData; the writer takes it const, so writing back cannot alter the
// caller.
void readCallinfoBbs(FileOperations& disk, CallerData& caller, const LocalTime& now);
void writeCallinfoBbs(FileOperations& disk, const CallerData& caller, const LocalTime& now);
