// The league table as lines, shared by the bulletins and the door's league screen: each
// player with the board, the score and the last play date, and the hall of fame.
#pragma once

#include <string>
#include <vector>

#include "league/table_packet.h"

// "March 2026".
std::string monthName(const LeagueMonth& month);
// The title of the listing: "L E X I D I E    L E A G U E    P L A Y E R S".
extern const char* const kLeagueListingTitle;
// "<league> - March 2026 - 3 boards".
std::string leagueSubtitle(const LeagueTable& table);
// Column heads over the player lines, and one player: name 30, board 24, score 7, date 8.
std::string leagueColumnHeads();
std::string leaguePlayerLine(const LeagueTable& table, const TablePlayer& entry);
inline constexpr size_t kLeagueLineWidth = 75;
// One hall-of-fame line: "02/26  OWL..........  Example BBS  870".
std::string leagueChampionLine(const LeagueTable& table, const LeagueChampion& entry);
