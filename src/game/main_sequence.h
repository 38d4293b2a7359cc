// The program's main sequence.
#pragma once

#include <cstdint>
#include <optional>

struct Door;

// The real process: builds a Door from argv, the environment and the terminal, and runs.
int runProgram(int argc, char** argv);
// Start-up and the visit; returns the exit code. A test may fix the dice seed.
int runLexidie(Door& door, std::optional<uint64_t> fixedSeed = std::nullopt);

inline constexpr const char* kVersionText = "1.0";
inline constexpr const char* kReleaseDate = "03-14-2026";
