// What a chat or a shell puts aside and gives back: the console image, the shared cursor and
// the input the caller was typing, so the interrupted prompt resumes as it was.
#pragma once

#include <cstdint>
#include <string>

#include "door/draw.h"

struct Door;

struct Interruption {
    SavedScreen image{};
    CellPosition cursor = {.row = 1, .column = 1};
    std::string inputBuffer;
};

// Before the console display is switched on for the interruption.
Interruption beginInterruption(Door& door);
// Re-sends the saved image to both screens, both cursors back where they were, the partial
// input back in place.
void endInterruption(Door& door, const Interruption& saved);
