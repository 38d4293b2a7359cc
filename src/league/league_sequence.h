// Sequence numbers of the packets a board sends: above the last one sent and never below the
// seconds since 1970 of the board's clock, so a board that lost its record of the last one
// still sends numbers the other side takes.
#pragma once

#include <cstdint>

#include "platform/clock.h"

int64_t secondsSince1970(const LocalTime& time);
uint64_t nextSequence(uint64_t last, const LocalTime& now);
