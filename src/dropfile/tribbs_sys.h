// TRIBBS.SYS, kind 10.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

// Both work on the file at dropFilePath; only the read uses the time passed in.
void readTribbsSys(FileOperations& disk, CallerData& caller, const LocalTime& now);
void writeTribbsSys(FileOperations& disk, const CallerData& caller, const LocalTime& now);
