// The turn loop: a loop over steps, each step returning the next.
#pragma once

#include "game/turn_step.h"

struct Game;

// Plays turns from `first` until the card is complete (nothing: the visit asks for another
// game set) or a step ends the visit (quit, time-out, time used up, the door's endings). New
// game set: StartTurn; a restored one: DicePrompt.
[[nodiscard]] MaybeEnding playGameSet(Game& game, TurnStep first);

// The steps, for tests.
TurnStep startTurn(Game& game);
StepResult dicePrompt(Game& game);
Ending quitGame(Game& game);
