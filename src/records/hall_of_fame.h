// The hall of fame: HONROL.ASC (plain) and HONROL.ANS (ANSI) in the current directory, one
// line per month naming the month's best player, and their copies at configured places.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/runtime_error.h"

inline constexpr const char* kHallOfFameText = "HONROL.ASC";
inline constexpr const char* kHallOfFameAnsi = "HONROL.ANS";

struct Champion {
    std::string month;  // "MM" of the champion's record
    std::string name;   // as stored (trailing blanks are dropped when shown)
    double score = 0;
    std::string lastPlayDate;  // "MM-DD-YY" of the record's last game set
};

// The two-digit year of the month the champion's scores are from: the year of the last game
// set when that date lies in the record's month, else the year that month last came round
// before today (the maintenance can run months after the last plays).
std::string hallOfFameYearText(const Champion& champion, const LocalTime& now);
// D of an entry: the record's month + "/" + the year text.
std::string hallOfFameMonthText(const Champion& champion, const LocalTime& now);

// The headers written when a file is created, and one entry line; CR LF ended.
std::string plainHallOfFameHeader(const std::string& bbsName);
std::string ansiHallOfFameHeader(const std::string& bbsName);
std::string plainHallOfFameEntry(const Champion& champion, const LocalTime& now);
std::string ansiHallOfFameEntry(const Champion& champion, const LocalTime& now);

// Appends the champion to both files, writing a header first into a file that is new. A file
// whose last entry is already this month's is left as it is, so the maintenance can be run
// again.
void appendChampion(const Champion& champion, const std::string& bbsName, const LocalTime& now);
// Copies HONROL.ASC and HONROL.ANS to their places (each replaced by rename). An empty path
// is skipped; one that cannot be written is skipped and its failure returned, so the
// maintenance always completes.
std::vector<RuntimeError> copyHallOfFame(const std::string& textCopyPath,
                                         const std::string& ansiCopyPath);
// At every visit's end: a copy that is missing or differs from its source (a copy place that
// could not be written at the maintenance, a copy deleted since) is made again; failures
// returned as above.
std::vector<RuntimeError> restoreHallOfFameCopies(const std::string& textCopyPath,
                                                  const std::string& ansiCopyPath);
