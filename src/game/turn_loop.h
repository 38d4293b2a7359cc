// The turn loop: a loop over steps, each step returning the next.
#pragma once

#include <cstdint>
#include <string>

struct Game;

enum class TurnStep {
    StartTurn,       // opening throw of all seven dice
    DicePrompt,      // re-throws and commands
    WordPrompt,      // word entry and the dice check
    ChooseCategory,  // category and game number
    PlaceScore,      // category rules, recording, totals
    SetOver,         // the card is complete (askAnotherGame has run)
};

// Plays turns from `first` until the game set is over; the ways out (quit, time-out, time
// used up) do not return. New game set: StartTurn; a restored one: DicePrompt.
void playGameSet(Game& game, TurnStep first);
// One answer from the caller, upper-cased; a time-out saves and leaves (a typed "-1" is an
// answer like any other).
std::string readAnswer(Game& game, int16_t maxLength);
// Blanks columns 37-79 of rows 17-22.
void clearPromptArea(Game& game);

// The steps, for tests.
TurnStep startTurn(Game& game);
TurnStep dicePrompt(Game& game);
TurnStep quitGame(Game& game);
