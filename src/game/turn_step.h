// The steps of a turn; each step returns the next, or the Ending that closes the visit.
#pragma once

#include <variant>

#include "door/ending.h"

enum class TurnStep {
    StartTurn,       // opening throw of all seven dice
    DicePrompt,      // re-throws and commands
    WordPrompt,      // word entry and the dice check
    ChooseCategory,  // category and game number
    PlaceScore,      // category rules, recording, totals
    CardComplete,    // every category of every game filled: the game set is over
};

using StepResult = std::variant<TurnStep, Ending>;
