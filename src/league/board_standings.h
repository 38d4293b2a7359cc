// This board's own standings as the league takes them: the players its top-players list
// shows, with their game sets, and the month they belong to.
#pragma once

#include <vector>

#include "league/league_month.h"
#include "league/league_player.h"
#include "platform/file_operations.h"

struct BoardStandings {
    LeagueMonth month;
    std::vector<LeaguePlayer> players;  // best first; at most kMaxStandingsPlayers
};

// From LEXIDIE.USR in the current directory, read only (no file is made when there is none).
// The month is the player file's: record 1's month when that is this month or the last (a
// file the monthly maintenance has not reset yet holds last month's final standings), else
// this month. Entries a damaged record would put out of range are left out.
BoardStandings readBoardStandings(FileOperations& disk, const LocalTime& now);
