// One answer from the caller at a game prompt.
#pragma once

#include <cstdint>
#include <string>

#include "door/ending.h"

struct Game;

struct [[nodiscard]] Answer {
    std::string text{};  // upper-cased
    MaybeEnding ending{};
};

// The answer (also kept as the turn's answer), or the visit's Ending. The prompt's time-out
// leaves keeping the game set under way (a typed "-1" is an answer like any other).
Answer readAnswer(Game& game, int maxLength);
