// Console display off and on. The cells are changed directly: while the display is off the
// writers of text and status rows leave the console alone, so this is the only hand on it.
#include "door/console_display.h"

#include <string>

#include "display/display.h"
#include "display/status_line.h"
#include "door/door.h"
#include "door/draw.h"

namespace {

constexpr uint8_t kGreyOnBlack = makeAttribute({.foreground = Colour::LightGray});
constexpr ColourPair kStatusRowColours = {.foreground = Colour::Black,
                                          .background = Colour::LightGray};
constexpr int kTextRows = 23;

}  // namespace

void blankConsole(Door& door) {
    Screen& screen = door.console.screen;
    screenClear(screen, kGreyOnBlack);
    screen.attr = kGreyOnBlack;
    screen.cursorVisible = false;
    consoleFlush(door.console);
}

void consoleDisplayOff(Door& door) {
    door.caller.screenDisplay = false;
    blankConsole(door);
}

void consoleDisplayOn(Door& door) {
    door.caller.screenDisplay = true;
    Screen& screen = door.console.screen;
    const std::string blanks(kScreenColumns, ' ');
    for (int row = kTextRows + 1; row <= kScreenRows; ++row)
        putOnConsole(door, blanks, kStatusRowColours, {.row = row, .column = 1});
    screen.scrollTop = 1;
    screen.scrollBottom = kTextRows;
    screen.row = 1;
    screen.column = 1;
    screen.cursorVisible = true;
    statusClock(door);
    consoleFlush(door.console);
}

void placeConsoleCursor(Door& door) {
    writeToConsole(door, "\x1b[" + std::to_string(door.display.cursorRow) + ";" +
                             std::to_string(door.display.cursorColumn) + "H");
}
