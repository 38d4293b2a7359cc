// The steps of a turn; each step returns the next.
#pragma once

enum class TurnStep {
    StartTurn,       // opening throw of all seven dice
    DicePrompt,      // re-throws and commands
    WordPrompt,      // word entry and the dice check
    ChooseCategory,  // category and game number
    PlaceScore,      // category rules, recording, totals
    CardComplete,    // every category of every game filled: the game set is over
};
