// The hub's league run: its own standings and every member's in, the months closed, the
// table back to every member when it changed, the bulletins.
#pragma once

#include "league/hub_state.h"
#include "league/league_settings.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

void runHub(FileOperations& disk, const LeagueSettings& settings, const LocalTime& now);
// The table of `now`'s month as the state gives it (the sequence is the state's).
LeagueTable leagueTableOf(const HubState& state, const LeagueSettings& settings,
                          const LeagueMonth& now);
