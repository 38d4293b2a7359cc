// The visit: title, admission of each game set, instructions, saved game or game count, the
// turn loop, "Another Game?" and every way out.
#pragma once

#include "platform/runtime_error.h"

struct Game;

// Saves a game set under way (moves > 0) and leaves through the standings.
[[noreturn]] void saveAndLeave(Game& game);
// The normal way out: standings, hall of fame, bulletins, doorExit.
[[noreturn]] void leaveGame(Game& game);
// End of a game set: show the score, store it, ask for another. Returns when the caller plays
// again (the card reset for the next game set); any other answer leaves.
void askAnotherGame(Game& game);
// The visit after start-up; every way out ends the program.
[[noreturn]] void runVisit(Game& game);
// Hands a run-time error of the game to reportError.
[[noreturn]] void gameErrorHandler(Game& game, const RuntimeError& error);

// The steps of the first game set.
void showTitle(Game& game);
// Asks until the answer is Y or N; Y shows the instructions.
void offerInstructions(Game& game);
// Asks until the answer is 1, 2 or 3; sets games and gamesText.
void askGameCount(Game& game);
