// The program's main sequence.
#pragma once

#include <string>

#include "game/random_source.h"
#include "game/version.h"
#include "platform/file_operations.h"

struct Door;

// A visit in the real process: builds a Door from the command line (the program's arguments
// joined by blanks), the environment and the terminal, and runs it with dice from the
// system's entropy and the file operations of `disk`.
int runDoor(FileOperations& disk, const std::string& commandLine);
// Start-up and the visit on `door` with the dice of `random`; returns the exit code.
int runLexidie(Door& door, RandomSource random);
