// The sysop's switch for the console display (F9): off blanks the console and keeps every
// writer away from it; on gives back an empty text area and fresh status rows.
#pragma once

struct Door;

void consoleDisplayOff(Door& door);
void consoleDisplayOn(Door& door);
// The console cleared in grey on black with the cursor hidden: how it looks while off.
void blankConsole(Door& door);
// The console cursor to the shared cursor position (when the display is on).
void placeConsoleCursor(Door& door);
