// Sequence numbers of the packets a board sends: above the last one sent and never below the
// seconds since 1970 of the board's clock (its local time), so a board that lost its record
// of the last one still sends numbers the other side takes.
//
// The hub takes no standings whose sequence is more than a day ahead of its own clock: a
// number that far ahead would refuse every real packet of its board after it. Clocks are
// local, so the day is counted beyond the widest gap of two time zones (26 hours).
#pragma once

#include <cstdint>

#include "platform/clock.h"

inline constexpr int64_t kSequenceLeadSeconds = (24 + 26) * 3600;

int64_t secondsSince1970(const LocalTime& time);
uint64_t nextSequence(uint64_t last, const LocalTime& now);
// Whether the hub refuses `sequence` at `now`.
bool sequenceTooFarAhead(uint64_t sequence, const LocalTime& now);
// A member's next standings sequence: as nextSequence, except that a last one the hub would
// refuse (this clock ran ahead and was set right) is not followed, so the board is not shut
// out until its clock catches up.
uint64_t nextStandingsSequence(uint64_t lastSent, const LocalTime& now);
