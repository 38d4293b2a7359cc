// SFDOORS.DAT, kind 7.
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

// Reading and writing both find the file through dropFilePath, which must be set first.
void readSfdoorsDat(FileOperations& disk, CallerData& caller, const LocalTime& now);
void writeSfdoorsDat(FileOperations& disk, const CallerData& caller, const LocalTime& now);
