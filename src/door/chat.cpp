// Chat. The interrupted prompt gets its screen, cursor and partial input back afterwards.
#include "door/chat.h"

#include "display/display.h"
#include "display/status_line.h"
#include "door/console_display.h"
#include "door/door.h"
#include "platform/clock.h"

// Opens and closes the sysop's chat around an interrupted prompt. The begin call returns a record
// that the end call reads to work out the minutes and put the console display back, and chatActive
// stays set from the one to the other.
SysopChat beginSysopChat(Door& door) {
    SysopChat chat;
    // Read before the display is forced on below; afterwards the old setting would be lost.
    chat.displayBefore = door.caller.screenDisplay;
    chat.interrupted = beginInterruption(door);
    door.caller.screenDisplay = true;

    clearScreen(door);
    displayText(door, "Sysop CHAT active at " + hourMinuteText(door.clock->now()),
                {.foreground = Colour::White}, {}, {}, {.newLine = true});
    chat.startMinute = minuteOfDay(door.clock->now());
    door.state.chatActive = true;
    door.display.cursorRow = 3;
    door.display.cursorColumn = 1;
    door.state.inputBuffer.clear();
    return chat;
}

void endSysopChat(Door& door, const SysopChat& chat) {
    door.state.inputBuffer.clear();
    newLines(door, 2);
    displayText(door, "Sysop CHAT ended at " + hourMinuteText(door.clock->now()),
                {.foreground = Colour::White}, {}, {}, {.newLine = true});
    // Both are minutes of the day, so a chat across midnight comes out negative: 1435 to 5 gives
    // -1430, and adding 1440 makes 10.
    int minutes = minuteOfDay(door.clock->now()) - chat.startMinute;
    if (minutes < 0) minutes += 1440;
    door.caller.timeAdjustment = static_cast<int16_t>(door.caller.timeAdjustment - minutes);
    statusClock(door);
    door.state.chatActive = false;

    door.caller.screenDisplay = chat.displayBefore;
    if (!chat.displayBefore) blankConsole(door);
}
