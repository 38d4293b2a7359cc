// Ranking the league: every board's players of one month in one list, best score first.
// Equal scores go by board address, then by the board's own order, so the table is the same
// whatever order the boards' packets came in.
#pragma once

#include <vector>

#include "league/hub_state.h"
#include "league/table_packet.h"

std::vector<TablePlayer> rankMonth(const HubState& state, const LeagueMonth& month);
// Orders addresses zone, net, node, point.
bool addressBefore(const FtnAddress& a, const FtnAddress& b);
