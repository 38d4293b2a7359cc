// Where the next text goes on both screens, and the status rows' own state.
#pragma once

#include <cstdint>

struct DisplayState {
    int16_t cursorRow = 1;     // 1-23
    int16_t cursorColumn = 1;  // 1-80
    int16_t suppressMarkup = 0;
    // A caller without ANSI: the row (1-23) of the door's screen that the caller's current line
    // stands for. Its terminal only goes forward, so a print is placed from here.
    int16_t plainCallerRow = 1;
    int16_t minutesInDoor = 0;
    int16_t helpLineShown = 0;
};
