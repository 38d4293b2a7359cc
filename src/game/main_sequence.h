// The program's main sequence.
#pragma once

#include <cstdint>
#include <optional>

#include "game/version.h"

struct Door;

// The real process: builds a Door from argv, the environment and the terminal, and runs.
int runProgram(int argc, char** argv);
// Start-up and the visit; returns the exit code. A test may fix the dice seed.
int runLexidie(Door& door, std::optional<uint64_t> fixedSeed = std::nullopt);
