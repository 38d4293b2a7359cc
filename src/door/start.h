// Door start-up: system check, command line, the door's configuration lines, the drop file
// (or the local fill), the status rows, the caller's line and the carrier watch.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "door/ending.h"

struct Door;

// An Ending when start-up turns the run away (a bad configuration, no caller, a system too
// old); a missing drop file is a RuntimeError after its screen.
[[nodiscard]] MaybeEnding doorStart(Door& door);
// "A, B," then "C, or D." over lines of at most `width` characters, filled from the end so
// that only the first line is short (the drop-file names of the start-up's help).
std::vector<std::string> nameListLines(std::span<const std::string> names, size_t width);
// The local fill of CallerData (command line with LOCAL).
void fillLocalCaller(Door& door);
// The console screen for a drop file that is not there: "Error reading System File!!" and
// 3 seconds; start-up then reports error 53 with the format's place.
void showMissingDropFile(Door& door);
