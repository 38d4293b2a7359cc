// The turn loop: a loop over steps, each step returning the next.
#pragma once

#include "game/turn_step.h"

struct Game;

// Plays turns from `first` until the card is complete, then returns (the visit asks for
// another game set); the ways out (quit, time-out, time used up) do not return. New game set:
// StartTurn; a restored one: DicePrompt.
void playGameSet(Game& game, TurnStep first);

// The steps, for tests.
TurnStep startTurn(Game& game);
TurnStep dicePrompt(Game& game);
TurnStep quitGame(Game& game);
