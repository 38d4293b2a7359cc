/*
 * Turns the board's clock into seconds and derives packet sequence numbers from them, each taken
 * as the larger of the last number plus one and the clock.
 */
#include "league/league_sequence.h"

#include <algorithm>

int64_t secondsSince1970(const LocalTime& time) {
    // Days from the civil date (proleptic Gregorian calendar).
    const int year = time.month <= 2 ? time.year - 1 : time.year;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int monthIndex = time.month > 2 ? time.month - 3 : time.month + 9;
    // Years are counted from March, which puts a leap day last. For 1 January 1970, monthIndex 10
    // gives day 306 of 1969, and the total comes to day 0.
    const int dayOfYear = (153 * monthIndex + 2) / 5 + time.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const int64_t days = int64_t{era} * 146097 + dayOfEra - 719468;
    return days * 86400 + time.hour * 3600 + time.minute * 60 + time.second;
}

uint64_t nextSequence(uint64_t last, const LocalTime& now) {
    const int64_t seconds = std::max<int64_t>(secondsSince1970(now), 1);
    return std::max(last + 1, static_cast<uint64_t>(seconds));
}

bool sequenceTooFarAhead(uint64_t sequence, const LocalTime& now) {
    return sequence > static_cast<uint64_t>(std::max<int64_t>(secondsSince1970(now), 0) +
                                            kSequenceLeadSeconds);
}

uint64_t nextStandingsSequence(uint64_t lastSent, const LocalTime& now) {
    const uint64_t next = nextSequence(lastSent, now);
    // With a last number 180,000 seconds ahead, the next would be 180,001 ahead and refused, so
    // counting restarts from the clock.
    return sequenceTooFarAhead(next, now) ? nextSequence(0, now) : next;
}
