// DORINFOx.DEF, kind 6.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

// The node comes from dropFilePath and not from a line: DORINFO2.DEF gives node 2.
void readDorinfoDef(FileOperations& disk, CallerData& caller, const LocalTime& now);
void writeDorinfoDef(FileOperations& disk, const CallerData& caller, const LocalTime& now);
