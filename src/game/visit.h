// The visit: title, admission of each game set, instructions, saved game or game count, the
// turn loop, "Another Game?" and every way out.
#pragma once

#include "platform/runtime_error.h"

struct Game;

// Saves a game set under way (moves > 0) and leaves through the standings.
[[noreturn]] void saveAndLeave(Game& game);
// The normal way out: standings, hall of fame, bulletins, doorExit.
[[noreturn]] void leaveGame(Game& game);
// End of a game set: show the score, ask for another (or leave).
void askAnotherGame(Game& game);
// The visit after start-up; every way out ends the program.
void runVisit(Game& game);
// Hands a run-time error of the game to reportError.
[[noreturn]] void gameErrorHandler(Game& game, const RuntimeError& error);
