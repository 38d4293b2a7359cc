// Where the next text goes on both screens, and the status rows' own state.
#pragma once

#include <cstdint>

struct DisplayState {
    int16_t cursorRow = 1;     // 1-23
    int16_t cursorColumn = 1;  // 1-80
    int16_t suppressMarkup = 0;
    int16_t minutesInDoor = 0;
    int16_t helpLineShown = 0;
};
