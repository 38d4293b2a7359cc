// Reading the league file: it holds the league's key, so it must be the board's own secret.
#pragma once

#include <string>

#include "league/league_settings.h"
#include "platform/file_operations.h"

// Whether the door folder has a league file at all: without one the board is in no league.
bool leagueConfigured();
// Reads and checks LEAGUE.CFG in the current directory. A file that its group or other users
// may read or write is refused ("chmod 600 LEAGUE.CFG"): anyone who reads the key can forge
// the board's standings.
LeagueSettingsResult readLeagueFile(FileOperations& disk);
