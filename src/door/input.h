// All input, from the caller's line and the console keyboard, and the supervision of the
// visit while it waits: carrier, the 300-second inactivity limit, the caller's time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/screen_terms.h"
#include "door/ending.h"

struct Door;

struct InputOptions {
    int maxLength = 0;         // characters; 0: no limit
    int32_t timeout = 0;       // seconds the prompt waits for Enter; 0: no limit
    bool endAtMaximum = true;  // the line ends by itself at maxLength
    bool echo = true;
    ColourPair echoColours = {.foreground = Colour::LightGreen};
    // Printed at `promptAt` (0 keeps the cursor's row or column), with markup.
    std::string_view prompt = "";
    ColourPair promptColours = {.foreground = Colour::LightCyan};
    CellPosition promptAt = {};
};

// What one wait for a line gave: the line typed, the prompt's own time-out, or the visit's end.
struct [[nodiscard]] InputResult {
    std::string answer{};
    bool timedOut = false;
    MaybeEnding ending{};
};

InputResult getInput(Door& door, const InputOptions& options);
[[nodiscard]] MaybeEnding pressEnter(Door& door);
// The answer is "E" (or "e") when the caller chose to leave.
InputResult pressEnterOrExit(Door& door);
// Before a notice that ends a visit or interrupts it waits for its key: the keys the caller
// typed before it went up (a BBS may pass on the Enter that chose the door) are dropped, so
// the notice waits for a key pressed after it was shown. Page pauses keep type-ahead (a
// caller may page on ahead). The console's keys are kept: they are the sysop's, or a local
// player's typed script.
void dropTypeAhead(Door& door);
int32_t keyCode(std::string_view key);
int32_t secondsOfDay(const Door& door);
// Seconds from `earlier` to `later` of the day, across midnight.
int32_t secondsSince(int32_t earlier, int32_t later);
