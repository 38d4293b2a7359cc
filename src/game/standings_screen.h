// The visit's standings: refreshed with the caller's best score, the top-players list on
// screen, then the hall of fame.
#pragma once

#include "door/ending.h"
#include "records/standings.h"

struct Game;

// The standings, with the caller's hiScore stored as best score when higher.
Standings refreshVisitStandings(Game& game);
// The list with its page pauses and the hall of fame; the caller may hang up at a pause.
[[nodiscard]] MaybeEnding showTopPlayers(Game& game, const Standings& standings);
