// Shell to the system. The minutes spent there count against the caller's time as usual; the
// caller's inactivity count starts afresh when the sysop is back.
#include "door/shell.h"

#include "display/display.h"
#include "door/console_display.h"
#include "door/door.h"
#include "door/input.h"
#include "door/interruption.h"
#include "door/sysop_terminal.h"
#include "platform/shell.h"

MaybeEnding sysopShell(Door& door) {
    // Never for the caller's line, and nothing shown that hints at it.
    if (!sysopAtOwnTerminal(door)) return std::nullopt;
    const Interruption saved = beginInterruption(door);

    newLines(door, 1);
    displayText(door, "Sysop has exited to DOS ...", {.foreground = Colour::LightRed}, {}, {},
                {.newLine = true});
    newLines(door, 1);

    runSysopShell(door.console);
    if (!door.caller.screenDisplay) blankConsole(door);

    door.state.lastActivity = secondsOfDay(door);
    clearScreen(door);
    newLines(door, 2);
    displayText(door, "I'm back. Thanks for waiting!", {.foreground = Colour::LightCyan}, {},
                {.centred = true}, {.newLine = true});
    dropTypeAhead(door);
    if (const MaybeEnding ending = pressEnter(door)) return ending;
    endInterruption(door, saved);
    return std::nullopt;
}
