// Where a local run takes its game lines from.
#pragma once

#include "game/game_config.h"

struct Door;

// The game lines of this run: from the configuration file the door start-up left open; in a
// local run from the file the command line names (its door lines skipped), or the built-in
// local settings when it names none.
GameConfigLines gameConfigLinesForRun(Door& door);
