// The league's log: one line for each packet refused and each step that failed, on standard
// error ("LEXIDIE: league: ...") and appended to LEAGUE.LOG in the door folder with the date
// and time. Bytes other than printable ASCII are shown as '?'.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/file_operations.h"

inline constexpr const char* kLeagueLogName = "LEAGUE.LOG";

void leagueLog(FileOperations& disk, const LocalTime& now, const std::string& line);
