// USERINFO.DAT read after the DOOR.SYS beside it, kind 8.
#pragma once

#include <string>

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

void readUserinfoDat(FileOperations& disk, CallerData& caller, const LocalTime& now);
void writeUserinfoDat(FileOperations& disk, const CallerData& caller, const LocalTime& now);
// The DOOR.SYS read before USERINFO.DAT, in the same directory.
std::string doorSysBesideUserinfo(const CallerData& caller);
