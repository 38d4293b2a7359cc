// Word entry: the dice check of what the caller typed, the blank, the category and game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/turn_step.h"

struct Game;

struct DiceCheck {
    bool valid = false;
    int wordScore = 0;
    int blankValue = 0;
};

// Checks each letter of the entry against the dice shown (each die once, the blank standing
// for one missing letter or one typed "?") and sums the letter values.
DiceCheck checkAgainstDice(const Game& game, std::string_view entry);

StepResult wordPrompt(Game& game);
StepResult chooseCategory(Game& game);
