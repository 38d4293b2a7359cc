// USERS.SYS with the PCBOARD.SYS beside it, kind 2.
#pragma once

#include <string>

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

void readUsersSys(FileOperations& disk, CallerData& caller, const LocalTime& now);
void writeUsersSys(FileOperations& disk, const CallerData& caller, const LocalTime& now);
// USERS.SYS has no missing-file check of its own: start-up ends the run with its "Error
// reading PCBOARD.SYS" screen when the PCBOARD.SYS beside it holds less than a record.
bool pcboardSysTooShort(const CallerData& caller);
std::string pcboardSysBesideUsersSys(const CallerData& caller);
