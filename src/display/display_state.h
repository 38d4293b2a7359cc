// Where the next text goes on both screens, and the status rows' own state.
#pragma once

struct DisplayState {
    int cursorRow = 1;     // 1-23
    int cursorColumn = 1;  // 1-80
    bool suppressMarkup = false;
    // A caller without ANSI: the row (1-23) of the door's screen that the caller's current line
    // stands for. Its terminal only goes forward, so a print is placed from here.
    int plainCallerRow = 1;
    bool helpLineShown = false;
};
