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

}  // namespace

void attachLocalTerminal(Door& door) {
    if (door.console.kind != ConsoleKind::None || !commandLineHasSwitch(door, "LOCAL")) return;
    consoleAttachTerminal(door.console, 0, 1);
}

void attachSysopTerminal(Door& door) {
    if (door.console.kind != ConsoleKind::None) return;
    if (door.caller.localMode == 1) {
        consoleAttachTerminal(door.console, 0, 1);
        return;
    }
    if (door.line.kind != LineKind::Serial || isatty(0) == 0) return;
    if (sameDevice(0, door.line.inFd)) return;
    consoleAttachTerminal(door.console, 0, 1);
}
