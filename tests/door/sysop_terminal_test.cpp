// Where the sysop's shell may open: only at a terminal of the sysop's own, never at a
// terminal that is the caller's line, whatever the mode.
#include "door/sysop_terminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "door/door.h"

namespace {

// Opens real pseudo-terminals and asks sysopAtOwnTerminal about different pairings of console and
// line. Each Pty owns both of its descriptors and closes them when the test ends, so the doors
// only borrow them.
struct Pty {
    int master = -1;
    int slave = -1;
    Pty() { EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
    ~Pty() {
        close(master);
        close(slave);
    }
};

TEST(SysopTerminal, OnlyATerminalApartFromTheCallersLineIsTheSysopsOwn) {
    // Two separate devices are needed: one plays the console, the other a caller's line apart from
    // it.
    Pty sysop, caller;
    struct Case {
        const char* name;
        ConsoleKind console;
        int16_t localMode;
        LineKind line;
        int lineFd;  // the line's device
        // A serial line passes only on a different device from the console. Stream and Telnet
        // callers fail here, the latter even on a device of its own.
        bool own;
    } cases[] = {
        {"LOCAL visit", ConsoleKind::Terminal, 1, LineKind::None, -1, true},
        {"serial caller, sysop's own terminal", ConsoleKind::Terminal, 0, LineKind::Serial,
         caller.slave, true},
        {"serial caller on the door's own terminal", ConsoleKind::Terminal, 0, LineKind::Serial,
         sysop.slave, false},
        {"caller on standard input and output", ConsoleKind::Terminal, 0, LineKind::Stream,
         sysop.slave, false},
        {"caller on a socket", ConsoleKind::Terminal, 0, LineKind::Telnet, caller.slave, false},
        {"no console", ConsoleKind::None, 0, LineKind::Stream, caller.slave, false},
    };
    for (const Case& test : cases) {
        Door door;
        door.console.kind = test.console;
        // Without a console both descriptors are -1; otherwise they share the sysop's device.
        door.console.inFd = door.console.outFd =
            test.console == ConsoleKind::None ? -1 : sysop.slave;
        door.caller.localMode = test.localMode;
        door.line.kind = test.line;
        door.line.inFd = door.line.outFd = test.lineFd;
        EXPECT_EQ(sysopAtOwnTerminal(door), test.own) << test.name;
    }
}

}  // namespace
