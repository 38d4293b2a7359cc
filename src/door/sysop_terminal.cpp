/*
 * Decides whether the terminal on descriptors 0 and 1 becomes the sysop's console, and whether an
 * attached console is the sysop's own. Both attach functions leave a console that already has a
 * kind alone, so the later call cannot replace what the earlier one attached. For a serial caller,
 * both decisions rest on the same comparison of the terminal with the line's device.
 */
#include "door/sysop_terminal.h"

#include <unistd.h>

#include "door/door.h"
#include "door/sysop_notice.h"
#include "platform/console.h"
#include "platform/line.h"
#include "platform/same_file.h"

namespace {

void attachTerminal(Door& door) {
    consoleAttachTerminal(door.console, 0, 1);
    if (door.console.kind == ConsoleKind::Terminal && door.console.tooSmall)
        tellSysop(door, kTerminalTooSmall);
}

// A serial caller's line is a device of its own, apart from the terminal given.
bool apartFromSerialLine(const Door& door, int inFd, int outFd) {
    // All four pairings must differ, since sharing even one descriptor's file with the line would
    // mix the sysop's console with the caller's traffic.
    return door.line.kind == LineKind::Serial && !sameFile(inFd, door.line.inFd) &&
           !sameFile(outFd, door.line.outFd) && !sameFile(inFd, door.line.outFd) &&
           !sameFile(outFd, door.line.inFd);
}

}  // namespace

void attachLocalTerminal(Door& door) {
    if (door.console.kind != ConsoleKind::None || !localVisitAsked(door)) return;
    attachTerminal(door);
}

void attachSysopTerminal(Door& door) {
    if (door.console.kind != ConsoleKind::None) return;
    if (door.caller.localMode) {
        attachTerminal(door);
        return;
    }
    if (isatty(0) == 0 || !apartFromSerialLine(door, 0, 1)) return;
    attachTerminal(door);
}

bool sysopAtOwnTerminal(const Door& door) {
    switch (door.console.kind) {
        case ConsoleKind::Terminal:
            return door.caller.localMode ||
                   apartFromSerialLine(door, door.console.inFd, door.console.outFd);
        case ConsoleKind::Keyboard:
            return true;  // a keyboard given to the console is the sysop's own
        case ConsoleKind::None:
            return false;
    }
    return false;
}
