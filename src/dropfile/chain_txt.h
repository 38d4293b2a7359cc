// CHAIN.TXT, kind 5 (never rewritten).
#pragma once

#include "dropfile/caller_data.h"
#include "platform/clock.h"

void readChainTxt(CallerData& caller, const LocalTime& now);
