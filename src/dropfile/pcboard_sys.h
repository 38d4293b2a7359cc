// PCBOARD.SYS, kind 1 (and the record beside USERS.SYS, kind 2).
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

void readPcboardSys(FileOperations& disk, CallerData& caller, const LocalTime& now);
void writePcboardSys(FileOperations& disk, const CallerData& caller, const LocalTime& now);
