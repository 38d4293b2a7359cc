// Ranking the league: every board's players of one month in one list, best score first.
// Equal scores go by board address, then by the board's own order, so the table is the same
// whatever order the boards' packets came in.
#pragma once

#include <vector>

#include "league/ftn_address.h"
#include "league/league_month.h"
#include "league/league_player.h"
#include "league/table_packet.h"

// One board's players of one month, as its standings packet gave them.
struct BoardMonth {
    FtnAddress board;
    LeagueMonth month;
    std::vector<LeaguePlayer> players;
};

std::vector<TablePlayer> rankMonth(const std::vector<BoardMonth>& standings,
                                   const LeagueMonth& month);
