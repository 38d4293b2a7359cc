// DOOR.SYS, kind 3 (also the first step of kind 8).
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

void readDoorSys(FileOperations& disk, CallerData& caller, const LocalTime& now);
void writeDoorSys(FileOperations& disk, const CallerData& caller, const LocalTime& now);
