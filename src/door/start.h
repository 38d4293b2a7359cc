// Door start-up: system check, command line, the door's configuration lines, the drop file
// (or the local fill), the status rows, the caller's line and the carrier watch.
#pragma once

#include "door/ending.h"

struct Door;

// An Ending when start-up turns the run away (a bad configuration, no caller, a system too
// old); a missing drop file is a RuntimeError after its screen.
[[nodiscard]] MaybeEnding doorStart(Door& door);
// The local fill of CallerData (command line with LOCAL).
void fillLocalCaller(Door& door);
// The console screen for a drop file that is not there: "Error reading System File!!" and
// 3 seconds; start-up then reports error 53 with the format's place.
void showMissingDropFile(Door& door);
