// The hall of fame: HONROL.ASC (plain) and HONROL.ANS (ANSI) in the current directory, one
// line per month naming the month's best player, and their copies at configured places.
#pragma once

#include <string>

#include "platform/clock.h"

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

// Appends the champion to both files, writing a header first into a file that is new.
void appendChampion(const Champion& champion, const std::string& bbsName, const LocalTime& now);
// Copies HONROL.ASC and HONROL.ANS to their places (each replaced by rename). An empty path,
// or one that cannot be written, is skipped, so the maintenance always completes.
void copyHallOfFame(const std::string& textCopyPath, const std::string& ansiCopyPath);
