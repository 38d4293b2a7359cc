// The hall of fame: HONROL.ASC (plain) and HONROL.ANS (ANSI) in the current directory, one
// line per month naming the month's best player, and their copies at configured places.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_operations.h"
#include "platform/runtime_error.h"

inline constexpr const char* kHallOfFameText = "HONROL.ASC";
inline constexpr const char* kHallOfFameAnsi = "HONROL.ANS";

struct Champion {
    int month = 0;     // the month closed, as a month number (running_month.h)
    std::string name;  // as stored (trailing blanks are dropped when shown)
    double score = 0;
};

// D of an entry: "MM/YY" of the champion's month, however long after it the maintenance runs.
std::string hallOfFameMonthText(const Champion& champion);

// The headers written when a file is created, and one entry line; CR LF ended.
std::string plainHallOfFameHeader(const std::string& bbsName);
std::string ansiHallOfFameHeader(const std::string& bbsName);
std::string plainHallOfFameEntry(const Champion& champion);
std::string ansiHallOfFameEntry(const Champion& champion);

// Appends the champion to both files, writing a header first into a file that is new. A file
// whose last entry is already this month's is left as it is, so the maintenance can be run
// again.
void appendChampion(FileOperations& disk, const Champion& champion, const std::string& bbsName);
// Copies HONROL.ASC and HONROL.ANS to their places (each replaced by rename). An empty path
// is skipped; one that cannot be written is skipped and its failure returned, so the
// maintenance always completes.
std::vector<RuntimeError> copyHallOfFame(FileOperations& disk, const std::string& textCopyPath,
                                         const std::string& ansiCopyPath);
// At every visit's end: a copy that is missing or differs from its source (a copy place that
// could not be written at the maintenance, a copy deleted since) is made again; failures
// returned as above.
std::vector<RuntimeError> restoreHallOfFameCopies(FileOperations& disk,
                                                  const std::string& textCopyPath,
                                                  const std::string& ansiCopyPath);
