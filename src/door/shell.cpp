// Shell to the system. The minutes spent there count against the caller's time as usual; the
// caller's inactivity count starts afresh when the sysop is back.
#include "door/shell.h"

#include "display/display.h"
#include "door/console_display.h"
#include "door/door.h"
#include "platform/clock.h"
#include "platform/shell.h"

Interruption sysopShell(Door& door) {
    const Interruption interrupted = beginInterruption(door);

    newLines(door, 1);
    displayText(door, "Sysop has exited to DOS ...", {.foreground = Colour::LightRed}, {}, {},
                {.newLine = true});
    newLines(door, 1);

    runSysopShell(door.console);
    if (!door.caller.screenDisplay) blankConsole(door);

    door.state.lastActivity = clockSecondsOfDay(*door.clock);
    clearScreen(door);
    newLines(door, 2);
    displayText(door, "I'm back. Thanks for waiting!", {.foreground = Colour::LightCyan}, {},
                {.centred = true}, {.newLine = true});
    return interrupted;
}
