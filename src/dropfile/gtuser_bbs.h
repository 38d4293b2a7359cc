// GTUSER.BBS, kind 9 (never rewritten).
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

// Uses `now` to take the minutes since logon off the smaller of two limits.
void readGtuserBbs(FileOperations& disk, CallerData& caller, const LocalTime& now);
