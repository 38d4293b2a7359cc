// GTUSER.BBS, kind 9 (never rewritten).
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

void readGtuserBbs(CallerData& caller, const LocalTime& now);
