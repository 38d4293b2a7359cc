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
};

// The year of the month that has ended, for the entry: the current year's last two digits,
// in January one less, without leading zeros (2005 gives "4", 2000 gives "-1").
std::string hallOfFameYearText(const LocalTime& now);
// D of an entry: the record's month + "/" + the year text.
std::string hallOfFameMonthText(const std::string& recordMonth, const LocalTime& now);

// The headers written when a file is created, and one entry line; CR LF ended.
std::string plainHallOfFameHeader(const std::string& bbsName);
std::string ansiHallOfFameHeader(const std::string& bbsName);
std::string plainHallOfFameEntry(const Champion& champion, const LocalTime& now);
std::string ansiHallOfFameEntry(const Champion& champion, const LocalTime& now);

// Appends the champion to both files, writing a header first into a file that is new. A file
// that already ends with this entry is left as it is, so the maintenance can be run again.
void appendChampion(const Champion& champion, const std::string& bbsName, const LocalTime& now);
// Copies HONROL.ASC and HONROL.ANS to their places (each replaced by rename). An empty path
// is skipped; one that cannot be written is skipped and its failure returned, so the
// maintenance always completes.
std::vector<RuntimeError> copyHallOfFame(const std::string& textCopyPath,
                                         const std::string& ansiCopyPath);
