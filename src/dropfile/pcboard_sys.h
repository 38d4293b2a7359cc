// PCBOARD.SYS, kind 1 (and the record beside USERS.SYS, kind 2).
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

void readPcboardSys(CallerData& caller, const LocalTime& now);
void writePcboardSys(const CallerData& caller, const LocalTime& now);
