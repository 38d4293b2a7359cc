// DOOR32.SYS, kind 11 (never rewritten).
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

// The logon time and logon minute come from `now`, not from the file.
void readDoor32Sys(FileOperations& disk, CallerData& caller, const LocalTime& now);
