// Where the next text goes on both screens, and the status rows' own state.
#pragma once

#include "display/plain_page.h"

struct DisplayState {
    int cursorRow = 1;     // 1-23
    int cursorColumn = 1;  // 1-80
    bool suppressMarkup = false;
    // A caller without ANSI: the row (1-23) of the door's screen that the caller's current line
    // stands for. Its terminal only goes forward, so a print is placed from here.
    int plainCallerRow = 1;
    PlainPage page;  // a caller without ANSI: its screen as rows, sent before each prompt
    bool helpLineShown = false;
};
