// Putting a prompt aside for the sysop, and picking it up again.
#include "door/interruption.h"

#include "display/display.h"
#include "door/door.h"

Interruption beginInterruption(Door& door) {
    Interruption saved;
    // With the console display off the console holds nothing: keep the caller's screen.
    if (!door.caller.screenDisplay && !door.caller.localMode)
        saveScreenCells(door.callerImage, saved.image);
    else
        saveScreen(door, saved.image);
    saved.cursor = {.row = door.display.cursorRow, .column = door.display.cursorColumn};
    saved.inputBuffer = door.state.inputBuffer;
    return saved;
}

void endInterruption(Door& door, const Interruption& saved) {
    redrawScreen(door, saved.image);
    door.display.cursorRow = saved.cursor.row;
    door.display.cursorColumn = saved.cursor.column;
    displayText(door, "", {.foreground = Colour::White}, saved.cursor);
    door.state.inputBuffer = saved.inputBuffer;
}
