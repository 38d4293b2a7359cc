// The league's top players in the door: a screen of its own after the board's top players
// and hall of fame, in their style, where the door folder has a league file and a league
// table has been taken in.
#pragma once

#include "door/ending.h"

struct Game;

[[nodiscard]] MaybeEnding showLeagueTopPlayers(Game& game);
