// The visit: title, admission of each game set, instructions, saved game or game count, the
// turn loop and "Another Game?". The ways out are in visit_exits.h.
#pragma once

#include "door/ending.h"

struct Game;

// The visit after start-up, to its Ending. The one place that leaves through the standings
// or keeps the game set under way; the program's main sequence then closes the door.
Ending runVisit(Game& game);
// End of a game set: show the score, store it, ask for another. Nothing when the caller plays
// again (the card reset for the next game set); any other answer leaves.
[[nodiscard]] MaybeEnding askAnotherGame(Game& game);

// The steps of the first game set.
void showTitle(Game& game);
// Asks until the answer is Y or N; Y shows the instructions.
[[nodiscard]] MaybeEnding offerInstructions(Game& game);
// Asks until the answer is 1, 2 or 3; sets games and gamesText.
[[nodiscard]] MaybeEnding askGameCount(Game& game);
