// Offering the console. The socket is named for the node; refusals of other users go to the
// BBS's log on standard error, unless standard error is the caller's line.
#include "door/console_offer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "door/door.h"
#include "door/exit.h"
#include "platform/console.h"
#include "platform/console_server.h"
#include "platform/error_locations.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

// Time for the attached sysop to take the door's last screen.
constexpr int kLastScreenMs = 1000;

bool sameFile(int a, int b) {
    struct stat first {
    }, second{};
    return a >= 0 && b >= 0 && fstat(a, &first) == 0 && fstat(b, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool standardErrorIsCallers(const Door& door) {
    return sameFile(2, door.line.inFd) || sameFile(2, door.line.outFd);
}

// On the BBS's log; where standard error is the caller's line, in TRELIS.ERR instead.
void logLine(const Door& door, const std::string& text) {
    const std::string line = "LEXIDIE: " + text;
    if (!standardErrorIsCallers(door)) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        return;
    }
    try {
        appendToFile(kErrorLog, line + "\r\n", kLocErrorLog);
    } catch (const RuntimeError&) {
        // Nowhere else to say it: the console goes on all the same.
    }
}

const char* activity(const Door& door) {
    if (door.state.chatActive) return "in chat";
    if (door.state.gameSetUnderWay) return "in a game set";
    return "at a prompt";
}

}  // namespace

std::string consoleListing(const Door& door) {
    const CallerData& caller = door.caller;
    return std::to_string(caller.node) + "\t" + consoleListingField(caller.userName) + "\t" +
           std::to_string(caller.minutesRemaining) + "\t" + activity(door);
}

void offerConsole(Door& door) {
    if (!door.offersConsole || door.caller.localMode) return;
    ConsoleServer& server = door.console.server;
    server.describe = [&door] { return consoleListing(door); };
    server.log = [&door](const std::string& text) { logLine(door, text); };
    std::string why;
    const std::string folder = consoleFolder(environmentValue(door, "XDG_RUNTIME_DIR"));
    if (!consoleServerOffer(server, folder, door.caller.node, why))
        logLine(door, "no console for node " + std::to_string(door.caller.node) + ": " + why);
}

void withdrawConsole(Door& door) {
    consoleFlush(door.console);
    consoleServerWithdraw(door.console.server, kLastScreenMs);
}
