// The top-players list on screen, then the hall of fame.
#pragma once

#include "records/standings.h"

struct Game;

void showTopPlayers(Game& game, const Standings& standings);
