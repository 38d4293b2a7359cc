// The visit: title, admission of each game set, instructions, saved game or game count, the
// turn loop and "Another Game?". The ways out are in visit_exits.h.
#pragma once

struct Game;

// The visit after start-up; every way out ends the program.
[[noreturn]] void runVisit(Game& game);
// End of a game set: show the score, store it, ask for another. Returns when the caller plays
// again (the card reset for the next game set); any other answer leaves.
void askAnotherGame(Game& game);

// The steps of the first game set.
void showTitle(Game& game);
// Asks until the answer is Y or N; Y shows the instructions.
void offerInstructions(Game& game);
// Asks until the answer is 1, 2 or 3; sets games and gamesText.
void askGameCount(Game& game);
