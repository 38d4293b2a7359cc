// One answer from the caller at a game prompt.
#pragma once

#include <cstdint>
#include <string>

struct Game;

// The answer, upper-cased (and kept as the turn's answer); a time-out saves and leaves (a
// typed "-1" is an answer like any other).
std::string readAnswer(Game& game, int maxLength);
