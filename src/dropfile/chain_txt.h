// CHAIN.TXT, kind 5 (never rewritten).
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

// The clock argument goes unused; it is there to fit the format table's read pointer.
void readChainTxt(FileOperations& disk, CallerData& caller, const LocalTime& now);
