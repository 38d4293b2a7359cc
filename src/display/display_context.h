// What the display layer works on: the console, the caller's line and the image of the
// caller's terminal, the display state, and what it reads of the call (ANSI and colour, a
// local call, the console display, the figures of the status rows).
//
// Every part is held by the door runtime, once; this is a view of them, built for each call
// (a Door converts to it), so the display layer never sees the door.
#pragma once

#include <cstdint>
#include <string>

#include "display/display_state.h"
#include "dropfile/caller_data.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/line.h"
#include "platform/screen.h"

struct DisplayContext {
    CallerData& caller;  // the status rows' clock figures are written back here
    DisplayState& state;
    Console& console;
    Line& line;
    Screen& callerImage;
    const Clock& clock;
    const bool& utf8Caller;          // "/UTF8": bytes above 127 go out as UTF-8
    const std::string& inputBuffer;  // a bare Enter leaves the bottom row unscrolled
    const std::string& programName;  // the status rows' title
    const std::string& versionText;
    const int& doorStartMinute;  // the call clock's start
};
