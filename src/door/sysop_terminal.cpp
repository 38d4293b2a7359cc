#include "door/sysop_terminal.h"

#include <sys/stat.h>
#include <unistd.h>

#include "door/door.h"
#include "platform/console.h"
#include "platform/line.h"

namespace {

bool sameDevice(int a, int b) {
    struct stat first {
    }, second{};
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_rdev == second.st_rdev &&
           first.st_ino == second.st_ino;
}

// A serial caller's line is a device of its own, apart from the terminal given.
bool apartFromSerialLine(const Door& door, int inFd, int outFd) {
    return door.line.kind == LineKind::Serial && !sameDevice(inFd, door.line.inFd) &&
           !sameDevice(outFd, door.line.outFd) && !sameDevice(inFd, door.line.outFd) &&
           !sameDevice(outFd, door.line.inFd);
}

}  // namespace

void attachLocalTerminal(Door& door) {
    if (door.console.kind != ConsoleKind::None || !localVisitAsked(door)) return;
    consoleAttachTerminal(door.console, 0, 1);
}

void attachSysopTerminal(Door& door) {
    if (door.console.kind != ConsoleKind::None) return;
    if (door.caller.localMode) {
        consoleAttachTerminal(door.console, 0, 1);
        return;
    }
    if (isatty(0) == 0 || !apartFromSerialLine(door, 0, 1)) return;
    consoleAttachTerminal(door.console, 0, 1);
}

bool sysopAtOwnTerminal(const Door& door) {
    switch (door.console.kind) {
        case ConsoleKind::Terminal:
            return door.caller.localMode ||
                   apartFromSerialLine(door, door.console.inFd, door.console.outFd);
        case ConsoleKind::Scripted:
            return true;  // tests: the stand-in for the sysop's own keyboard
        case ConsoleKind::None:
            return false;
    }
    return false;
}
