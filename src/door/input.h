// All input, from the caller's line and the console keyboard, and the supervision of the
// visit while it waits: carrier, the 300-second inactivity limit, the caller's time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/screen_terms.h"

struct Door;

// The prompt is printed at `promptAt` (0 keeps the cursor's row or column), with markup; what
// is typed is echoed in `echoColours`.
void getInput(Door& door, int maxLength, int32_t timeout, ColourPair echoColours, bool endAtMaximum,
              std::string_view prompt, ColourPair promptColours, CellPosition promptAt, bool echo);
// Before a notice that ends a visit or interrupts it waits for its key: the keys the caller
// typed before it went up (a BBS may pass on the Enter that chose the door) are dropped, so
// the notice waits for a key pressed after it was shown. Page pauses keep type-ahead (a
// caller may page on ahead). The console's keys are kept: they are the sysop's, or a local
// player's typed script.
void dropTypeAhead(Door& door);
void pressEnter(Door& door);
void pressEnterOrExit(Door& door);
void checkIdleAndTime(Door& door, int32_t lastActivity);
[[noreturn]] void onCarrierLost(Door& door);
int32_t keyCode(std::string_view key);
int32_t secondsOfDay(const Door& door);
// Seconds from `earlier` to `later` of the day, across midnight.
int32_t secondsSince(int32_t earlier, int32_t later);
